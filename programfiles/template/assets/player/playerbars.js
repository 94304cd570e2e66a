// The player's tool bars: the bottom menu with the page box, the left menu,
// the arrows beside the book, the book's bookmark tabs and the thumbnail strip.
(function () {
  'use strict';

  const Q = self.Quillora;
  const { el, guard, openLink } = Q;
  const Player = Q.Player;

  const TEXT_KEY = { firstpage: 'first', prevpage: 'previous', nextpage: 'next', lastpage: 'last' };
  // Buttons that stay down while their mode is on: they say so.
  const TOGGLES = ['autoflip', 'zoom', 'highlight'];

  Player.prototype.makeButton = function (name, config, action) {
    const key = TEXT_KEY[name] || name;
    const button = el('button', { type: 'button', className: 'q-btn q-btn-' + name, 'data-action': name,
      onclick: () => this.whenRest(action) });
    button.dataset.key = key;
    button.dataset.icon = config.icon || '';
    button.dataset.dicon = config.dicon || '';
    if (TOGGLES.includes(name)) button.setAttribute('aria-pressed', 'false');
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

  // A button turned off under the keyboard hands it to the book.
  Player.prototype.setEnabled = function (name, enabled) {
    const b = this.buttons && this.buttons.get(name);
    if (!b) return;
    const focused = document.activeElement === b;
    b.disabled = !enabled;
    if (focused && !enabled && this.holder) this.holder.focus({ preventScroll: true });
  };

  Player.prototype.setPressed = function (name, down) {
    const b = this.buttons && this.buttons.get(name);
    if (b) b.setAttribute('aria-pressed', String(Boolean(down)));
  };

  Player.prototype.labelButtons = function () {
    for (const b of this.buttons.values()) {
      b.setAttribute('aria-label', this.texts[b.dataset.key]);
      b.dataset.tip = this.texts[b.dataset.key];
    }
    if (this.pageBox) this.pageBox.setAttribute('aria-label', this.texts.pageNumber);
    this.bottomBar.setAttribute('aria-label', this.texts.pageTools);
    this.leftBar.setAttribute('aria-label', this.texts.bookTools);
    // The controls beside the book are named in the same words.
    for (const a of this.arrows || []) a.setAttribute('aria-label', this.texts[a.dataset.key]);
    if (this.thumbBar) this.thumbBar.setAttribute('aria-label', this.texts.thumbs);
    if (this.holder && !this.info.title) this.holder.setAttribute('aria-label', this.texts.book);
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
          onkeydown: (e) => { if (e.key === 'Enter') this.pageBoxEntered(); } });
        this.pageBoxShown = Q.keepPageBox(this.pageBox, () => Q.pageBoxText(this.current, this.count, this.single));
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
    // Information only opens the book's address: without one it is not shown.
    const infoUrl = String(b.info.url || '').trim();
    if (infoUrl) add('info', () => openLink(infoUrl));
    if (!menu.visible) bar.hidden = true;
    this.app.append(bar);
  };

  // The page box shows the shown pages unless the reader is in it (pagebox.js).
  Player.prototype.showPageBoxText = function () {
    if (this.pageBoxShown) this.pageBoxShown.show();
  };

  Player.prototype.writePageBox = function (page) {
    this.pageBox.value = Q.pageBoxText(page, this.count, this.single);
  };

  // An entered page's spread (the shown one when the text names no page)
  // stands in the box at once, selected for the next number.
  Player.prototype.pageBoxEntered = function () {
    const page = Q.parsePageInput(this.pageBox.value);
    const spread = page === null ? null : Q.spreadForPage(page, this.count, this.single);
    const to = spread ? spread.first : this.current;
    this.writePageBox(to);
    this.pageBox.select();
    if (to !== this.current) this.goToPage(to);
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
    const prev = el('button', { type: 'button', className: 'q-arrow q-arrow-left', 'data-key': this.rtl ? 'next' : 'previous',
      onclick: () => this.command(this.rtl ? 'next' : 'previous') });
    prev.innerHTML = Q.iconSvg('arrowleft');
    prev.style.left = '8px';
    const next = el('button', { type: 'button', className: 'q-arrow q-arrow-right', 'data-key': this.rtl ? 'previous' : 'next',
      onclick: () => this.command(this.rtl ? 'previous' : 'next') });
    next.innerHTML = Q.iconSvg('arrowright');
    next.style.right = '8px';
    this.stage.append(prev, next);
    this.arrows = [prev, next];
    this.labelButtons();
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
    const bar = el('div', { className: 'q-thumbbar', tabindex: '0', role: 'toolbar' });
    const { bgColor, bgAlpha } = this.info.bottomthumb;
    const n = parseInt(bgColor.slice(1), 16);
    bar.style.setProperty('--q-thumbbar-bg', 'rgba(' + [(n >> 16) & 255, (n >> 8) & 255, n & 255, bgAlpha].join(',') + ')');
    // The strip scrolls; a browser makes a scroller whose children take no
    // Tab a stop of its own unless it says otherwise: the bar is the stop.
    this.thumbStrip = el('div', { className: 'q-thumbbar-strip', tabindex: '-1' });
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
    // The book makes room for the opened strip, as it does for a panel.
    this.thumbBar = bar;
    this.labelButtons();
    for (const kind of ['mouseenter', 'mouseleave', 'focusin', 'focusout']) bar.addEventListener(kind, () => this.refitSoon());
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
})();
