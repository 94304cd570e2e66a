// On a phone or tablet (a coarse pointer and a screen no wider than 1024
// pixels, the rule of the start page's script) the spread player hands the
// reader to the phone page html5.html at the same page, when the book was
// published with it.
(function (exports) {
  'use strict';

  const Q = exports;

  const PROBE = 'phone-page-probe';

  // Whether the book has its phone page (publishing without mobile support
  // leaves it out): the page, opened hidden in a frame with the probe
  // fragment, answers at once. A missing page answers nothing, and from disk
  // leaves no error in the console, unlike a request for a missing file.
  function phonePageAnswers(win) {
    return new Promise((resolve) => {
      const frame = win.document.createElement('iframe');
      frame.hidden = true;
      frame.title = '';
      let done = false;
      const finish = (found) => {
        if (done) return;
        done = true;
        win.removeEventListener('message', heard);
        frame.remove();
        resolve(found);
      };
      const heard = (e) => { if (e.source === frame.contentWindow && e.data === PROBE) finish(true); };
      win.addEventListener('message', heard);
      frame.addEventListener('load', () => setTimeout(() => finish(false), 100));
      frame.src = 'html5.html#' + PROBE;
      win.document.body.append(frame);
    });
  }

  // -> the phone page's address for win, or '' to stay.
  async function phonePageAddress(win) {
    const coarse = win.matchMedia && win.matchMedia('(pointer: coarse)').matches;
    if (!coarse || Math.min(win.screen.width, win.screen.height) > 1024 || !(await phonePageAnswers(win))) return '';
    return 'html5.html?page=' + Q.pageFromAddress(win.location.search, win.location.hash, Infinity);
  }

  exports.phonePageAddress = phonePageAddress;
})(self.Quillora = self.Quillora || {});
