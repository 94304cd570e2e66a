// Where the zoomed pages go so that a link or button the keyboard reached
// is in sight and clear of the zoom view's own controls (its buttons, the
// navigator), which stand over the pages.
(function (exports) {
  'use strict';

  const Z = typeof require === 'function' ? require('./zoom.js') : exports;

  const right = (r) => r.left + r.width;
  const bottom = (r) => r.top + r.height;
  const overlap = (a, b) => Math.max(0, Math.min(right(a), right(b)) - Math.max(a.left, b.left))
    * Math.max(0, Math.min(bottom(a), bottom(b)) - Math.max(a.top, b.top));
  const moved = (r, dx, dy) => ({ left: r.left + dx, top: r.top + dy, width: r.width, height: r.height });
  const grown = (r, by) => ({ left: r.left - by, top: r.top - by, width: r.width + 2 * by, height: r.height + 2 * by });
  // Costs compared in their order: the first that differs (beyond rounding) decides.
  const cheaper = (a, b) => {
    const i = a.findIndex((v, k) => Math.abs(v - b[k]) > 1e-6);
    return i >= 0 && a[i] < b[i];
  };

  // The offsets of one axis that keep the pages over the view (a page
  // smaller than the view stays centred), and how far past them a move may
  // go to bring a box clear of a control at the view's edge.
  function axisRange(content, view, reach) {
    const low = content <= view ? (view - content) / 2 : view - content;
    const high = content <= view ? low : 0;
    return { low, high, min: low - reach, max: high + reach };
  }

  // x, y: the pages' offset in the view now; box: the link as the view sees
  // it now; covers: the controls' rectangles in the view; the size of the
  // pages and of the view; margin: the room kept round the link.
  // -> { x, y }: the least move that shows the box whole and clear of every
  // control with the pages over the view; when none can, the pages may leave
  // the view's edge by up to a control's size; when even that cannot, the
  // move that leaves least of the box hidden.
  function panClearOf(x, y, box, covers, contentW, contentH, viewW, viewH, margin) {
    const shown = Z.panToShow(x, y, box, contentW, contentH, viewW, viewH, margin);
    const at = moved(box, shown.x - x, shown.y - y);
    const blocks = covers.filter((c) => c.width > 0 && c.height > 0).map((c) => grown(c, margin));
    if (!blocks.some((b) => overlap(at, b) > 0)) return shown;
    const view = { left: 0, top: 0, width: viewW, height: viewH };
    const hidden = (r) => r.width * r.height - overlap(r, view) + blocks.reduce((sum, b) => sum + overlap(r, b), 0);
    // Moves that put the box beside a control, or at the view's edge.
    const dxs = [0, margin - at.left, viewW - margin - right(at)];
    const dys = [0, margin - at.top, viewH - margin - bottom(at)];
    for (const b of blocks) {
      dxs.push(b.left - right(at), right(b) - at.left);
      dys.push(b.top - bottom(at), bottom(b) - at.top);
    }
    const rx = axisRange(contentW, viewW, Math.max(...blocks.map((b) => b.width)));
    const ry = axisRange(contentH, viewH, Math.max(...blocks.map((b) => b.height)));
    const within = (v, r) => Math.min(r.max, Math.max(r.min, v));
    const beyond = (v, r) => Math.max(0, r.low - v, v - r.high);
    let best = null;
    for (const dx of dxs) {
      for (const dy of dys) {
        const px = within(shown.x + dx, rx);
        const py = within(shown.y + dy, ry);
        const cost = [hidden(moved(at, px - shown.x, py - shown.y)), beyond(px, rx) + beyond(py, ry),
          Math.hypot(px - shown.x, py - shown.y)];
        if (!best || cheaper(cost, best.cost)) best = { x: px, y: py, cost };
      }
    }
    return { x: best.x + 0, y: best.y + 0 };
  }

  exports.panClearOf = panClearOf;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
