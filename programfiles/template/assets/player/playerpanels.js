// The player's panels beside the book: contents, thumbnails, search,
// bookmarks, notes, share, downloads, PDF of the shown pages, issues,
// languages, About and help, and printing the shown pages.
(function () {
  'use strict';

  const Q = self.Quillora;
  const { el, guard, showNotice, openLink } = Q;
  const Player = Q.Player;

  Player.prototype.openPanel = function (key, body) {
    // The zoom view keeps the keyboard while it is open: a panel opens on the book.
    if (this.zoom) this.exitZoom();
    this.closePanel();
    const close = el('button', { type: 'button', className: 'q-btn q-panel-close', 'aria-label': this.texts.close, onclick: () => this.closePanel() });
    close.innerHTML = Q.iconSvg('close');
    this.panel = el('section', { className: 'q-panel q-panel-' + key, role: 'dialog', 'aria-label': this.texts[key] }, [
      el('div', { className: 'q-panel-head' }, [el('span', { text: this.texts[key] }), close]),
      el('div', { className: 'q-panel-body' }, body),
    ]);
    this.panel.dir = Q.isRightToLeftScript(this.language) ? 'rtl' : 'ltr';
    // Esc anywhere in the panel closes it, also from its search field.
    this.panel.addEventListener('keydown', guard((e) => {
      if (e.key !== 'Escape') return;
      e.preventDefault();
      e.stopPropagation();
      this.closePanel();
    }));
    this.panelOpener = this.buttons.get(key) || null;
    // Beside the book, which is fitted again into what is left of the stage.
    this.main.insertBefore(this.panel, this.stage);
    this.coverUnderPanel();
    this.tooltip.style.display = 'none';
    // Every panel takes the keyboard's focus; one that has a better place for
    // it (the shown section, page or language) moves it there after.
    this.focusPanel();
    return this.panel;
  };

  // A panel that had the keyboard's focus gives it back to its button.
  Player.prototype.closePanel = function () {
    if (this.panelShown) { document.removeEventListener('book:shown', this.panelShown); this.panelShown = null; }
    if (!this.panel) return;
    const hadFocus = this.panel.contains(document.activeElement);
    this.panel.remove();
    this.panel = null;
    this.coverUnderPanel();
    const opener = this.panelOpener;
    this.panelOpener = null;
    if (hadFocus && opener && opener.isConnected && opener.getClientRects().length) opener.focus();
  };

  // A narrow window has the panel over the book (player.css): what it
  // covers is out of the keyboard's and the pointer's way while it is open,
  // also after the window is made narrow or wide.
  Player.prototype.panelCovers = function () {
    return Boolean(this.panel) && getComputedStyle(this.panel).position === 'absolute';
  };

  Player.prototype.coverUnderPanel = function () {
    if (!this.coverOnResize) {
      this.coverOnResize = guard(() => this.coverUnderPanel());
      window.addEventListener('resize', this.coverOnResize);
    }
    const covers = this.panelCovers();
    for (const e of this.main.children) if (e !== this.panel) e.inert = covers;
  };

  // The keyboard goes into an opened panel: to its entry, else its first
  // control, else its close button.
  Player.prototype.focusPanel = function (entry) {
    const panel = this.panel;
    if (!panel) return;
    const target = entry || panel.querySelector('.q-panel-body :is(button, a[href], input, textarea):not(:disabled)')
      || panel.querySelector('.q-panel-close');
    target.focus();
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
    if (this.book.contentsMissing) {
      return this.openPanel('toc', [this.unavailable()]);
    }
    if (!this.book.contents.length) {
      return this.openPanel('toc', [el('p', { className: 'q-note', text: this.texts.noContents })]);
    }
    const buttons = new Map();
    const top = Q.nestContents(this.book.contents, Q.CONTENTS_LIST_DEPTH, () => el('ul'), (list, c) => {
      const button = el('button', {
        type: 'button', className: 'q-link', 'data-page': c.page || undefined,
        disabled: c.page === null && !c.url,
        onclick: () => { if (c.page) { this.goToPage(c.page); this.closePanel(); } else openLink(c.url); },
      }, [c.title || (c.page ? String(c.page) : c.url)]);
      buttons.set(button, c);
      const item = el('li', {}, [button]);
      list.append(item);
      return item;
    });
    const panel = this.openPanel('toc', [top]);
    this.followTurns(() => {
      const section = Q.currentSection(this.book.contents, Math.max(...this.shownPages()));
      for (const [button, entry] of buttons) {
        const current = entry === section;
        button.classList.toggle('q-current', current);
        if (current) button.setAttribute('aria-current', 'true'); else button.removeAttribute('aria-current');
      }
    });
    this.focusPanel(panel.querySelector('.q-link.q-current:not(:disabled)'));
  };

  Player.prototype.showThumbnails = function () {
    const grid = el('div', { className: 'q-thumbgrid' });
    const panel = this.openPanel('thumbs', [grid]);
    this.fillThumbs(grid, panel.querySelector('.q-panel-body'));
    this.focusPanel(grid.querySelector('[data-page="' + this.current + '"]'));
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
      if (input.value.trim()) Q.announce(hits.length ? this.texts.resultCount.replace('%1', hits.length) : this.texts.noResults);
      hitButtons = hits.map((hit, i) => {
        const snippet = el('span', {}, [hit.snippet.slice(0, hit.index), el('mark', { text: hit.snippet.substr(hit.index, hit.length) }),
          hit.snippet.slice(hit.index + hit.length)]);
        return el('button', { type: 'button', className: 'q-link', 'data-page': hit.page, onclick: () => open(i) },
          [el('strong', { text: hit.page + ': ' }), snippet]);
      });
      for (const b of hitButtons) results.append(el('li', {}, [b]));
      at = -1;
      previous.disabled = next.disabled = hitButtons.length === 0;
    };
    const form = el('form', { className: 'q-search-form', onsubmit: (e) => { e.preventDefault(); return run(); } }, [input, previous, next]);
    this.openPanel('search', [form, results]);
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
    const list = () => Q.nestContents(this.book.issues, Q.CONTENTS_LIST_DEPTH, () => el('ul'), (ul, i) => {
      const item = el('li', {}, [
        i.url ? el('a', { className: 'q-link', href: i.url, text: i.title || i.url }) : el('div', { className: 'q-link', text: i.title })]);
      ul.append(item);
      return item;
    });
    if (this.book.issuesUnreadable) return this.openPanel('issues', [this.unavailable()]);
    this.openPanel('issues', this.book.issues.length ? [list()] : [el('p', { className: 'q-note', text: this.texts.noIssues })]);
  };

  Player.prototype.showLanguages = function () {
    const items = this.book.languages.languages.map((l) => el('button', {
      type: 'button', className: 'q-link' + (l.code === this.language ? ' q-active' : ''), 'data-language': l.code,
      onclick: () => this.setLanguage(l.code),
    }, [l.name]));
    const panel = this.openPanel('setting', items);
    this.focusPanel(panel.querySelector('.q-link.q-active'));
  };

  Player.prototype.setLanguage = function (code) {
    this.language = code;
    this.texts = Q.interfaceTexts(code);
    try { Q.playerStorage.setItem(Q.LANGUAGE_KEY, code); } catch (e) { /* kept for this visit */ }
    this.labelButtons();
    // The pages and their links are named in the new language too.
    for (const [number, page] of this.pageEls) {
      const img = page.querySelector('.q-page-img');
      if (img) img.alt = this.pageName(number);
    }
    this.exposePageTexts();
    if (this.objects) this.objects.rename(document);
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
})();
