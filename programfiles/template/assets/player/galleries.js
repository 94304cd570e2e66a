// Galleries of slideshow.xml: the pictures one after another at the
// gallery's place, each for its "time" in seconds, fading in, over the
// background colour when there is one, with a faint control bar (previous,
// pause, next); a picture with a link opens it when clicked. Galleries carry
// no "pagewidth": their pixels are those of the book's page width.
(function (exports) {
  'use strict';

  const Q = typeof require === 'function'
    ? Object.assign({}, require('./objectgeometry.js'), require('./bookaddress.js'), require('./bookdata.js'))
    : self.Quillora;

  function readGalleries(root, pageCount, pageWidth, bookFolder) {
    return Q.readObjectList(root, 'gallery # of slideshow.xml', (element, problems, number) => {
      const a = element.attributes;
      const place = Q.readPlacement(Object.assign({}, a, { pagewidth: undefined }), pageCount, pageWidth);
      const pics = [];
      if (!place.problem) {
        for (const pic of element.children.filter((c) => c.name === 'pic')) {
          const url = Q.checkedAddress(pic.attributes.url, bookFolder);
          if (!url) {
            problems.push('a picture of gallery ' + number + ' of slideshow.xml is left out: "' + String(pic.attributes.url || '').slice(0, 120) + '"');
            continue;
          }
          pics.push({ url, href: Q.checkedAddress(pic.attributes.href, bookFolder) });
        }
      }
      const problem = place.problem || (!pics.length ? 'it has no picture' : '');
      if (problem) return { problem };
      const seconds = Number(String(a.time || '').trim());
      return Object.assign(place, {
        seconds: Number.isFinite(seconds) && seconds > 0 ? Math.max(1, seconds) : 3,
        background: String(a.bgColor || '').trim() ? Q.htmlColour(a.bgColor, '') : '',
        barOpacity: Math.min(1, Math.max(0.1, Number(a.ctrlBarAlpha) || 0.3)),
        pics,
      });
    });
  }

  // The picture after index i (step 1) or before it (step -1).
  function nextIndex(i, step, count) {
    return count ? ((i + step) % count + count) % count : 0;
  }

  // ctx: { warn(text), openLink(url) }.
  function renderGalleries(layer, galleries, box, ctx) {
    for (const gallery of galleries) {
      const place = Q.placeObject(gallery, gallery.pagewidth, box);
      if (place) layer.append(buildGallery(gallery, place, ctx));
    }
  }

  function buildGallery(gallery, place, ctx) {
    const node = document.createElement('div');
    node.className = 'q-gallery';
    Q.applyBox(node, place);
    if (gallery.background) node.style.background = gallery.background;
    for (const kind of ['mousedown', 'pointerdown', 'touchstart', 'click']) node.addEventListener(kind, (e) => e.stopPropagation());
    const pics = gallery.pics.slice();
    const img = document.createElement('img');
    img.className = 'q-gallery-pic';
    img.alt = '';
    img.draggable = false;
    let index = 0;
    let timer = 0;
    let paused = false;
    const show = (i) => {
      index = i;
      node.dataset.index = String(i);
      img.classList.remove('q-fade');
      void img.offsetWidth;  // restarts the fade
      img.classList.add('q-fade');
      img.src = pics[i].url;
      img.style.cursor = pics[i].href ? 'pointer' : '';
      schedule();
    };
    const schedule = () => {
      clearTimeout(timer);
      if (paused || pics.length < 2) return;
      timer = setTimeout(() => {
        if (!node.isConnected) return;  // the page was built anew
        show(nextIndex(index, 1, pics.length));
      }, gallery.seconds * 1000);
    };
    img.addEventListener('error', () => {
      ctx.warn('the gallery picture ' + pics[index].url + ' cannot be read; it is left out');
      pics.splice(index, 1);
      if (!pics.length) { clearTimeout(timer); node.remove(); return; }
      show(index % pics.length);
    });
    img.addEventListener('click', () => { if (pics[index] && pics[index].href) ctx.openLink(pics[index].href); });
    const bar = document.createElement('div');
    bar.className = 'q-gallery-bar';
    bar.style.opacity = String(gallery.barOpacity);
    const button = (cls, text, fn) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = cls;
      b.textContent = text;
      b.addEventListener('click', fn);
      bar.append(b);
      return b;
    };
    button('q-gallery-prev', '\u25C0', () => show(nextIndex(index, -1, pics.length)));
    const pause = button('q-gallery-pause', '\u275A\u275A', () => {
      paused = !paused;
      pause.textContent = paused ? '\u25B6' : '\u275A\u275A';
      schedule();
    });
    button('q-gallery-next', '\u25B6', () => show(nextIndex(index, 1, pics.length)));
    node.append(img, bar);
    show(0);
    return node;
  }

  exports.readGalleries = readGalleries;
  exports.nextIndex = nextIndex;
  exports.renderGalleries = renderGalleries;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
