const test = require('node:test');
const assert = require('node:assert/strict');
const { parsePageInput, askedPage, pageFromAddress, addressForPage, correctedAddress, keepPageAddress } = require('./load')('pageaddress');
const addresses = require('./fixtures/addresses.json');

const parts = (address) => {
  const u = new URL('http://h/b/main.html' + address);
  return [u.search, u.hash];
};

test('every page reads an address and corrects it one way', () => {
  for (const [address, page, corrected] of addresses.cases) {
    const [search, hash] = parts(address);
    assert.equal(pageFromAddress(search, hash, addresses.pageCount), page, address);
    for (const name of ['main.html', 'smain.html', 'html5.html', 'zoom.html']) {
      const href = 'http://h/b/' + name + address;
      const fixed = correctedAddress(href, [page]);
      assert.equal(fixed, 'http://h/b/' + name + corrected, href);
      // a corrected address stays as it is
      assert.equal(correctedAddress(fixed, [page]), fixed, fixed);
    }
  }
});

test('the page an address asks for, before it is brought within the book', () => {
  const cases = [
    // address, asked page (null: none, the hand-over page's start page then)
    ['', null], ['?page=x', null], ['?page=', null], ['?index=x', null], ['#top', null], ['#pages=6', null],
    ['?page=0', 0], ['?page=999', 999], ['?index=99', 100], ['?page=-3', 1], ['#page=-2', 1],
    ['?page=%2B3', 3], ['#page=05', 5], ['?page=3#page=abc', 3], ['#section&page=6', 6], ['?x=1&page=4', 4],
  ];
  for (const [address, expected] of cases) assert.equal(askedPage(...parts(address)), expected, address);
  // a book without pages has no page to show
  assert.equal(pageFromAddress('?page=3', '', 0), 0);
});

test('a page typed into a page box is read as the address reads its page', () => {
  for (const [text, page] of [['7', 7], [' 7 ', 7], ['6-7 / 10', 6], ['', null], ['x', null], ['-3', 1], [' - 12', 1]]) {
    assert.equal(parsePageInput(text), page, text);
  }
  // every page value of the addresses' table, typed
  for (const [address] of addresses.cases) {
    const value = new URLSearchParams(parts(address)[0]).get('page');
    if (value !== null) assert.equal(parsePageInput(value), askedPage('?page=' + encodeURIComponent(value), ''), value);
  }
});

test('the address of a page keeps the other parameters', () => {
  const cases = [
    ['file:///b/main.html', 4, 'file:///b/main.html?page=4'],
    ['http://h/b/main.html?page=2&lang=de', 10, 'http://h/b/main.html?page=10&lang=de'],
    ['http://h/b/main.html?lang=de&page=2', 10, 'http://h/b/main.html?lang=de&page=10'],
    ['http://h/b/html5.html?index=2', 5, 'http://h/b/html5.html?page=5'],
    ['http://h/b/main.html#page=8', 8, 'http://h/b/main.html?page=8'],
    ['http://h/b/main.html#top&page=8', 8, 'http://h/b/main.html?page=8#top'],
    ['http://h/b/main.html#section&page=6&x', 6, 'http://h/b/main.html?page=6#section&x'],
    // a fragment's page outside the book or without a number goes too
    ['http://h/b/zoom.html#page=-2', 1, 'http://h/b/zoom.html?page=1'],
    ['http://h/b/main.html#top&page=x', 1, 'http://h/b/main.html?page=1#top'],
    ['http://h/b/main.html#pag%65=3&top', 3, 'http://h/b/main.html?page=3#top'],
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
});

test('the first address names the shown page it asked for, else the first shown page', () => {
  const cases = [
    // address opened, pages shown, address after
    ['http://h/b/main.html?page=7&x=1', [6, 7], 'http://h/b/main.html?page=7&x=1'],
    ['http://h/b/main.html#page=7', [6, 7], 'http://h/b/main.html?page=7'],
    ['http://h/b/main.html?page=07', [6, 7], 'http://h/b/main.html?page=7'],
    ['http://h/b/main.html?page=999', [20], 'http://h/b/main.html?page=20'],
    ['http://h/b/main.html?page=3#page=-2', [1], 'http://h/b/main.html?page=1'],
    ['http://h/b/main.html?page=3&lang=de', [2, 3], 'http://h/b/main.html?page=3&lang=de'],
    // a spread the reader turned to replaces the page the address asked for
    ['http://h/b/main.html?page=3', [4, 5], 'http://h/b/main.html?page=4'],
  ];
  for (const [href, pages, expected] of cases) {
    const win = fakeWindow(href);
    keepPageAddress(win, () => {}).shown(pages, false);
    assert.deepEqual(win.entries, [expected], href);
  }
});

test('going back reads the address of the entry it comes to as opening it does', () => {
  const cases = [
    // the entry's address, the page turned to
    ['?page=4#page=9', 9],
    ['?index=4', 5],
  ];
  for (const [address, page] of cases) {
    const win = fakeWindow('http://h/b/main.html' + address);
    const turnedTo = [];
    keepPageAddress(win, (p) => turnedTo.push(p));
    win.history.pushState(null, '', 'http://h/b/main.html?page=20');
    win.history.back();
    assert.deepEqual(turnedTo, [page], address);
  }
});
