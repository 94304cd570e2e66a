// The links of a book whose documents script lists link scripts instead of
// carrying hotlinks.xml: window.bookLinkChunks holds [[first, last], ...],
// one entry per script data/links/chunk<i>.js, which puts the text of a
// hotlinks document with the links of those pages into window.bookLinks[i].
// A script loads once, when a page it covers is first built.
(function (exports) {
  'use strict';

  const T = typeof require === 'function' ? require('./pagetext.js') : self.Quillora;

  function linkChunkFile(index) {
    return 'data/links/chunk' + index + '.js';
  }

  // options: chunks (the ranges in page order), loadChunk(index) -> Promise
  // of the chunk's document text or null, read(text) -> the links of that
  // document ([{ page, ... }]). -> { linksOf(page) -> Promise of the page's
  // links in their order }.
  function createLinkChunks(options) {
    const loaded = new Map();

    function chunk(index) {
      if (!loaded.has(index)) {
        loaded.set(index, Promise.resolve(options.loadChunk(index)).then((text) => {
          const byPage = new Map();
          for (const link of text ? options.read(text) : []) {
            if (!byPage.has(link.page)) byPage.set(link.page, []);
            byPage.get(link.page).push(link);
          }
          return byPage;
        }).catch(() => new Map()));
      }
      return loaded.get(index);
    }

    function linksOf(page) {
      const index = T.chunkForPage(options.chunks, page);
      if (index < 0) return Promise.resolve([]);
      return chunk(index).then((byPage) => byPage.get(page) || []);
    }

    return { linksOf };
  }

  exports.linkChunkFile = linkChunkFile;
  exports.createLinkChunks = createLinkChunks;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
