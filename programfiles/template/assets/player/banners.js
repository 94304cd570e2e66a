// The banners of bookinfo.xml: the top and right advertising bars (their
// pictures, links, sizes, durations, position and slide-show mode), the intro
// picture over the book, and the branding logo with its link. Addresses pass
// the book's address rule; a picture that cannot be read is left out with a
// console warning.
(function (exports) {
  'use strict';

  const Q = self.Quillora;

  function warn(text) {
    console.warn('Banners: ' + text);
  }

  function picture(url, onMissing) {
    const img = document.createElement('img');
    img.alt = '';
    img.addEventListener('error', () => {
      warn('the picture ' + url + ' cannot be read; it is left out');
      onMissing(img);
    });
    img.src = url;
    return img;
  }

  function linked(img, href) {
    if (!href) return img;
    const a = document.createElement('a');
    a.href = href;
    a.target = '_blank';
    a.rel = 'noopener';
    // The picture has no words of its own: the link is named by where it goes.
    a.setAttribute('aria-label', href);
    a.append(img);
    return a;
  }

  // A banner bar: every picture side by side, or in slide-show mode one
  // after another, each for its time (seconds).
  function buildBanner(ad, className, bookFolder) {
    const box = document.createElement('div');
    box.className = className + ' q-pos-' + (ad.position || 'center');
    const items = [];
    for (const p of ad.pics) {
      const url = Q.bookAddress(p.url, bookFolder, 'a banner picture');
      if (!url) continue;
      const href = Q.bookAddress(p.href, bookFolder, 'a banner link');
      const item = { time: p.time };
      const img = picture(url, () => {
        const at = items.indexOf(item);
        if (at >= 0) items.splice(at, 1);
        item.node.remove();
      });
      if (p.width > 0) img.style.width = p.width + 'px';
      if (p.height > 0) img.style.height = p.height + 'px';
      item.node = linked(img, href);
      items.push(item);
    }
    if (!ad.slideShow || items.length < 2) {
      box.append(...items.map((i) => i.node));
      return box;
    }
    let i = 0;
    const show = () => {
      if (!items.length) return;
      i %= items.length;
      box.textContent = '';
      box.append(items[i].node);
      box.dataset.index = String(i);
      const seconds = Math.max(1, items[i].time || 5);
      i += 1;
      setTimeout(show, seconds * 1000);
    };
    show();
    return box;
  }

  // The intro: its picture over the book; a click on the picture opens its
  // link, any click closes it. -> the element, or null without a usable picture.
  function buildIntro(ad, bookFolder, onClose) {
    if (/\.swf$/i.test(ad.url)) return null;
    const url = Q.bookAddress(ad.url, bookFolder, 'the intro picture');
    if (!url) return null;
    const href = Q.bookAddress(ad.href, bookFolder, 'the intro link');
    const intro = document.createElement('div');
    intro.className = 'q-intro';
    const img = picture(url, () => onClose());
    intro.append(img);
    intro.addEventListener('click', (e) => {
      if (href && e.target === img) window.open(href, '_blank', 'noopener');
      onClose();
    });
    return intro;
  }

  function buildLogo(logo, bookFolder) {
    const url = Q.bookAddress(logo.url, bookFolder, 'the logo');
    if (!url) return null;
    const href = Q.bookAddress(logo.href, bookFolder, 'the logo link');
    const holder = document.createElement('span');
    holder.className = 'q-booklogo';
    holder.append(linked(picture(url, () => holder.remove()), href));
    return holder;
  }

  exports.buildBanner = buildBanner;
  exports.buildIntro = buildIntro;
  exports.buildLogo = buildLogo;
})(self.Quillora = self.Quillora || {});
