const test = require('node:test');
const assert = require('node:assert/strict');
const s = require('./load')('scrambler');

// Values written by the authoring program's own scrambler (C++), so that the
// player opens the books it writes.
test('password texts match what the authoring program stores', () => {
  const cases = [
    ['Vox-Blank', 600, 800, '1818181A1C', 'h6epZXOkkq9r'],
    ['Vox-Blank', 1275, 1650, '1B1A181918', 'h7GpbnOkkqdr'],
    ['secret', 595, 842, '1C1C181A18', 'pKiUtZZ0'],
    ['päss wort', 768, 994, '191C191B1B', 'ofzVtqRZqLGjdA=='],
    ['', 600, 800, '1818181A1C', ''],
    ['x', 600, 800, '1818181A1C', 'eA=='],
  ];
  for (const [password, w, h, key, stored] of cases) {
    assert.equal(s.makeScrambleKey(w, h), key);
    assert.equal(s.encodePassword(password, w, h), stored, password);
  }
});

test('the scramble walk: key bytes but the last, text bytes but the last, modulo 256', () => {
  const enc = (t) => Array.from(Buffer.from(t, 'latin1'));
  const cases = [
    [[1, 2, 3, 4], 'abc', [0x62, 0x64, 0x64, 4]],
    [enc('ABC'), 'ab', [0xa2, 0xa3, 0x43]],
    [[0xff, 0xff], 'a', [0x60, 0xff]],
    [enc('Z'), 'key', enc('Z')],
    [[], 'key', []],
  ];
  for (const [text, key, scrambled] of cases) {
    assert.deepEqual(s.scrambleBytes(text, key), scrambled);
    assert.deepEqual(s.unscrambleBytes(scrambled, key), text);
  }
  assert.equal(s.makeScrambleKey(65536, 65536), '1818', '32-bit product wraps to 0');
  assert.equal(s.makeScrambleKey(-5, 100), '1A1818161A');
});

test('the password gate', () => {
  const gate = s.passwordGate('pKiUtZZ0', 595, 842);
  assert.equal(gate.required, true);
  assert.equal(gate.check('secret'), true);
  for (const wrong of ['Secret', 'secret ', '', 'secre', 'secrets']) assert.equal(gate.check(wrong), false, wrong);
  // the same password stored for another page size does not open this book
  assert.equal(s.passwordGate('pKiUtZZ0', 600, 800).check('secret'), false);
  assert.equal(s.passwordGate('ofzVtqRZqLGjdA==', 768, 994).check('päss wort'), true);
  // no password: the mark, an empty attribute, or one that is not Base64
  for (const [stored, w, h] of [['h6epZXOkkq9r', 600, 800], ['', 600, 800], ['  ', 1, 1], ['%%%', 600, 800]]) {
    assert.equal(s.passwordGate(stored, w, h).required, false, stored);
  }
});
