// One polite live region for the page: what a screen reader should say
// without the focus moving (a page turn, a search's result). It stands
// outside the player's own elements, so a dialog or panel that takes the
// rest of the page out of reach never silences it.
(function (exports) {
  'use strict';

  // Out of sight but read: display:none or visibility:hidden would hide it
  // from screen readers too.
  const HIDDEN = 'position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;overflow:hidden;'
    + 'clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap';

  let region = null;

  function liveRegion() {
    if (region && region.isConnected) return region;
    region = document.createElement('div');
    region.className = 'q-announce';
    region.setAttribute('role', 'status');
    region.setAttribute('aria-live', 'polite');
    region.setAttribute('aria-atomic', 'true');
    region.style.cssText = HIDDEN;
    document.body.append(region);
    return region;
  }

  // The same text twice in a row (two searches finding nothing) is still a
  // change the screen reader notices: a trailing no-break space alternates.
  function announce(text) {
    if (typeof document === 'undefined' || !document.body) return;
    const live = liveRegion();
    const said = String(text || '');
    live.textContent = live.textContent === said ? said + '\u00a0' : said;
  }

  exports.announce = announce;
})(self.Quillora = self.Quillora || {});
