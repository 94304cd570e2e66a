// The reader's highlights: while the highlight button is down, a drag over
// the book marks a box on the page under it (kept in the reader's store).
(function () {
  'use strict';

  const Q = self.Quillora;
  const { el, guard } = Q;
  const Player = Q.Player;

  // on: true or false to set the mode, nothing to switch it.
  Player.prototype.toggleHighlighting = function (on) {
    this.highlighting = on === undefined ? !this.highlighting : Boolean(on);
    const b = this.buttons.get('highlight');
    if (b) b.classList.toggle('q-active', this.highlighting);
    this.setPressed('highlight', this.highlighting);
    if (this.highlightLayer) { this.highlightLayer.remove(); this.highlightLayer = null; }
    if (!this.highlighting) return;
    const layer = el('div', { className: 'q-highlight-layer' });
    let start = null;
    let draft = null;
    layer.addEventListener('mousedown', guard((e) => {
      const r = layer.getBoundingClientRect();
      start = { x: e.clientX - r.left, y: e.clientY - r.top };
      draft = el('div', { className: 'q-highlight-draft' });
      layer.append(draft);
    }));
    layer.addEventListener('mousemove', guard((e) => {
      if (!start) return;
      const r = layer.getBoundingClientRect();
      const x = e.clientX - r.left;
      const y = e.clientY - r.top;
      Object.assign(draft.style, { left: Math.min(x, start.x) + 'px', top: Math.min(y, start.y) + 'px',
        width: Math.abs(x - start.x) + 'px', height: Math.abs(y - start.y) + 'px' });
    }));
    layer.addEventListener('mouseup', guard((e) => {
      if (!start) return;
      const r = layer.getBoundingClientRect();
      const end = { x: e.clientX - r.left, y: e.clientY - r.top };
      draft.remove();
      const pageW = this.size.pageW;
      const sides = Q.spreadSides(Q.spreadForPage(this.current, this.count, this.single), this.rtl, this.single);
      const onRight = this.single || start.x >= pageW;
      const page = onRight ? sides.right : sides.left;
      const offset = onRight && !this.single ? pageW : 0;
      if (page && Math.abs(end.x - start.x) > 3 && Math.abs(end.y - start.y) > 3) {
        this.store.addHighlight(page, {
          x: (Math.min(start.x, end.x) - offset) / pageW, y: Math.min(start.y, end.y) / this.size.pageH,
          width: Math.abs(end.x - start.x) / pageW, height: Math.abs(end.y - start.y) / this.size.pageH,
        });
        this.drawMarks();
      }
      start = null;
    }));
    this.highlightLayer = layer;
    this.holder.append(layer);
  };
})();
