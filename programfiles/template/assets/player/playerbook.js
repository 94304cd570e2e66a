// The book the player shows, read from its documents: the book's
// information, pages, contents, bookmarks, languages, issues and copyright.
// The page objects and the page texts load later, when they are needed.
(function (exports) {
  'use strict';

  const Q = self.Quillora;

  // The start spread's pictures are asked for as soon as pages.xml is read,
  // before the player is built; fillPage takes these elements over.
  function startPictures(pages, pageCount, single) {
    const byNumber = new Map(pages.map((p) => [p.page, p]));
    const pictures = new Map();
    // The page the player opens on, read as Player reads it.
    const start = Q.pageFromAddress(location.search, location.hash, pageCount);
    for (const n of Q.picturesToLoad(start, pageCount, single).now) {
      const entry = byNumber.get(n);
      if (!entry) continue;
      const img = new Image();
      img.src = entry.source;
      pictures.set(n, img);
    }
    return pictures;
  }

  // -> Promise of the book; single: the page shows single pages.
  async function loadBook(single) {
    const sources = Q.pageSources();
    // The page texts (search.xml) load later, when search or a shown page needs them.
    const names = ['bookinfo', 'pages', 'contents', 'bookmarks', 'languages/languages', 'issues', 'copyright'];
    const loaded = await Promise.all(names.map((n) => Q.loadDocument('data/' + n + '.xml', sources)));
    const docs = {};
    const problems = [];
    names.forEach((n, i) => {
      docs[n] = loaded[i];
      const needed = n === 'bookinfo' || n === 'pages';
      if (loaded[i].error === 'malformed' || (needed && loaded[i].error)) problems.push(n + '.xml');
    });
    const info = Q.readBookInfo(docs.bookinfo.root);
    const pages = Q.readPages(docs.pages.root);
    const pageCount = pages.length ? pages[pages.length - 1].page : 0;
    // A book that asks for its password shows no page before it.
    const locked = Q.asksPassword(info);
    const pictures = locked ? new Map() : startPictures(pages, pageCount, single);
    return {
      info,
      pages,
      pageCount,
      byNumber: new Map(pages.map((p) => [p.page, p])),
      contents: Q.readContents(docs.contents.root, pageCount),
      contentsMissing: !docs.contents.root,
      bookmarks: Q.readBookmarks(docs.bookmarks.root, pageCount),
      // A malformed search.xml is found when the texts load; the notice then says so.
      pageTexts: Q.openPageTexts(sources, () => {
        problems.push('search.xml');
        if (self.quilloraPlayer) Q.showNotice(self.quilloraPlayer.texts.missing + ': ' + problems.join(', '));
      }),
      languages: Q.readLanguages(docs['languages/languages'].root),
      issues: Q.readIssues(docs.issues.root),
      // A book without a library has no issues.xml.
      issuesUnreadable: Boolean(docs.issues.error) && docs.issues.error !== 'missing',
      copyright: Q.readCopyright(docs.copyright.root),
      sources,
      locked,
      objects: null,  // the page objects, once the rest of the player has read them
      problems,
      pictures,
    };
  }

  exports.loadBook = loadBook;
})(self.Quillora = self.Quillora || {});
