const test = require('node:test');
const assert = require('node:assert/strict');
const load = require('./load');
const { searchPages } = load('searchtext');
const { createHistory } = load('history');
const { createReaderStore } = load('readerstore');
const { wasOpened, markOpened } = load('booklock');
const { encodePassword } = load('scrambler');
const { loadDocument, loadDocumentText } = load('bookdocs');

test('search finds pages regardless of case and line breaks, in page order', () => {
  const entries = [
    { page: 3, text: 'The Quick\nbrown fox' }, { page: 1, text: 'quick brown bread' }, { page: 2, text: 'slow' },
  ];
  assert.deepEqual(searchPages(entries, 'QUICK BROWN').map((h) => h.page), [1, 3]);
  assert.deepEqual(searchPages(entries, '  ').map((h) => h.page), []);
  assert.deepEqual(searchPages(entries, 'missing'), []);
  const long = searchPages([{ page: 1, text: 'x'.repeat(100) + 'needle' + 'y'.repeat(100) }], 'needle', 10)[0];
  assert.equal(long.snippet, '…' + 'x'.repeat(10) + 'needle' + 'y'.repeat(10) + '…');
  assert.equal(long.snippet.substr(long.index, 6), 'needle');
});

test('search finds a word broken by a hyphen at a line end, and marks the whole hit', () => {
  // text, query, the marked hit (null: not found)
  const cases = [
    ['die Fundamen-\ntalgruppe ist', 'Fundamentalgruppe', 'Fundamen- talgruppe'],
    ['die Fundamen- \r\n   talgruppe', 'fundamentalgruppe', 'Fundamen- talgruppe'],
    ['Fundamen-\ntal-\ngruppe', 'fundamentalgruppe', 'Fundamen- tal- gruppe'],
    ['Fundamentalgruppe', 'fundamentalgruppe', 'Fundamentalgruppe'],
    ['Ost-\nWest', 'Ost-West', 'Ost- West'],
    ['Ost-West', 'Ost-West', 'Ost-West'],
    ['Ost-\nWest', 'OstWest', 'Ost- West'],
    // a hyphen within a line, or a line break without one, keeps the parts apart
    ['Fundamen- talgruppe', 'fundamentalgruppe', null],
    ['Fundamen\ntalgruppe', 'fundamentalgruppe', null],
    ['Ost- und Westeuropa', 'Ostund', null],
    // characters of patterns are plain characters
    ['f(x) = [a+b]*2', '(x) = [a+b]*', '(x) = [a+b]*'],
    ['a.b', 'a.c', null],
  ];
  for (const [text, query, marked] of cases) {
    const hits = searchPages([{ page: 7, text }], query);
    if (marked === null) {
      assert.deepEqual(hits, [], text);
      continue;
    }
    assert.equal(hits.length, 1, text);
    assert.equal(hits[0].snippet.substr(hits[0].index, hits[0].length), marked, text);
  }
  // the stored text is left as it is
  const entries = [{ page: 64, text: 'Fundamen-\ntalgruppe' }];
  searchPages(entries, 'fundamentalgruppe');
  assert.equal(entries[0].text, 'Fundamen-\ntalgruppe');
  const long = searchPages([{ page: 1, text: 'x'.repeat(100) + 'Fundamen-\ntalgruppe' + 'y'.repeat(100) }], 'fundamentalgruppe', 10)[0];
  assert.equal(long.snippet, '…' + 'x'.repeat(10) + 'Fundamen- talgruppe' + 'y'.repeat(10) + '…');
});

test('history back and forward', () => {
  const h = createHistory();
  assert.equal(h.canGoBack(), false);
  for (const p of [1, 4, 4, 8]) h.visit(p);
  assert.equal(h.back(), 4);
  assert.equal(h.back(), 1);
  assert.equal(h.canGoBack(), false);
  assert.equal(h.back(), 1);
  assert.equal(h.forward(), 4);
  h.visit(20); // a new visit drops what lay ahead
  assert.equal(h.canGoForward(), false);
  assert.equal(h.back(), 4);
  const small = createHistory(3);
  for (const p of [1, 2, 3, 4]) small.visit(p);
  small.back(); small.back();
  assert.equal(small.canGoBack(), false);
  assert.equal(small.current(), 2);
});

function memoryStorage(initial) {
  const items = Object.assign({}, initial);
  return { items, getItem: (k) => (k in items ? items[k] : null), setItem: (k, v) => { items[k] = String(v); } };
}

test('reader store keeps bookmarks, notes and highlights per book', () => {
  const storage = memoryStorage();
  const a = createReaderStore(storage, 'bookA', 10);
  assert.equal(a.toggleBookmark(5), true);
  assert.equal(a.toggleBookmark(2), true);
  assert.equal(a.toggleBookmark(11), false, 'no bookmark outside the book');
  a.setNote(3, 'remember');
  a.addHighlight(3, { x: 0.1, y: 0.2, width: 2, height: 0.1 });
  const again = createReaderStore(storage, 'bookA', 10);
  assert.deepEqual(again.bookmarks(), [2, 5]);
  assert.equal(again.note(3), 'remember');
  assert.deepEqual(again.highlights(3), [{ page: 3, x: 0.1, y: 0.2, width: 1, height: 0.1 }]);
  assert.deepEqual(createReaderStore(storage, 'bookB', 10).bookmarks(), []);
  again.toggleBookmark(5);
  again.setNote(3, '  ');
  assert.deepEqual(createReaderStore(storage, 'bookA', 10).bookmarks(), [2]);
  assert.deepEqual(createReaderStore(storage, 'bookA', 10).notes(), []);
});

