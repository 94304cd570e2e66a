// Which pages a spread shows, and how the book's pages are laid out for the
// page-turn library. In a double-page book page 1 stands alone (the cover),
// then every spread pairs an even page with the next odd one; with an even
// page count the last page stands alone. Right-to-left books pair the same
// pages but show the lower page on the right. 0 means an empty side.
(function (exports) {
  'use strict';

  function clampPage(page, pageCount) {
    if (pageCount < 1) return 0;
    const n = Math.trunc(Number(page));
    if (!Number.isFinite(n) || n < 1) return 1;
    return Math.min(n, pageCount);
  }

  // { first, second }: the lower and higher page of the spread that holds
  // the page (second 0 when the page stands alone); null for an empty book.
  function spreadForPage(page, pageCount, singlePage) {
    const p = clampPage(page, pageCount);
    if (!p) return null;
    if (singlePage || p === 1) return { first: p, second: 0 };
    const even = p % 2 === 0 ? p : p - 1;
    return { first: even, second: even + 1 <= pageCount ? even + 1 : 0 };
  }

  // The pages of a spread as they stand on screen.
  function spreadSides(spread, rightToLeft, singlePage) {
    if (!spread) return { left: 0, right: 0 };
    if (singlePage) return { left: 0, right: spread.first };
    if (spread.first === 1 && !spread.second) return rightToLeft ? { left: 1, right: 0 } : { left: 0, right: 1 };
    return rightToLeft ? { left: spread.second, right: spread.first } : { left: spread.first, right: spread.second };
  }

  function lastPageOf(spread) { return spread.second || spread.first; }

  // The page a navigation command ('first', 'previous', 'next', 'last')
  // leads to: the first page of the target spread; null when there is nothing
  // to do (already there, or an empty book).
  function pageAfterCommand(command, shownPage, pageCount, singlePage) {
    const shown = spreadForPage(shownPage, pageCount, singlePage);
    if (!shown) return null;
    let target;
    if (command === 'first') target = spreadForPage(1, pageCount, singlePage);
    else if (command === 'last') target = spreadForPage(pageCount, pageCount, singlePage);
    else if (command === 'next') target = spreadForPage(lastPageOf(shown) + 1, pageCount, singlePage);
    else if (command === 'previous') target = spreadForPage(shown.first - 1, pageCount, singlePage);
    else return null;
    return target.first === shown.first ? null : target.first;
  }

  // The page-number box: "2-3 / 10", "1 / 10".
  function pageBoxText(shownPage, pageCount, singlePage) {
    const s = spreadForPage(shownPage, pageCount, singlePage);
    if (!s) return '';
    return (s.second ? s.first + '-' + s.second : String(s.first)) + ' / ' + pageCount;
  }

  // The page-turn library shows its pages in its own order and pairs them
  // either as cover + (1,2), (3,4) ... (showCover) or as (0,1), (2,3) ....
  // A right-to-left book is given to it backwards; with an odd page count
  // the cover pairing would put page 1 beside page 2, so it pairs from 0.
  // order: book page numbers in the library's order.
  function flipLayout(pageCount, rightToLeft) {
    const order = [];
    for (let p = 1; p <= pageCount; p++) order.push(p);
    if (!rightToLeft) return { order, showCover: true };
    order.reverse();
    return { order, showCover: pageCount % 2 === 0 };
  }

  function libraryIndexForPage(layout, page) {
    return layout.order.indexOf(page);
  }

  function pageForLibraryIndex(layout, index) {
    return layout.order[index] || 0;
  }

  // The pages the library shows side by side at one of its indexes, left
  // first, by its own pairing rule.
  function libraryPair(layout, index, singlePage) {
    const n = layout.order.length;
    if (index < 0 || index >= n) return { left: 0, right: 0 };
    if (singlePage) return { left: 0, right: layout.order[index] };
    if (layout.showCover) {
      if (index === 0) return { left: 0, right: layout.order[0] };
      const leftIndex = index % 2 === 1 ? index : index - 1;
      return { left: layout.order[leftIndex], right: leftIndex + 1 < n ? layout.order[leftIndex + 1] : 0 };
    }
    const leftIndex = index % 2 === 0 ? index : index - 1;
    return { left: layout.order[leftIndex], right: leftIndex + 1 < n ? layout.order[leftIndex + 1] : 0 };
  }

  // The pages worth loading around a shown page: its spread and the spreads
  // on each side (what a page turn uncovers).
  function pagesNear(page, pageCount, singlePage, reach) {
    const r = reach === undefined ? 2 : reach;
    const pages = new Set();
    const s = spreadForPage(page, pageCount, singlePage);
    if (!s) return [];
    const from = Math.max(1, s.first - r * (singlePage ? 1 : 2));
    const to = Math.min(pageCount, lastPageOf(s) + r * (singlePage ? 1 : 2));
    for (let p = from; p <= to; p++) pages.add(p);
    return Array.from(pages);
  }

  // The pictures a shown spread needs: now, its own pages; soon (once those
  // are in), the pages of the spreads before and after it, which a turn
  // uncovers. Nothing further, so the first view asks for little.
  function picturesToLoad(page, pageCount, singlePage) {
    const shown = spreadForPage(page, pageCount, singlePage);
    if (!shown) return { now: [], soon: [] };
    const pagesOf = (s) => [s.first, s.second].filter(Boolean);
    const soon = [];
    for (const command of ['next', 'previous']) {
      const target = pageAfterCommand(command, shown.first, pageCount, singlePage);
      if (target !== null) soon.push(...pagesOf(spreadForPage(target, pageCount, singlePage)));
    }
    return { now: pagesOf(shown), soon };
  }

  exports.clampPage = clampPage;
  exports.spreadForPage = spreadForPage;
  exports.spreadSides = spreadSides;
  exports.pageAfterCommand = pageAfterCommand;
  exports.pageBoxText = pageBoxText;
  exports.flipLayout = flipLayout;
  exports.libraryIndexForPage = libraryIndexForPage;
  exports.pageForLibraryIndex = pageForLibraryIndex;
  exports.libraryPair = libraryPair;
  exports.pagesNear = pagesNear;
  exports.picturesToLoad = picturesToLoad;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
