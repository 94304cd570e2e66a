const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { makePdf } = require('./load')('pdfpages');

// The file is checked by qpdf and drawn by poppler, as a reader's viewer would.
test('page pictures become a valid PDF with one page per picture at the picture size', () => {
  const jpeg = new Uint8Array(fs.readFileSync(path.join(__dirname, 'fixtures', 'red-40x30.jpg')));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'player-pdf-'));
  const file = path.join(dir, 'pages.pdf');
  fs.writeFileSync(file, makePdf([{ jpeg, width: 40, height: 30 }, { jpeg, width: 80, height: 60 }]));

  execFileSync('qpdf', ['--check', file], { stdio: 'pipe' });
  const info = execFileSync('pdfinfo', ['-f', '1', '-l', '2', file], { encoding: 'utf8' });
  assert.match(info, /Pages:\s+2/);
  assert.match(info, /Page\s+1 size:\s+30 x 22.5 pts/);
  assert.match(info, /Page\s+2 size:\s+60 x 45 pts/);

  execFileSync('pdftoppm', ['-r', '96', '-f', '1', '-l', '1', file, path.join(dir, 'p')]);
  const ppm = fs.readFileSync(fs.readdirSync(dir).map((f) => path.join(dir, f)).find((f) => f.endsWith('.ppm')));
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.toString('latin1', 0, 30));
  assert.deepEqual([Number(header[1]), Number(header[2])], [40, 30]);
  const at = header[0].length + (15 * 40 + 20) * 3;
  const [r, g, b] = ppm.subarray(at, at + 3);
  assert.ok(r > 200 && g < 60 && b < 60, `centre pixel ${r},${g},${b} is red`);
  fs.rmSync(dir, { recursive: true });
});

test('a PDF without pages is refused', () => {
  assert.throws(() => makePdf([]));
});
