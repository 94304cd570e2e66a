const test = require('node:test');
const assert = require('node:assert/strict');
const s = require('./load')('spreads');

test('spreads of double and single books', () => {
  const cases = [
    // page, count, single, expected { first, second }
    [1, 10, false, { first: 1, second: 0 }],
    [2, 10, false, { first: 2, second: 3 }],
    [3, 10, false, { first: 2, second: 3 }],
    [10, 10, false, { first: 10, second: 0 }],
    [9, 9, false, { first: 8, second: 9 }],
    [0, 5, false, { first: 1, second: 0 }],
    [99, 5, false, { first: 4, second: 5 }],
    ['abc', 5, false, { first: 1, second: 0 }],
    [3, 5, true, { first: 3, second: 0 }],
  ];
  for (const [page, count, single, expected] of cases) {
    assert.deepEqual(s.spreadForPage(page, count, single), expected, `${page}/${count}/${single}`);
  }
  assert.equal(s.spreadForPage(1, 0, false), null);
});

test('sides on screen: right-to-left books show the lower page on the right', () => {
  const cases = [
    [1, false, { left: 0, right: 1 }], [1, true, { left: 1, right: 0 }],
    [2, false, { left: 2, right: 3 }], [2, true, { left: 3, right: 2 }],
    [10, false, { left: 10, right: 0 }], [10, true, { left: 0, right: 10 }],
  ];
  for (const [page, rtl, sides] of cases) {
    assert.deepEqual(s.spreadSides(s.spreadForPage(page, 10, false), rtl, false), sides, `${page} ${rtl}`);
  }
});

test('navigation commands', () => {
  const cases = [
    ['next', 1, 10, false, 2], ['next', 2, 10, false, 4], ['next', 3, 10, false, 4], ['next', 10, 10, false, null],
    ['next', 8, 9, false, null], ['previous', 4, 10, false, 2], ['previous', 2, 10, false, 1], ['previous', 1, 10, false, null],
    ['first', 7, 10, false, 1], ['first', 1, 10, false, null], ['last', 1, 10, false, 10], ['last', 1, 9, false, 8],
    ['next', 1, 3, true, 2], ['last', 1, 3, true, 3], ['previous', 3, 3, true, 2], ['next', 1, 0, false, null],
    ['sideways', 1, 10, false, null],
  ];
  for (const [command, page, count, single, expected] of cases) {
    assert.equal(s.pageAfterCommand(command, page, count, single), expected, `${command} ${page}/${count} ${single}`);
  }
});

test('page box text', () => {
  assert.equal(s.pageBoxText(1, 10, false), '1 / 10');
  assert.equal(s.pageBoxText(3, 10, false), '2-3 / 10');
  assert.equal(s.pageBoxText(3, 10, true), '3 / 10');
});

// The library's own pairing over the layout must give the book's spreads,
// the sides mirrored for right-to-left books.
test('the page-turn layout pairs pages like the book, left to right and right to left', () => {
  for (const count of [1, 2, 3, 4, 5, 10, 11]) {
    for (const rtl of [false, true]) {
      const layout = s.flipLayout(count, rtl);
      assert.equal(layout.order.length, count);
      for (let page = 1; page <= count; page++) {
        const index = s.libraryIndexForPage(layout, page);
        assert.equal(s.pageForLibraryIndex(layout, index), page);
        const expected = s.spreadSides(s.spreadForPage(page, count, false), rtl, false);
        assert.deepEqual(s.libraryPair(layout, index, false), expected, `page ${page} of ${count}, rtl ${rtl}`);
      }
    }
  }
});

test('pages loaded around the shown one', () => {
  assert.deepEqual(s.pagesNear(1, 500, false, 1), [1, 2, 3]);
  assert.deepEqual(s.pagesNear(10, 500, false, 1), [8, 9, 10, 11, 12, 13]);
  assert.deepEqual(s.pagesNear(500, 500, true, 2), [498, 499, 500]);
  assert.deepEqual(s.pagesNear(1, 0, false), []);
});

test('pictures a shown spread loads now, and those it loads once they are in', () => {
  const cases = [
    // page, count, single, now, soon
    [1, 117, false, [1], [2, 3]],
    [3, 117, false, [2, 3], [4, 5, 1]],
    [116, 117, false, [116, 117], [114, 115]],
    [10, 10, false, [10], [8, 9]],
    [1, 1, false, [1], []],
    [5, 9, true, [5], [6, 4]],
    [1, 0, false, [], []],
  ];
  for (const [page, count, single, now, soon] of cases) {
    assert.deepEqual(s.picturesToLoad(page, count, single), { now, soon }, `${page}/${count}/${single}`);
  }
});
