// The phone and tablet player of html5.html: one page at a time from the
// small pictures of content/medium/, turned by swiping, enlarged by pinching;
// a tap on the page opens zoom.html with the page at full size.
// html5.html?page=<n> opens page n; ?index=<i> opens the page with 0-based
// index i (the form the start script of index.html hands over).
(function () {
  'use strict';

  const Q = self.Quillora;

  function message(text) {
    const p = document.createElement('p');
    p.className = 'm-message';
    p.textContent = text;
    document.body.append(p);
  }

  async function boot() {
    const sources = Q.pageSources();
    const [infoDoc, pagesDoc, languagesDoc, contentsDoc] = await Promise.all(['data/bookinfo.xml', 'data/pages.xml',
      'data/languages/languages.xml', 'data/contents.xml'].map((p) => Q.loadDocument(p, sources)));
    const info = Q.readBookInfo(infoDoc.root);
    const pages = Q.readPages(pagesDoc.root);
    const languages = Q.readLanguages(languagesDoc.root);
    const language = Q.chosenLanguage(languages.defaultCode);
    const texts = Q.interfaceTexts(language);
    document.documentElement.lang = Q.languageTag(language);
    document.title = info.title || document.title;
    document.body.style.background = info.bgColor;
    const byNumber = new Map(pages.map((p) => [p.page, p]));
    const count = pages.length ? pages[pages.length - 1].page : 0;
    const contents = Q.readContents(contentsDoc.root, count);
    if (infoDoc.error || pagesDoc.error) message(texts.missing);
    if (!count) return;
    const objectSet = await Q.loadPageObjects(sources, count, info.pageWidth);
    const rtl = info.rightToLeft;
    const view = document.querySelector('.m-view');
    const img = document.querySelector('.m-page');
    const bar = document.querySelector('.m-bar');
    const box = document.querySelector('.m-pagebox');
    const prev = document.querySelector('.m-prev');
    const next = document.querySelector('.m-next');
    const zoomLink = document.querySelector('.m-zoom');
    // The bar is named and coloured before a password prompt goes over it.
    const label = (node, text, icon) => { node.setAttribute('aria-label', text); node.innerHTML = Q.iconSvg(icon); };
    label(prev, rtl ? texts.next : texts.previous, 'prevpage');
    label(next, rtl ? texts.previous : texts.next, 'nextpage');
    label(zoomLink, texts.zoom, 'zoom');
    for (const b of document.querySelectorAll('.m-open')) label(b, texts[b.dataset.panel], b.dataset.panel);
    view.setAttribute('aria-label', info.title || texts.book);
    box.setAttribute('aria-label', texts.goToPage);
    document.querySelector('.m-count').textContent = '/ ' + count;
    Q.fitColours(document.documentElement, info.bgColor);
    const barColour = Q.seenThrough(bar, info.bgColor);
    Q.fitColours(bar, barColour);
    box.style.setProperty('--q-fg', Q.readableOn(Q.seenThrough(box, barColour)));
    // A book opened after its password opens with the keyboard on its page.
    Q.unlockBook({ info, texts, covered: [view, bar], opened: (asked) => {
      show();
      if (asked) view.focus({ preventScroll: true });
    } });

    function show() {
      let current = Q.pageFromAddress(location.search, location.hash, count);
      const panels = Q.createPhonePanels({ texts, sources, pages, pageCount: count, currentPage: () => current, jump: (n) => jump(n),
        covered: [view, bar] });
      for (const b of document.querySelectorAll('.m-open')) b.addEventListener('click', () => panels.open(b.dataset.panel, b));
      // A swipe or the browser's Back while the reader types in the box
      // leaves the number being typed.
      const pageBox = Q.keepPageBox(box, () => String(current));
      document.querySelector('.m-goto').addEventListener('submit', (e) => {
        e.preventDefault();
        const n = Q.parsePageInput(box.value);
        if (n === null) {
          box.value = String(current);
          box.select();
          return;
        }
        jump(n);
        // The keyboard goes to the page it asked for (and the screen's
        // keyboard closes).
        view.focus({ preventScroll: true });
      });
      let scale = 1;
      let pan = { x: 0, y: 0 };
      const applyTransform = () => {
        img.style.transform = 'translate(' + pan.x + 'px,' + pan.y + 'px) scale(' + scale + ')';
        layer.style.transform = img.style.transform;
      };

      // The page's links and buttons (and its media) lie over the picture
      // and follow its pinch; they answer taps.
      const layer = document.createElement('div');
      layer.className = 'q-objects m-objects';
      view.append(layer);
      const objects = new Q.PageObjects(objectSet, {
        goToPage: (n) => jump(n),
        layerOf: () => layer,
        openLink: (url) => window.open(url, '_blank', 'noopener'),
        texts: () => texts,
      });
      const placeObjects = () => {
        if (!img.complete || !img.naturalWidth) return;
        Q.keepFocusThrough(view, () => {
          layer.textContent = '';
          layer.dataset.page = String(current);
          Object.assign(layer.style, { left: img.offsetLeft + 'px', top: img.offsetTop + 'px',
            width: img.offsetWidth + 'px', height: img.offsetHeight + 'px' });
          objects.fill(current, layer, { left: 0, top: 0, width: img.offsetWidth, height: img.offsetHeight });
        });
        document.dispatchEvent(new CustomEvent('book:shown', { detail: { pages: [current] } }));
      };
      img.addEventListener('load', placeObjects);
      let resizeTimer = 0;
      window.addEventListener('resize', () => { clearTimeout(resizeTimer); resizeTimer = setTimeout(placeObjects, 150); });

      img.addEventListener('error', () => {
        const entry = byNumber.get(current);
        // The page picture stands in for a missing small one.
        if (entry && img.dataset.tried !== entry.source) {
          img.dataset.tried = entry.source;
          img.src = entry.source;
        }
      });

      const address = Q.keepPageAddress(window, (n) => turnTo(n, false));
      // A screen reader gets the shown page's name and its text, as on the desktop.
      const pageTexts = Q.openPageTexts(sources);

      function render(isJump) {
        const entry = byNumber.get(current);
        const focused = document.activeElement;
        const onPage = focused !== view && view.contains(focused);
        scale = 1;
        pan = { x: 0, y: 0 };
        applyTransform();
        img.dataset.tried = '';
        layer.textContent = '';
        img.src = entry ? entry.medium || entry.source : '';
        img.alt = Q.pageLabel(current, contents, info.title, texts.page);
        if (!pageTexts.isMissing()) Q.exposePageText(view, img.alt, pageTexts.textOf(current));
        pageBox.show();
        document.body.dataset.page = String(current);
        zoomLink.href = 'zoom.html?page=' + current;
        // Off where there is no page to turn to, as on the desktop.
        prev.disabled = Q.clampPage(current + (rtl ? 1 : -1), count) === current;
        next.disabled = Q.clampPage(current + (rtl ? -1 : 1), count) === current;
        // The keyboard on a link of the page gone or on an arrow turned off
        // goes to the page shown.
        if (onPage || (focused && focused.disabled)) view.focus({ preventScroll: true });
        for (const n of [current - 1, current + 1]) {
          const e = byNumber.get(n);
          if (e) new Image().src = e.medium || e.source;
        }
        address.shown([current], isJump);
      }
      function turnTo(n, isJump) {
        const target = Q.clampPage(n, count);
        if (target !== current) {
          current = target;
          render(isJump);
          Q.announce(img.alt);
        }
      }
      // A jump (contents, search, thumbnail, page box, link) is kept in the
      // browser's history; a turn only rewrites the address.
      function jump(n) { turnTo(n, true); }
      function go(delta) { turnTo(current + delta, false); }
      prev.addEventListener('click', () => go(rtl ? 1 : -1));
      next.addEventListener('click', () => go(rtl ? -1 : 1));
      document.addEventListener('keydown', (e) => {
        if (/^(INPUT|TEXTAREA|SELECT)$/.test(e.target.tagName) || panels.isOpen()) return;
        if (e.key === 'ArrowRight') go(rtl ? -1 : 1);
        if (e.key === 'ArrowLeft') go(rtl ? 1 : -1);
      });

      // Swipe turns the page (while not enlarged); two fingers pinch.
      let touch = null;
      view.addEventListener('touchstart', (e) => {
        if (e.touches.length === 2) {
          const [a, b] = e.touches;
          touch = { pinch: Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY), scale };
        } else if (e.touches.length === 1) {
          touch = { x: e.touches[0].clientX, y: e.touches[0].clientY, pan: Object.assign({}, pan), t: Date.now() };
        }
      }, { passive: true });
      view.addEventListener('touchmove', (e) => {
        if (!touch) return;
        if (touch.pinch && e.touches.length === 2) {
          const [a, b] = e.touches;
          const d = Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);
          scale = Math.min(4, Math.max(1, touch.scale * d / touch.pinch));
          if (scale === 1) pan = { x: 0, y: 0 };
          applyTransform();
          e.preventDefault();
        } else if (!touch.pinch && scale > 1 && e.touches.length === 1) {
          pan = { x: touch.pan.x + e.touches[0].clientX - touch.x, y: touch.pan.y + e.touches[0].clientY - touch.y };
          applyTransform();
          e.preventDefault();
        } else if (!touch.pinch && e.touches.length === 1) {
          // The page follows the finger.
          pan = { x: e.touches[0].clientX - touch.x, y: 0 };
          applyTransform();
        }
      }, { passive: false });
      view.addEventListener('touchend', (e) => {
        if (touch && !touch.pinch && scale === 1 && e.changedTouches.length) {
          const dx = e.changedTouches[0].clientX - touch.x;
          const dy = e.changedTouches[0].clientY - touch.y;
          const step = (dx < 0) !== rtl ? 1 : -1;
          const target = Q.clampPage(current + step, count);
          if (Math.abs(dx) > 40 && Math.abs(dx) > Math.abs(dy) && target !== current) slideTo(target, dx < 0 ? -1 : 1);
          else slideBack();
        }
        if (!e.touches.length) touch = null;
      });

      // A swiped page slides out to its side and the next one in from the other.
      const SLIDE_MS = 180;
      function slide(x, then) {
        img.style.transition = layer.style.transition = 'transform ' + SLIDE_MS + 'ms ease-out';
        pan = { x, y: 0 };
        applyTransform();
        setTimeout(() => {
          img.style.transition = layer.style.transition = '';
          if (then) then();
        }, SLIDE_MS);
      }
      function slideBack() { if (pan.x) slide(0); }
      function slideTo(target, direction) {
        slide(direction * view.clientWidth, () => {
          turnTo(target, false);
          pan = { x: -direction * view.clientWidth, y: 0 };
          applyTransform();
          requestAnimationFrame(() => requestAnimationFrame(() => slide(0)));
        });
      }
      render();
      document.body.dataset.ready = 'true';
    }
  }

  if (!Q || !Q.parseXml) return;
  boot().catch((e) => message(String(e && e.message || e)));
})();
