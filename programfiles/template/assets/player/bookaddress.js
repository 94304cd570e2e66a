// Which addresses from a book's documents the player may use. A book may come
// from anyone, so only web addresses (http, https), e-mail addresses and
// files inside the book's own folder pass; anything else (javascript:,
// data:, file: outside the book, other schemes) is dropped with a console
// warning.
(function (exports) {
  'use strict';

  const WEB = /^(https?|mailto):/i;
  const SCHEME = /^[a-z][a-z0-9+.-]*:/i;

  // An address as a browser reads it before it looks at the scheme: tabs and
  // line breaks anywhere are dropped, and control characters and spaces
  // around it, so that "java<tab>script:" is a javascript: address.
  function browserAddress(value) {
    return String(value === undefined || value === null ? '' : value)
      .replace(/[\t\n\r]/g, '')
      .replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, '');
  }

  // The scheme of an address as a browser reads it, in lower case; '' when
  // the address has none (a relative one).
  function addressScheme(value) {
    const scheme = /^([a-z][a-z0-9+.-]*):/i.exec(browserAddress(value));
    return scheme ? scheme[1].toLowerCase() : '';
  }

  // The folder address of a page ("file:///books/b/main.html" ->
  // "file:///books/b/").
  function folderOf(pageUrl) {
    const u = new URL(pageUrl);
    u.search = '';
    u.hash = '';
    return u.href.slice(0, u.href.lastIndexOf('/') + 1);
  }

  // -> the address to use (a web address as the browser reads it, a book
  // file as the text written when relative, resolved when absolute), or ''
  // when refused.
  function checkedAddress(value, bookFolder) {
    const text = browserAddress(value).trim();
    if (!text) return '';
    if (WEB.test(text)) {
      try { return new URL(text).href && text; } catch (e) { return ''; }
    }
    if (SCHEME.test(text) && !/^file:/i.test(text)) return '';
    let resolved;
    try { resolved = new URL(text.replace(/\\/g, '/'), bookFolder).href; } catch (e) { return ''; }
    if (!resolved.startsWith(bookFolder)) return '';
    return SCHEME.test(text) ? resolved : text.replace(/\\/g, '/');
  }

  // checkedAddress with the console warning the reader of the console needs
  // to find the refused address; what names the address in the warning.
  function bookAddress(value, bookFolder, what) {
    const address = checkedAddress(value, bookFolder);
    if (!address && String(value || '').trim()) {
      console.warn('Page objects: ' + (what || 'an address') + ' is not used: ' + String(value).trim().slice(0, 120));
    }
    return address;
  }

  // The page's own folder, the book folder of every player page.
  function pageBookFolder() {
    return folderOf(self.location.href);
  }

  // Online videos: only an 11-character id of the video host becomes its
  // embed address.
  function onlineVideoEmbed(id) {
    const text = String(id || '').trim();
    return /^[A-Za-z0-9_-]{11}$/.test(text) ? 'https://www.youtube.com/embed/' + text + '?autoplay=1&rel=0' : '';
  }

  exports.browserAddress = browserAddress;
  exports.addressScheme = addressScheme;
  exports.folderOf = folderOf;
  exports.checkedAddress = checkedAddress;
  exports.bookAddress = bookAddress;
  exports.pageBookFolder = pageBookFolder;
  exports.onlineVideoEmbed = onlineVideoEmbed;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
