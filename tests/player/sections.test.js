const test = require('node:test');
const assert = require('node:assert/strict');
const { currentSection } = require('./load')('sections');

test('the section the reader is in', () => {
  const entry = (title, page, children) => ({ title, page, url: '', children: children || [] });
  const contents = [
    entry('Cover', 1),
    entry('Part one', 3, [entry('Chapter 1', 3), entry('Chapter 2', 8), entry('Web', null)]),
    entry('Part two', 12, [entry('Chapter 3', 15)]),
    entry('Index', 10), // out of order in the list
  ];
  const cases = [
    // last shown page, expected title
    [1, 'Cover'],
    [2, 'Cover'],
    [3, 'Chapter 1'],
    [9, 'Chapter 2'],
    [11, 'Index'],
    [13, 'Part two'],
    [40, 'Chapter 3'],
  ];
  for (const [page, title] of cases) assert.equal(currentSection(contents, page).title, title, String(page));
  assert.equal(currentSection([entry('Late', 5)], 4), null);
  assert.equal(currentSection([], 4), null);
});

test('contents nested deeper than the call stack are read and walked in their order', () => {
  const { parseXml } = require('./load')('xmlreader');
  const { readContents } = require('./load')('bookdata');
  const { contentsInOrder } = require('./load')('sections');
  const depth = 20000;
  // Each level holds its entry and, after it, a sibling on the next page.
  let xml = '';
  for (let i = 0; i < depth; i++) xml += `<content title="L${i}" page="${(i % 9) + 1}">`;
  xml += '</content>'.repeat(depth);
  const contents = readContents(parseXml('<contents>' + xml + '<content title="Last" page="10"/></contents>'), 10);
  assert.equal(contents.length, 2);
  const all = contentsInOrder(contents);
  assert.equal(all.length, depth + 1);
  assert.deepEqual(all.slice(0, 3).map((c) => c.title), ['L0', 'L1', 'L2']);
  assert.equal(all[depth - 1].title, 'L' + (depth - 1));
  assert.equal(all[depth - 1].children.length, 0);
  assert.equal(all[depth].title, 'Last');
  // the deepest entry on page 9 is the latest in the list that starts there
  let last9 = 8;
  while (last9 + 9 < depth) last9 += 9;
  assert.equal(currentSection(contents, 9).title, 'L' + last9);
  assert.equal(currentSection(contents, 10).title, 'Last');
});
