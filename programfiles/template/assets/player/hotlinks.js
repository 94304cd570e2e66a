// Link areas of hotlinks.xml: a coloured box on its page, in the rollout
// colour and opacity, in the rollover colour and opacity under the pointer,
// with the rollover text as its tip; a click runs its action.
(function (exports) {
  'use strict';

  const Q = typeof require === 'function'
    ? Object.assign({}, require('./objectgeometry.js'), require('./objectactions.js'), require('./bookdata.js'))
    : self.Quillora;

  function fraction(value, fallback) {
    const n = Number(String(value === undefined ? '' : value).trim());
    return String(value === undefined ? '' : value).trim() !== '' && Number.isFinite(n) ? Math.min(1, Math.max(0, n)) : fallback;
  }

  // -> { objects: [link], problems: [text] }; a link that cannot be used is
  // left out and named in problems.
  function readHotlinks(root, pageCount, bookFolder) {
    return Q.readObjectList(root, 'link # of hotlinks.xml', (element) => {
      const a = element.attributes;
      const place = Q.readPlacement(a, pageCount);
      const read = place.problem ? place : Q.readAction(element, pageCount, bookFolder);
      if (read.problem) return read;
      return Object.assign(place, {
        action: read.action,
        colour: Q.htmlColour(a.color, '#FFFF00'),
        opacity: fraction(a.opacity, 0.1),
        rolloverColour: Q.htmlColour(a.rolloverColor, '#FFFF00'),
        rolloverOpacity: fraction(a.rolloverOpacity, 0.3),
        rolloverText: Q.authorText(a.rolloverText, a.destination),
        clickSound: String(a.clickSound).trim() === 'true',
        windowColour: Q.htmlColour(a.windowColor, '#FFFFFF'),
        font: { colour: Q.htmlColour(a.fontColor, '#000000'), size: Number(a.fontSize) || 12 },
        popupSize: Q.popupSize(a, 680, 500),
      });
    });
  }

  // "#RRGGBB" and an opacity -> a CSS colour.
  function tint(hex, opacity) {
    const n = parseInt(hex.slice(1), 16);
    return 'rgba(' + ((n >> 16) & 255) + ',' + ((n >> 8) & 255) + ',' + (n & 255) + ',' + opacity + ')';
  }

  // Puts the links into a page's object layer; box is the page's box in the
  // layer. ctx: { activate(object, event), hover(object, event) -> element }.
  function renderLinks(layer, links, box, ctx) {
    for (const link of links) {
      const place = Q.placeObject(link, link.pagewidth, box);
      if (!place) continue;
      const area = document.createElement('a');
      area.className = 'q-hotlink q-hotlink-' + link.action.kind;
      // An address is a link of the browser's own (a new tab, its address
      // copied); the other areas act in the book.
      if (link.action.kind === 'web' || link.action.kind === 'mail') {
        area.href = link.action.url;
        if (link.action.kind === 'web' && link.action.target !== '_self') {
          area.target = '_blank';
          area.rel = 'noopener';
        }
      } else {
        area.setAttribute('role', 'button');
        area.tabIndex = 0;
      }
      area.draggable = false;
      Q.applyBox(area, place);
      area.style.background = tint(link.colour, link.opacity);
      const name = ctx.nameOf(link);
      if (name) {
        area.dataset.tip = name;
        area.setAttribute('aria-label', name);
      }
      let hover = null;
      area.addEventListener('mouseenter', (e) => {
        area.style.background = tint(link.rolloverColour, link.rolloverOpacity);
        if (link.action.kind === 'hover') hover = ctx.hover(link, e);
      });
      area.addEventListener('mouseleave', () => {
        area.style.background = tint(link.colour, link.opacity);
        if (hover) { hover.remove(); hover = null; }
      });
      ctx.bindActivation(area, link);
      layer.append(area);
    }
  }

  exports.readHotlinks = readHotlinks;
  exports.renderLinks = renderLinks;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
