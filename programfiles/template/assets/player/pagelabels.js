// What a screen reader gets of a page: its picture's alternative text
// ("Page 5: Section title") and the page's own text in a visually hidden
// region beside the picture.
(function (exports) {
  'use strict';

  const S = typeof require === 'function' ? require('./sections.js') : self.Quillora;

  // The title of the titled contents entry that a page belongs to (as the
  // contents panel marks it); '' when none. contents: the tree of readContents.
  function sectionForPage(contents, page) {
    const entry = S.currentSection(contents, page, (c) => Boolean(c.title));
    return entry ? entry.title : '';
  }

  // "Page 5: Section" (the section, else the book's title, else nothing);
  // pageText: the interface language's "Page %1".
  function pageLabel(page, contents, bookTitle, pageText) {
    const about = sectionForPage(contents, page) || String(bookTitle || '').trim();
    return String(pageText || 'Page %1').replace('%1', String(page)) + (about ? ': ' + about : '');
  }

  // Puts the region for the page's text into the page element (once), or
  // gives the element's region to another page (a view that shows one page
  // after another); the text comes from textPromise. Returns the region.
  function exposePageText(pageEl, label, textPromise) {
    let region = pageEl.querySelector('.q-page-text');
    if (region && region.getAttribute('aria-label') === label) return region;
    if (!region) {
      region = document.createElement('div');
      region.className = 'q-page-text';
      region.setAttribute('role', 'region');
      pageEl.append(region);
    }
    region.setAttribute('aria-label', label);
    region.textContent = '';
    // A text that comes after the view moved on to another page is dropped.
    textPromise.then((text) => { if (region.getAttribute('aria-label') === label) region.textContent = text; }, () => {});
    return region;
  }

  exports.sectionForPage = sectionForPage;
  exports.pageLabel = pageLabel;
  exports.exposePageText = exposePageText;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
