// The reader's place in the page's address: ?page=N (also #page=N, and the
// 0-based ?index=i that the start script hands over). A turn rewrites the
// current history entry; a jump (contents, search, link, page box,
// thumbnail) adds one, so the browser's Back returns to where the reader
// jumped from, and going back turns the book to that page.
(function (exports) {
  'use strict';

  const Q = typeof require === 'function' ? require('./spreads.js') : self.Quillora;

  function hashPage(hash) {
    const m = /(?:^#|&)page=(\d+)(?:&|$)/.exec(String(hash || ''));
    return m ? Number(m[1]) : null;
  }

  // Whether the fragment names a page at all, one outside the book (page=-2)
  // or no number too: the query then says which page is shown.
  const hashNamesPage = (hash) => /(?:^#|&)page=/.test(String(hash || ''));

  // The page number as the address writes it (the fragment's first), or
  // null; unlike the page it asks for, not brought within the book.
  function writtenPage(search, hash) {
    const fromHash = hashPage(hash);
    if (fromHash !== null) return fromHash;
    const m = /^\d+$/.exec(new URLSearchParams(search).get('page') || '');
    return m ? Number(m[0]) : null;
  }

  // The page an address asks for, within 1..pageCount (1 when it asks for none).
  function pageFromAddress(search, hash, pageCount) {
    const fromHash = hashPage(hash);
    if (fromHash !== null) return Q.clampPage(fromHash, pageCount);
    return Q.startPageFromQuery(search, pageCount);
  }

  // href with its query holding page (and no index), and the page taken out
  // of its fragment; other parameters stay.
  function addressForPage(href, page) {
    const u = new URL(href);
    u.searchParams.delete('index');
    u.searchParams.set('page', String(page));
    if (hashNamesPage(u.hash)) {
      const rest = u.hash.slice(1).split('&').filter((p) => !/^page=/.test(p));
      u.hash = rest.length ? '#' + rest.join('&') : '';
    }
    return u.href;
  }

  // Keeps the address of win in step with the shown page; turnTo(page) is
  // called when the reader goes back or forward in the browser.
  function keepPageAddress(win, turnTo) {
    win.addEventListener('popstate', () => {
      turnTo(pageFromAddress(win.location.search, win.location.hash, Infinity));
    });
    return {
      // pages (the first, and its partner on a spread) are now shown; jump
      // true when the reader jumped to them. An address whose query names
      // one of the shown pages stays as it is.
      shown(pages, jump) {
        const written = writtenPage(win.location.search, win.location.hash);
        const next = pages.includes(written) && !hashNamesPage(win.location.hash)
          ? win.location.href : addressForPage(win.location.href, pages[0]);
        if (next === win.location.href) return;
        try {
          if (jump) win.history.pushState({ page: pages[0] }, '', next);
          else win.history.replaceState({ page: pages[0] }, '', next);
        } catch (e) {
          // A browser that refuses history changes for this address keeps its own.
        }
      },
    };
  }

  exports.pageFromAddress = pageFromAddress;
  exports.writtenPage = writtenPage;
  exports.addressForPage = addressForPage;
  exports.keepPageAddress = keepPageAddress;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
