const test = require('node:test');
const assert = require('node:assert/strict');
const { createLinkChunks, linkChunkFile } = require('./load')('linkchunks');

test('a page loads only the link script that covers it, once', async () => {
  // "documents" as the scripts give them; read() turns one into links.
  const files = ['1a 1b 2a', '5a', null, 'broken'];
  const loads = [];
  const links = createLinkChunks({
    chunks: [[1, 2], [4, 5], [6, 8], [9, 9]],
    loadChunk: (i) => { loads.push(i); return i === 3 ? Promise.reject(new Error('no file')) : Promise.resolve(files[i]); },
    read: (text) => text.split(' ').map((id) => ({ page: Number(id[0]), id })),
  });
  const ids = async (page) => (await links.linksOf(page)).map((l) => l.id);
  const cases = [[1, ['1a', '1b']], [2, ['2a']], [3, []], [4, []], [5, ['5a']], [7, []], [9, []], [10, []], [0, []]];
  for (const [page, expected] of cases) assert.deepEqual(await ids(page), expected, `page ${page}`);
  assert.deepEqual(loads, [0, 1, 2, 3], 'pages outside every range load nothing; each script loads once');
  assert.equal(linkChunkFile(2), 'data/links/chunk2.js');
});
