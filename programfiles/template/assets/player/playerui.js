// What the player's modules share in the page: making elements, handlers
// that never throw, the short message in the page, opening addresses and
// the reader's storage.
(function (exports) {
  'use strict';

  // Addresses from the book's documents never run script in the page; the
  // scheme is read as the browser reads it (bookaddress.js).
  function safeAddress(url) {
    return ['javascript', 'vbscript', 'data'].includes(exports.addressScheme(url)) ? '' : String(url);
  }

  function el(tag, attributes, children) {
    const node = document.createElement(tag);
    for (const [k, v] of Object.entries(attributes || {})) {
      if (v === undefined || v === null || v === false) continue;
      if (k === 'href' && !safeAddress(v)) continue;
      if (k === 'className') node.className = v;
      else if (k === 'text') node.textContent = v;
      else if (k.startsWith('on')) node.addEventListener(k.slice(2), guard(v));
      else node.setAttribute(k, v === true ? '' : String(v));
    }
    for (const c of [].concat(children || [])) if (c) node.append(c);
    return node;
  }

  // Every handler runs guarded: an error becomes a message, never an
  // uncaught exception.
  function guard(fn) {
    return function (...args) {
      try {
        const result = fn.apply(this, args);
        if (result && typeof result.catch === 'function') result.catch(reportError);
        return result;
      } catch (e) {
        reportError(e);
        return undefined;
      }
    };
  }

  let notice = null;
  function showNotice(text) {
    const stage = document.querySelector('.q-stage') || document.body;
    if (!notice) {
      notice = el('div', { className: 'q-notice', role: 'status' });
      notice.addEventListener('click', () => { notice.remove(); notice = null; });
    }
    notice.textContent = text;
    stage.append(notice);
  }

  function reportError(error) {
    showNotice(String((error && error.message) || error));
  }

  function openLink(url) {
    if (url && safeAddress(url)) window.open(url, '_blank', 'noopener');
  }

  // The browser's local storage, or one kept for this visit where the
  // browser refuses it.
  function readStorage() {
    try { return self.localStorage; } catch (e) { return null; }
  }
  const memory = {};
  const playerStorage = readStorage() || { getItem: (k) => memory[k] || null, setItem: (k, v) => { memory[k] = v; } };

  exports.el = el;
  exports.guard = guard;
  exports.showNotice = showNotice;
  exports.reportError = reportError;
  exports.openLink = openLink;
  exports.playerStorage = playerStorage;
})(self.Quillora = self.Quillora || {});
