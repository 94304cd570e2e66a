// The book player of main.html (two-page spreads) and smain.html (single
// pages): reads the book's documents, asks for the password when there is
// one, shows the book with the page-turn library and builds the tool bars and
// panels that bookinfo.xml switches on. Nothing here may throw out of an event
// handler: a failure shows a short message in the page instead.
(function () {
  'use strict';

  const Q = self.Quillora;

  // Addresses from the book's documents never run script in the page.
  function safeAddress(url) {
    return /^\s*(javascript|vbscript|data):/i.test(String(url)) ? '' : String(url);
  }

  function el(tag, attributes, children) {
    const node = document.createElement(tag);
    for (const [k, v] of Object.entries(attributes || {})) {
      if (v === undefined || v === null || v === false) continue;
      if (k === 'href' && !safeAddress(v)) continue;
      if (k === 'className') node.className = v;
      else if (k === 'text') node.textContent = v;
      else if (k.startsWith('on')) node.addEventListener(k.slice(2), guard(v));
      else node.setAttribute(k, v === true ? '' : String(v));
    }
    for (const c of [].concat(children || [])) if (c) node.append(c);
    return node;
  }

  // Every handler runs guarded: an error becomes a message, never an
  // uncaught exception.
  function guard(fn) {
    return function (...args) {
      try {
        const result = fn.apply(this, args);
        if (result && typeof result.catch === 'function') result.catch(report);
        return result;
      } catch (e) {
        report(e);
        return undefined;
      }
    };
  }

  let notice = null;
  function showNotice(text) {
    const stage = document.querySelector('.q-stage') || document.body;
    if (!notice) {
      notice = el('div', { className: 'q-notice', role: 'status' });
      notice.addEventListener('click', () => { notice.remove(); notice = null; });
    }
    notice.textContent = text;
    stage.append(notice);
  }

  function report(error) {
    showNotice(String((error && error.message) || error));
  }

  function contrastText(hex) {
    const n = parseInt(hex.slice(1), 16);
    const lum = 0.299 * ((n >> 16) & 255) + 0.587 * ((n >> 8) & 255) + 0.114 * (n & 255);
    return lum > 150 ? '#111' : '#fff';
  }

  function openLink(url) {
    if (url && safeAddress(url)) window.open(url, '_blank', 'noopener');
  }

  // Page-turn sounds made in the browser, so no sound file is needed.
  function playFlipSound() {
    Q.playMadeSound(0.25, 1800);
  }

  function readStorage() {
    try { return self.localStorage; } catch (e) { return null; }
  }
  const memory = {};
  const storage = readStorage() || { getItem: (k) => memory[k] || null, setItem: (k, v) => { memory[k] = v; } };

  // --- documents -----------------------------------------------------------

  // The start spread's pictures are asked for as soon as pages.xml is read,
  // before the player is built; fillPage takes these elements over.
  function startPictures(pages, pageCount, single) {
    const byNumber = new Map(pages.map((p) => [p.page, p]));
    const pictures = new Map();
    // The page the player opens on, read as Player reads it.
    const start = Q.pageFromAddress(location.search, location.hash, pageCount);
    for (const n of Q.picturesToLoad(start, pageCount, single).now) {
      const entry = byNumber.get(n);
      if (!entry) continue;
      const img = new Image();
      img.src = entry.source;
      pictures.set(n, img);
    }
    return pictures;
  }

  async function loadBook(single) {
    const sources = Q.pageSources();
    // The page texts (search.xml) load later, when search or a shown page needs them.
    const names = ['bookinfo', 'pages', 'contents', 'bookmarks', 'languages/languages', 'issues', 'copyright'];
    const loaded = await Promise.all(names.map((n) => Q.loadDocument('data/' + n + '.xml', sources)));
    const docs = {};
    const problems = [];
    names.forEach((n, i) => {
      docs[n] = loaded[i];
      const needed = n === 'bookinfo' || n === 'pages';
      if (loaded[i].error === 'malformed' || (needed && loaded[i].error)) problems.push(n + '.xml');
    });
    const info = Q.readBookInfo(docs.bookinfo.root);
    const pages = Q.readPages(docs.pages.root);
    const pageCount = pages.length ? pages[pages.length - 1].page : 0;
    // A locked book shows no page before its password.
    const locked = Q.passwordGate(info.password, info.pageWidth, info.pageHeight).required;
    const pictures = locked ? new Map() : startPictures(pages, pageCount, single);
    const objects = await Q.loadPageObjects(sources, pageCount, info.pageWidth);
    return {
      info,
      pages,
      pageCount,
      byNumber: new Map(pages.map((p) => [p.page, p])),
      contents: Q.readContents(docs.contents.root, pageCount),
      contentsMissing: !docs.contents.root,
      bookmarks: Q.readBookmarks(docs.bookmarks.root, pageCount),
      // A malformed search.xml is found when the texts load; the notice then says so.
      pageTexts: Q.openPageTexts(sources, () => {
        problems.push('search.xml');
        if (self.quilloraPlayer) showNotice(self.quilloraPlayer.texts.missing + ': ' + problems.join(', '));
      }),
      languages: Q.readLanguages(docs['languages/languages'].root),
      issues: Q.readIssues(docs.issues.root),
      copyright: Q.readCopyright(docs.copyright.root),
      objects,
      problems,
      pictures,
    };
  }

  // --- the player ------------------------------------------------------------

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
    this.store = Q.createReaderStore(storage, this.info.id || this.info.title || location.pathname, this.count);
    this.current = Q.spreadForPage(Q.pageFromAddress(location.search, location.hash, this.count), this.count, singlePage);
    this.current = this.current ? this.current.first : 0;
    this.soundOn = true;
    this.zoom = null;
    this.autoTimer = null;
    this.pageEls = new Map();
    this.language = Q.chosenLanguage(book.languages.defaultCode, storage);
    this.texts = Q.interfaceTexts(this.language);
  }

  Player.prototype.start = function () {
    const info = this.info;
    document.title = info.title || document.title;
    const root = document.documentElement;
    root.style.setProperty('--q-bg', info.bgColor);
    root.style.setProperty('--q-window', info.windowColor);
    root.style.setProperty('--q-window-text', contrastText(info.windowColor));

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
    if (this.book.problems.length) showNotice(this.texts.missing + ': ' + this.book.problems.join(', '));

    const gate = Q.passwordGate(info.password, info.pageWidth, info.pageHeight);
    if (gate.required) this.askPassword(gate, () => this.openBook());
    else this.openBook();
  };

  Player.prototype.askPassword = function (gate, then) {
    const input = el('input', { type: 'password', 'aria-label': this.texts.password, autocomplete: 'off' });
    const error = el('div', { className: 'q-error', role: 'alert' });
    const back = el('div', { className: 'q-dialog-back q-password' });
    const submit = () => {
      if (gate.check(input.value)) {
        back.remove();
        then();
      } else {
        error.textContent = this.texts.wrongPassword;
        input.select();
      }
    };
    const form = el('form', { className: 'q-dialog', onsubmit: (e) => { e.preventDefault(); submit(); } }, [
      el('div', { text: this.texts.password }), input, error,
      el('div', { className: 'q-buttons' }, [el('button', { type: 'submit', className: 'q-ok', text: this.texts.ok })]),
    ]);
    back.append(form);
    this.stage.append(back);
    input.focus();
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
    this.objects = new Q.PageObjects(this.book.objects, {
      goToPage: (n) => this.goToPage(n),
      layerOf: (n) => { const p = this.pageEls.get(n); return p && p.querySelector('.q-objects'); },
      openLink,
    });
    if (!this.soundOn) this.objects.setMuted(true);
    this.buildBook();
    this.buildTabs();
    if (info.flipArrow) this.buildArrows();
    if (info.bottomthumb.visible) this.buildThumbBar();
    const folder = Q.pageBookFolder();
    // The logo stands in the tool bar (or a strip of its own), never on the
    // page, whose corners are for turning.
    const logo = info.bookLogo && Q.buildLogo(info.bookLogo, folder);
    if (logo && !this.bottomBar.hidden) this.bottomBar.append(logo);
    else if (logo) this.app.append(el('div', { className: 'q-logostrip' }, [logo]));
    if (info.mainAd) {
      this.intro = Q.buildIntro(info.mainAd, folder, () => this.closeIntro());
      if (this.intro) this.stage.append(this.intro);
    }
    this.bindKeys();
    this.bindTips();
    this.address = Q.keepPageAddress(window, guard((page) => this.goToPage(page, false)));
    this.history.visit(this.current);
    this.afterTurn();
    if (info.autoFlip) this.toggleAutoFlip(true);
    if (info.zoomAfterLoaded) this.enterZoom();
    if (info.fullScreen) this.promptFullScreen();
    this.loadAnalytics();
    // The book is fitted again when its stage changes size: the window, or
    // a panel opening or closing beside it.
    let resizeTimer = 0;
    const refit = guard(() => {
      if (this.stage.clientWidth === this.fittedTo.w && this.stage.clientHeight === this.fittedTo.h) return;
      this.buildBook();
      this.afterTurn();
    });
    const changed = () => { clearTimeout(resizeTimer); resizeTimer = setTimeout(refit, 100); };
    if (self.ResizeObserver) new ResizeObserver(changed).observe(this.stage);
    else window.addEventListener('resize', changed);
    document.body.dataset.ready = 'true';
  };

  // --- the book and the page turn ---------------------------------------------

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
    const aw = this.stage.clientWidth * (1 - margin);
    const ah = this.stage.clientHeight * (1 - margin);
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
      if (early && early.complete && !early.naturalWidth) {
        this.markMissing(page, number);  // it failed before it was placed
      } else {
        const img = early || el('img');
        img.className = 'q-page-img';
        img.alt = Q.pageLabel(number, this.book.contents, this.info.title);
        img.draggable = false;
        page.prepend(img);
        if (!early) img.src = entry.source;
      }
      if (entry.shadow && !this.single) page.append(el('div', { className: 'q-shadow' }));
    }
    page.append(el('div', { className: 'q-marks' }));
    // Page objects (links, media, buttons) are placed in this layer.
    const layer = el('div', { className: 'q-objects', 'data-page': number });
    page.append(layer);
    if (this.objects) this.objects.fill(number, layer, { left: 0, top: 0, width: this.size.pageW, height: this.size.pageH });
    this.drawPageMarks(number);
    return page;
  };

  Player.prototype.buildBook = function () {
    if (this.flip) { try { this.flip.destroy(); } catch (e) { /* already gone */ } this.flip = null; }
    this.holder.textContent = '';
    this.pageEls.clear();
    const size = this.fitBook();
    this.size = size;
    this.fittedTo = { w: this.stage.clientWidth, h: this.stage.clientHeight };
    this.holder.style.width = size.bookW + 'px';
    this.holder.style.height = size.pageH + 'px';
    this.holder.style.left = Math.round((this.stage.clientWidth - size.bookW) / 2) + 'px';
    this.holder.style.top = Math.round((this.stage.clientHeight - size.pageH) / 2) + 'px';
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
      this.flip.on('flip', guard((e) => this.onLibraryFlip(e.data)));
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

  // The shown spread's pictures first; once they are in, the spreads a turn
  // uncovers and the shown pages' texts.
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
      for (const n of wanted.soon) this.fillPage(n);
      this.exposePageTexts();
    });
    // The rest waits for the frame that paints the shown pictures.
    const then = guard(() => {
      this.hideLoading();
      requestAnimationFrame(() => setTimeout(later));
    });
    if (pending.length) Promise.all(pending).then(then);
    else then();
  };

  Player.prototype.exposePageTexts = function () {
    for (const n of this.shownPages()) {
      const page = this.pageEls.get(n);
      if (page && !this.book.pageTexts.isMissing()) {
        Q.exposePageText(page, Q.pageLabel(n, this.book.contents, this.info.title), this.book.pageTexts.textOf(n));
      }
    }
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
    if (self.performance && performance.mark) performance.mark('book-turned');
    if (!this.quietTurn) this.history.visit(this.current);
    this.quietTurn = false;
    if (this.soundOn && this.flipSoundEnabled()) playFlipSound();
    this.afterTurn();
  };

  Player.prototype.afterTurn = function () {
    this.loadNear(this.current);
    if (this.address) this.address.shown(this.shownPages(), this.jumpTo === this.current);
    this.jumpTo = null;
    if (this.pageBox) this.pageBox.value = Q.pageBoxText(this.current, this.count, this.single);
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

  Player.prototype.shownPages = function () {
    const s = Q.spreadForPage(this.current, this.count, this.single);
    return s ? [s.first, s.second].filter(Boolean) : [];
  };

  // Moves to the spread of a page; record false for back and forward, turn
  // true for a turn to the next or previous spread (not a jump the browser's
  // history keeps).
  Player.prototype.goToPage = function (page, record, turn) {
    const spread = Q.spreadForPage(page, this.count, this.single);
    if (!spread || spread.first === this.current) return;
    this.jumpTo = record === false || turn ? null : spread.first;
    if (this.zoom) this.exitZoom();
    if (this.flip) {
      this.quietTurn = record === false;
      const index = Q.libraryIndexForPage(this.layout, spread.first);
      const far = Math.abs(spread.first - this.current) > (this.single ? 1 : 2);
      if (far) this.flip.turnToPage(index);
      else this.flipAnimated(index);
      if (far) this.onLibraryFlip(index);
    } else {
      this.current = spread.first;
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
      this.enterZoom(e);
    });
    this.holder.ondblclick = guard((e) => {
      if (this.highlighting || mode !== 'doubleclick' || isTurnGesture(e)) return;
      this.enterZoom(e);
    });
  };

  // --- tool bars ---------------------------------------------------------------

  const TEXT_KEY = { firstpage: 'first', prevpage: 'previous', nextpage: 'next', lastpage: 'last' };

  Player.prototype.makeButton = function (name, config, action) {
    const key = TEXT_KEY[name] || name;
    const button = el('button', { type: 'button', className: 'q-btn q-btn-' + name, 'data-action': name, onclick: action });
    button.dataset.key = key;
    button.dataset.icon = config.icon || '';
    button.dataset.dicon = config.dicon || '';
    this.setButtonIcon(button, false);
    this.buttons.set(name, button);
    return button;
  };

  Player.prototype.setButtonIcon = function (button, down) {
    // Right-to-left books turn forward to the left: the page arrows point that way.
    const mirrored = { firstpage: 'lastpage', prevpage: 'nextpage', nextpage: 'prevpage', lastpage: 'firstpage' };
    const drawn = this.rtl && mirrored[button.dataset.action] ? mirrored[button.dataset.action] : button.dataset.action;
    const own = { zoom: ['zoom', 'zoomout'], fullscreen: ['fullscreen', 'fullscreenexit'], sound: ['sound', 'soundoff'],
      autoflip: ['autoflip', 'autoflipstop'] }[drawn] || [drawn, drawn];
    const theme = down && button.dataset.dicon ? button.dataset.dicon : button.dataset.icon;
    button.textContent = '';
    if (theme) button.append(el('img', { src: theme, alt: '' }));
    else button.insertAdjacentHTML('beforeend', Q.iconSvg(own[down ? 1 : 0]));
  };

  Player.prototype.setEnabled = function (name, enabled) {
    const b = this.buttons && this.buttons.get(name);
    if (b) b.disabled = !enabled;
  };

  Player.prototype.labelButtons = function () {
    for (const b of this.buttons.values()) {
      b.setAttribute('aria-label', this.texts[b.dataset.key]);
      b.dataset.tip = this.texts[b.dataset.key];
    }
    if (this.pageBox) this.pageBox.setAttribute('aria-label', 'Page number');
    document.documentElement.lang = Q.languageTag(this.language);
  };

  Player.prototype.buildBottomMenu = function () {
    this.buttons = new Map();
    const menu = this.info.bottommenu;
    const bar = el('div', { className: 'q-bottommenu' + (menu.showBackground ? ' q-with-background' : ''), role: 'toolbar' });
    this.bottomBar = bar;
    const b = menu.buttons;
    const add = (name, action) => { if (b[name].visible) bar.append(this.makeButton(name, b[name], action)); };
    const nav = this.rtl
      ? [['lastpage', 'last'], ['nextpage', 'next'], null, ['prevpage', 'previous'], ['firstpage', 'first']]
      : [['firstpage', 'first'], ['prevpage', 'previous'], null, ['nextpage', 'next'], ['lastpage', 'last']];
    for (const item of nav) {
      if (!item) {
        this.pageBox = el('input', { className: 'q-pagebox', type: 'text', inputmode: 'numeric',
          onkeydown: (e) => { if (e.key === 'Enter') { const p = Q.parsePageInput(this.pageBox.value); if (p !== null) this.goToPage(p); } },
          onfocus: () => this.pageBox.select() });
        bar.append(this.pageBox);
      } else {
        add(item[0], () => this.command(item[1]));
      }
    }
    add('back', () => { if (this.history.canGoBack()) this.goToPage(this.history.back(), false); });
    add('forward', () => { if (this.history.canGoForward()) this.goToPage(this.history.forward(), false); });
    add('autoflip', () => this.toggleAutoFlip());
    add('zoom', () => this.zoomButton());
    add('search', () => this.showSearch());
    add('highlight', () => this.toggleHighlighting());
    add('bookmark', () => this.showBookmarks());
    add('notes', () => this.showNotes());
    add('sound', () => this.toggleSound());
    add('fullscreen', () => this.toggleFullScreen());
    add('help', () => (b.help.url ? openLink(b.help.url) : this.showHelp()));
    add('info', () => (b.info.url ? openLink(b.info.url) : this.showAbout()));
    if (!menu.visible) bar.hidden = true;
    this.app.append(bar);
  };

  Player.prototype.buildLeftMenu = function () {
    const menu = this.info.leftmenu;
    const bar = el('div', { className: 'q-leftmenu' + (menu.showTabBackground ? ' q-tab-background' : ''), role: 'toolbar' });
    this.leftBar = bar;
    const b = menu.buttons;
    const actions = {
      toc: () => this.showContents(),
      thumbs: () => this.showThumbnails(),
      email: () => { location.href = 'mailto:?subject=' + encodeURIComponent(this.info.title) + '&body=' + encodeURIComponent(location.href); },
      sns: () => this.showShare(),
      print: () => this.printShown(),
      pdf: () => this.showPdf(),
      download: () => this.showDownload(),
      issues: () => this.showIssues(),
      setting: () => this.showLanguages(),
      about: () => this.showAbout(),
      close: () => window.close(),
    };
    for (const name of Q.LEFT_BUTTONS) {
      if (!b[name].visible) continue;
      if (name === 'download' && !this.info.zipUrl && !this.info.exeUrl) continue;
      if (name === 'pdf' && b.pdf.singlePage === 'false' && b.pdf.doublePage === 'false' && !(this.info.pdfUrl && b.pdf.entirePDF !== 'false')) continue;
      bar.append(this.makeButton(name, b[name], actions[name]));
    }
    if (!menu.visible || !bar.children.length) bar.hidden = true;
    this.main.append(bar);
    this.labelButtons();
  };

  Player.prototype.buildArrows = function () {
    const prev = el('button', { type: 'button', className: 'q-arrow q-arrow-left', 'aria-label': this.rtl ? this.texts.next : this.texts.previous,
      onclick: () => this.command(this.rtl ? 'next' : 'previous') });
    prev.innerHTML = Q.iconSvg('arrowleft');
    prev.style.left = '8px';
    const next = el('button', { type: 'button', className: 'q-arrow q-arrow-right', 'aria-label': this.rtl ? this.texts.previous : this.texts.next,
      onclick: () => this.command(this.rtl ? 'previous' : 'next') });
    next.innerHTML = Q.iconSvg('arrowright');
    next.style.right = '8px';
    this.stage.append(prev, next);
  };

  // The book's bookmark tabs: tabs of pages before the shown spread stand on
  // the left edge of the book, the others on the right (mirrored for
  // right-to-left books).
  Player.prototype.buildTabs = function () {
    if (!this.book.bookmarks.length) return;
    this.tabsLeft = el('div', { className: 'q-tabs q-tabs-left' });
    this.tabsRight = el('div', { className: 'q-tabs q-tabs-right' });
    this.holder.parentNode.append(this.tabsLeft, this.tabsRight);
    this.placeTabs();
  };

  Player.prototype.placeTabs = function () {
    if (!this.tabsLeft) return;
    const info = this.info;
    this.tabsLeft.textContent = '';
    this.tabsRight.textContent = '';
    const r = { left: parseFloat(this.holder.style.left), top: parseFloat(this.holder.style.top), width: this.size.bookW };
    this.tabsLeft.style.left = r.left - info.bookmarkWidth + 'px';
    this.tabsRight.style.left = r.left + r.width + 'px';
    this.tabsLeft.style.top = this.tabsRight.style.top = r.top + 16 + 'px';
    for (const mark of this.book.bookmarks) {
      // The text turns in a span of its own: engines that keep a button's
      // text level would cut it to its first letter.
      const text = el('span', { className: 'q-tab-text' }, [mark.content]);
      const tab = el('button', { type: 'button', className: 'q-tab', 'data-page': mark.page, title: mark.content,
        onclick: () => this.goToPage(mark.page) }, [text]);
      Object.assign(tab.style, {
        width: info.bookmarkWidth + 'px', maxHeight: info.bookmarkHeight + 'px', fontSize: info.bookmarkFontSize + 'px',
        background: mark.color,
      });
      text.style.maxHeight = Math.max(0, info.bookmarkHeight - 12) + 'px';
      const before = mark.page < this.current;
      (before !== this.rtl ? this.tabsLeft : this.tabsRight).append(tab);
    }
  };

  // The bar's thumbnails are made when the reader first reaches for it.
  Player.prototype.buildThumbBar = function () {
    // One stop of the keyboard: arrow keys, Home and End move along it.
    const bar = el('div', { className: 'q-thumbbar', tabindex: '0', role: 'toolbar', 'aria-label': this.texts.thumbs });
    const { bgColor, bgAlpha } = this.info.bottomthumb;
    const n = parseInt(bgColor.slice(1), 16);
    bar.style.setProperty('--q-thumbbar-bg', 'rgba(' + [(n >> 16) & 255, (n >> 8) & 255, n & 255, bgAlpha].join(',') + ')');
    this.thumbStrip = el('div', { className: 'q-thumbbar-strip' });
    bar.append(this.thumbStrip);
    this.stage.append(bar);
    const fill = guard(() => {
      if (this.thumbStrip.childElementCount) return;
      this.fillThumbs(this.thumbStrip, this.thumbStrip);
      for (const t of this.thumbStrip.children) {
        t.tabIndex = -1;
        t.classList.toggle('q-current', this.shownPages().includes(Number(t.dataset.page)));
      }
    });
    bar.addEventListener('keydown', guard((e) => {
      const thumbs = [...this.thumbStrip.children];
      const steps = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
      if (!thumbs.length || !(e.key in steps || e.key === 'Home' || e.key === 'End')) return;
      e.preventDefault();
      e.stopPropagation();
      let at = thumbs.indexOf(document.activeElement);
      if (at < 0) at = Math.max(0, thumbs.findIndex((t) => t.classList.contains('q-current')) - (steps[e.key] || 0));
      const to = e.key === 'Home' ? 0 : e.key === 'End' ? thumbs.length - 1 : Math.min(thumbs.length - 1, Math.max(0, at + steps[e.key]));
      thumbs[to].focus();
    }));
    bar.addEventListener('mouseenter', fill);
    bar.addEventListener('focusin', fill);
    bar.addEventListener('touchstart', fill, { passive: true });
  };

  // Thumbnails load only when they scroll into sight.
  Player.prototype.fillThumbs = function (container, scroller) {
    const observer = 'IntersectionObserver' in self ? new IntersectionObserver((entries) => {
      for (const e of entries) {
        if (!e.isIntersecting) continue;
        const img = e.target.querySelector('img');
        if (img && !img.getAttribute('src')) img.src = img.dataset.src;
        observer.unobserve(e.target);
      }
    }, { root: scroller, rootMargin: '200px' }) : null;
    for (const entry of this.book.pages) {
      const img = el('img', { alt: '', 'data-src': entry.thumb });
      img.addEventListener('error', () => { img.style.visibility = 'hidden'; });
      const t = el('button', { type: 'button', className: 'q-thumb', 'data-page': entry.page,
        onclick: () => { this.goToPage(entry.page); if (container !== this.thumbStrip) this.closePanel(); } },
      [img, el('span', { text: String(entry.page) })]);
      container.append(t);
      if (observer) observer.observe(t); else img.src = entry.thumb;
    }
  };

  // --- panels -------------------------------------------------------------------

  Player.prototype.openPanel = function (key, body) {
    this.closePanel();
    const close = el('button', { type: 'button', className: 'q-btn q-panel-close', 'aria-label': this.texts.close, onclick: () => this.closePanel() });
    close.innerHTML = Q.iconSvg('close');
    this.panel = el('section', { className: 'q-panel q-panel-' + key, role: 'dialog', 'aria-label': this.texts[key] }, [
      el('div', { className: 'q-panel-head' }, [el('span', { text: this.texts[key] }), close]),
      el('div', { className: 'q-panel-body' }, body),
    ]);
    this.panel.dir = Q.isRightToLeftScript(this.language) ? 'rtl' : 'ltr';
    // Beside the book, which is fitted again into what is left of the stage.
    this.main.insertBefore(this.panel, this.stage);
    this.tooltip.style.display = 'none';
    return this.panel;
  };

  Player.prototype.closePanel = function () {
    if (this.panelShown) { document.removeEventListener('book:shown', this.panelShown); this.panelShown = null; }
    if (this.panel) { this.panel.remove(); this.panel = null; }
  };

  // Calls update now and after every turn while the panel is open.
  Player.prototype.followTurns = function (update) {
    this.panelShown = guard(update);
    document.addEventListener('book:shown', this.panelShown);
    update();
  };

  Player.prototype.unavailable = function () {
    return el('p', { className: 'q-note', text: this.texts.missing });
  };

  Player.prototype.showContents = function () {
    if (this.book.contentsMissing) return this.openPanel('toc', [this.unavailable()]);
    const list = (entries) => el('ul', {}, entries.map((c) => el('li', {}, [
      el('button', {
        type: 'button', className: 'q-link', 'data-page': c.page || undefined,
        disabled: c.page === null && !c.url,
        onclick: () => { if (c.page) { this.goToPage(c.page); this.closePanel(); } else openLink(c.url); },
      }, [c.title || (c.page ? String(c.page) : c.url)]),
      c.children.length ? list(c.children) : null,
    ])));
    const panel = this.openPanel('toc', [list(this.book.contents)]);
    const buttons = new Map([...panel.querySelectorAll('.q-link')].map((b, i) => [b, i]));
    const entries = [];
    const flatten = (items) => items.forEach((c) => { entries.push(c); flatten(c.children); });
    flatten(this.book.contents);
    this.followTurns(() => {
      const section = Q.currentSection(this.book.contents, Math.max(...this.shownPages()));
      for (const [button, i] of buttons) {
        const current = entries[i] === section;
        button.classList.toggle('q-current', current);
        if (current) button.setAttribute('aria-current', 'true'); else button.removeAttribute('aria-current');
      }
    });
  };

  Player.prototype.showThumbnails = function () {
    const grid = el('div', { className: 'q-thumbgrid' });
    const panel = this.openPanel('thumbs', [grid]);
    this.fillThumbs(grid, panel.querySelector('.q-panel-body'));
  };

  // The hits stay listed beside the book; a hit, or the previous and next
  // hit buttons, turn to its page and mark it in the list.
  Player.prototype.showSearch = function () {
    const texts = this.book.pageTexts;
    if (texts.isMissing()) return this.openPanel('search', [this.unavailable()]);
    const results = el('ul', { className: 'q-search-results' });
    const input = el('input', { type: 'search', className: 'q-search-input', 'aria-label': this.texts.search });
    let hitButtons = [];
    let at = -1;
    const open = (i) => {
      if (!hitButtons.length) return;
      at = (i + hitButtons.length) % hitButtons.length;
      hitButtons.forEach((b, j) => {
        b.classList.toggle('q-current', j === at);
        if (j === at) b.setAttribute('aria-current', 'true'); else b.removeAttribute('aria-current');
      });
      hitButtons[at].scrollIntoView({ block: 'nearest' });
      this.goToPage(Number(hitButtons[at].dataset.page));
    };
    const step = (name, delta, icon) => {
      const b = el('button', { type: 'button', className: 'q-btn q-hit-' + name, 'aria-label': this.texts[name + 'Hit'],
        'data-tip': this.texts[name + 'Hit'], disabled: true, onclick: () => open(at + delta) });
      b.innerHTML = Q.iconSvg(icon);
      return b;
    };
    const previous = step('previous', -1, 'prevpage');
    const next = step('next', 1, 'nextpage');
    const entries = texts.all();
    entries.then(guard((all) => { if (!all && this.panel && this.panel.contains(input)) this.openPanel('search', [this.unavailable()]); }));
    const run = async () => {
      const all = await entries;
      results.textContent = '';
      const hits = Q.searchPages(all || [], input.value);
      if (!hits.length && input.value.trim()) results.append(el('li', { className: 'q-note', text: this.texts.noResults }));
      hitButtons = hits.map((hit, i) => {
        const q = input.value.trim().replace(/\s+/g, ' ');
        const snippet = el('span', {}, [hit.snippet.slice(0, hit.index), el('mark', { text: hit.snippet.substr(hit.index, q.length) }),
          hit.snippet.slice(hit.index + q.length)]);
        return el('button', { type: 'button', className: 'q-link', 'data-page': hit.page, onclick: () => open(i) },
          [el('strong', { text: hit.page + ': ' }), snippet]);
      });
      for (const b of hitButtons) results.append(el('li', {}, [b]));
      at = -1;
      previous.disabled = next.disabled = hitButtons.length === 0;
    };
    const form = el('form', { className: 'q-search-form', onsubmit: (e) => { e.preventDefault(); return run(); } }, [input, previous, next]);
    this.openPanel('search', [form, results]);
    input.focus();
  };

  Player.prototype.showBookmarks = function () {
    const shown = this.shownPages();
    const toggle = el('button', { type: 'button', className: 'q-link q-toggle-bookmark',
      onclick: () => { this.store.toggleBookmark(shown[0]); this.afterTurn(); this.showBookmarks(); } },
    [(this.store.hasBookmark(shown[0]) ? '✓ ' : '+ ') + this.texts.bookmark + ' (' + shown[0] + ')']);
    const mine = el('ul', { className: 'q-my-bookmarks' }, this.store.bookmarks().map((p) => el('li', {}, [
      el('button', { type: 'button', className: 'q-link', 'data-page': p, onclick: () => this.goToPage(p) }, [String(p)])])));
    const tabs = el('ul', { className: 'q-book-bookmarks' }, this.book.bookmarks.map((m) => el('li', {}, [
      el('button', { type: 'button', className: 'q-link', 'data-page': m.page, onclick: () => this.goToPage(m.page) },
        [m.page + ': ' + m.content])])));
    this.openPanel('bookmark', [toggle, mine, tabs]);
  };

  Player.prototype.showNotes = function () {
    const body = [];
    for (const p of this.shownPages()) {
      const area = el('textarea', { 'data-page': p, 'aria-label': this.texts.notes + ' ' + p });
      area.value = this.store.note(p);
      area.addEventListener('input', guard(() => { this.store.setNote(p, area.value); this.drawMarks(); }));
      body.push(el('label', { text: String(p) }), area);
      if (this.store.highlights(p).length) {
        body.push(el('button', { type: 'button', className: 'q-link', onclick: () => { this.store.clearHighlights(p); this.drawMarks(); } },
          ['✕ ' + this.texts.highlight + ' (' + p + ')']));
      }
    }
    const all = el('ul', {}, this.store.notes().map((n) => el('li', {}, [el('button', { type: 'button', className: 'q-link',
      onclick: () => this.goToPage(n.page) }, [n.page + ': ' + n.text.slice(0, 60)])])));
    this.openPanel('notes', body.concat([all]));
  };

  Player.prototype.showShare = function () {
    const url = encodeURIComponent(location.href);
    const title = encodeURIComponent(this.info.title);
    const links = [
      ['Facebook', 'https://www.facebook.com/sharer/sharer.php?u=' + url],
      ['X', 'https://x.com/intent/tweet?url=' + url + '&text=' + title],
      ['LinkedIn', 'https://www.linkedin.com/sharing/share-offsite/?url=' + url],
      ['Reddit', 'https://www.reddit.com/submit?url=' + url + '&title=' + title],
    ];
    this.openPanel('sns', links.map(([name, href]) => el('a', { className: 'q-link', href, target: '_blank', rel: 'noopener', text: name })));
  };

  Player.prototype.showDownload = function () {
    const items = [];
    if (this.info.zipUrl) items.push(el('a', { className: 'q-link', href: this.info.zipUrl, download: '', text: this.info.zipUrl.split('/').pop() }));
    if (this.info.exeUrl) items.push(el('a', { className: 'q-link', href: this.info.exeUrl, download: '', text: this.info.exeUrl.split('/').pop() }));
    this.openPanel('download', items.length ? items : [this.unavailable()]);
  };

  Player.prototype.showPdf = function () {
    const b = this.info.leftmenu.buttons.pdf;
    const items = [];
    const shown = this.shownPages();
    if (b.singlePage !== 'false') items.push(el('button', { type: 'button', className: 'q-link q-pdf-single', onclick: () => this.savePdf([this.current]) }, [this.texts.singlePage]));
    if (b.doublePage !== 'false' && shown.length > 1) items.push(el('button', { type: 'button', className: 'q-link q-pdf-double', onclick: () => this.savePdf(shown) }, [this.texts.doublePage]));
    if (this.info.pdfUrl && b.entirePDF !== 'false') items.push(el('a', { className: 'q-link', href: this.info.pdfUrl, download: '', text: this.texts.entirePdf }));
    this.openPanel('pdf', items);
  };

  // The shown pages as a PDF file made here from their pictures. Pictures
  // read from disk taint the canvas in Chromium: the reader is told how to
  // open the book over http.
  Player.prototype.savePdf = async function (pageNumbers) {
    const pictures = [];
    for (const n of pageNumbers) {
      const entry = this.book.byNumber.get(n);
      if (!entry) continue;
      const img = new Image();
      img.src = entry.source;
      await img.decode();
      const canvas = document.createElement('canvas');
      canvas.width = img.naturalWidth;
      canvas.height = img.naturalHeight;
      canvas.getContext('2d').drawImage(img, 0, 0);
      let url;
      try {
        url = canvas.toDataURL('image/jpeg', 0.92);
      } catch (e) {
        showNotice(this.texts.pdf + ': ' + this.texts.pdfFromDisk);
        return;
      }
      const binary = atob(url.split(',')[1]);
      const jpeg = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; i++) jpeg[i] = binary.charCodeAt(i);
      pictures.push({ jpeg, width: img.naturalWidth, height: img.naturalHeight });
    }
    if (!pictures.length) return;
    const blob = new Blob([Q.makePdf(pictures)], { type: 'application/pdf' });
    const a = el('a', { href: URL.createObjectURL(blob), download: (this.info.id || 'book') + '-' + pageNumbers.join('-') + '.pdf' });
    document.body.append(a);
    a.click();
    a.remove();
  };

  Player.prototype.showIssues = function () {
    const list = (entries) => el('ul', {}, entries.map((i) => el('li', {}, [
      i.url ? el('a', { className: 'q-link', href: i.url, text: i.title || i.url }) : el('div', { className: 'q-link', text: i.title }),
      i.children.length ? list(i.children) : null])));
    this.openPanel('issues', this.book.issues.length ? [list(this.book.issues)] : [this.unavailable()]);
  };

  Player.prototype.showLanguages = function () {
    const items = this.book.languages.languages.map((l) => el('button', {
      type: 'button', className: 'q-link' + (l.code === this.language ? ' q-active' : ''), 'data-language': l.code,
      onclick: () => this.setLanguage(l.code),
    }, [l.name]));
    this.openPanel('setting', items);
  };

  Player.prototype.setLanguage = function (code) {
    this.language = code;
    this.texts = Q.interfaceTexts(code);
    try { storage.setItem(Q.LANGUAGE_KEY, code); } catch (e) { /* kept for this visit */ }
    this.labelButtons();
    this.showLanguages();
  };

  Player.prototype.showAbout = function () {
    const i = this.info;
    const rows = [];
    if (i.companyLogo) rows.push(el('img', { className: 'q-about-logo', src: i.companyLogo, alt: '' }));
    if (i.title) rows.push(el('h3', { text: i.title }));
    if (i.author) rows.push(el('div', { text: i.author }));
    if (i.companyName) rows.push(el('div', { text: i.companyName }));
    if (i.companyAddress) rows.push(el('div', { text: i.companyAddress }));
    if (i.tel) rows.push(el('div', { text: i.tel }));
    if (i.email) rows.push(el('a', { href: 'mailto:' + i.email, text: i.email }));
    if (i.companyUrl) rows.push(el('div', {}, [el('a', { href: i.companyUrl, target: '_blank', rel: 'noopener', text: i.companyUrl })]));
    if (this.book.copyright) rows.push(el('div', { className: 'q-copyright', text: this.book.copyright }));
    this.openPanel('about', rows);
  };

  Player.prototype.showHelp = function () {
    this.openPanel('help', [el('p', { text: this.texts.flipTip }), el('p', { text: this.texts.zoomTip }),
      el('p', { text: '← → Home End PageUp PageDown Esc' })]);
  };

  Player.prototype.printShown = function () {
    let area = document.getElementById('q-print');
    if (!area) { area = el('div', { id: 'q-print' }); document.body.append(area); }
    area.textContent = '';
    for (const p of this.shownPages()) {
      const entry = this.book.byNumber.get(p);
      if (entry) area.append(el('img', { src: entry.source, alt: '' }));
    }
    window.print();
  };

  // --- switches -----------------------------------------------------------------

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
  };

  Player.prototype.flipSoundEnabled = function () {
    return this.book.objects.sounds.flipping;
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

  Player.prototype.promptFullScreen = function () {
    const back = el('div', { className: 'q-dialog-back q-fullscreen-prompt' });
    back.append(el('div', { className: 'q-dialog' }, [el('div', { text: this.texts.fullscreen + '?' }),
      el('div', { className: 'q-buttons' }, [
        el('button', { type: 'button', text: this.texts.ok, onclick: () => { back.remove(); this.toggleFullScreen(); } }),
        el('button', { type: 'button', text: this.texts.cancel, onclick: () => back.remove() })])]));
    this.stage.append(back);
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

  // --- highlighting ----------------------------------------------------------------

  Player.prototype.toggleHighlighting = function () {
    this.highlighting = !this.highlighting;
    const b = this.buttons.get('highlight');
    if (b) b.classList.toggle('q-active', this.highlighting);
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

  // --- zoom --------------------------------------------------------------------------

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
    const { w, h } = this.pageSize();
    const sides = Q.spreadSides(Q.spreadForPage(this.current, this.count, this.single), this.rtl, this.single);
    const shown = this.single ? [sides.right] : [sides.left, sides.right];
    const contentW = w * shown.length;
    const base = this.size.pageW / w;
    const view = el('div', { className: 'q-zoom' + (this.info.autoMoveAfterZoom ? ' q-follow' : '') });
    const content = el('div', { className: 'q-zoom-content' + (shown.length === 1 ? ' q-one' : '') });
    for (const n of shown) {
      const entry = n && this.book.byNumber.get(n);
      const img = el('img', { alt: '', draggable: 'false', src: entry ? entry.source : undefined });
      if (!entry) img.style.visibility = 'hidden';
      content.append(img);
    }
    // Links and buttons stay over the enlarged pages: one layer in picture
    // pixels, scaled with the pictures.
    const overlay = el('div', { className: 'q-zoom-objects' });
    overlay.style.width = contentW + 'px';
    overlay.style.height = h + 'px';
    shown.forEach((n, i) => {
      if (!n || !this.objects) return;
      const box = Q.sideBox(i === 0 && shown.length === 2 ? 'left' : 'right', w, h, shown.length === 1);
      this.objects.fill(n, overlay, box, false);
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
    document.body.dataset.zoomed = 'true';
    this.bindZoomView(view);
    this.buildZoomControls();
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
      if (!e.ctrlKey && !this.info.mouseWheelZoom && this.info.bottommenu.buttons.zoom.mode !== 'scalable') return;
      e.preventDefault();
      const r = view.getBoundingClientRect();
      const max = Q.maxScale(z.base, this.info.limitTo100);
      const next = Q.wheelScale(z.scale, e.deltaY < 0 ? 1 : -1, z.base, max);
      if (next <= z.base + 1e-6) return this.exitZoom();
      this.setZoomScale(next, e.clientX - r.left, e.clientY - r.top);
    }), { passive: false });
  };

  Player.prototype.exitZoom = function () {
    if (!this.zoom) return;
    this.zoom.view.remove();
    if (this.zoom.navigator) this.zoom.navigator.remove();
    if (this.zoom.controls) this.zoom.controls.remove();
    this.zoom = null;
    this.leftBar.classList.remove('q-hidden-by-zoom');
    this.bottomBar.classList.remove('q-hidden-by-zoom');
    const zb = this.buttons.get('zoom');
    if (zb) this.setButtonIcon(zb, false);
    delete document.body.dataset.zoomed;
    delete document.body.dataset.zoomScale;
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

  // --- keys and tips ------------------------------------------------------------------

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
        if (this.zoom) this.exitZoom(); else this.closePanel();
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

  // --- start ---------------------------------------------------------------------------

  async function boot() {
    const single = document.body.dataset.view === 'single';
    try {
      const phonePage = await Q.phonePageAddress(self);
      if (phonePage) return location.replace(phonePage);
      const book = await loadBook(single);
      const player = new Player(book, single);
      self.quilloraPlayer = player;
      player.start();
    } catch (e) {
      report(e);
    }
  }

  if (!Q || !Q.parseXml) {
    document.body.append(el('p', { className: 'q-notice', text: 'The player files are missing.' }));
  } else if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', guard(boot));
  } else {
    boot();
  }
})();
