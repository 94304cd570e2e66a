// Where a page object lands on screen. Documents give positions and sizes in
// pixels of the page's full-size picture together with "pagewidth", the
// width of that picture when the document was written; on screen every value
// is scaled by (shown page width / pagewidth) and moved by the page's own
// place (the right page of a spread starts one page width to the right).
(function (exports) {
  'use strict';

  // Shown width per record pixel; 0 when either width is unusable.
  function objectScale(pagewidth, shownWidth) {
    return pagewidth > 0 && shownWidth > 0 && Number.isFinite(pagewidth) && Number.isFinite(shownWidth)
      ? shownWidth / pagewidth : 0;
  }

  // record {x, y, width, height} in record pixels, pageBox {left, top, width}
  // in screen pixels -> {left, top, width, height} in screen pixels, or null
  // when the scale is unusable.
  function placeObject(record, pagewidth, pageBox) {
    const s = objectScale(pagewidth, pageBox.width);
    if (!s) return null;
    return {
      left: (pageBox.left || 0) + record.x * s,
      top: (pageBox.top || 0) + record.y * s,
      width: record.width * s,
      height: record.height * s,
    };
  }

  // The box of one side of a shown spread: in a two-page spread the right
  // page follows the left one; a single page stands alone.
  function sideBox(side, pageWidth, pageHeight, single) {
    return { left: !single && side === 'right' ? pageWidth : 0, top: 0, width: pageWidth, height: pageHeight };
  }

  function whole(value) {
    const n = Number(String(value === undefined ? '' : value).trim());
    return String(value === undefined ? '' : value).trim() !== '' && Number.isFinite(n) ? n : NaN;
  }

  // The page and place of an object element: { page, x, y, width, height,
  // pagewidth } or { problem }. pagewidth is taken from the element, else
  // from fallbackWidth (galleries carry none: they are in the same pixels as
  // the book's page width).
  function readPlacement(attributes, pageCount, fallbackWidth) {
    const page = whole(attributes.page !== undefined ? attributes.page : attributes.pageNumber);
    if (!Number.isInteger(page) || page < 1 || page > pageCount) {
      return { problem: 'page "' + String(attributes.page === undefined ? '' : attributes.page).slice(0, 20) + '" is not in the book' };
    }
    const place = { page, pagewidth: attributes.pagewidth !== undefined ? whole(attributes.pagewidth) : fallbackWidth };
    for (const name of ['x', 'y', 'width', 'height']) {
      place[name] = whole(attributes[name]);
      if (Number.isNaN(place[name])) return { problem: 'its "' + name + '" is not a number' };
    }
    if (!(place.pagewidth > 0)) return { problem: 'its page width is not known' };
    if (place.width <= 0 || place.height <= 0) return { problem: 'it has no size' };
    return place;
  }

  // The objects of a document: readOne(element, problems, number) gives an
  // object or { problem }; an object with a problem is left out and named by
  // label with its number for "#" ("link 3 of hotlinks.xml is left out:
  // ...") -> { objects, problems }.
  function readObjectList(root, label, readOne) {
    const objects = [];
    const problems = [];
    if (!root) return { objects, problems };
    root.children.forEach((element, i) => {
      const read = readOne(element, problems, i + 1);
      if (read.problem) problems.push(label.replace('#', String(i + 1)) + ' is left out: ' + read.problem);
      else objects.push(read);
    });
    return { objects, problems };
  }

  function applyBox(node, box) {
    node.style.left = box.left + 'px';
    node.style.top = box.top + 'px';
    node.style.width = box.width + 'px';
    node.style.height = box.height + 'px';
  }

  exports.objectScale = objectScale;
  exports.placeObject = placeObject;
  exports.sideBox = sideBox;
  exports.applyBox = applyBox;
  exports.readPlacement = readPlacement;
  exports.readObjectList = readObjectList;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
