// Zoom maths of the player: the scale that fits the book in the window, the
// zoomed scale, wheel steps, and keeping the zoomed picture over the view.
(function (exports) {
  'use strict';

  // Scale that fits a content of w x h into an area of aw x ah.
  function fitScale(w, h, aw, ah) {
    if (!(w > 0 && h > 0 && aw > 0 && ah > 0)) return 1;
    return Math.min(aw / w, ah / h);
  }

  // Where a page picture of w x h pixels is drawn in the book's page frame
  // of fw x fh: a page of another shape (a landscape page among portrait
  // ones) as large as fits, centred; the whole frame when the shapes differ
  // by less than 1 % (rounding) or the picture's size is not known.
  function pictureBox(fw, fh, w, h) {
    const whole = { left: 0, top: 0, width: fw, height: fh };
    if (!(w > 0 && h > 0 && fw > 0 && fh > 0) || Math.abs((w / h) / (fw / fh) - 1) < 0.01) return whole;
    const s = fitScale(w, h, fw, fh);
    return { left: (fw - w * s) / 2, top: (fh - h * s) / 2, width: w * s, height: h * s };
  }

  // The scale after a zoom click, in picture pixels. base: the fitted scale
  // of the book; contentWidth: width of what is zoomed in picture pixels.
  // Fit-to-screen fills the view's width; otherwise the default zoom scale
  // multiplies the fitted scale. Limited to 100 % when asked, never below
  // the fitted scale.
  function zoomedScale(options) {
    const { base, defaultZoomScale, fitScreenAfterZoom, limitTo100, contentWidth, viewWidth } = options;
    let s = fitScreenAfterZoom && contentWidth > 0 && viewWidth > 0 ? viewWidth / contentWidth
      : base * Math.max(1, defaultZoomScale || 2);
    if (limitTo100) s = Math.min(s, 1);
    return Math.max(s, base);
  }

  // The largest scale a zoom may reach: 100 % with the limit, else four times
  // the picture size.
  function maxScale(base, limitTo100) {
    return Math.max(base, limitTo100 ? 1 : 4);
  }

  // One wheel notch (steps > 0 zooms in) from a scale, kept in [base, max].
  function wheelScale(scale, steps, base, max) {
    const s = scale * Math.pow(1.2, steps);
    return Math.min(max, Math.max(base, s));
  }

  // The offset (left, top of the content inside the view) kept so that the
  // content covers the view; a content smaller than the view is centred.
  function clampPan(x, y, contentW, contentH, viewW, viewH) {
    const clampAxis = (v, content, view) => (content <= view ? (view - content) / 2 : Math.min(0, Math.max(view - content, v)));
    // "+ 0" turns a negative zero into zero.
    return { x: clampAxis(x, contentW, viewW) + 0, y: clampAxis(y, contentH, viewH) + 0 };
  }

  // The offset that keeps the content point under (px, py) of the view
  // where it was while the scale changes from s0 to s1.
  function zoomAround(x, y, px, py, s0, s1) {
    const k = s1 / s0;
    return { x: px - (px - x) * k, y: py - (py - y) * k };
  }

  // The offset that brings a box of the view (left, top, width, height, as
  // the view sees it now) inside the view with a margin round it, moving no
  // more than it must; a box larger than the view shows its top left corner.
  function panToShow(x, y, box, contentW, contentH, viewW, viewH, margin) {
    const axis = (v, start, size, view) => {
      if (start < margin || size > view - 2 * margin) return v + margin - start;
      if (start + size > view - margin) return v + view - margin - start - size;
      return v;
    };
    return clampPan(axis(x, box.left, box.width, viewW), axis(y, box.top, box.height, viewH), contentW, contentH, viewW, viewH);
  }

  // Moving with the mouse: the pointer's place in the view (fractions 0..1)
  // selects the same place of the content.
  function panFromPointer(fx, fy, contentW, contentH, viewW, viewH) {
    const f = (v) => Math.min(1, Math.max(0, v));
    return clampPan(-(contentW - viewW) * f(fx), -(contentH - viewH) * f(fy), contentW, contentH, viewW, viewH);
  }

  // The navigator box: which part of the content the view shows, as
  // fractions of the content.
  function navigatorBox(x, y, contentW, contentH, viewW, viewH) {
    const f = (v) => Math.min(1, Math.max(0, v));
    return {
      left: f(-x / contentW), top: f(-y / contentH),
      width: f(viewW / contentW), height: f(viewH / contentH),
    };
  }

  // The distance between the first two fingers of a touch list (a pinch).
  const touchDistance = (t) => Math.hypot(t[0].clientX - t[1].clientX, t[0].clientY - t[1].clientY);

  exports.touchDistance = touchDistance;
  exports.fitScale = fitScale;
  exports.pictureBox = pictureBox;
  exports.zoomedScale = zoomedScale;
  exports.maxScale = maxScale;
  exports.wheelScale = wheelScale;
  exports.clampPan = clampPan;
  exports.zoomAround = zoomAround;
  exports.panFromPointer = panFromPointer;
  exports.panToShow = panToShow;
  exports.navigatorBox = navigatorBox;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
