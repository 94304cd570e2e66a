// Reading the book's documents. From disk (file://) browsers refuse to fetch
// XML, so publishing also writes data/documents.js, which puts every document
// of data/ into window.bookDocuments; over http the documents are fetched.
(function (exports) {
  'use strict';

  const X = typeof require === 'function' ? require('./xmlreader.js') : self.Quillora;

  // -> Promise of { text, error }: error is '' on success, 'missing' or
  // 'unreadable' otherwise (text null then). Never rejects.
  async function loadDocumentText(path, sources) {
    const documents = sources && sources.documents;
    if (documents && typeof documents === 'object' && Object.prototype.hasOwnProperty.call(documents, path)) {
      const text = documents[path];
      return typeof text === 'string' ? { text, error: '' } : { text: null, error: 'unreadable' };
    }
    // The script holds every document of the book, so one it lacks does not
    // exist; without the script the caller passes fetch where it works (http).
    const fetcher = sources && sources.fetch;
    if (documents || !fetcher) return { text: null, error: 'missing' };
    try {
      const response = await fetcher(path);
      if (!response.ok) return { text: null, error: 'missing' };
      return { text: await response.text(), error: '' };
    } catch (e) {
      return { text: null, error: 'missing' };
    }
  }

  // -> Promise of { root, error }: root is the parsed document element or
  // null; error '' , 'missing' or 'malformed'.
  async function loadDocument(path, sources) {
    const loaded = await loadDocumentText(path, sources);
    if (loaded.text === null) return { root: null, error: loaded.error };
    try {
      return { root: X.parseXml(loaded.text), error: '' };
    } catch (e) {
      return { root: null, error: 'malformed' };
    }
  }

  // Where a page of the book takes its documents from: the documents script,
  // and the server when the page came over http(s).
  function pageSources(global) {
    const g = global || self;
    const sources = { documents: g.bookDocuments };
    if (/^https?:$/.test(g.location.protocol)) sources.fetch = (p) => g.fetch(p, { cache: 'no-cache' });
    return sources;
  }

  exports.pageSources = pageSources;
  exports.loadDocumentText = loadDocumentText;
  exports.loadDocument = loadDocument;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
