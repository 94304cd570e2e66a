const test = require('node:test');
const assert = require('node:assert/strict');
const c = require('./load')('contrast');

test('icons, text and the focus ring stand out on any background', () => {
  // [background, icon and text colour, ring colour]
  const cases = [
    ['#FFFFFF', '#000000', '#000000'],
    ['#000000', '#FFFFFF', '#FFB300'],
    ['#808080', '#000000', '#000000'],
    // the player's own grey keeps its white icons and amber ring
    ['#454545', '#FFFFFF', '#FFB300'],
    ['#FFB300', '#000000', '#000000'],
    ['#0000FF', '#FFFFFF', '#FFB300'],
    ['#FFFF00', '#000000', '#000000'],
    ['#767676', '#000000', '#000000'],
  ];
  for (const [background, fg, ring] of cases) {
    assert.equal(c.readableOn(background), fg, background);
    assert.equal(c.ringOn(background), ring, background);
  }
  // every colour of a coarse grid through the whole range
  for (let n = 0; n < 16 ** 3; n++) {
    const background = c.over('rgb(' + [n >> 8, (n >> 4) & 15, n & 15].map((v) => v * 17).join(',') + ')', '#000000');
    assert.ok(c.contrastRatio(c.readableOn(background), background) >= 4.5, background);
    assert.ok(c.contrastRatio(c.ringOn(background), background) >= 3, background);
  }
});

test('contrast ratios as WCAG gives them', () => {
  const cases = [['#000000', '#FFFFFF', 21], ['#FFFFFF', '#FFFFFF', 1], ['#777777', '#FFFFFF', 4.48], ['#FFB300', '#FFFFFF', 1.79]];
  for (const [a, b, ratio] of cases) {
    assert.equal(Math.round(c.contrastRatio(a, b) * 100) / 100, ratio, a + ' on ' + b);
    assert.equal(c.contrastRatio(a, b), c.contrastRatio(b, a));
  }
});

test('a see-through colour over an opaque one, as computed styles give them', () => {
  const cases = [
    ['rgba(0, 0, 0, 0.55)', '#FFFFFF', '#737373'],
    ['rgba(0, 0, 0, 0)', '#123456', '#123456'],
    ['rgb(10, 20, 30)', '#FFFFFF', '#0A141E'],
    ['rgb(255 255 255 / 50%)', '#000000', '#808080'],
    ['transparent', '#ABCDEF', '#ABCDEF'],
    ['#FF0000', '#0000FF', '#FF0000'],
  ];
  for (const [top, bottom, seen] of cases) assert.equal(c.over(top, bottom), seen, top + ' over ' + bottom);
  assert.equal(c.parseColour('#12345'), null);
  assert.deepEqual(c.parseColour('rgba(1, 2, 3, 0.25)'), [1, 2, 3, 0.25]);
});
