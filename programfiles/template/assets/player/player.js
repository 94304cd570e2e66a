// The book player of main.html (two-page spreads) and smain.html (single
// pages): the player, the book with the page-turn library and the page turn.
// The first spread is shown with what this part and the tool bars
// (playerbars.js) need; the rest of the player (panels, zoom, keys, page
// objects...) loads once that spread is painted (loadRest). Nothing here may
// throw out of an event handler: a failure shows a short message in the
// page instead.
(function (exports) {
  'use strict';

  const Q = self.Quillora;
  const { el, guard, showNotice } = Q;

  function Player(book, singlePageView) {
    // A book of one page has no spread: it is shown as one page, centred,
    // without the gutter shadow and page edges of a facing page.
    const singlePage = singlePageView || book.pageCount === 1;
    this.book = book;
    this.info = book.info;
    this.single = singlePage;
    this.rtl = !singlePage && this.info.rightToLeft;
    this.count = book.pageCount;
    this.layout = Q.flipLayout(this.count, this.rtl);
    this.history = Q.createHistory();
    this.store = Q.createReaderStore(Q.playerStorage, this.info.id || this.info.title || location.pathname, this.count);
    this.current = Q.spreadForPage(Q.pageFromAddress(location.search, location.hash, this.count), this.count, singlePage);
    this.current = this.current ? this.current.first : 0;
    this.soundOn = true;
    this.zoom = null;
    this.autoTimer = null;
    this.pageEls = new Map();
    this.language = Q.chosenLanguage(book.languages.defaultCode, Q.playerStorage);
    this.texts = Q.interfaceTexts(this.language);
  }

  Player.prototype.start = function () {
    const info = this.info;
    document.title = info.title || document.title;
    const root = document.documentElement;
    root.style.setProperty('--q-bg', info.bgColor);
    root.style.setProperty('--q-window', info.windowColor);

    this.app = el('div', { className: 'q-app' + (info.bottommenu.position === 'bottom' ? ' q-menu-bottom' : '') });
    this.stage = el('div', { className: 'q-stage' });
    if (info.bgImage) {
      this.stage.style.backgroundImage = 'url("' + encodeURI(info.bgImage) + '")';
      this.stage.classList.add('q-bg-' + info.bgPosition);
    }
    this.main = el('div', { className: 'q-main' });
    this.tooltip = el('div', { className: 'q-tooltip' });
    this.tooltip.style.background = info.tooltip.bgColor;
    this.tooltip.style.color = info.tooltip.fgColor;
    this.buildBottomMenu();
    this.buildLeftMenu();
    this.main.append(this.stage);
    const folder = Q.pageBookFolder();
    if (info.topAd && info.topAd.pics.length) this.app.append(Q.buildBanner(info.topAd, 'q-topad', folder));
    this.app.append(this.main);
    if (info.rightAd && info.rightAd.pics.length) this.main.append(Q.buildBanner(info.rightAd, 'q-rightad', folder));
    document.body.append(this.app, this.tooltip);
    this.fitColours();
    if (this.book.problems.length) showNotice(this.texts.missing + ': ' + this.book.problems.join(', '));

    // A book opened after its password opens with the keyboard on it.
    Q.unlockBook({ info, texts: this.texts, covered: [this.app], opened: guard((asked) => {
      this.focusWhenOpen = asked;
      this.openBook();
    }) });
  };

  Player.prototype.openBook = function () {
    const info = this.info;
    // The book itself is a stop of the keyboard (arrow keys turn), before
    // the thumbnail strip.
    this.holder = el('div', { className: 'q-holder', tabindex: '0', role: 'region', 'aria-label': info.title || this.texts.book });
    this.stage.append(this.holder);
    this.loading = el('div', { className: 'q-loading' }, [
      info.loadingLogo ? el('img', { src: info.loadingLogo, alt: '' }) : el('div', { className: 'q-spinner' })]);
    this.stage.append(this.loading);
    if (!this.count) {
      this.loading.remove();
      showNotice(this.texts.missing + ': pages.xml');
      return;
    }
    // Without the page size in bookinfo.xml the first picture gives it.
    const first = this.book.pages[0];
    if ((!info.pageWidth || !info.pageHeight) && !first.naturalWidth) {
      const probe = new Image();
      const go = guard(() => {
        first.naturalWidth = probe.naturalWidth;
        first.naturalHeight = probe.naturalHeight;
        this.openBook();
      });
      probe.onload = go;
      probe.onerror = go;
      first.naturalWidth = -1;
      probe.src = first.source;
      this.loading.remove();
      this.holder.remove();
      return;
    }
    // The logo stands in the tool bar (or a strip of its own), never on the
    // page, whose corners are for turning. It is placed before the book is
    // fitted: a strip added after it would make the book be built again.
    const logo = info.bookLogo && Q.buildLogo(info.bookLogo, Q.pageBookFolder());
    if (logo && !this.bottomBar.hidden) this.bottomBar.append(logo);
    else if (logo) this.app.append(el('div', { className: 'q-logostrip' }, [logo]));
    this.buildBook();
    this.buildTabs();
    if (info.flipArrow) this.buildArrows();
    if (info.bottomthumb.visible) this.buildThumbBar();
    this.fitColours();
    this.address = Q.keepPageAddress(window, guard((page) => this.goToPage(page, false)));
    this.history.visit(this.current);
    this.afterTurn();
    if (this.focusWhenOpen) {
      this.focusWhenOpen = false;
      this.holder.focus({ preventScroll: true });
    }
    // The book is fitted again when its stage changes size: the window, or
    // a panel opening or closing beside it.
    let resizeTimer = 0;
    const refit = guard(() => {
      const room = this.bookRoom();
      if (room.w === this.fittedTo.w && room.h === this.fittedTo.h) return;
      // A book built again mid-turn would lose the turn (and a jump its
      // history entry): it waits until the page lies still.
      if (this.flip && this.flip.getState() !== 'read') return changed();
      Q.keepFocusThrough(this.holder, () => {
        this.buildBook();
        this.afterTurn();
      });
    });
    const changed = () => { clearTimeout(resizeTimer); resizeTimer = setTimeout(refit, 100); };
    this.refitSoon = changed;
    if (self.ResizeObserver) new ResizeObserver(changed).observe(this.stage);
    else window.addEventListener('resize', changed);
  };

  // The stage's room for the book: all of it above the thumbnail strip,
  // which takes more of it while it is open.
  Player.prototype.bookRoom = function () {
    const bar = this.thumbBar;
    const strip = bar && bar.matches(':hover, :focus-within') ? parseFloat(getComputedStyle(bar).getPropertyValue('--q-thumbbar-open')) || 0 : 0;
    return { w: this.stage.clientWidth, h: Math.max(0, this.stage.clientHeight - strip) };
  };

  // --- the book and the page turn ---------------------------------------------

  // Resolves once the browser reports a page picture painted (as the
  // largest contentful paint) when one is shown and the browser can tell,
  // at the latest after three seconds (a window out of sight paints
  // nothing); otherwise at once.
  function afterPaint(shown) {
    return new Promise((done) => {
      const types = (self.PerformanceObserver && PerformanceObserver.supportedEntryTypes) || [];
      if (!shown || !types.includes('largest-contentful-paint')) {
        done();
        return;
      }
      let timer = 0;
      const observer = new PerformanceObserver((list) => {
        if (!list.getEntries().some((e) => e.element && e.element.classList.contains('q-page-img'))) return;
        observer.disconnect();
        clearTimeout(timer);
        done();
      });
      observer.observe({ type: 'largest-contentful-paint', buffered: true });
      timer = setTimeout(() => { observer.disconnect(); done(); }, 3000);
    });
  }

  Player.prototype.pageSize = function () {
    const first = this.book.byNumber.get(1) || this.book.pages[0];
    const w = this.info.pageWidth || (first && first.naturalWidth > 0 && first.naturalWidth) || 600;
    const h = this.info.pageHeight || (first && first.naturalHeight > 0 && first.naturalHeight) || 800;
    return { w, h };
  };

  Player.prototype.fitBook = function () {
    const { w, h } = this.pageSize();
    const sides = this.single ? 1 : 2;
    const margin = Math.min(40, Math.max(0, this.info.bookSize)) / 100;
    const room = this.bookRoom();
    const aw = room.w * (1 - margin);
    const ah = room.h * (1 - margin);
    const scale = Q.fitScale(w * sides, h, Math.max(aw, 50), Math.max(ah, 50));
    const pageW = Math.max(20, Math.floor(w * scale));
    const pageH = Math.max(20, Math.floor(h * scale));
    return { pageW, pageH, bookW: pageW * sides, scale };
  };

  // A page starts as an empty box; its picture and layers come when it is
  // near the shown spread, so a long book opens as fast as a short one.
  Player.prototype.makePage = function (number) {
    const page = document.createElement('div');
    page.className = 'q-page';
    page.dataset.page = number;
    if (this.info.hardCover && (number === 1 || number === this.count)) page.dataset.density = 'hard';
    if (!this.book.byNumber.get(number)) this.markMissing(page, number);
    this.pageEls.set(number, page);
    return page;
  };

  Player.prototype.markMissing = function (page, number) {
    if (!page.querySelector('.q-page-missing')) {
      page.prepend(el('div', { className: 'q-page-missing', text: this.texts.missing + ' (' + number + ')' }));
    }
  };

  // The picture, gutter shadow, reader's marks and page-object layer of a page.
  Player.prototype.fillPage = function (number) {
    const page = this.pageEls.get(number);
    const entry = this.book.byNumber.get(number);
    if (!page || page.dataset.filled) return page;
    page.dataset.filled = 'true';
    if (entry) {
      const early = this.book.pictures.get(number);
      this.book.pictures.delete(number);
      let img = null;
      if (early && early.complete && !early.naturalWidth) {
        this.markMissing(page, number);  // it failed before it was placed
      } else {
        img = early || el('img');
        img.className = 'q-page-img';
        img.alt = this.pageName(number);
        img.draggable = false;
        page.prepend(img);
        if (!early) img.src = entry.source;
      }
      if (entry.shadow && !this.single) page.append(el('div', { className: 'q-shadow' }));
      if (img && img.complete && img.naturalWidth) this.keepShape(number, img);
      else if (img) img.addEventListener('load', guard(() => this.keepShape(number, img)), { once: true });
    }
    page.append(el('div', { className: 'q-marks' }));
    // Page objects (links, media, buttons) are placed in this layer.
    const layer = el('div', { className: 'q-objects', 'data-page': number });
    page.append(layer);
    if (this.objects) this.objects.fill(number, layer, this.objectBox(number));
    this.drawPageMarks(number);
    return page;
  };

  // A page picture of another shape than the book's page frame is drawn at
  // its own shape, centred on the background; its objects follow it.
  Player.prototype.keepShape = function (number, img) {
    const entry = this.book.byNumber.get(number);
    const page = this.pageEls.get(number);
    if (!entry || !page) return;
    const known = entry.pictureSize;
    entry.pictureSize = { w: img.naturalWidth, h: img.naturalHeight };
    const box = this.objectBox(number);
    const own = box.width !== this.size.pageW || box.height !== this.size.pageH;
    if (page.classList.contains('q-own-shape') === own) return;
    page.classList.toggle('q-own-shape', own);
    // The gutter shadow lies on the paper, not on the background around it.
    const shadow = page.querySelector('.q-shadow');
    if (shadow) Object.assign(shadow.style, { top: box.top + 'px', bottom: this.size.pageH - box.top - box.height + 'px' });
    // A layer filled before the picture's size was known is filled anew.
    const layer = page.querySelector('.q-objects');
    if (layer && this.objects && !(known && known.w === img.naturalWidth && known.h === img.naturalHeight)) {
      layer.textContent = '';
      this.objects.fill(number, layer, box);
    }
  };

  // A page's picture box in its object layer: the whole page unless the
  // picture has a shape of its own.
  Player.prototype.objectBox = function (number) {
    const entry = this.book.byNumber.get(number);
    const picture = (entry && entry.pictureSize) || {};
    return Q.pictureBox(this.size.pageW, this.size.pageH, picture.w, picture.h);
  };

  Player.prototype.buildBook = function () {
    // A book built again (its room changed) takes over the pictures its
    // pages have loaded, as fillPage takes the early ones: the shown spread
    // is neither fetched nor blank again.
    for (const [number, page] of this.pageEls) {
      const img = page.querySelector('.q-page-img');
      if (img && img.complete && img.naturalWidth > 0) this.book.pictures.set(number, img);
    }
    if (this.flip) { try { this.flip.destroy(); } catch (e) { /* already gone */ } this.flip = null; }
    this.holder.textContent = '';
    this.pageEls.clear();
    const size = this.fitBook();
    this.size = size;
    this.fittedTo = this.bookRoom();
    this.holder.style.width = size.bookW + 'px';
    this.holder.style.height = size.pageH + 'px';
    this.holder.style.left = Math.round((this.fittedTo.w - size.bookW) / 2) + 'px';
    this.holder.style.top = Math.round((this.fittedTo.h - size.pageH) / 2) + 'px';
    this.bookEl = el('div', { className: 'q-book' });
    this.bookEl.addEventListener('error', guard((e) => {
      if (!e.target.classList || !e.target.classList.contains('q-page-img')) return;
      const page = e.target.closest('.q-page');
      e.target.remove();
      if (page) this.markMissing(page, Number(page.dataset.page));
    }), true);
    this.holder.append(this.bookEl);
    const pages = this.layout.order.map((n) => this.makePage(n));
    this.loadNear(this.current);
    const PageFlip = self.St && self.St.PageFlip;
    if (PageFlip) {
      const boost = Math.min(100, Math.max(0, this.info.flipSpeedBoost));
      this.flip = new PageFlip(this.bookEl, {
        width: size.pageW,
        height: size.pageH,
        size: 'fixed',
        autoSize: false,
        usePortrait: this.single,
        showCover: this.single ? false : this.layout.showCover,
        drawShadow: true,
        maxShadowOpacity: 0.5,
        flippingTime: Math.round(1200 - boost * 8),
        startPage: Math.max(0, Q.libraryIndexForPage(this.layout, this.current)),
        showPageCorners: true,
        disableFlipByClick: this.info.clickToZoom !== 'none',
        mobileScrollSupport: false,
        clickEventForward: true,
      });
      this.flip.loadFromHTML(pages);
      // The library shows the start spread in its next animation frame; drawn
      // now, its pages are in sight from the task that built the book.
      this.flip.getRender().drawFrame();
      this.flip.on('flip', guard((e) => this.onLibraryFlip(e.data)));
      // The library tells of its new state before it takes it.
      this.flip.on('changeState', guard((e) => {
        const waiting = this.waitingPage;
        if (e.data !== 'read' || !waiting) return;
        this.waitingPage = null;
        Promise.resolve().then(guard(waiting));
      }));
    } else {
      this.simple = true;
      this.bookEl.classList.add('q-simple');
      this.bookEl.style.height = size.pageH + 'px';
      this.renderSimple();
    }
    this.bindBookClicks();
    this.drawThickness();
    this.drawMarks();
    if (this.highlightLayer) this.holder.append(this.highlightLayer);
  };

  // Without the page-turn library the spread is shown without animation.
  Player.prototype.renderSimple = function () {
    this.bookEl.textContent = '';
    const sides = Q.spreadSides(Q.spreadForPage(this.current, this.count, this.single), this.rtl, this.single);
    for (const [side, number] of [['left', sides.left], ['right', sides.right]]) {
      if (this.single && side === 'left') continue;
      const page = number ? this.pageEls.get(number) : el('div', { className: 'q-page', style: 'visibility:hidden' });
      page.classList.remove('q-simple-left', 'q-simple-right');
      page.classList.add('q-simple-' + side);
      this.bookEl.append(page);
    }
  };

  // The shown spread's pictures first; once they are painted, the rest of
  // the player, the spreads a turn uncovers and the shown pages' texts.
  Player.prototype.loadNear = function (page) {
    const wanted = Q.picturesToLoad(page, this.count, this.single);
    const pending = [];
    for (const n of wanted.now) {
      const img = this.fillPage(n) && this.pageEls.get(n).querySelector('.q-page-img');
      if (img && !img.complete) {
        pending.push(new Promise((done) => {
          img.addEventListener('load', done, { once: true });
          img.addEventListener('error', done, { once: true });
        }));
      }
    }
    const later = guard(() => {
      this.loadRest();
      for (const n of wanted.soon) this.fillPage(n);
      this.exposePageTexts();
    });
    // The rest waits until the shown pictures are painted.
    const then = guard(() => {
      // The browser reports no paint after the reader's first input (as the
      // password): the pictures of a book that asked for it are not waited for.
      if (!this.painted) {
        this.painted = afterPaint(!this.book.locked && wanted.now.some((n) => {
          const img = this.pageEls.get(n) && this.pageEls.get(n).querySelector('.q-page-img');
          return img && img.naturalWidth > 0;
        }));
      }
      this.hideLoading();
      const frame = new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
      Promise.all([this.painted, frame]).then(later);
    });
    if (pending.length) Promise.all(pending).then(then);
    else then();
  };

  Player.prototype.exposePageTexts = function () {
    for (const n of this.shownPages()) {
      const page = this.pageEls.get(n);
      if (page && !this.book.pageTexts.isMissing()) {
        Q.exposePageText(page, this.pageName(n), this.book.pageTexts.textOf(n));
      }
    }
  };

  // "Page 5: Section" in the interface language.
  Player.prototype.pageName = function (number) {
    return Q.pageLabel(number, this.book.contents, this.info.title, this.texts.page);
  };

  // The marks let a benchmark time the first spread and the page turns.
  Player.prototype.hideLoading = function () {
    if (!this.loading) return;
    this.loading.remove();
    this.loading = null;
    if (self.performance && performance.mark) performance.mark('book-first-spread');
  };

  Player.prototype.onLibraryFlip = function (index) {
    const page = Q.pageForLibraryIndex(this.layout, index);
    if (!page) return;
    const spread = Q.spreadForPage(page, this.count, this.single);
    if (spread.first === this.current) return;
    this.current = spread.first;
    this.announceShown();
    if (self.performance && performance.mark) performance.mark('book-turned');
    if (!this.quietTurn) this.history.visit(this.current);
    this.quietTurn = false;
    // The page-turn sound is made in the browser, so no sound file is needed.
    if (this.soundOn && this.flipSoundEnabled()) Q.playMadeSound(0.25, 1800);
    this.afterTurn();
  };

  // A screen reader hears which pages a turn shows.
  Player.prototype.announceShown = function () {
    Q.announce(this.shownPages().map((n) => this.pageName(n)).join(', '));
  };

  Player.prototype.afterTurn = function () {
    this.loadNear(this.current);
    // A jump is kept in the history once its page is shown, not before.
    const jumped = this.jumpTo === this.current;
    if (this.address) this.address.shown(this.shownPages(), jumped);
    if (jumped) this.jumpTo = null;
    this.showPageBoxText();
    document.body.dataset.page = String(this.current);
    const sides = Q.spreadSides(Q.spreadForPage(this.current, this.count, this.single), this.rtl, this.single);
    document.body.dataset.left = String(sides.left);
    document.body.dataset.right = String(sides.right);
    this.setEnabled('back', this.history.canGoBack());
    this.setEnabled('forward', this.history.canGoForward());
    this.setEnabled('firstpage', Q.pageAfterCommand('first', this.current, this.count, this.single) !== null);
    this.setEnabled('prevpage', Q.pageAfterCommand('previous', this.current, this.count, this.single) !== null);
    this.setEnabled('nextpage', Q.pageAfterCommand('next', this.current, this.count, this.single) !== null);
    this.setEnabled('lastpage', Q.pageAfterCommand('last', this.current, this.count, this.single) !== null);
    const bookmarked = this.shownPages().some((p) => this.store.hasBookmark(p));
    const bookmarkButton = this.buttons && this.buttons.get('bookmark');
    if (bookmarkButton) bookmarkButton.classList.toggle('q-active', bookmarked);
    if (this.thumbStrip) {
      for (const t of this.thumbStrip.children) t.classList.toggle('q-current', this.shownPages().includes(Number(t.dataset.page)));
    }
    if (this.intro && this.info.mainAd && this.info.mainAd.hideWhenOpened && this.current > 1) this.closeIntro();
    this.drawThickness();
    this.drawMarks();
    this.placeTabs();
    if (this.simple) this.renderSimple();
    document.dispatchEvent(new CustomEvent('book:shown', { detail: { pages: this.shownPages() } }));
  };

  // Known once the page objects are read with the rest of the player.
  Player.prototype.flipSoundEnabled = function () {
    return Boolean(this.book.objects && this.book.objects.sounds.flipping);
  };

  Player.prototype.shownPages = function () {
    const s = Q.spreadForPage(this.current, this.count, this.single);
    return s ? [s.first, s.second].filter(Boolean) : [];
  };

  // Moves to the spread of a page; record false for back and forward, turn
  // true for a turn to the next or previous spread (not a jump the browser's
  // history keeps).
  Player.prototype.goToPage = function (page, record, turn) {
    // The library ends a turn under way with a turn from the page it shows
    // by then: a page asked for meanwhile (a number typed, a link) waits for
    // that end, or the book would land a spread beyond it.
    if (this.flip && this.flip.getState() === 'flipping') {
      this.waitingPage = () => this.goToPage(page, record, turn);
      return;
    }
    const spread = Q.spreadForPage(page, this.count, this.single);
    if (!spread || spread.first === this.current) return;
    this.jumpTo = record === false || turn ? null : spread.first;
    // A followed link's page goes out of sight, in the book or in the zoom
    // view: the keyboard stays on the book.
    const at = document.activeElement;
    const onPage = at !== this.holder && [this.holder, this.zoom && this.zoom.view].some((e) => e && e.contains(at));
    if (this.zoom) this.exitZoom();
    if (onPage) this.holder.focus({ preventScroll: true });
    if (this.flip) {
      this.quietTurn = record === false;
      const index = Q.libraryIndexForPage(this.layout, spread.first);
      const far = Math.abs(spread.first - this.current) > (this.single ? 1 : 2);
      if (far) this.flip.turnToPage(index);
      else this.flipAnimated(index);
      if (far) this.onLibraryFlip(index);
    } else {
      this.current = spread.first;
      this.announceShown();
      if (record !== false) this.history.visit(this.current);
      this.afterTurn();
    }
  };

  // The library's turn by command starts from a point that, on a single
  // page, does not count as a corner; with clicks kept for zoom it would
  // refuse, so the click rule is lifted for the command.
  Player.prototype.flipAnimated = function (index) {
    const settings = this.flip.getSettings();
    const keep = settings.disableFlipByClick;
    settings.disableFlipByClick = false;
    try {
      this.flip.flip(index);
    } finally {
      settings.disableFlipByClick = keep;
    }
  };

  Player.prototype.command = function (name) {
    const target = Q.pageAfterCommand(name, this.current, this.count, this.single);
    if (target !== null) this.goToPage(target, true, name === 'next' || name === 'previous');
  };

  Player.prototype.drawThickness = function () {
    if (this.single || !this.holder) return;
    for (const old of this.holder.querySelectorAll('.q-thickness-left, .q-thickness-right')) old.remove();
    const max = this.info.thickness > 0 ? Math.min(30, this.info.thickness) : Math.min(14, Math.ceil(this.count / 16));
    if (!max) return;
    const before = (this.current - 1) / Math.max(1, this.count - 1);
    const left = Math.round(max * (this.rtl ? 1 - before : before));
    const right = max - left;
    if (left > 0) {
      const t = el('div', { className: 'q-thickness-left' });
      t.style.left = -left + 'px'; t.style.width = left + 'px';
      this.holder.append(t);
    }
    if (right > 0) {
      const t = el('div', { className: 'q-thickness-right' });
      t.style.right = -right + 'px'; t.style.width = right + 'px';
      this.holder.append(t);
    }
  };

  Player.prototype.drawMarks = function () {
    for (const [number, pageEl] of this.pageEls) if (pageEl.dataset.filled) this.drawPageMarks(number);
  };

  Player.prototype.drawPageMarks = function (number) {
    const pageEl = this.pageEls.get(number);
    const marks = pageEl && pageEl.querySelector('.q-marks');
    if (!marks) return;
    marks.textContent = '';
    for (const h of this.store.highlights(number)) {
      const box = el('div', { className: 'q-highlight' });
      Object.assign(box.style, { left: h.x * 100 + '%', top: h.y * 100 + '%', width: h.width * 100 + '%', height: h.height * 100 + '%' });
      marks.append(box);
    }
    if (this.store.note(number)) marks.append(el('div', { className: 'q-note-mark', title: this.store.note(number) }));
  };

  // Clicks on the book zoom (as configured); a drag or a corner click is the
  // page turn's.
  Player.prototype.bindBookClicks = function () {
    const mode = this.info.clickToZoom;
    let down = null;
    this.holder.onmousedown = (e) => { down = { x: e.clientX, y: e.clientY }; };
    const isTurnGesture = (e) => {
      if (down && Math.hypot(e.clientX - down.x, e.clientY - down.y) > 5) return true;
      const r = this.holder.getBoundingClientRect();
      const corner = Math.min(this.size.pageW, this.size.pageH) / 5;
      const nearX = e.clientX - r.left < corner || r.right - e.clientX < corner;
      const nearY = e.clientY - r.top < corner || r.bottom - e.clientY < corner;
      return nearX && nearY;
    };
    this.holder.onclick = guard((e) => {
      if (this.highlighting || mode !== 'singleclick' || isTurnGesture(e)) return;
      this.whenRest(() => this.enterZoom(e));
    });
    this.holder.ondblclick = guard((e) => {
      if (this.highlighting || mode !== 'doubleclick' || isTurnGesture(e)) return;
      this.whenRest(() => this.enterZoom(e));
    });
  };

  // --- the rest of the player ------------------------------------------------------

  // Its files stand inert in the page's template#player-rest (a style sheet
  // and scripts); they are added to the page in their order, once.
  Player.prototype.loadRest = function () {
    if (this.restLoading) return this.restLoading;
    const template = document.getElementById('player-rest');
    const files = template ? [...template.content.children] : [];
    this.restLoading = Promise.all(files.map((file) => new Promise((done, fail) => {
      const copy = document.createElement(file.tagName);
      for (const a of file.attributes) copy.setAttribute(a.name, a.value);
      if (copy.tagName === 'SCRIPT') copy.async = false;  // they run in their order
      copy.onload = done;
      copy.onerror = () => fail(new Error(this.texts.missing + ': ' + (file.getAttribute('src') || file.getAttribute('href'))));
      document.head.append(copy);
    }))).then(() => {
      this.restLoaded = true;
      this.finishOpening();
    });
    this.restLoading.catch(Q.reportError);
    return this.restLoading;
  };

  // Runs a command that the rest of the player carries: now when it is in,
  // else once it is.
  Player.prototype.whenRest = function (command) {
    if (this.restLoaded) return command();
    return this.loadRest().then(command);
  };

  exports.Player = Player;
})(self.Quillora = self.Quillora || {});
