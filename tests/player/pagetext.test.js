const test = require('node:test');
const assert = require('node:assert/strict');
const t = require('./load')('pagetext');
const labels = require('./load')('pagelabels');

const SEARCH_XML = `<eBook>
  <page pageNumber = "2"><text><![CDATA[Second\r\npage]]></text></page>
  <page pageNumber = "1"><text><![CDATA[First]]></text></page>
</eBook>`;

test('the chunk that holds a page', () => {
  const chunks = [[1, 12], [13, 13], [14, 40], [42, 50]];
  const cases = [[1, 0], [12, 0], [13, 1], [14, 2], [40, 2], [41, -1], [42, 3], [50, 3], [51, -1], [0, -1]];
  for (const [page, index] of cases) assert.equal(t.chunkForPage(chunks, page), index, `page ${page}`);
  assert.equal(t.chunkForPage([], 1), -1);
  assert.equal(t.chunkFile(3), 'data/pagetext/chunk3.js');
});

test('where the page texts come from', () => {
  const cases = [
    [{ documents: {} }, [[1, 2]], 'chunks'],
    [{ documents: {} }, [], 'chunks'],
    [{ documents: { 'data/search.xml': SEARCH_XML } }, undefined, 'document'],
    [{ documents: {} }, undefined, 'none'],
    [{ fetch: () => null }, undefined, 'document'],
  ];
  for (const [sources, chunks, kind] of cases) assert.equal(t.pageTextKind(sources, chunks), kind, JSON.stringify([sources, chunks]));
});

test('a shown page loads only its chunk, search loads each chunk once', async () => {
  const files = [{ 1: 'one', 2: 'two' }, { 3: 'three' }, null];
  const loads = [];
  const texts = t.createPageTexts({
    sources: { documents: {} },
    chunks: [[1, 2], [3, 3], [4, 9]],
    loadChunk: (i) => { loads.push(i); return Promise.resolve(files[i]); },
  });
  assert.equal(await texts.textOf(3), 'three');
  assert.equal(await texts.textOf(3), 'three');
  assert.deepEqual(loads, [1]);
  assert.equal(await texts.textOf(99), '');
  assert.equal(await texts.textOf(5), '', 'a chunk that failed to load gives no text');
  assert.deepEqual(await texts.all(), [{ page: 1, text: 'one' }, { page: 2, text: 'two' }, { page: 3, text: 'three' }]);
  assert.deepEqual(loads, [1, 2, 0]);
});

test('page texts from search.xml when the book has no chunks', async () => {
  const fromScript = t.createPageTexts({ sources: { documents: { 'data/search.xml': SEARCH_XML } }, loadChunk: assert.fail });
  assert.deepEqual(await fromScript.all(), [{ page: 2, text: 'Second\npage' }, { page: 1, text: 'First' }]);
  assert.equal(await fromScript.textOf(2), 'Second\npage');

  let fetched = 0;
  const fromServer = t.createPageTexts({ sources: { fetch: async (path) => { fetched++; return path === 'data/search.xml'
    ? { ok: true, text: async () => SEARCH_XML } : { ok: false }; } } });
  assert.equal(await fromServer.textOf(1), 'First');
  await fromServer.all();
  assert.equal(fetched, 1);

  const missing = t.createPageTexts({ sources: { fetch: async () => ({ ok: false }) } });
  assert.equal(missing.isMissing(), false, 'not known before the document was asked for');
  assert.equal(await missing.all(), null);
  assert.equal(missing.isMissing(), true);
  assert.equal(await missing.textOf(1), '');
  const none = t.createPageTexts({ sources: { documents: {} } });
  assert.equal(none.isMissing(), true);
  assert.equal(await none.all(), null);

  let told = 0;
  const malformed = t.createPageTexts({ sources: { documents: { 'data/search.xml': '<eBook><page pageNumber = "1">' } },
    onMalformed: () => told++ });
  assert.equal(await malformed.all(), null);
  await malformed.textOf(1);
  assert.equal(told, 1);
});

test('a page picture is named by its page and section', () => {
  const contents = [
    { title: 'Intro', page: 1, children: [] },
    { title: 'Part A', page: 4, children: [{ title: 'A.1', page: 4, children: [] }, { title: 'A.2', page: 7, children: [] }] },
    { title: 'Online', page: null, children: [] },
    { title: '', page: 9, children: [] },
    { title: 'Out of order', page: 2, children: [] },
  ];
  const cases = [
    [1, contents, 'Book', 'Page 1: Intro'],
    [3, contents, 'Book', 'Page 3: Out of order'],
    [5, contents, 'Book', 'Page 5: A.1'],
    [9, contents, 'Book', 'Page 9: A.2'],
    [2, [], '  Book ', 'Page 2: Book'],
    [2, [], '', 'Page 2'],
    // in the interface language's words
    [2, [], 'Buch', 'Seite 2: Buch', 'Seite %1'],
    [7, [], '', '7 ページ', '%1 ページ'],
  ];
  for (const [page, entries, title, label, words] of cases) {
    assert.equal(labels.pageLabel(page, entries, title, words), label, `${page}`);
  }
});
