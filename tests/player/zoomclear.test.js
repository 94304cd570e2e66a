const test = require('node:test');
const assert = require('node:assert/strict');
const { panClearOf } = require('./load')('zoomclear');

// A view of 1000 x 600 over zoomed pages of 2000 x 1200, its buttons at the
// top right and the navigator at the bottom right.
const VIEW = { w: 1000, h: 600 };
const BUTTONS = { left: 830, top: 10, width: 160, height: 42 };
const NAVIGATOR = { left: 700, top: 470, width: 290, height: 120 };
const MARGIN = 16;

const box = (left, top, width, height) => ({ left, top, width, height });
const overlap = (a, b) => Math.max(0, Math.min(a.left + a.width, b.left + b.width) - Math.max(a.left, b.left))
  * Math.max(0, Math.min(a.top + a.height, b.top + b.height) - Math.max(a.top, b.top));

test('a link under a control moves clear of it by the least move', () => {
  const cases = [
    // name, pages' offset, pages' size, link in the view, controls, offset after
    ['already clear', [-500, -300], [2000, 1200], box(100, 100, 50, 30), [BUTTONS, NAVIGATOR], [-500, -300]],
    ['under the buttons: down below them', [-500, -300], [2000, 1200], box(900, 20, 50, 30), [BUTTONS], [-500, -252]],
    ['under the navigator: up above it', [-500, -300], [2000, 1200], box(800, 520, 60, 40), [BUTTONS, NAVIGATOR], [-500, -406]],
    ['out of sight and under the buttons once shown', [-500, -300], [2000, 1200], box(1100, 20, 40, 30), [BUTTONS],
      [-656, -252]],
    // the pages' top right corner at the view's: only past the pages' edge
    // is the link clear, by the smaller step
    ['at the corner of the pages', [-1000, 0], [2000, 1200], box(940, 20, 40, 20), [BUTTONS], [-1000, 48]],
    ['on pages smaller than the view', [100, 50], [800, 500], box(850, 55, 40, 20), [BUTTONS], [100, 63]],
    // too tall to pass below the buttons: the pages leave the view's side
    // edge by as much as the buttons are wide
    ['a tall narrow link at the pages\' right edge', [-1000, 0], [2000, 1200], box(970, 20, 20, 540), [BUTTONS],
      [-1176, 0]],
    ['no controls', [-500, -300], [2000, 1200], box(900, 20, 50, 30), [], [-500, -300]],
    ['a control of no size', [-500, -300], [2000, 1200], box(900, 20, 50, 30), [box(900, 20, 0, 0)], [-500, -300]],
  ];
  for (const [name, [x, y], [cw, ch], link, covers, expected] of cases) {
    const at = panClearOf(x, y, link, covers, cw, ch, VIEW.w, VIEW.h, MARGIN);
    assert.deepEqual([at.x, at.y], expected, name);
  }
});

test('every link of the pages is brought whole into the view and clear of the controls', () => {
  for (const covers of [[BUTTONS], [BUTTONS, NAVIGATOR]]) {
    // links on a grid over the pages, the last ones at their far edges
    for (let cx = 0; cx <= 1960; cx += 70) {
      for (let cy = 0; cy <= 1180; cy += 59) {
        for (const [x, y] of [[0, 0], [-1000, -600], [-437, -211]]) {
          const link = box(x + cx, y + cy, 40, 20);
          const at = panClearOf(x, y, link, covers, 2000, 1200, VIEW.w, VIEW.h, MARGIN);
          const seen = box(link.left + at.x - x, link.top + at.y - y, 40, 20);
          const where = JSON.stringify({ covers: covers.length, link: [cx, cy], from: [x, y], to: at });
          assert.ok(seen.left >= 0 && seen.top >= 0 && seen.left + 40 <= VIEW.w && seen.top + 20 <= VIEW.h, 'out of sight ' + where);
          for (const c of covers) assert.equal(overlap(seen, c), 0, 'covered ' + where);
          // the pages leave the view's edge only by what a control needs
          assert.ok(at.x <= 200 && at.x >= -1200 && at.y <= 160 && at.y >= -760, 'too far ' + where);
        }
      }
    }
  }
});

test('a link too large for the room beside the controls keeps as little of it hidden as can be', () => {
  // as tall as the view: it cannot pass the buttons, so it moves beside them
  const link = box(900, 0, 60, 600);
  const at = panClearOf(-500, -300, link, [BUTTONS], 2000, 1200, VIEW.w, VIEW.h, MARGIN);
  const seen = box(link.left + at.x + 500, link.top + at.y + 300, 60, 600);
  assert.equal(overlap(seen, BUTTONS), 0);
  assert.ok(seen.left + seen.width <= BUTTONS.left, JSON.stringify(seen));
});
