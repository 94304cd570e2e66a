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
