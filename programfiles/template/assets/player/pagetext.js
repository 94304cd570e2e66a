// The book's page texts, loaded only when something needs them: search asks
// for all of them, the shown pages for their own. The documents script
// (data/documents.js) leaves search.xml out and lists the page-text scripts
// in window.bookPageTextChunks instead: [[first, last], ...], one entry per
// script data/pagetext/chunk<i>.js, which puts its pages' texts into
// window.bookPageTexts[i] as { "<page>": text }. Scripts, not fetched
// documents, because a page opened from disk may not fetch files.
(function (exports) {
  'use strict';

  const X = typeof require === 'function' ? require('./bookdocs.js') : self.Quillora;
  const B = typeof require === 'function' ? require('./bookdata.js') : self.Quillora;

  // The index of the chunk that holds the page, or -1. chunks: the ranges in
  // page order.
  function chunkForPage(chunks, page) {
    let low = 0;
    let high = chunks.length - 1;
    while (low <= high) {
      const mid = (low + high) >> 1;
      const [first, last] = chunks[mid];
      if (page < first) high = mid - 1;
      else if (page > last) low = mid + 1;
      else return mid;
    }
    return -1;
  }

  function chunkFile(index) {
    return 'data/pagetext/chunk' + index + '.js';
  }

  // Where the page texts come from, decided without loading anything:
  // 'chunks' (the page-text scripts), 'document' (search.xml, in the
  // documents script or from the server) or 'none' (the book has none).
  function pageTextKind(sources, chunks) {
    if (Array.isArray(chunks)) return 'chunks';
    const documents = sources && sources.documents;
    if (documents && typeof documents === 'object' && !Object.prototype.hasOwnProperty.call(documents, 'data/search.xml')) {
      return 'none';
    }
    return 'document';
  }

  // A loader of the page texts. options: sources (as bookdocs.js gives
  // them), chunks (window.bookPageTextChunks), loadChunk(index) -> Promise of
  // { "<page>": text } or null, onMalformed() called when search.xml turns
  // out malformed. Each script and the document load once.
  function createPageTexts(options) {
    const chunks = options.chunks;
    const kind = pageTextKind(options.sources, chunks);
    const loaded = new Map();
    let whole = null;
    let missing = kind === 'none';

    function chunk(index) {
      if (!loaded.has(index)) {
        loaded.set(index, Promise.resolve(options.loadChunk(index)).then((texts) => texts || {}, () => ({})));
      }
      return loaded.get(index);
    }

    // -> Promise of [{ page, text }] in page order, or null when the book has
    // no page texts.
    function all() {
      if (kind === 'none') return Promise.resolve(null);
      if (kind === 'chunks') {
        return Promise.all(chunks.map((range, i) => chunk(i))).then((parts) => {
          const entries = [];
          for (const texts of parts) {
            for (const key of Object.keys(texts)) entries.push({ page: Number(key), text: String(texts[key]) });
          }
          return entries.sort((a, b) => a.page - b.page);
        });
      }
      if (!whole) {
        whole = X.loadDocument('data/search.xml', options.sources).then((doc) => {
          if (doc.error === 'malformed' && options.onMalformed) options.onMalformed();
          missing = !doc.root;
          return doc.root ? B.readSearch(doc.root) : null;
        });
      }
      return whole;
    }

    // -> Promise of the text of one page ('' when it has none).
    function textOf(page) {
      if (kind === 'chunks') {
        const index = chunkForPage(chunks, page);
        if (index < 0) return Promise.resolve('');
        return chunk(index).then((texts) => String(texts[page] || ''));
      }
      return all().then((entries) => {
        const entry = entries && entries.find((e) => e.page === page);
        return entry ? entry.text : '';
      });
    }

    // True once the book is known to have no readable page texts.
    const isMissing = () => missing;

    return { kind, all, textOf, isMissing };
  }

  // Loads the chunk script src into the page: what it puts into
  // window[storeName][index], or null.
  function loadChunkScript(src, storeName, index) {
    const store = (self[storeName] = self[storeName] || {});
    if (store[index]) return Promise.resolve(store[index]);
    return new Promise((resolve) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = () => { script.remove(); resolve(store[index] || null); };
      script.onerror = () => { script.remove(); resolve(null); };
      document.head.append(script);
    });
  }

  // The page texts of the page this script runs in.
  function openPageTexts(sources, onMalformed) {
    return createPageTexts({ sources, chunks: self.bookPageTextChunks,
      loadChunk: (index) => loadChunkScript(chunkFile(index), 'bookPageTexts', index), onMalformed });
  }

  exports.chunkForPage = chunkForPage;
  exports.chunkFile = chunkFile;
  exports.pageTextKind = pageTextKind;
  exports.createPageTexts = createPageTexts;
  exports.openPageTexts = openPageTexts;
  exports.loadChunkScript = loadChunkScript;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
