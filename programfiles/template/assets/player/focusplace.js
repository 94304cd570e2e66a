// The keyboard's place on a page's links and buttons, kept while the book
// builds their layers again (a new fit of the window, a phone turned): the
// control that had the keyboard is found again by its page and its place in
// the page's object layer, at once or once a link script has filled the
// layer; where it is gone, the book takes the keyboard. Emptying a layer
// would otherwise leave it on the page's body, and the next Tab at the top.
(function (exports) {
  'use strict';

  const LAYER = '.q-objects[data-page]';

  // Where the keyboard is inside book: the element, and its page and place
  // in that page's layer (null outside a layer); null when it is on book
  // itself or elsewhere.
  function focusPlace(book) {
    const at = document.activeElement;
    if (!at || at === book || !book.contains(at)) return null;
    const layer = at.closest(LAYER);
    if (!layer || !book.contains(layer)) return { element: at, page: null, index: -1 };
    return { element: at, page: layer.dataset.page, index: Array.prototype.indexOf.call(layer.getElementsByTagName('*'), at) };
  }

  function take(element) {
    element.focus({ preventScroll: true });
    return document.activeElement === element;
  }

  // Gives the keyboard back to place after book's layers were built again.
  function restoreFocusPlace(book, place) {
    if (!place || (place.element.isConnected && document.activeElement === place.element)) return;
    const layer = place.page === null ? null : [...book.querySelectorAll(LAYER)].find((l) => l.dataset.page === place.page);
    const control = () => layer && layer.isConnected ? layer.getElementsByTagName('*')[place.index] : null;
    if (control() && take(control())) return;
    take(book);
    if (!layer || !layer.quilloraFilled) return;
    layer.quilloraFilled.then(() => {
      // Unless the reader has moved on meanwhile.
      if (document.activeElement === book && control()) take(control());
    });
  }

  // Runs rebuild(), which builds book's object layers again, keeping the
  // keyboard's place.
  function keepFocusThrough(book, rebuild) {
    const place = focusPlace(book);
    try {
      rebuild();
    } finally {
      restoreFocusPlace(book, place);
    }
  }

  exports.keepFocusThrough = keepFocusThrough;
})(self.Quillora = self.Quillora || {});