test('reader store survives bad stored data and a storage that refuses to write', () => {
  for (const stored of ['{not json', '42', '{"bookmarks":"x","notes":[1],"highlights":[{"page":1}]}',
    '{"bookmarks":[1,"2",50],"notes":{"1":"ok","99":"gone","2":5}}']) {
    const store = createReaderStore(memoryStorage({ 'quillora.reader.b': stored }), 'b', 10);
    assert.ok(store.bookmarks().every((p) => Number.isInteger(p) && p <= 10), stored);
    assert.ok(store.notes().every((n) => n.page <= 10 && typeof n.text === 'string'), stored);
  }
  const refusing = { getItem: () => { throw new Error('denied'); }, setItem: () => { throw new Error('full'); } };
  const store = createReaderStore(refusing, 'b', 10);
  assert.equal(store.toggleBookmark(1), true);
  assert.deepEqual(store.bookmarks(), [1]);
});

test('a locked book opened in this visit stays open for its folder and its lock; the mark holds no password', () => {
  const storage = memoryStorage();
  const folder = 'file:///books/tides/';
  const info = { password: encodePassword('sésame 1', 600, 800), pageWidth: 600, pageHeight: 800 };
  assert.equal(wasOpened(storage, folder, info), false);
  markOpened(storage, folder, info);
  assert.equal(wasOpened(storage, folder, info), true);
  assert.equal(wasOpened(storage, folder, { ...info }), true, 'the same book read again');
  for (const [name, otherFolder, otherInfo] of [
    ['another book', 'file:///books/harbours/', info],
    ['a book in a folder inside it', folder + 'old/', info],
    ['a new password', folder, { ...info, password: encodePassword('sésame 2', 600, 800) }],
    ['another page size, which makes the stored text another password', folder, { ...info, pageWidth: 601 }],
  ]) {
    assert.equal(wasOpened(storage, otherFolder, otherInfo), false, name);
  }
  const kept = JSON.stringify(storage.items);
  for (const secret of ['sésame', info.password, encodePassword('sésame 1', 1, 1)]) assert.ok(!kept.includes(secret), kept);

  // a storage that refuses, or none: asked every time, never an error
  const refusing = { getItem: () => { throw new Error('denied'); }, setItem: () => { throw new Error('full'); } };
  for (const s of [refusing, null]) {
    markOpened(s, folder, info);
    assert.equal(wasOpened(s, folder, info), false);
  }
});

test('documents come from the documents script first, else from the server, never rejecting', async () => {
  const served = { 'data/pages.xml': '<pages/>', 'data/bad.xml': '<pages>' };
  const fetch = async (p) => (p in served
    ? { ok: true, text: async () => served[p] } : { ok: false, text: async () => '' });
  const failingFetch = async () => { throw new TypeError('Failed to fetch'); };
  const cases = [
    [{ documents: { 'data/pages.xml': '<pages a="1"/>' }, fetch }, 'data/pages.xml', '', '1'],
    [{ documents: { 'data/other.xml': '<x/>' }, fetch }, 'data/pages.xml', 'missing', null],
    [{ documents: { 'data/other.xml': '<x/>' } }, 'data/pages.xml', 'missing', null],
    [{ fetch }, 'data/bad.xml', 'malformed', null],
    [{ fetch }, 'data/none.xml', 'missing', null],
    [{ fetch: failingFetch }, 'data/pages.xml', 'missing', null],
    [{ documents: { 'data/pages.xml': 7 } }, 'data/pages.xml', 'unreadable', null],
    [{ documents: { 'data/pages.xml': '\ufeff<?xml version = "1.0"?><pages a="2"/>' } }, 'data/pages.xml', '', '2'],
    [{}, 'data/pages.xml', 'missing', null],
  ];
  for (const [sources, p, error, attribute] of cases) {
    const result = await loadDocument(p, sources);
    assert.equal(result.error, error, JSON.stringify(sources.documents) + p);
    if (attribute === null) assert.equal(result.root, null);
    else assert.equal(result.root.attributes.a, attribute);
  }
  assert.equal((await loadDocumentText('data/pages.xml', { fetch })).text, '<pages/>');
});

test('a page over http may fetch its documents, a page from disk may not', () => {
  const { pageSources } = require('./load')('bookdocs');
  const cases = [['http:', true], ['https:', true], ['file:', false]];
  for (const [protocol, fetches] of cases) {
    const sources = pageSources({ bookDocuments: undefined, location: { protocol }, fetch: () => null });
    assert.equal(typeof sources.fetch === 'function', fetches, protocol);
  }
});
