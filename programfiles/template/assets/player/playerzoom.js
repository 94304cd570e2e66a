// The zoom view: the shown pages enlarged, moved by drag, pointer, arrow
// keys and wheel, zoomed by Ctrl+wheel and pinch, with in, out, fit and
// close buttons and the navigator box.
(function () {
  'use strict';

  const Q = self.Quillora;
  const { el, guard } = Q;
  const Player = Q.Player;

  Player.prototype.zoomButton = function () {
    if (!this.zoom) return this.enterZoom();
    if (this.info.bottommenu.buttons.zoom.mode === 'scalable') {
      const max = Q.maxScale(this.zoom.base, this.info.limitTo100);
      if (this.zoom.scale < max - 1e-6) return this.setZoomScale(Math.min(max, this.zoom.scale * 1.5));
    }
    this.exitZoom();
  };

  Player.prototype.enterZoom = function (event) {
    if (this.zoom || !this.count) return;
    // A panel over the book would hide the view.
    if (this.panelCovers()) this.closePanel();
    const { w, h } = this.pageSize();
    const sides = Q.spreadSides(Q.spreadForPage(this.current, this.count, this.single), this.rtl, this.single);
    const shown = this.single ? [sides.right] : [sides.left, sides.right];
    const contentW = w * shown.length;
    const base = this.size.pageW / w;
    // The view takes the keyboard (arrow keys move the pages) while it is open.
    const view = el('div', { className: 'q-zoom' + (this.info.autoMoveAfterZoom ? ' q-follow' : ''), tabindex: '0', role: 'region',
      'aria-label': this.texts.zoom });
    const content = el('div', { className: 'q-zoom-content' + (shown.length === 1 ? ' q-one' : '') });
    // A page of its own shape stands in the page frame as on the book.
    const pictureBox = (n) => {
      const picture = (n && this.book.byNumber.get(n) && this.book.byNumber.get(n).pictureSize) || {};
      return Q.pictureBox(w, h, picture.w, picture.h);
    };
    for (const n of shown) {
      const entry = n && this.book.byNumber.get(n);
      const img = el('img', { alt: '', draggable: 'false', src: entry ? entry.source : undefined });
      if (!entry) img.style.visibility = 'hidden';
      if (pictureBox(n).width !== w || pictureBox(n).height !== h) img.classList.add('q-own-shape');
      content.append(img);
    }
    // Links and buttons stay over the enlarged pages: one layer in picture
    // pixels, scaled with the pictures.
    const overlay = el('div', { className: 'q-zoom-objects' });
    overlay.style.width = contentW + 'px';
    overlay.style.height = h + 'px';
    shown.forEach((n, i) => {
      if (!n || !this.objects) return;
      const side = Q.sideBox(i === 0 && shown.length === 2 ? 'left' : 'right', w, h, shown.length === 1);
      const picture = pictureBox(n);
      this.objects.fill(n, overlay, { left: side.left + picture.left, top: picture.top, width: picture.width, height: picture.height }, false);
    });
    for (const kind of ['mousedown', 'click']) overlay.addEventListener(kind, (e) => { if (e.target !== overlay) e.stopPropagation(); });
    content.append(overlay);
    view.append(content);
    this.stage.append(view);
    this.zoom = { view, content, overlay, contentW, contentH: h, base, scale: base, x: 0, y: 0 };
    const scale = Q.zoomedScale({ base, defaultZoomScale: this.info.defaultZoomScale, fitScreenAfterZoom: this.info.fitScreenAfterZoom,
      limitTo100: this.info.limitTo100, contentWidth: contentW, viewWidth: view.clientWidth });
    // start where the book stood, then zoom around the clicked point
    const holderRect = this.holder.getBoundingClientRect();
    const stageRect = this.stage.getBoundingClientRect();
    this.zoom.x = holderRect.left - stageRect.left;
    this.zoom.y = holderRect.top - stageRect.top;
    const px = event ? event.clientX - stageRect.left : view.clientWidth / 2;
    const py = event ? event.clientY - stageRect.top : view.clientHeight / 2;
    this.setZoomScale(scale, px, py);
    if (this.info.showZoomBox) this.buildNavigator(shown);
    if (this.info.leftmenu.hideAfterZoom) this.leftBar.classList.add('q-hidden-by-zoom');
    if (this.info.bottommenu.hideAfterZoom) this.bottomBar.classList.add('q-hidden-by-zoom');
    const zb = this.buttons.get('zoom');
    if (zb) this.setButtonIcon(zb, true);
    this.setPressed('zoom', true);
    document.body.dataset.zoomed = 'true';
    this.bindZoomView(view);
    this.buildZoomControls();
    // What lies under the view (the book, its links, the strip, the arrows)
    // and an open panel beside it are out of the keyboard's way until it
    // closes.
    const own = [view, this.zoom.controls, this.zoom.navigator];
    this.zoom.inert = [...this.stage.children, this.panel].filter((c) => c && !own.includes(c) && !c.inert);
    for (const c of this.zoom.inert) c.inert = true;
    view.focus({ preventScroll: true });
  };

  // In, out, fit and close on screen; they are the view's own, so their
  // clicks neither move nor close it.
  Player.prototype.buildZoomControls = function () {
    const z = this.zoom;
    const max = () => Q.maxScale(z.base, this.info.limitTo100);
    const fit = () => Math.min(max(), Math.max(z.base, Q.fitScale(z.contentW, z.contentH, z.view.clientWidth, z.view.clientHeight)));
    const bar = el('div', { className: 'q-zoom-controls', role: 'toolbar', 'aria-label': this.texts.zoom });
    for (const [name, icon, action] of [
      ['zoomIn', 'zoom', () => this.setZoomScale(Q.wheelScale(z.scale, 1, z.base, max()))],
      ['zoomOut', 'zoomout', () => this.setZoomScale(Q.wheelScale(z.scale, -1, z.base, max()))],
      ['zoomFit', 'fullscreen', () => this.setZoomScale(fit())],
      ['close', 'close', () => this.exitZoom()]]) {
      const b = el('button', { type: 'button', className: 'q-btn q-zoom-' + name, 'aria-label': this.texts[name], 'data-tip': this.texts[name],
        onclick: action });
      b.innerHTML = Q.iconSvg(icon);
      bar.append(b);
    }
    for (const kind of ['mousedown', 'click', 'dblclick', 'wheel', 'touchstart']) bar.addEventListener(kind, (e) => e.stopPropagation(), { passive: true });
    this.stage.append(bar);
    z.controls = bar;
  };

  // Arrow keys move the zoomed pages.
  Player.prototype.panZoom = function (dx, dy) {
    const z = this.zoom;
    const pos = Q.clampPan(z.x + dx, z.y + dy, z.contentW * z.scale, z.contentH * z.scale, z.view.clientWidth, z.view.clientHeight);
    z.x = pos.x;
    z.y = pos.y;
    this.placeZoom();
  };

  Player.prototype.setZoomScale = function (scale, px, py) {
    const z = this.zoom;
    const view = z.view;
    const cx = px === undefined ? view.clientWidth / 2 : px;
    const cy = py === undefined ? view.clientHeight / 2 : py;
    const at = Q.zoomAround(z.x, z.y, cx, cy, z.scale, scale);
    z.scale = scale;
    const pos = Q.clampPan(at.x, at.y, z.contentW * scale, z.contentH * scale, view.clientWidth, view.clientHeight);
    z.x = pos.x;
    z.y = pos.y;
    this.placeZoom();
    document.body.dataset.zoomScale = scale.toFixed(3);
  };

  Player.prototype.placeZoom = function () {
    const z = this.zoom;
    Object.assign(z.content.style, { width: z.contentW * z.scale + 'px', height: z.contentH * z.scale + 'px',
      left: z.x + 'px', top: z.y + 'px' });
    z.overlay.style.transform = 'scale(' + z.scale + ')';
    if (z.box) {
      const b = Q.navigatorBox(z.x, z.y, z.contentW * z.scale, z.contentH * z.scale, z.view.clientWidth, z.view.clientHeight);
      Object.assign(z.box.style, { left: b.left * 100 + '%', top: b.top * 100 + '%', width: b.width * 100 + '%', height: b.height * 100 + '%' });
    }
  };

  Player.prototype.buildNavigator = function (shown) {
    const nav = el('div', { className: 'q-navigator' });
    const inner = el('div', { style: 'position:relative;display:flex' });
    for (const n of shown) {
      const entry = n && this.book.byNumber.get(n);
      if (entry) inner.append(el('img', { src: entry.thumb, alt: '' }));
    }
    this.zoom.box = el('div', { className: 'q-navigator-box' });
    inner.append(this.zoom.box);
    nav.append(inner);
    this.stage.append(nav);
    this.zoom.navigator = nav;
    this.placeZoom();
  };

  Player.prototype.bindZoomView = function (view) {
    const z = this.zoom;
    let drag = null;
    let moved = false;
    view.addEventListener('mousedown', guard((e) => { drag = { x: e.clientX, y: e.clientY, zx: z.x, zy: z.y }; moved = false; }));
    view.addEventListener('mousemove', guard((e) => {
      const vw = view.clientWidth;
      const vh = view.clientHeight;
      if (drag) {
        if (Math.hypot(e.clientX - drag.x, e.clientY - drag.y) > 4) moved = true;
        const pos = Q.clampPan(drag.zx + e.clientX - drag.x, drag.zy + e.clientY - drag.y, z.contentW * z.scale, z.contentH * z.scale, vw, vh);
        z.x = pos.x; z.y = pos.y;
        this.placeZoom();
      } else if (this.info.autoMoveAfterZoom) {
        const r = view.getBoundingClientRect();
        const pos = Q.panFromPointer((e.clientX - r.left) / vw, (e.clientY - r.top) / vh, z.contentW * z.scale, z.contentH * z.scale, vw, vh);
        z.x = pos.x; z.y = pos.y;
        this.placeZoom();
      }
    }));
    view.addEventListener('mouseup', guard(() => { drag = null; }));
    // A link or button reached by the keyboard is moved into sight, clear
    // of the view's buttons and navigator.
    view.addEventListener('focusin', guard((e) => {
      if (!z.overlay.contains(e.target)) return;
      view.scrollLeft = view.scrollTop = 0;  // the browser's own scroll of the clipped view
      const v = view.getBoundingClientRect();
      const inView = (r) => ({ left: r.left - v.left, top: r.top - v.top, width: r.width, height: r.height });
      const covers = [z.controls, z.navigator].filter(Boolean).map((c) => inView(c.getBoundingClientRect()));
      const pos = Q.panClearOf(z.x, z.y, inView(e.target.getBoundingClientRect()), covers,
        z.contentW * z.scale, z.contentH * z.scale, view.clientWidth, view.clientHeight, 16);
      z.x = pos.x; z.y = pos.y;
      this.placeZoom();
    }));
    // Two fingers pinch the zoomed pages.
    let pinch = null;
    const spread = Q.touchDistance;
    view.addEventListener('touchstart', guard((e) => {
      if (e.touches.length === 2) pinch = { d: spread(e.touches), scale: z.scale };
    }), { passive: true });
    view.addEventListener('touchmove', guard((e) => {
      if (!pinch || e.touches.length !== 2) return;
      e.preventDefault();
      const r = view.getBoundingClientRect();
      const max = Q.maxScale(z.base, this.info.limitTo100);
      const scale = Math.min(max, Math.max(z.base, pinch.scale * spread(e.touches) / pinch.d));
      this.setZoomScale(scale, (e.touches[0].clientX + e.touches[1].clientX) / 2 - r.left, (e.touches[0].clientY + e.touches[1].clientY) / 2 - r.top);
    }), { passive: false });
    view.addEventListener('touchend', () => { pinch = null; });
    view.addEventListener('click', guard(() => { if (!moved) this.exitZoom(); }));
    view.addEventListener('wheel', guard((e) => {
      e.preventDefault();
      if (!e.ctrlKey && !this.info.mouseWheelZoom && this.info.bottommenu.buttons.zoom.mode !== 'scalable') {
        // The wheel moves the enlarged pages as it scrolls a page.
        const unit = e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? view.clientHeight : 1;
        return this.panZoom(-e.deltaX * unit, -e.deltaY * unit);
      }
      const r = view.getBoundingClientRect();
      const max = Q.maxScale(z.base, this.info.limitTo100);
      const next = Q.wheelScale(z.scale, e.deltaY < 0 ? 1 : -1, z.base, max);
      if (next <= z.base + 1e-6) return this.exitZoom();
      this.setZoomScale(next, e.clientX - r.left, e.clientY - r.top);
    }), { passive: false });
  };

  // The keyboard's place, when it was in the view (or lost with it), goes
  // back to the Zoom button, else to the book.
  Player.prototype.exitZoom = function () {
    const z = this.zoom;
    if (!z) return;
    const at = document.activeElement;
    const hadFocus = !at || at === document.body || z.view.contains(at) || (z.controls && z.controls.contains(at));
    z.view.remove();
    if (z.navigator) z.navigator.remove();
    if (z.controls) z.controls.remove();
    for (const c of z.inert || []) c.inert = false;
    this.zoom = null;
    this.leftBar.classList.remove('q-hidden-by-zoom');
    this.bottomBar.classList.remove('q-hidden-by-zoom');
    const zb = this.buttons.get('zoom');
    if (zb) this.setButtonIcon(zb, false);
    this.setPressed('zoom', false);
    delete document.body.dataset.zoomed;
    delete document.body.dataset.zoomScale;
    if (!hadFocus) return;
    if (zb && zb.isConnected && zb.getClientRects().length) zb.focus();
    if (document.activeElement !== zb && this.holder) this.holder.focus();
  };

  // Wheel zoom on the book itself, when the book asks for it.
  Player.prototype.bindWheel = function () {
    this.stage.addEventListener('wheel', guard((e) => {
      if (this.zoom || !(this.info.mouseWheelZoom || e.ctrlKey)) return;
      if (e.ctrlKey) e.preventDefault();  // the page's own zoom, not the browser's
      if (e.deltaY >= 0) return;
      e.preventDefault();
      this.enterZoom(e);
    }), { passive: false });
    let pinch = 0;
    const spread = Q.touchDistance;
    this.stage.addEventListener('touchstart', guard((e) => { pinch = e.touches.length === 2 ? spread(e.touches) : 0; }), { passive: true });
    this.stage.addEventListener('touchmove', guard((e) => {
      if (this.zoom || !pinch || e.touches.length !== 2 || spread(e.touches) < pinch + 30) return;
      pinch = 0;
      this.enterZoom({ clientX: (e.touches[0].clientX + e.touches[1].clientX) / 2, clientY: (e.touches[0].clientY + e.touches[1].clientY) / 2 });
    }), { passive: true });
  };
})();
