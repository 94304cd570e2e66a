// The phone page's panels: contents, search and thumbnails in a sheet over
// the lower part of the screen. A choice jumps to its page and closes the
// sheet; the documents a panel needs are read when it first opens.
(function (exports) {
  'use strict';

  const Q = exports;

  function el(tag, attributes, children) {
    const node = document.createElement(tag);
    for (const [k, v] of Object.entries(attributes || {})) {
      if (k === 'text') node.textContent = v;
      else if (k === 'className') node.className = v;
      else if (k === 'onclick') node.addEventListener('click', v);
      else if (v !== undefined && v !== null && v !== false) node.setAttribute(k, v === true ? '' : String(v));
    }
    for (const c of [].concat(children || [])) if (c) node.append(c);
    return node;
  }

  function iconButton(className, label, icon, onclick) {
    const b = el('button', { type: 'button', className, 'aria-label': label, onclick });
    b.innerHTML = Q.iconSvg(icon);
    return b;
  }

  // options: { texts, sources, pages, pageCount, currentPage(), jump(page),
  // covered: the elements the sheet keeps out of the keyboard's way }
  function createPhonePanels(options) {
    const { texts, sources, pages, pageCount } = options;
    let sheet = null;
    let opener = null;
    const loaded = {};

    const read = async (name, reader) => {
      if (!(name in loaded)) {
        const doc = await Q.loadDocument('data/' + name + '.xml', sources);
        loaded[name] = doc.root ? reader(doc.root) : null;
      }
      return loaded[name];
    };
    const missing = () => el('p', { className: 'm-note', text: texts.missing });
    const choose = (page) => { close(); options.jump(page); };

    const bodies = {
      async toc() {
        const contents = await read('contents', (root) => Q.readContents(root, pageCount));
        if (!contents) return [missing()];
        if (!contents.length) return [el('p', { className: 'm-note', text: texts.noContents })];
        const section = Q.currentSection(contents, options.currentPage());
        const top = Q.nestContents(contents, Q.CONTENTS_LIST_DEPTH, () => el('ul'), (list, c) => {
          const item = el('li', {}, [el('button', { type: 'button', className: 'm-link', 'data-page': c.page || undefined,
            disabled: c.page === null, 'aria-current': c === section ? 'true' : undefined, onclick: () => choose(c.page) },
          [c.title || String(c.page)])]);
          list.append(item);
          return item;
        });
        return [top];
      },
      async search() {
        // The page texts come as the desktop player reads them: from the
        // page-text scripts where the book has them, else from search.xml.
        if (!('search' in loaded)) loaded.search = await Q.openPageTexts(sources).all();
        const entries = loaded.search;
        if (!entries) return [missing()];
        const input = el('input', { type: 'search', className: 'm-search-input', 'aria-label': texts.search, enterkeyhint: 'search' });
        const results = el('ul', { className: 'm-results', tabindex: '-1', 'aria-label': texts.search });
        const form = el('form', {}, [input]);
        form.addEventListener('submit', (e) => {
          e.preventDefault();
          const hits = Q.searchPages(entries, input.value);
          results.textContent = '';
          if (!hits.length) results.append(el('li', { className: 'm-note', text: texts.noResults }));
          for (const hit of hits) {
            results.append(el('li', {}, [el('button', { type: 'button', className: 'm-link', 'data-page': hit.page,
              onclick: () => choose(hit.page) }, [el('strong', { text: hit.page + ' ' }), hit.snippet])]));
          }
          // The keyboard goes to the results (the screen's keyboard closes),
          // or stays in the field for another try when there are none.
          if (hits.length) results.focus();
          else input.select();
          Q.announce(hits.length ? texts.resultCount.replace('%1', String(hits.length)) : texts.noResults);
        });
        return [form, results];
      },
      async thumbs() {
        const grid = el('div', { className: 'm-thumbs' });
        for (const entry of pages) {
          const img = el('img', { alt: '', loading: 'lazy', src: entry.thumb });
          img.addEventListener('error', () => { img.style.visibility = 'hidden'; });
          grid.append(el('button', { type: 'button', className: 'm-thumb', 'data-page': entry.page,
            'aria-current': entry.page === options.currentPage() ? 'true' : undefined,
            onclick: () => choose(entry.page) }, [img, el('span', { text: String(entry.page) })]));
        }
        return [grid];
      },
    };

    async function open(name, from) {
      close();
      opener = from || null;
      const body = el('div', { className: 'm-sheet-body' });
      sheet = el('section', { className: 'm-sheet m-sheet-' + name, role: 'dialog', 'aria-label': texts[name] }, [
        el('div', { className: 'm-sheet-head' }, [el('span', { text: texts[name] }), iconButton('m-close', texts.close, 'close', close)]),
        body]);
      const shown = sheet;
      document.body.append(sheet);
      for (const e of options.covered || []) e.inert = true;
      body.append(...(await bodies[name]()));
      if (sheet !== shown) return;
      const current = body.querySelector('[aria-current]');
      if (current) current.scrollIntoView({ block: 'center' });
      (body.querySelector('input') || sheet.querySelector('.m-close')).focus();
    }

    function close() {
      if (!sheet) return;
      sheet.remove();
      sheet = null;
      for (const e of options.covered || []) e.inert = false;
      if (opener && opener.isConnected) opener.focus();
      opener = null;
    }

    document.addEventListener('keydown', (e) => { if (e.key === 'Escape') close(); });
    return { open, close, isOpen: () => Boolean(sheet) };
  }

  exports.createPhonePanels = createPhonePanels;
})(self.Quillora = self.Quillora || {});
