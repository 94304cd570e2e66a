// The book's documents turned into plain objects. Every reader takes the root
// element from the XML reader (or null for a missing or malformed document)
// and gives sensible defaults for what is missing, so the player can always
// open with what is there.
(function (exports) {
  'use strict';

  const X = typeof require === 'function' ? require('./xmlreader.js') : self.Quillora;
  // The address rule is looked up when a document is read: on a page its
  // script comes after this one.
  const addresses = () => (typeof require === 'function' ? require('./bookaddress.js') : self.Quillora);

  const LEFT_BUTTONS = ['toc', 'thumbs', 'email', 'sns', 'print', 'pdf', 'download', 'issues', 'setting', 'about', 'close'];
  const BOTTOM_BUTTONS = ['firstpage', 'prevpage', 'nextpage', 'lastpage', 'help', 'info', 'zoom', 'sound', 'back',
    'forward', 'autoflip', 'search', 'highlight', 'bookmark', 'notes', 'fullscreen'];
  const PAGE_BUTTONS = ['firstpage', 'prevpage', 'nextpage', 'lastpage'];

  function flag(attributes, name, fallback) {
    const v = attributes[name];
    if (v === undefined) return fallback;
    const t = String(v).trim().toLowerCase();
    if (t === 'true') return true;
    if (t === 'false') return false;
    return fallback;
  }

  function number(attributes, name, fallback) {
    const v = attributes[name];
    if (v === undefined || String(v).trim() === '') return fallback;
    const n = Number(String(v).trim());
    return Number.isFinite(n) ? n : fallback;
  }

  function text(attributes, name, fallback) {
    const v = attributes[name];
    return v === undefined ? (fallback === undefined ? '' : fallback) : String(v).trim();
  }

  // A download address that names a file, else '': "offline/.zip" (the
  // address of a book without a name) names none.
  function downloadAddress(url) {
    const name = url.split('/').pop();
    return name.replace(/\.[^.]*$/, '') ? url : '';
  }

  // "#RRGGBB" (also with the trailing blank of older books) or "0xRRGGBB" -> "#RRGGBB".
  function colour(attributes, name, fallback) {
    const t = text(attributes, name, '');
    const m = /^(?:#|0x)?([0-9a-fA-F]{6})$/.exec(t);
    return m ? '#' + m[1].toUpperCase() : fallback;
  }

  function menu(element, names, defaults) {
    const attrs = element ? element.attributes : {};
    const result = {
      visible: flag(attrs, 'visible', true),
      hideAfterZoom: flag(attrs, 'hideAfterZoom', true),
      buttons: {},
    };
    for (const name of names) {
      const b = X.xmlChild(element, name);
      const a = b ? b.attributes : {};
      const visibleByDefault = PAGE_BUTTONS.includes(name) ? true : (b ? true : defaults[name] !== false);
      result.buttons[name] = Object.assign({}, a, {
        visible: flag(a, 'visible', visibleByDefault),
        icon: text(a, 'icon'),
        dicon: text(a, 'dicon'),
      });
    }
    return result;
  }

  function banner(element) {
    if (!element) return null;
    return {
      slideShow: flag(element.attributes, 'slideShow', false),
      position: text(element.attributes, 'position'),
      pics: X.xmlChildren(element, 'pic').map((p) => ({
        url: text(p.attributes, 'url'),
        href: text(p.attributes, 'href'),
        width: number(p.attributes, 'width', 0),
        height: number(p.attributes, 'height', 0),
        time: number(p.attributes, 'time', 5),
      })).filter((p) => p.url),
    };
  }

  const BG_POSITIONS = ['center', 'stretch', 'fit', 'fill', 'tile'];

  // bookFolder: the address of the book's folder (the page's own when not
  // given); the pictures the document names pass the book's address rule.
  function readBookInfo(root, bookFolder) {
    const a = root && root.name === 'bookinfo' ? root.attributes : {};
    const A = addresses();
    const folder = bookFolder || (typeof self === 'object' && self.location ? A.pageBookFolder() : '');
    const picture = (name, what) => A.bookAddress(text(a, name), folder, what);
    const r = root && root.name === 'bookinfo' ? root : null;
    const clickToZoom = text(a, 'clickToZoom', 'singleclick');
    const info = {
      bgColor: colour(a, 'bgColor', '#454545'),
      windowColor: colour(a, 'windowColor', '#454545'),
      singlePage: flag(a, 'singlepageMode', false),
      rightToLeft: flag(a, 'rightToLeft', false),
      autoFlip: flag(a, 'autoFlip', false),
      autoFlipSeconds: Math.max(1, number(a, 'autoFlipSeconds', 5)),
      fitScreenAfterZoom: flag(a, 'fitScreenAfterZoom', false),
      defaultZoomScale: Math.max(1, number(a, 'defaultZoomScale', 2)),
      autoMoveAfterZoom: flag(a, 'autoMoveAfterZoom', false),
      clickToZoom: ['singleclick', 'doubleclick', 'none'].includes(clickToZoom) ? clickToZoom : 'singleclick',
      zoomAfterLoaded: flag(a, 'zoomAfterLoaded', false),
      limitTo100: flag(a, 'limitTo100', false),
      showZoomBox: flag(a, 'showZoomBox', false),
      mouseWheelZoom: flag(a, 'mouseWheelZoom', false),
      flipArrow: flag(a, 'flipArrow', false),
      bookmarkWidth: number(a, 'bookmarkWidth', 18),
      bookmarkHeight: number(a, 'bookmarkHeight', 150),
      bookmarkFontSize: number(a, 'bookmarkFontSize', 10),
      bgImage: picture('bgImage', 'the background picture'),
      bgPosition: BG_POSITIONS.includes(text(a, 'bgPosition')) ? text(a, 'bgPosition') : 'center',
      shadow: flag(a, 'shadow', true),
      pageWidth: Math.max(0, number(a, 'pageWidth', 0)),
      pageHeight: Math.max(0, number(a, 'pageHeight', 0)),
      flipSpeedBoost: number(a, 'flipSpeedBoost', 80),
      bookSize: number(a, 'bookSize', 10),
      thickness: number(a, 'thickness', 0),
      title: text(a, 'title'),
      author: text(a, 'author'),
      companyName: text(a, 'companyName'),
      companyUrl: text(a, 'companyUrl'),
      companyAddress: text(a, 'companyAddress'),
      tel: text(a, 'tel'),
      email: text(a, 'email'),
      companyLogo: picture('companyLogo', 'the company logo'),
      loadingLogo: picture('loadingLogo', 'the loading logo'),
      zipUrl: downloadAddress(text(a, 'zipUrl')),
      exeUrl: downloadAddress(text(a, 'exeUrl')),
      fullScreen: flag(a, 'fullScreen', false),
      hardCover: flag(a, 'hardCover', false),
      pdfUrl: text(a, 'pdfUrl'),
      password: text(a, 'password'),
      id: text(a, 'id'),
      analyticsUA: text(a, 'analyticsUA'),
    };
    const left = X.xmlChild(r, 'leftmenu');
    info.leftmenu = menu(left, LEFT_BUTTONS, { download: false, issues: false, close: false });
    info.leftmenu.showTabBackground = flag(left ? left.attributes : {}, 'showTabBackground', true);
    const bottom = X.xmlChild(r, 'bottommenu');
    const ba = bottom ? bottom.attributes : {};
    info.bottommenu = menu(bottom, BOTTOM_BUTTONS, { sound: false });
    Object.assign(info.bottommenu, {
      position: text(ba, 'position') === 'bottom' ? 'bottom' : 'top',
      showBackground: flag(ba, 'showBackground', false),
      autoHideOnFullScreen: flag(ba, 'autoHideOnFullScreen', true),
    });
    info.bottommenu.buttons.zoom.mode = info.bottommenu.buttons.zoom.mode === 'scalable' ? 'scalable' : 'normal';
    const thumb = X.xmlChild(r, 'bottomthumb');
    const tha = thumb ? thumb.attributes : {};
    info.bottomthumb = {
      visible: flag(tha, 'visible', true),
      bgColor: colour(tha, 'bgColor', '#000000'),
      bgAlpha: Math.min(1, Math.max(0, number(tha, 'bgAlpha', 0))),
    };
    const tip = X.xmlChild(r, 'tooltip');
    const ta = tip ? tip.attributes : {};
    info.tooltip = {
      bgColor: colour(ta, 'bgColor', '#000000'),
      fgColor: colour(ta, 'fgColor', '#FFFFFF'),
      showZoomTip: flag(ta, 'showZoomTip', true),
      showFlipTip: flag(ta, 'showFlipTip', true),
    };
    const intro = X.xmlChild(r, 'mainAd');
    info.mainAd = intro && text(intro.attributes, 'url')
      ? { url: text(intro.attributes, 'url'), href: text(intro.attributes, 'href'),
          hideWhenOpened: flag(intro.attributes, 'hideWhenOpened', true) }
      : null;
    info.topAd = banner(X.xmlChild(r, 'topAd'));
    info.rightAd = banner(X.xmlChild(r, 'rightAd'));
    const logo = X.xmlChild(r, 'bookLogo');
    info.bookLogo = logo && text(logo.attributes, 'url')
      ? { url: text(logo.attributes, 'url'), href: text(logo.attributes, 'href') } : null;
    return info;
  }

  // The medium (phone) picture of a page: publishing resamples every page
  // picture into content/medium/ under its own file name.
  function mediumPicture(source) {
    const name = source.split('/').pop();
    return /\.jpe?g$/i.test(name) ? 'content/medium/' + name : '';
  }

  // The picture that shows a page listed by source. Browsers cannot play SWF
  // movies: a vector page (content/vector/pageN.swf) has its page picture
  // content/pages/pageN.jpg, any other movie shows its thumbnail.
  function pagePicture(source, thumb) {
    if (!/\.swf$/i.test(source)) return source;
    const vector = /^content\/vector\/(page\d+)\.swf$/i.exec(source);
    return vector ? 'content/pages/' + vector[1] + '.jpg' : thumb;
  }

  // pages.xml -> [{ page, shadow, source, thumb, medium }] in page order, source
  // being the picture that shows the page (pagePicture); lines without a
  // usable page number or source are left out.
  function readPages(root) {
    if (!root || root.name !== 'pages') return [];
    const pages = [];
    for (const p of X.xmlChildren(root, 'page')) {
      const id = number(p.attributes, 'id', NaN);
      const source = text(p.attributes, 'source');
      if (!Number.isInteger(id) || id < 1 || !source) continue;
      const thumb = text(p.attributes, 'thumb');
      pages.push({
        page: id,
        shadow: flag(p.attributes, 'shadow', true),
        source: pagePicture(source, thumb),
        thumb,
        // Phone pictures are made from the design pictures, named pageN.jpg.
        medium: mediumPicture(/\.swf$/i.test(source) ? 'page' + id + '.jpg' : source),
      });
    }
    pages.sort((x, y) => x.page - y.page);
    return pages;
  }

  // A page reference as the contents and bookmark editors write it: a whole
  // number within 1..pageCount, else null.
  function pageNumber(value, pageCount) {
    const t = String(value === undefined ? '' : value).trim();
    if (!/^\d+$/.test(t)) return null;
    const n = Number(t);
    return n >= 1 && (!pageCount || n <= pageCount) ? n : null;
  }

  // contents.xml -> [{ title, page, url, children }]: page is the page number
  // or null; url is the entry's text when it names a web address instead.
  function readContents(root, pageCount) {
    const top = [];
    if (!root || root.name !== 'contents') return top;
    // Read with a list of elements still to read, not by recursion: a
    // document may nest deeper than the call stack reaches.
    const pending = [[root, top]];
    while (pending.length) {
      const [element, entries] = pending.pop();
      for (const c of X.xmlChildren(element, 'content')) {
        const target = text(c.attributes, 'page');
        const page = pageNumber(target, pageCount);
        const url = page === null && /^(https?:|mailto:|www\.)/i.test(target) ? target : '';
        const entry = { title: text(c.attributes, 'title'), page, url, children: [] };
        entries.push(entry);
        pending.push([c, entry.children]);
      }
    }
    return top;
  }

  // bookmarks.xml -> [{ page, content, color }] for tabs that stand on a page
  // of the book.
  function readBookmarks(root, pageCount) {
    if (!root) return [];
    const result = [];
    for (const b of root.children) {
      const page = pageNumber(b.attributes.page, pageCount);
      if (page === null) continue;
      result.push({ page, content: text(b.attributes, 'content'), color: colour(b.attributes, 'color', '#3366CC') });
    }
    return result;
  }

  // search.xml -> [{ page, text }].
  function readSearch(root) {
    if (!root) return [];
    const result = [];
    for (const p of X.xmlChildren(root, 'page')) {
      const page = pageNumber(p.attributes.pageNumber);
      if (page === null) continue;
      const t = X.xmlChild(p, 'text');
      result.push({ page, text: (t ? t.text : p.text).replace(/\r\n?/g, '\n') });
    }
    return result;
  }

  // languages.xml -> { languages: [{ code, name }], defaultCode }.
  function readLanguages(root) {
    const languages = [];
    let defaultCode = '';
    for (const l of root && root.name === 'languages' ? root.children : []) {
      const code = text(l.attributes, 'content').toLowerCase();
      if (!code) continue;
      languages.push({ code, name: text(l.attributes, 'name', code) });
      if (!defaultCode && text(l.attributes, 'default').toLowerCase() === 'yes') defaultCode = code;
    }
    return { languages, defaultCode: defaultCode || 'eng' };
  }

  // issues.xml -> [{ title, url, children }].
  function readIssues(root) {
    const top = [];
    if (!root || root.name !== 'issues') return top;
    // Without recursion, as the contents: the list may nest deeper than the call stack.
    const pending = [[root, top]];
    while (pending.length) {
      const [element, entries] = pending.pop();
      for (const i of X.xmlChildren(element, 'issue')) {
        const entry = { title: text(i.attributes, 'title'), url: text(i.attributes, 'url'), children: [] };
        entries.push(entry);
        pending.push([i, entry.children]);
      }
    }
    return top;
  }

  function readCopyright(root) {
    return root ? root.text.trim() : '';
  }

  exports.LEFT_BUTTONS = LEFT_BUTTONS;
  exports.BOTTOM_BUTTONS = BOTTOM_BUTTONS;
  exports.readBookInfo = readBookInfo;
  exports.readPages = readPages;
  exports.readContents = readContents;
  exports.readBookmarks = readBookmarks;
  exports.readSearch = readSearch;
  exports.readLanguages = readLanguages;
  exports.readIssues = readIssues;
  exports.readCopyright = readCopyright;
  exports.pageNumber = pageNumber;
  exports.htmlColour = (value, fallback) => colour({ value }, 'value', fallback);
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
