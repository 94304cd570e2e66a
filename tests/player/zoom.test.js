const test = require('node:test');
const assert = require('node:assert/strict');
const z = require('./load')('zoom');

test('fit scale', () => {
  const cases = [
    [1200, 800, 600, 800, 0.5], [600, 800, 1200, 400, 0.5], [100, 100, 300, 300, 3], [0, 100, 300, 300, 1], [100, 100, 0, 0, 1],
  ];
  for (const [w, h, aw, ah, expected] of cases) assert.equal(z.fitScale(w, h, aw, ah), expected, `${w}x${h} in ${aw}x${ah}`);
});

test('zoomed scale: default scale, fit to screen, limit to 100 %, never below the fitted book', () => {
  const base = { base: 0.4, defaultZoomScale: 2, fitScreenAfterZoom: false, limitTo100: false, contentWidth: 2000, viewWidth: 1000 };
  const cases = [
    [{}, 0.8],
    [{ defaultZoomScale: 3 }, 1.2000000000000002],
    [{ defaultZoomScale: 3, limitTo100: true }, 1],
    [{ fitScreenAfterZoom: true }, 0.5],
    [{ fitScreenAfterZoom: true, viewWidth: 4000 }, 2],
    [{ fitScreenAfterZoom: true, viewWidth: 4000, limitTo100: true }, 1],
    [{ base: 1.5, limitTo100: true }, 1.5],
    [{ fitScreenAfterZoom: true, viewWidth: 200 }, 0.4],
    [{ defaultZoomScale: 0 }, 0.8],
  ];
  for (const [change, expected] of cases) {
    assert.equal(z.zoomedScale(Object.assign({}, base, change)), expected, JSON.stringify(change));
  }
  assert.equal(z.maxScale(0.4, true), 1);
  assert.equal(z.maxScale(2, true), 2);
  assert.equal(z.maxScale(0.4, false), 4);
});

test('wheel steps stay between the fitted scale and the largest', () => {
  assert.equal(z.wheelScale(1, 1, 0.5, 4), 1.2);
  assert.equal(z.wheelScale(1, -10, 0.5, 4), 0.5);
  assert.equal(z.wheelScale(3.9, 2, 0.5, 4), 4);
});

test('pan bounds keep the zoomed content over the view and centre a small one', () => {
  const cases = [
    [[-100, -50, 2000, 1000, 800, 600], { x: -100, y: -50 }],
    [[50, 20, 2000, 1000, 800, 600], { x: 0, y: 0 }],
    [[-5000, -5000, 2000, 1000, 800, 600], { x: -1200, y: -400 }],
    [[-30, -30, 400, 1000, 800, 600], { x: 200, y: -30 }],
  ];
  for (const [args, expected] of cases) assert.deepEqual(z.clampPan(...args), expected, JSON.stringify(args));
  assert.deepEqual(z.panFromPointer(0.5, 1, 2000, 1000, 800, 600), { x: -600, y: -400 });
  assert.deepEqual(z.panFromPointer(-1, 2, 2000, 1000, 800, 600), { x: 0, y: -400 });
});

test('zooming around a point keeps that point still; the navigator box shows the view', () => {
  const at = z.zoomAround(-100, 0, 200, 100, 1, 2);
  // the content point under (200, 100) was (300, 100) at scale 1: at scale 2 it is at 600 + x
  assert.equal(600 + at.x, 200);
  assert.equal(200 + at.y, 100);
  assert.deepEqual(z.navigatorBox(-500, 0, 2000, 1000, 500, 1000), { left: 0.25, top: 0, width: 0.25, height: 1 });
});

test('a page picture of its own shape is drawn whole and centred in the page frame', () => {
  const cases = [
    // frame w, h, picture w, h, box
    [400, 566, 1754, 1240, { left: 0, top: 141.6, width: 400, height: 282.8 }],
    [400, 566, 1240, 1754, { left: 0, top: 0, width: 400, height: 566 }],
    [400, 566, 1240, 1753, { left: 0, top: 0, width: 400, height: 566 }],
    [600, 400, 1240, 1754, { left: 158.6, top: 0, width: 282.8, height: 400 }],
    [400, 566, 0, 0, { left: 0, top: 0, width: 400, height: 566 }],
    [400, 566, undefined, undefined, { left: 0, top: 0, width: 400, height: 566 }],
  ];
  const round = (box) => Object.fromEntries(Object.entries(box).map(([k, v]) => [k, Math.round(v * 10) / 10]));
  for (const [fw, fh, w, h, box] of cases) assert.deepEqual(round(z.pictureBox(fw, fh, w, h)), box, [fw, fh, w, h].join(' '));
});

test('a box brought into the view moves the pages no more than it must', () => {
  // content 2000 x 1000 in a view of 800 x 600, a margin of 10
  const cases = [
    // offset, box in the view, expected offset
    [[-500, -200], { left: -204, top: 50, width: 100, height: 40 }, { x: -286, y: -200 }],
    [[-500, -200], { left: 900, top: 700, width: 100, height: 40 }, { x: -710, y: -350 }],
    [[-500, -200], { left: 100, top: 100, width: 100, height: 40 }, { x: -500, y: -200 }],
    // larger than the view: its top left corner
    [[-500, -200], { left: 300, top: 100, width: 900, height: 40 }, { x: -790, y: -200 }],
    // never beyond the content's edge
    [[-5, 0], { left: -3, top: 5, width: 50, height: 40 }, { x: 0, y: 0 }],
  ];
  for (const [[x, y], box, expected] of cases) {
    assert.deepEqual(z.panToShow(x, y, box, 2000, 1000, 800, 600, 10), expected, JSON.stringify(box));
  }
});
