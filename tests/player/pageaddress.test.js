const test = require('node:test');
const assert = require('node:assert/strict');
const { pageFromAddress, addressForPage, keepPageAddress } = require('./load')('pageaddress');

test('the page an address asks for', () => {
  const cases = [
    // search, hash, page count, expected page
    ['?page=7', '', 20, 7],
    ['', '#page=7', 20, 7],
    ['?page=3', '#page=9', 20, 9],
    ['?index=4', '', 20, 5],
    ['?page=99', '', 20, 20],
    ['', '#page=0', 20, 1],
    ['', '#section&page=6', 20, 6],
    ['', '#pages=6', 20, 1],
    ['?x=1', '#top', 20, 1],
  ];
  for (const [search, hash, count, expected] of cases) {
    assert.equal(pageFromAddress(search, hash, count), expected, search + hash);
  }
});

test('the address of a page keeps the other parameters', () => {
  const cases = [
    ['file:///b/main.html', 4, 'file:///b/main.html?page=4'],
    ['http://h/b/main.html?page=2&lang=de', 10, 'http://h/b/main.html?page=10&lang=de'],
    ['http://h/b/html5.html?index=2', 5, 'http://h/b/html5.html?page=5'],
    ['http://h/b/main.html#page=8', 8, 'http://h/b/main.html?page=8'],
    ['http://h/b/main.html#top&page=8', 8, 'http://h/b/main.html?page=8#top'],
    // a fragment's page outside the book or without a number goes too
    ['http://h/b/zoom.html#page=-2', 1, 'http://h/b/zoom.html?page=1'],
    ['http://h/b/main.html#top&page=x', 1, 'http://h/b/main.html?page=1#top'],
  ];
  for (const [href, page, expected] of cases) assert.equal(addressForPage(href, page), expected, href);
});

// A window with a history that behaves like a browser's.
function fakeWindow(href) {
  const entries = [href];
  let at = 0;
  const listeners = [];
  const win = {
    location: null,
    history: {
      pushState(state, title, url) { entries.splice(at + 1, Infinity, url); at += 1; win.go(); },
      replaceState(state, title, url) { entries[at] = url; win.go(); },
      back() { at -= 1; win.go(); listeners.forEach((l) => l()); },
    },
    addEventListener(name, listener) { if (name === 'popstate') listeners.push(listener); },
    go() { const u = new URL(entries[at]); win.location = { href: u.href, search: u.search, hash: u.hash }; },
    entries,
  };
  win.go();
  return win;
}

test('turns rewrite the address, jumps add an entry that Back returns from', () => {
  const win = fakeWindow('http://h/b/main.html#page=2');
  const turnedTo = [];
  const keeper = keepPageAddress(win, (p) => turnedTo.push(p));
  keeper.shown([2, 3], false);
  assert.deepEqual(win.entries, ['http://h/b/main.html?page=2']);
  keeper.shown([4, 5], false);
  assert.deepEqual(win.entries, ['http://h/b/main.html?page=4']);
  keeper.shown([30, 31], true);
  keeper.shown([30, 31], true); // the same spread again adds nothing
  keeper.shown([32, 33], false);
  assert.deepEqual(win.entries, ['http://h/b/main.html?page=4', 'http://h/b/main.html?page=32']);
  win.history.back();
  assert.deepEqual(turnedTo, [4]);

  // an address naming the second page of the shown spread stays as it is
  const asked = fakeWindow('http://h/b/main.html?page=7&x=1');
  keepPageAddress(asked, () => {}).shown([6, 7], false);
  assert.deepEqual(asked.entries, ['http://h/b/main.html?page=7&x=1']);
});

test('the first address is rewritten unless it names a shown page as it is', () => {
  const cases = [
    // address opened, pages shown, address after
    ['http://h/b/main.html?page=0', [1], 'http://h/b/main.html?page=1'],
    ['http://h/b/main.html?page=999', [20], 'http://h/b/main.html?page=20'],
    ['http://h/b/main.html?page=-3', [1], 'http://h/b/main.html?page=1'],
    ['http://h/b/main.html?page=3x', [2, 3], 'http://h/b/main.html?page=2'],
    ['http://h/b/main.html?page=', [1], 'http://h/b/main.html?page=1'],
    ['http://h/b/html5.html?index=0', [1], 'http://h/b/html5.html?page=1'],
    ['http://h/b/main.html#page=0', [1], 'http://h/b/main.html?page=1'],
    ['http://h/b/main.html#page=-2', [1], 'http://h/b/main.html?page=1'],
    ['http://h/b/main.html?page=3#page=-2', [2, 3], 'http://h/b/main.html?page=2'],
    ['http://h/b/main.html?page=1', [1], 'http://h/b/main.html?page=1'],
    ['http://h/b/main.html?page=3&lang=de', [2, 3], 'http://h/b/main.html?page=3&lang=de'],
  ];
  for (const [href, pages, expected] of cases) {
    const win = fakeWindow(href);
    keepPageAddress(win, () => {}).shown(pages, false);
    assert.deepEqual(win.entries, [expected], href);
  }
});
