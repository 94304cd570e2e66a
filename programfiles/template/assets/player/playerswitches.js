// The player's switches: auto flip, sound, full screen, the intro and the
// analytics script.
(function () {
  'use strict';

  const Q = self.Quillora;
  const { el, guard } = Q;
  const Player = Q.Player;

  Player.prototype.toggleAutoFlip = function (on) {
    const start = on === undefined ? !this.autoTimer : on;
    clearInterval(this.autoTimer);
    this.autoTimer = null;
    if (start) {
      this.autoTimer = setInterval(guard(() => {
        const next = Q.pageAfterCommand('next', this.current, this.count, this.single);
        if (next === null) this.toggleAutoFlip(false);
        else this.goToPage(next, true, true);
      }), this.info.autoFlipSeconds * 1000);
    }
    const b = this.buttons.get('autoflip');
    if (b) { b.classList.toggle('q-active', start); this.setButtonIcon(b, start); }
    this.setPressed('autoflip', start);
  };

  Player.prototype.toggleSound = function () {
    this.soundOn = !this.soundOn;
    if (this.objects) this.objects.setMuted(!this.soundOn);
    document.body.dataset.muted = String(!this.soundOn);
    const b = this.buttons.get('sound');
    if (b) { b.classList.toggle('q-active', !this.soundOn); this.setButtonIcon(b, !this.soundOn); }
  };

  Player.prototype.toggleFullScreen = function () {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => {});
  };

  // The book asks whether to go full screen (the browser goes only on the
  // reader's own click or key). Either answer leaves the keyboard where it
  // was, on the book when it was nowhere.
  Player.prototype.promptFullScreen = function () {
    const before = document.activeElement;
    const answered = (full) => {
      question.close();
      if (full) this.toggleFullScreen();
      const back = before && before !== document.body && before.isConnected ? before : this.holder;
      if (back) back.focus({ preventScroll: true });
    };
    const ok = el('button', { type: 'button', className: 'q-ok', text: this.texts.ok, onclick: () => answered(true) });
    const dialog = el('div', { className: 'q-dialog', 'aria-labelledby': 'q-fullscreen-question' }, [
      el('div', { id: 'q-fullscreen-question', text: this.texts.fullscreen + '?' }),
      el('div', { className: 'q-buttons' }, [ok,
        el('button', { type: 'button', className: 'q-cancel', text: this.texts.cancel, onclick: () => answered(false) })])]);
    const question = Q.openModalDialog({ dialog, className: 'q-fullscreen-prompt', covered: [this.app], focus: ok,
      cancel: guard(() => answered(false)) });
  };

  Player.prototype.onFullScreenChange = function () {
    const on = Boolean(document.fullscreenElement);
    const b = this.buttons.get('fullscreen');
    if (b) this.setButtonIcon(b, on);
    if (this.info.bottommenu.autoHideOnFullScreen) this.bottomBar.classList.toggle('q-hidden-by-fullscreen', on);
  };

  // In full screen a hidden bottom menu comes back while the pointer is near
  // its edge.
  Player.prototype.bindFullScreenMenu = function () {
    document.addEventListener('mousemove', guard((e) => {
      if (!document.fullscreenElement || !this.info.bottommenu.autoHideOnFullScreen) return;
      const atTop = this.info.bottommenu.position !== 'bottom';
      const near = atTop ? e.clientY < 60 : e.clientY > innerHeight - 60;
      this.bottomBar.classList.toggle('q-hidden-by-fullscreen', !near);
    }));
  };

  Player.prototype.closeIntro = function () {
    if (this.intro) { this.intro.remove(); this.intro = null; }
  };

  Player.prototype.loadAnalytics = function () {
    const ua = this.info.analyticsUA;
    if (!ua) return;
    self.dataLayer = self.dataLayer || [];
    self.gtag = function () { self.dataLayer.push(arguments); };
    self.gtag('js', new Date());
    self.gtag('config', ua);
    document.head.append(el('script', { async: true, src: 'https://www.googletagmanager.com/gtag/js?id=' + encodeURIComponent(ua) }));
  };
})();
