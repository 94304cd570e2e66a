// The last of the rest of the player: once its files are in, the page
// objects come onto the built pages, and the keys, tips, intro and the
// book's switches for the start (auto flip, zoom, full screen, analytics)
// are set up. Then the player is ready.
(function () {
  'use strict';

  const Q = self.Quillora;
  const Player = Q.Player;

  Player.prototype.finishOpening = async function () {
    const info = this.info;
    this.book.objects = await Q.loadPageObjects(this.book.sources, this.count, info.pageWidth);
    this.objects = new Q.PageObjects(this.book.objects, {
      goToPage: (n) => this.goToPage(n),
      layerOf: (n) => { const p = this.pageEls.get(n); return p && p.querySelector('.q-objects'); },
      openLink: Q.openLink,
      texts: () => this.texts,
    });
    if (!this.soundOn) this.objects.setMuted(true);
    for (const [number, page] of this.pageEls) {
      const layer = page.dataset.filled && page.querySelector('.q-objects');
      if (layer) this.objects.fill(number, layer, this.objectBox(number));
    }
    this.objects.show(this.shownPages());
    if (info.mainAd) {
      this.intro = Q.buildIntro(info.mainAd, Q.pageBookFolder(), () => this.closeIntro());
      if (this.intro) this.stage.append(this.intro);
    }
    this.bindKeys();
    this.bindTips();
    if (info.autoFlip) this.toggleAutoFlip(true);
    if (info.zoomAfterLoaded) this.enterZoom();
    if (info.fullScreen) this.promptFullScreen();
    this.loadAnalytics();
    document.body.dataset.ready = 'true';
  };
})();
