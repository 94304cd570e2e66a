// The reader's place in the page's address: ?page=N (also #page=N, and the
// 0-based ?index=i that the start script hands over). Every page of the book
// (main.html, smain.html, index.html, zoom.html and the phone page) reads it
// and writes it back here, one way. A turn rewrites the current history
// entry; a jump (contents, search, link, page box, thumbnail) adds one, so
// the browser's Back returns to where the reader jumped from, and going back
// turns the book to that page.
(function (exports) {
  'use strict';

  const Q = typeof require === 'function' ? require('./spreads.js') : self.Quillora;

  // A page as a reader writes it, in the address (already decoded) or in a
  // page box: its first whole number ("05" is 5, "+3" 3, "6-7 / 10" 6); a
  // number below the first page ("-2") asks for the first, not page 2; null
  // when it holds no number.
  function parsePageInput(text) {
    if (text === null || text === undefined) return null;
    if (/^\s*-\s*\d/.test(text)) return 1;
    const m = /\d+/.exec(text);
    return m ? Number(m[0]) : null;
  }

  // The fragment's parameters, read as the query's are.
  const fragmentParams = (hash) => new URLSearchParams(String(hash || '').replace(/^#/, ''));

  // The page an address asks for, not yet brought within the book: the
  // fragment's page first, then the query's page, then the 0-based index; a
  // value without a number is passed over. null when it asks for none.
  function askedPage(search, hash) {
    const fromHash = parsePageInput(fragmentParams(hash).get('page'));
    if (fromHash !== null) return fromHash;
    const params = new URLSearchParams(search);
    const fromQuery = parsePageInput(params.get('page'));
    if (fromQuery !== null) return fromQuery;
    const index = /^\s*(-?)\s*(\d+)/.exec(params.get('index') || '');
    if (!index) return null;
    return index[1] ? 1 : Number(index[2]) + 1;
  }

  // The page an address asks for, within 1..pageCount (1 when it asks for none).
  function pageFromAddress(search, hash, pageCount) {
    const asked = askedPage(search, hash);
    return Q.clampPage(asked === null ? 1 : asked, pageCount);
  }

  // href with its query holding page (and no index), and the page taken out
  // of its fragment; other parameters stay.
  function addressForPage(href, page) {
    const u = new URL(href);
    u.searchParams.delete('index');
    u.searchParams.set('page', String(page));
    if (fragmentParams(u.hash).has('page')) {
      const rest = u.hash.slice(1).split('&').filter((p) => !new URLSearchParams(p).has('page'));
      u.hash = rest.length ? '#' + rest.join('&') : '';
    }
    return u.href;
  }

  // The address in the form every page writes for the shown pages: the page
  // it asked for while that page is shown (the second page of a spread
  // stays named), else the first shown page.
  function correctedAddress(href, pages) {
    const u = new URL(href);
    const asked = askedPage(u.search, u.hash);
    return addressForPage(href, pages.includes(asked) ? asked : pages[0]);
  }

  // Brings the address of win in step with the shown pages; jump true adds
  // a history entry, else the current one is rewritten.
  function correctAddress(win, pages, jump) {
    const next = correctedAddress(win.location.href, pages);
    if (next === win.location.href) return;
    try {
      if (jump) win.history.pushState({ page: pages[0] }, '', next);
      else win.history.replaceState({ page: pages[0] }, '', next);
    } catch (e) {
      // A browser that refuses history changes for this address keeps its own.
    }
  }

  // Keeps the address of win in step with the shown page; turnTo(page) is
  // called when the reader goes back or forward in the browser.
  function keepPageAddress(win, turnTo) {
    win.addEventListener('popstate', () => {
      turnTo(pageFromAddress(win.location.search, win.location.hash, Infinity));
    });
    return {
      // pages (the first, and its partner on a spread) are now shown; jump
      // true when the reader jumped to them.
      shown(pages, jump) { correctAddress(win, pages, jump); },
    };
  }

  exports.parsePageInput = parsePageInput;
  exports.askedPage = askedPage;
  exports.pageFromAddress = pageFromAddress;
  exports.addressForPage = addressForPage;
  exports.correctedAddress = correctedAddress;
  exports.correctAddress = correctAddress;
  exports.keepPageAddress = keepPageAddress;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
