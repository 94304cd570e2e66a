// The password lock of the book's pages (main.html, smain.html, html5.html,
// zoom.html): a locked book asks for its password once in a visit. Once the
// right one is typed on any of them, the tab's session storage keeps a mark
// that this book was opened, so its other pages and a page loaded again open
// it without asking; a new tab, or the browser started anew, asks again.
//
// The mark holds no password: its key names the book's folder (all its pages
// lie in it), its value is a short check number of the lock as bookinfo.xml
// stores it, so a book given a new password asks again. Whoever can read the
// mark can read bookinfo.xml as well, which gives away more.
(function (exports) {
  'use strict';

  const Q = exports;

  // The key of a book's mark; folder: the address of the book's folder.
  const markKey = (folder) => 'quillora.opened.' + folder;

  // 32-bit FNV-1a of the text's UTF-16 code units, as 8 hex digits.
  function checkNumber(text) {
    let h = 0x811c9dc5;
    for (let i = 0; i < text.length; i++) h = Math.imul(h ^ text.charCodeAt(i), 0x01000193) >>> 0;
    return h.toString(16).padStart(8, '0');
  }

  // The mark's value for a lock: the stored password and the page size
  // that its key is made from.
  const markValue = (info) => checkNumber([info.password, info.pageWidth, info.pageHeight].join('\n'));

  // storage: getItem/setItem (the session storage), or null where the
  // browser refuses it; a storage that fails counts as holding no mark.
  function wasOpened(storage, folder, info) {
    try {
      return Boolean(storage) && storage.getItem(markKey(folder)) === markValue(info);
    } catch (e) {
      return false;
    }
  }

  function markOpened(storage, folder, info) {
    try {
      if (storage) storage.setItem(markKey(folder), markValue(info));
    } catch (e) { /* a storage that refuses asks again on the next page */ }
  }

  function sessionStore() {
    try { return self.sessionStorage; } catch (e) { return null; }
  }

  const pageFolder = () => new URL('.', location.href).href;

  // The gate the page asks the book's password at before it shows the book:
  // the book is locked and was not opened in this visit; else null.
  function gateToPass(info) {
    const gate = Q.passwordGate(info.password, info.pageWidth, info.pageHeight);
    return gate.required && !wasOpened(sessionStore(), pageFolder(), info) ? gate : null;
  }

  const asksPassword = (info) => gateToPass(info) !== null;

  // Opens the book of the page: at once without a password or with this
  // visit's mark, else after the password prompt. options: { info (the
  // book's information), texts, covered (what the prompt keeps out of
  // reach), opened(asked) (asked: the prompt was up) }
  function unlockBook(options) {
    const { info } = options;
    const gate = gateToPass(info);
    if (!gate) {
      options.opened(false);
      return;
    }
    Q.askPassword({ texts: options.texts, gate, covered: options.covered, opened: () => {
      markOpened(sessionStore(), pageFolder(), info);
      options.opened(true);
    } });
  }

  exports.wasOpened = wasOpened;
  exports.markOpened = markOpened;
  exports.asksPassword = asksPassword;
  exports.unlockBook = unlockBook;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
