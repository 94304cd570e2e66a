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

test('contents and issues nested deeper than the call stack are read and walked in their order', () => {
  const { parseXml } = require('./load')('xmlreader');
  const { readContents, readIssues } = require('./load')('bookdata');
  const { walkContents } = require('./load')('sections');
  const depth = 20000;
  let xml = '';
  for (let i = 0; i < depth; i++) xml += `<content title="L${i}" page="${(i % 9) + 1}">`;
  xml += '</content>'.repeat(depth);
  const contents = readContents(parseXml('<contents>' + xml + '<content title="Last" page="10"/></contents>'), 10);
  assert.equal(contents.length, 2);
  const all = [];
  walkContents(contents, (entry, level) => all.push([entry.title, level]));
  assert.equal(all.length, depth + 1);
  assert.deepEqual(all.slice(0, 3), [['L0', 0], ['L1', 1], ['L2', 2]]);
  assert.deepEqual(all[depth - 1], ['L' + (depth - 1), depth - 1]);
  assert.deepEqual(all[depth], ['Last', 0]);
  // the deepest entry on page 9 is the latest in the list that starts there
  let last9 = 8;
  while (last9 + 9 < depth) last9 += 9;
  assert.equal(currentSection(contents, 9).title, 'L' + last9);
  assert.equal(currentSection(contents, 10).title, 'Last');

  let issues = readIssues(parseXml('<issues>' + '<issue title="I" url="">'.repeat(depth) + '</issue>'.repeat(depth) + '</issues>'));
  let levels = 0;
  for (; issues.length; issues = issues[0].children) levels++;
  assert.equal(levels, depth);
});

test('the contents lists nest no deeper than asked, deeper entries follow their parent', () => {
  const { nestContents } = require('./load')('sections');
  const entry = (title, children) => ({ title, page: 1, url: '', children: children || [] });
  // lists and items as plain objects: a list holds items, an item its title and nested list
  const makeList = () => ({ items: [] });
  const addItem = (list, e) => {
    const item = { title: e.title, append(inner) { this.list = inner; } };
    list.items.push(item);
    return item;
  };
  const shape = (list) => list.items.map((i) => (i.list ? [i.title, shape(i.list)] : i.title));
  const contents = [entry('A', [entry('A1', [entry('A1a', [entry('A1a-i')]), entry('A1b')]), entry('A2')]), entry('B')];
  const cases = [
    // lists at most, the lists as they nest
    [1, ['A', 'A1', 'A1a', 'A1a-i', 'A1b', 'A2', 'B']],
    [2, [['A', ['A1', 'A1a', 'A1a-i', 'A1b', 'A2']], 'B']],
    [3, [['A', [['A1', ['A1a', 'A1a-i', 'A1b']], 'A2']], 'B']],
    [9, [['A', [['A1', [['A1a', ['A1a-i']], 'A1b']], 'A2']], 'B']],
  ];
  for (const [most, expected] of cases) {
    assert.deepEqual(shape(nestContents(contents, most, makeList, addItem)), expected, String(most));
  }
  assert.deepEqual(nestContents([], 8, makeList, addItem).items, []);
});
