// The page objects of a book: reads hotlinks.xml, videos.xml, buttons.xml,
// slideshow.xml and sounds.xml, fills the object layer of each page as the
// page is built, and plays, pauses and stops media as spreads are shown
// (the player's "book:shown" event). An object that cannot be used is left
// out with a console warning; the others work.
(function (exports) {
  'use strict';

  const Q = self.Quillora;

  function warn(text) {
    console.warn('Page objects: ' + text);
  }

  function groupByPage(objects) {
    const map = new Map();
    for (const o of objects) {
      if (!map.has(o.page)) map.set(o.page, []);
      map.get(o.page).push(o);
    }
    return map;
  }

  // The links of a link script's document; what cannot be used is warned of.
  function readLinkScript(text, pageCount, folder) {
    let root;
    try {
      root = Q.parseXml(text);
    } catch (e) {
      warn('a link script cannot be read; its links are left out');
      return [];
    }
    const links = Q.readHotlinks(root, pageCount, folder);
    for (const p of links.problems) warn(p);
    return links.objects;
  }

  // -> Promise of the objects of the book, by kind and page.
  async function loadPageObjects(sources, pageCount, pageWidth) {
    const folder = Q.pageBookFolder();
    const names = ['hotlinks', 'videos', 'buttons', 'slideshow', 'sounds'];
    const docs = await Promise.all(names.map((n) => Q.loadDocument('data/' + n + '.xml', sources)));
    names.forEach((n, i) => { if (docs[i].error === 'malformed') warn(n + '.xml cannot be read; its objects are left out'); });
    const [links, videos, buttons, galleries] = [
      Q.readHotlinks(docs[0].root, pageCount, folder),
      Q.readVideos(docs[1].root, pageCount, folder),
      Q.readButtons(docs[2].root, pageCount, folder),
      Q.readGalleries(docs[3].root, pageCount, pageWidth, folder),
    ];
    const sounds = Q.readSounds(docs[4].root, pageCount, folder);
    for (const p of [].concat(links.problems, videos.problems, buttons.problems, galleries.problems, sounds.problems)) warn(p);
    // Links listed by page in link scripts come with their pages.
    const chunks = Array.isArray(self.bookLinkChunks) ? Q.createLinkChunks({
      chunks: self.bookLinkChunks,
      loadChunk: (index) => Q.loadChunkScript(Q.linkChunkFile(index), 'bookLinks', index),
      read: (text) => readLinkScript(text, pageCount, folder),
    }) : null;
    return {
      links: groupByPage(links.objects),
      linksOf: chunks && chunks.linksOf,
      videos: groupByPage(videos.objects),
      buttons: groupByPage(buttons.objects),
      galleries: groupByPage(galleries.objects),
      sounds,
    };
  }

  // The object behind each link and button that acts, for naming it again
  // in another interface language.
  const objectOfNode = new WeakMap();

  // host: { goToPage(n), layerOf(page) -> the page's object layer or null,
  // openLink(url), texts() -> the interface texts }.
  function PageObjects(objects, host) {
    this.objects = objects;
    this.host = host;
    this.board = new Q.SoundBoard(objects.sounds, warn);
    this.shown = [];
    document.addEventListener('book:shown', (e) => {
      try { this.show(e.detail.pages); } catch (error) { warn(String(error && error.message || error)); }
    });
  }

  // What clicks and taps on links and buttons do.
  PageObjects.prototype.context = function () {
    const host = this.host;
    const board = this.board;
    const actionContext = (object) => ({
      goToPage: (n) => host.goToPage(n),
      playSound: (url) => board.play(url),
      popupSize: object.popupSize,
      colour: object.windowColour,
      font: object.font,
      muted: () => board.muted,
      warn,
    });
    return {
      warn,
      nameOf: (object) => Q.objectName(object, host.texts()),
      muted: () => board.muted,
      openLink: (url) => host.openLink(url),
      hover: (object, event) => Q.hoverMessage(object.action.html, object.popupSize, object.windowColour, object.font, event),
      bindActivation: (node, object) => {
        objectOfNode.set(node, object);
        // The page turn and the click to zoom never see a press on an object.
        for (const kind of ['mousedown', 'pointerdown', 'touchstart', 'dblclick']) node.addEventListener(kind, (e) => e.stopPropagation());
        // An address the browser opens itself, as any link of a page.
        if (node.hasAttribute('href')) {
          node.addEventListener('click', (e) => {
            e.stopPropagation();
            if (object.clickSound) board.click();
          });
          return;
        }
        const activate = (e) => {
          e.preventDefault();
          e.stopPropagation();
          if (object.clickSound) board.click();
          // A tap has no hover: a hover message opens as a message.
          const action = object.action.kind === 'hover' ? { kind: 'message', html: object.action.html } : object.action;
          if (object.action.kind === 'hover' && e.type === 'click' && e.pointerType === 'mouse') return;
          Q.runAction(action, actionContext(object));
        };
        node.addEventListener('click', activate);
        node.addEventListener('keydown', (e) => { if (e.key === 'Enter' || e.key === ' ') activate(e); });
      },
    };
  };

  // Fills a page's layer; box is the page's box inside the layer. Media
  // (videos, galleries) are left out where asked (the zoom view shows the
  // links and buttons over its own pictures).
  PageObjects.prototype.fill = function (page, layer, box, withMedia) {
    const ctx = this.context();
    const of = (kind) => this.objects[kind].get(page) || [];
    if (withMedia !== false) {
      Q.renderGalleries(layer, of('galleries'), box, ctx);
      Q.renderVideos(layer, of('videos'), box, ctx);
      if (this.shown.includes(page)) this.turnVideos(layer, true);
    }
    Q.renderButtons(layer, of('buttons'), box, ctx);
    // The layer keeps the promise of links that come later, for whoever
    // waits for one of them (the keyboard's place).
    if (this.objects.linksOf) layer.quilloraFilled = this.fillLinksLater(page, layer, box, ctx);
    else Q.renderLinks(layer, of('links'), box, ctx);
  };

  // Links from a link script come once it is in, unless the layer has been
  // filled again, or for another page, meanwhile. -> Promise, settled then.
  PageObjects.prototype.fillLinksLater = function (page, layer, box, ctx) {
    const fills = (layer.quilloraLinkFills = layer.quilloraLinkFills || {});
    const fill = (fills[page] = {});
    return this.objects.linksOf(page).then((links) => {
      if (fills[page] !== fill || (layer.dataset.page && layer.dataset.page !== String(page))) return;
      Q.renderLinks(layer, links, box, ctx);
    }).catch((error) => warn(String(error && error.message || error)));
  };

  PageObjects.prototype.turnVideos = function (layer, shown) {
    for (const holder of layer.querySelectorAll('.q-video')) {
      if (shown) Q.afterGesture(() => { if (this.shown.includes(holder.quilloraVideo.page)) Q.turnVideo(holder, true, true); });
      else Q.turnVideo(holder, false, false);
    }
  };

  PageObjects.prototype.show = function (pages) {
    this.shown = pages.slice();
    for (const layer of document.querySelectorAll('.q-objects[data-page]')) {
      this.turnVideos(layer, pages.includes(Number(layer.dataset.page)));
    }
    this.board.show(pages, (page) => this.host.layerOf(page));
  };

  // Names the links and buttons under root in the host's texts of now.
  PageObjects.prototype.rename = function (root) {
    const texts = this.host.texts();
    for (const node of root.querySelectorAll('.q-hotlink, .q-button')) {
      const object = objectOfNode.get(node);
      if (!object) continue;
      const name = Q.objectName(object, texts);
      if (node.tagName === 'IMG') node.alt = name;
      else if (name) node.setAttribute('aria-label', name);
      else node.removeAttribute('aria-label');
      if (name) node.dataset.tip = name; else delete node.dataset.tip;
    }
  };

  PageObjects.prototype.setMuted = function (muted) {
    this.board.setMuted(muted);
  };

  exports.loadPageObjects = loadPageObjects;
  exports.PageObjects = PageObjects;
})(self.Quillora = self.Quillora || {});
