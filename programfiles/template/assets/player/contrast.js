// Colours that stay readable on whatever colour a book chooses for its
// background: black or white for icons and text, and a focus ring that
// shows, both picked by the contrast ratio that WCAG 2 measures.
(function (exports) {
  'use strict';

  const BLACK = '#000000';
  const WHITE = '#FFFFFF';
  // The player's own ring colour, kept wherever it stands out enough.
  const RING = '#FFB300';
  // What a control's outline needs against the colour beside it.
  const RING_CONTRAST = 3;

  // "#RRGGBB" or a computed style's "rgb(r, g, b)" / "rgba(r, g, b, a)" ->
  // [r, g, b, alpha]; null for anything else.
  function parseColour(text) {
    const t = String(text || '').trim();
    const hex = /^#([0-9a-f]{6})$/i.exec(t);
    if (hex) {
      const n = parseInt(hex[1], 16);
      return [(n >> 16) & 255, (n >> 8) & 255, n & 255, 1];
    }
    const rgb = /^rgba?\(\s*([\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)(?:[\s,/]+([\d.]+)(%?))?\s*\)$/i.exec(t);
    if (!rgb) return null;
    const alpha = rgb[4] === undefined ? 1 : Number(rgb[4]) / (rgb[5] ? 100 : 1);
    return [Number(rgb[1]), Number(rgb[2]), Number(rgb[3]), Math.min(1, Math.max(0, alpha))];
  }

  function toHex(rgb) {
    return '#' + rgb.slice(0, 3).map((v) => Math.round(v).toString(16).padStart(2, '0')).join('').toUpperCase();
  }

  const channel = (v) => {
    const c = v / 255;
    return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
  };

  function luminance(colour) {
    const [r, g, b] = parseColour(colour);
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
  }

  // From 1 (the same) to 21 (black on white).
  function contrastRatio(a, b) {
    const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (high + 0.05) / (low + 0.05);
  }

  // The opaque colour seen where `top` (possibly see-through) lies over the
  // opaque `bottom`, as "#RRGGBB".
  function over(top, bottom) {
    const t = parseColour(top);
    const b = parseColour(bottom);
    if (!t) return toHex(b);
    return toHex(b.map((v, i) => t[i] * t[3] + v * (1 - t[3])));
  }

  // Black or white, whichever stands out more: at least 4.5:1 on any colour.
  function readableOn(background) {
    return contrastRatio(BLACK, background) >= contrastRatio(WHITE, background) ? BLACK : WHITE;
  }

  // The amber ring where it reaches 3:1, else black or white.
  function ringOn(background) {
    return contrastRatio(RING, background) >= RING_CONTRAST ? RING : readableOn(background);
  }

  // In a page: the colour seen through an element, its own computed
  // background over the opaque colour `under` it.
  function seenThrough(element, under) {
    return over(getComputedStyle(element).backgroundColor, under);
  }

  // What is drawn on an element whose colour is `surface` takes its colours
  // from --q-fg (icons and text) and --q-ring (focus rings).
  function fitColours(element, surface) {
    element.style.setProperty('--q-fg', readableOn(surface));
    element.style.setProperty('--q-ring', ringOn(surface));
  }

  exports.parseColour = parseColour;
  exports.seenThrough = seenThrough;
  exports.fitColours = fitColours;
  exports.contrastRatio = contrastRatio;
  exports.over = over;
  exports.readableOn = readableOn;
  exports.ringOn = ringOn;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
