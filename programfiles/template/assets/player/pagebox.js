// The page box of the spread player and of the phone page. It shows the
// shown pages, except while it has the keyboard: a turn or a new fit then
// leaves it as the reader has it (its text selected, or the number being
// typed) until it is entered or left; left, it shows the shown pages again.
// It selects its whole text when it takes the keyboard, ready for a number.
(function (exports) {
  'use strict';

  // box: the input; shownText() -> its text for the shown pages.
  // -> { show() }: call when the shown pages change.
  function keepPageBox(box, shownText) {
    const write = () => { box.value = shownText(); };
    box.addEventListener('focus', () => box.select());
    box.addEventListener('blur', write);
    return {
      show() { if (document.activeElement !== box) write(); },
    };
  }

  exports.keepPageBox = keepPageBox;
})(self.Quillora = self.Quillora || {});
