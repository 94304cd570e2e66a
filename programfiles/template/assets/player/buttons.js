// Buttons of buttons.xml: the button's picture at its place, with its
// rollover effect (none, zoom, lighten) and tip; a click runs its action,
// except for a picture that has none.
(function (exports) {
  'use strict';

  const Q = typeof require === 'function'
    ? Object.assign({}, require('./objectgeometry.js'), require('./objectactions.js'), require('./bookdata.js'), require('./bookaddress.js'))
    : self.Quillora;

  const ROLLOVERS = ['none', 'zoom', 'light'];

  function readButtons(root, pageCount, bookFolder) {
    return Q.readObjectList(root, 'button # of buttons.xml', (element) => {
      const a = element.attributes;
      const place = Q.readPlacement(a, pageCount);
      const read = place.problem ? place : Q.readAction(element, pageCount, bookFolder);
      const image = read.problem ? '' : Q.checkedAddress(a.image, bookFolder);
      const problem = read.problem || (!image ? 'its picture "' + String(a.image || '').slice(0, 120) + '" is not used' : '');
      if (problem) return { problem };
      const rollover = String(a.rollover || 'none').trim();
      return Object.assign(place, {
        action: read.action,
        image,
        rollover: ROLLOVERS.includes(rollover) ? rollover : 'none',
        rolloverText: Q.authorText(a.rolloverText, a.destination),
        windowColour: Q.htmlColour(a.windowColor, '#FFFFFF'),
        popupSize: Q.popupSize(a, 680, 500),
      });
    });
  }

  // ctx as for links, and warn(text) for a picture that cannot be read.
  function renderButtons(layer, buttons, box, ctx) {
    for (const button of buttons) {
      const place = Q.placeObject(button, button.pagewidth, box);
      if (!place) continue;
      const img = document.createElement('img');
      img.className = 'q-button q-rollover-' + button.rollover + (button.action.kind === 'none' ? ' q-button-still' : '');
      const name = ctx.nameOf(button);
      img.alt = name;
      img.draggable = false;
      Q.applyBox(img, place);
      if (name) img.dataset.tip = name;
      img.addEventListener('error', () => {
        ctx.warn('the button picture ' + button.image + ' cannot be read; the button is left out');
        img.remove();
      });
      let hover = null;
      img.addEventListener('mouseenter', (e) => { if (button.action.kind === 'hover') hover = ctx.hover(button, e); });
      img.addEventListener('mouseleave', () => { if (hover) { hover.remove(); hover = null; } });
      if (button.action.kind !== 'none') {
        img.setAttribute('role', 'button');
        img.tabIndex = 0;
        ctx.bindActivation(img, button);
      }
      img.src = button.image;
      layer.append(img);
    }
  }

  exports.readButtons = readButtons;
  exports.renderButtons = renderButtons;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
