// Reads a book folder's documents with the player's own readers and prints
// what the player would show, as JSON, for DocumentRoundTripTest. Book files
// come out relative to the book folder, problems as the player would warn.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const load = require('../player/load');

const { parseXml } = load('xmlreader');
const D = load('bookdata');
const { readHotlinks } = load('hotlinks');
const { readButtons } = load('buttons');
const { readVideos } = load('videos');
const { readGalleries } = load('galleries');
const { readSounds } = load('pagesounds');

const folder = path.resolve(process.argv[2]);
const bookUrl = pathToFileURL(folder).href + '/';

function documentRoot(name) {
  const file = path.join(folder, 'data', name);
  return fs.existsSync(file) ? parseXml(fs.readFileSync(file, 'utf8')) : null;
}

// Book files relative to the book folder, other addresses as they are.
function relative(value) {
  if (typeof value === 'string') return value.startsWith(bookUrl) ? value.slice(bookUrl.length) : value;
  if (Array.isArray(value)) return value.map(relative);
  if (value && typeof value === 'object') {
    const out = {};
    for (const [k, v] of Object.entries(value)) out[k] = relative(v);
    return out;
  }
  return value;
}

const info = D.readBookInfo(documentRoot('bookinfo.xml'));
const pages = D.readPages(documentRoot('pages.xml'));
const pageCount = pages.length;
const kinds = {
  links: readHotlinks(documentRoot('hotlinks.xml'), pageCount, bookUrl),
  buttons: readButtons(documentRoot('buttons.xml'), pageCount, bookUrl),
  videos: readVideos(documentRoot('videos.xml'), pageCount, bookUrl),
  galleries: readGalleries(documentRoot('slideshow.xml'), pageCount, info.pageWidth, bookUrl),
};
const sounds = readSounds(documentRoot('sounds.xml'), pageCount, bookUrl);
const result = {
  title: info.title,
  pages: pages.map((p) => p.source),
  contents: D.readContents(documentRoot('contents.xml'), pageCount),
  search: D.readSearch(documentRoot('search.xml')),
  sounds: relative(sounds.pages),
  problems: [].concat(sounds.problems),
};
for (const [kind, read] of Object.entries(kinds)) {
  result[kind] = relative(read.objects);
  result.problems.push(...read.problems);
}
process.stdout.write(JSON.stringify(result));
