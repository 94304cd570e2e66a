// The player's keys and tool tips.
(function () {
  'use strict';

  const Q = self.Quillora;
  const { guard } = Q;
  const Player = Q.Player;

  Player.prototype.bindKeys = function () {
    this.bindWheel();
    this.bindFullScreenMenu();
    document.addEventListener('fullscreenchange', guard(() => this.onFullScreenChange()));
    document.addEventListener('keydown', guard((e) => {
      if (/^(INPUT|TEXTAREA|SELECT)$/.test(e.target.tagName)) return;
      // Space on a button or link is that control's own key.
      if (e.key === ' ' && e.target.closest && e.target.closest('button, a, [role=button]')) return;
      const forward = this.rtl ? 'previous' : 'next';
      const backward = this.rtl ? 'next' : 'previous';
      const keys = { ArrowRight: forward, ArrowLeft: backward, PageDown: 'next', PageUp: 'previous', Home: 'first', End: 'last', ' ': 'next' };
      const pans = { ArrowRight: [-80, 0], ArrowLeft: [80, 0], ArrowDown: [0, -80], ArrowUp: [0, 80] };
      if (this.zoom && pans[e.key]) {
        e.preventDefault();
        this.panZoom(pans[e.key][0], pans[e.key][1]);
      } else if (e.key === 'Escape') {
        // Esc ends one thing at a time: the zoom view, then highlighting,
        // then the panel.
        if (this.zoom) this.exitZoom();
        else if (this.highlighting) this.toggleHighlighting(false);
        else this.closePanel();
      } else if (keys[e.key] && !this.zoom) {
        e.preventDefault();
        this.command(keys[e.key]);
      } else if ((e.key === '+' || e.key === '=') && !this.zoom) {
        this.enterZoom();
      } else if (e.key === '-' && this.zoom) {
        this.exitZoom();
      }
    }));
  };

  Player.prototype.bindTips = function () {
    const tip = this.tooltip;
    const show = (text, e) => {
      tip.textContent = text;
      tip.style.display = 'block';
      tip.style.left = e.clientX + 14 + 'px';
      tip.style.top = e.clientY + 16 + 'px';
    };
    const hide = () => { tip.style.display = 'none'; };
    document.addEventListener('mouseover', guard((e) => {
      const target = e.target.closest && e.target.closest('[data-tip]');
      if (target) show(target.dataset.tip, e);
    }));
    document.addEventListener('mouseout', guard((e) => {
      if (e.target.closest && e.target.closest('[data-tip]')) hide();
    }));
    this.stage.addEventListener('mousemove', guard((e) => {
      if (this.zoom || !this.holder || e.target.closest('[data-tip], .q-panel, .q-dialog-back')) return;
      const r = this.holder.getBoundingClientRect();
      const inside = e.clientX >= r.left && e.clientX <= r.right && e.clientY >= r.top && e.clientY <= r.bottom;
      if (!inside) return hide();
      const corner = Math.min(this.size.pageW, this.size.pageH) / 5;
      const nearX = e.clientX - r.left < corner || r.right - e.clientX < corner;
      const nearY = e.clientY - r.top < corner || r.bottom - e.clientY < corner;
      if (nearX && nearY) return this.info.tooltip.showFlipTip ? show(this.texts.flipTip, e) : hide();
      if (this.info.tooltip.showZoomTip && this.info.clickToZoom !== 'none') return show(this.texts.zoomTip, e);
      hide();
    }));
    this.stage.addEventListener('mouseleave', hide);
  };
})();
