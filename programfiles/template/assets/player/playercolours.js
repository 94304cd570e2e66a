// The colours of the player's icons, texts and focus rings, fitted to the
// book's background and to the shade each tool bar or button lays over it
// (contrast.js), so that they show on a white book as on a black one.
(function () {
  'use strict';

  const Q = self.Quillora;
  const Player = Q.Player;

  // Runs again once the book adds its arrows and thumbnail strip.
  Player.prototype.fitColours = function () {
    const root = document.documentElement;
    const background = this.info.bgColor;
    Q.fitColours(root, background);
    // Panels and dialogs stand on the window colour.
    root.style.setProperty('--q-window-text', Q.readableOn(this.info.windowColor));
    root.style.setProperty('--q-window-ring', Q.ringOn(this.info.windowColor));
    const bar = Q.seenThrough(this.bottomBar, background);
    Q.fitColours(this.bottomBar, bar);
    if (this.pageBox) this.pageBox.style.setProperty('--q-fg', Q.readableOn(Q.seenThrough(this.pageBox, bar)));
    // A shaded button carries its icon on its own shade; its ring lies
    // outside it, on the background.
    for (const button of [...this.leftBar.querySelectorAll('.q-btn'), ...(this.arrows || [])]) {
      button.style.setProperty('--q-fg', Q.readableOn(Q.seenThrough(button, background)));
    }
    // The opened strip's colour lies behind its thumbnails' rings.
    const strip = this.thumbStrip;
    if (strip) {
      const open = this.thumbBar.style.getPropertyValue('--q-thumbbar-bg');
      strip.style.setProperty('--q-ring', Q.ringOn(Q.over(open, background)));
    }
  };
})();
