const test = require('node:test');
const assert = require('node:assert/strict');
const load = require('./load');
const { parseXml } = load('xmlreader');
const G = load('objectgeometry');
const A = load('bookaddress');
const { readHotlinks } = load('hotlinks');
const { readButtons } = load('buttons');
const { readVideos, videoStep } = load('videos');
const { readGalleries, nextIndex } = load('galleries');
const { readSounds, soundsForPages } = load('pagesounds');
const { interfaceTexts } = load('strings');
const { objectName } = load('objectactions');

const BOOK = 'file:///books/tour/';

test('objects are scaled by the shown page width over pagewidth and moved by their page', () => {
  // every field its own number, so that no field can stand in for another
  const record = { x: 120, y: 50, width: 500, height: 300 };
  const cases = [
    // pagewidth, page box, expected screen box
    [1000, { left: 0, top: 0, width: 500 }, { left: 60, top: 25, width: 250, height: 150 }],
    [500, { left: 0, top: 0, width: 1000 }, { left: 240, top: 100, width: 1000, height: 600 }],
    [1000, G.sideBox('right', 500, 700, false), { left: 560, top: 25, width: 250, height: 150 }],
    [1000, G.sideBox('right', 500, 700, true), { left: 60, top: 25, width: 250, height: 150 }],
    [1000, G.sideBox('left', 500, 700, false), { left: 60, top: 25, width: 250, height: 150 }],
    [1000, { left: 10, top: 20, width: 1000 }, { left: 130, top: 70, width: 500, height: 300 }],
  ];
  for (const [pagewidth, box, expected] of cases) assert.deepEqual(G.placeObject(record, pagewidth, box), expected, JSON.stringify([pagewidth, box]));
  assert.equal(G.placeObject(record, 0, { left: 0, top: 0, width: 500 }), null);
  assert.equal(G.placeObject(record, 1000, { left: 0, top: 0, width: 0 }), null);
});

test('only web, mail and book addresses are used', () => {
  const cases = [
    ['https://example.com/a?b=1', 'https://example.com/a?b=1'],
    ['http://example.com', 'http://example.com'],
    ['mailto:reader@example.com', 'mailto:reader@example.com'],
    ['content/videos/clip.mp4', 'content/videos/clip.mp4'],
    ['content\\images\\a.png', 'content/images/a.png'],
    [' content/audios/a.mp3 ', 'content/audios/a.mp3'],
    ['file:///books/tour/content/a.png', 'file:///books/tour/content/a.png'],
    ['javascript:alert(1)', ''], [' JavaScript:alert(1)', ''], ['data:text/html,<b>x</b>', ''], ['vbscript:x', ''],
    ['file:///etc/passwd', ''], ['../other/a.png', ''], ['content/../../a.png', ''], ['content/%2e%2e/%2e%2e/a.png', ''],
    ['/etc/passwd', ''], ['//example.com/a', ''], ['ftp://example.com/a', ''], ['', ''], ['http://', ''],
  ];
  for (const [value, expected] of cases) assert.equal(A.checkedAddress(value, BOOK), expected, value);
  assert.equal(A.folderOf('file:///books/tour/main.html?page=3#x'), BOOK);
  assert.equal(A.onlineVideoEmbed('dQw4w9WgXcQ'), 'https://www.youtube.com/embed/dQw4w9WgXcQ?autoplay=1&rel=0');
  for (const bad of ['dQw4w9WgXc', 'dQw4w9WgXcQQ', 'dQw4w9WgX"Q', '', undefined]) assert.equal(A.onlineVideoEmbed(bad), '', String(bad));
});

test('a scheme is read as the browser reads it: tabs and line breaks dropped, leading controls and spaces too', () => {
  // as a book's XML document spells them: the entities become the characters
  const entities = ['java&#9;script:alert(1)', 'java&#10;script:alert(1)', 'java&#13;script:alert(1)',
    'j&#9;a&#10;v&#13;ascript:alert(1)', '&#32;&#9;JaVa&#9;ScRiPt:alert(1)', 'vb&#9;script:x', 'da&#10;ta:text/html,x'];
  // characters an XML document cannot carry, as a script or a PDF gives them
  const raw = ['java\tscript:alert(1)', 'javascript\t:alert(1)', '\u0000javascript:alert(1)', '\u0001javascript:alert(1)',
    '\u001fjavascript:alert(1)', ' \u0008 javascript:alert(1)', '\u0007VB\nScript:x', 'javascript:alert(1)\u0000'];
  const values = entities.map((e) => parseXml('<a d="' + e + '"/>').attributes.d).concat(raw);
  for (const value of values) {
    assert.match(A.addressScheme(value), /^(javascript|vbscript|data)$/, JSON.stringify(value));
    assert.equal(A.checkedAddress(value, BOOK), '', JSON.stringify(value));
  }
  for (const e of entities) {
    const xml = '<hotlinks><hotlink page="1" pagewidth="800" x="0" y="0" width="9" height="9" destination="' + e + '"/></hotlinks>';
    const { objects, problems } = readHotlinks(parseXml(xml), 1, BOOK);
    assert.deepEqual([objects.length, problems.length], [0, 1], e);
  }
  // web and book addresses so spelled are used as the browser reads them
  const used = [['ht\ttps://example.com/a', 'https://example.com/a'], ['\u0001 mailto:a@example.com', 'mailto:a@example.com'],
    ['content/\nimages/a.png', 'content/images/a.png'], ['https://example.com/a\u0001', 'https://example.com/a'],
    ['content/a.png \u001f\u0000', 'content/a.png']];
  for (const [value, expected] of used) assert.equal(A.checkedAddress(value, BOOK), expected, JSON.stringify(value));
  for (const [value, scheme] of [['content/a:b.png', ''], ['1http://x', ''], ['page:3', 'page'], ['', ''], [undefined, '']]) {
    assert.equal(A.addressScheme(value), scheme, String(value));
  }
});

test('an address as the browser reads it: tab, LF and CR go anywhere, controls and spaces around it', () => {
  const cases = [
    ['con\ttent/\r\nimages/a.png', 'content/images/a.png'],
    ['\u0000 \u001fhttps://example.com/a', 'https://example.com/a'],
    ['https://example.com/a\u0000', 'https://example.com/a'],
    ['https://example.com/a \u0008\u001f ', 'https://example.com/a'],
    ['\u0001content/a.png\u0007', 'content/a.png'],
    // inside the address they stay; DEL and the no-break space are no C0 controls
    ['a\u0001b c', 'a\u0001b c'], ['a.png\u007f', 'a.png\u007f'], ['\u00a0a.png\u00a0', '\u00a0a.png\u00a0'],
    ['\u0000\u0020\t', ''], ['', ''], [undefined, ''], [null, ''],
  ];
  for (const [value, expected] of cases) assert.equal(A.browserAddress(value), expected, JSON.stringify(value));
});

const HOTLINKS = `<?xml version="1.0" encoding="UTF-8"?>
<hotlinks>
<hotlink page="1" target="_self" pagewidth="800" x="10" y="20" width="100" height="50" color="#FF0000" windowColor="#00FF00" fontColor="0x000000" fontSize="12" opacity="0.1" rolloverOpacity="0.3" rolloverText="Go" rolloverColor="#0000FF" clickSound="true" destination="page:3"/>
<hotlink page="1" target="_blank" pagewidth="800" x="0" y="0" width="10" height="10" destination="https://example.com/"/>
<hotlink page="1" target="_self" pagewidth="800" x="0" y="0" width="10" height="10" destination="https://example.com/here"/>
<hotlink page="2" pagewidth="800" x="0" y="0" width="10" height="10" destination="mailto:a@example.com"/>
<hotlink page="2" pagewidth="800" x="0" y="0" width="10" height="10" type="audio" destination="content/audios/tone.mp3"/>
<hotlink page="2" pagewidth="800" x="0" y="0" width="10" height="10" type="video" destination="content/videos/clip.mp4"/>
<hotlink page="2" pagewidth="800" x="0" y="0" width="10" height="10" type="video" youtubeId="dQw4w9WgXcQ"/>
<hotlink page="2" pagewidth="800" x="0" y="0" width="10" height="10" type="image" destination="content/images/a.png"/>
<hotlink page="2" pagewidth="800" x="0" y="0" width="10" height="10" popupWidth="300" popupHeight="200" type="message"><![CDATA[<b>Hi</b>]]></hotlink>
<hotlink page="2" pagewidth="800" x="0" y="0" width="10" height="10" type="message-hover">ThisisMessageData9</hotlink>
<hotlink page="2" pagewidth="800" x="0" y="0" width="10" height="10" destination="page:9"/>
<hotlink page="9" pagewidth="800" x="0" y="0" width="10" height="10" destination="page:1"/>
<hotlink page="2" pagewidth="800" x="0" y="0" width="10" height="10" destination="javascript:alert(1)"/>
<hotlink page="2" pagewidth="800" x="0" y="0" width="10" height="10" type="flash" destination="a.swf"/>
<hotlink page="2" pagewidth="0" x="0" y="0" width="10" height="10" destination="page:1"/>
<hotlink page="2" pagewidth="800" x="zero" y="0" width="10" height="10" destination="page:1"/>
<hotlink page="2" pagewidth="800" x="0" y="0" width="10" height="10" type="video" youtubeId="x&quot;&gt;bad"/>
</hotlinks>`;

test('every kind of link is read; links that cannot be used are left out and named', () => {
  const { objects, problems } = readHotlinks(parseXml(HOTLINKS), 5, BOOK);
  assert.deepEqual(objects.map((o) => o.action), [
    { kind: 'page', page: 3 },
    { kind: 'web', url: 'https://example.com/', target: '_blank' },
    { kind: 'web', url: 'https://example.com/here', target: '_self' },
    { kind: 'mail', url: 'mailto:a@example.com' },
    { kind: 'audio', url: 'content/audios/tone.mp3' },
    { kind: 'video', url: 'content/videos/clip.mp4' },
    { kind: 'online', embed: 'https://www.youtube.com/embed/dQw4w9WgXcQ?autoplay=1&rel=0' },
    { kind: 'image', url: 'content/images/a.png' },
    { kind: 'message', html: '<b>Hi</b>' },
    { kind: 'hover', html: 'ThisisMessageData9' },
  ]);
  const first = objects[0];
  assert.deepEqual([first.page, first.pagewidth, first.x, first.y, first.width, first.height], [1, 800, 10, 20, 100, 50]);
  assert.deepEqual([first.colour, first.opacity, first.rolloverColour, first.rolloverOpacity, first.rolloverText, first.clickSound, first.windowColour],
    ['#FF0000', 0.1, '#0000FF', 0.3, 'Go', true, '#00FF00']);
  assert.deepEqual(objects[8].popupSize, { width: 300, height: 200 });
  assert.deepEqual(first.font, { colour: '#000000', size: 12 });
  assert.deepEqual(objects[1].popupSize, { width: 680, height: 500 });
  assert.equal(problems.length, 7);
  assert.match(problems[0], /link 11 .*page "9" is not in the book/);
  assert.match(problems[1], /link 12 .*page "9" is not in the book/);
  assert.match(problems[2], /javascript:alert/);
  assert.match(problems[3], /kind "flash" is unknown/);
  assert.match(problems[4], /page width/);
  assert.match(problems[5], /"x" is not a number/);
  assert.match(problems[6], /online video id/);
});

test('a link is named by its own rollover text, else for its page in the language or by its address', () => {
  const link = (destination, rolloverText) => '<hotlink page="1" pagewidth="800" x="1" y="1" width="9" height="9"'
    + ' destination="' + destination + '"' + (rolloverText === undefined ? '' : ' rolloverText="' + rolloverText + '"') + '/>';
  const cases = [
    // destination, rollover text, language, name
    ['page:13', 'page:13', 'eng', 'Go to page 13'],
    ['page:13', ' PAGE:13 ', 'deu', 'Gehe zu Seite 13'],
    ['page:13', undefined, 'jpn', '13 ページへ移動'],
    ['page:13', '', 'tur', '13. sayfaya git'],
    ['page:13', 'Chapter two', 'deu', 'Chapter two'],
    ['https://example.com/a', 'https://example.com/a', 'eng', 'https://example.com/a'],
    ['https://example.com/a', 'Our site', 'eng', 'Our site'],
    ['mailto:a@example.com', 'mailto:a@example.com', 'fra', 'a@example.com'],
    ['content/files/guide.pdf', '', 'eng', 'content/files/guide.pdf'],
  ];
  const xml = '<hotlinks>' + cases.map(([d, r]) => link(d, r)).join('') + '</hotlinks>';
  const { objects, problems } = readHotlinks(parseXml(xml), 20, BOOK);
  assert.deepEqual(problems, []);
  cases.forEach(([destination, rolloverText, language, name], i) => {
    assert.equal(objectName(objects[i], interfaceTexts(language)), name, destination + ' ' + rolloverText);
  });
  const [button] = readButtons(parseXml('<buttons><button page="1" pagewidth="800" x="1" y="1" width="9" height="9"'
    + ' image="content/images/a.png" destination="page:4" rolloverText="page:4"/></buttons>'), 5, BOOK).objects;
  assert.equal(objectName(button, interfaceTexts('eng')), 'Go to page 4');
});

test('buttons: picture, rollover, action; a button without a usable picture is left out', () => {
  const root = parseXml(`<buttons>
<button page="1" target="" rollover="zoom" pagewidth="800" x="5" y="6" width="70" height="80" image="content/images/b.png" rolloverText="Play" windowColor="#808080" type="audio" destination="content/audios/a.mp3"/>
<button page="1" rollover="light" pagewidth="800" x="5" y="6" width="70" height="80" image="content/images/b.png" destination="page:2"/>
<button page="1" pagewidth="800" x="5" y="6" width="70" height="80" popupWidth="680" popupHeight="500" image="content/images/b.png" type="message"><![CDATA[Hello]]></button>
<button page="1" rollover="spin" pagewidth="800" x="5" y="6" width="70" height="80" image="content/images/b.png" type="none"/>
<button page="1" pagewidth="800" x="5" y="6" width="70" height="80" image="javascript:x" type="none"/>
<button page="1" pagewidth="800" x="5" y="6" width="70" height="80" image="content/images/b.png" type="game"/>
</buttons>`);
  const { objects, problems } = readButtons(root, 3, BOOK);
  assert.deepEqual(objects.map((b) => [b.action.kind, b.rollover, b.image]), [
    ['audio', 'zoom', 'content/images/b.png'], ['page', 'light', 'content/images/b.png'],
    ['message', 'none', 'content/images/b.png'], ['none', 'none', 'content/images/b.png']]);
  assert.equal(objects[0].rolloverText, 'Play');
  assert.equal(objects[0].windowColour, '#808080');
  assert.deepEqual(problems.map((p) => /button (\d)/.exec(p)[1]), ['5', '6']);
});

test('videos: book file or online id, their switches, and what a page turn does to them', () => {
  const root = parseXml(`<videos>
<video page="2" pagewidth="800" x="1" y="2" width="300" height="200" url="content/videos/clip.mp4" autoPlay="true" autoRepeat="false" showControl="true" stopWhenFlip="false"/>
<video page="2" pagewidth="800" x="1" y="2" width="300" height="200" youtubeId="dQw4w9WgXcQ" autoPlay="false" autoRepeat="true" showControl="false" stopWhenFlip="true"/>
<video page="2" pagewidth="800" x="1" y="2" width="300" height="200" youtubeId="short" autoPlay="false"/>
<video page="2" pagewidth="800" x="1" y="2" width="300" height="200" url="file:///etc/clip.mp4"/>
<video page="2" pagewidth="800" x="1" y="2" width="300" height="200" url="content/videos/old.mp4"/>
</videos>`);
  const { objects, problems } = readVideos(root, 3, BOOK);
  // stopWhenFlip is the negation of "Pause when flipping page"; a box without it pauses.
  assert.deepEqual(objects.map((v) => [v.url, v.embed, v.autoPlay, v.autoRepeat, v.showControl, v.pauseWhenFlip]), [
    ['content/videos/clip.mp4', undefined, true, false, true, true],
    [undefined, 'https://www.youtube.com/embed/dQw4w9WgXcQ?autoplay=1&rel=0', false, true, false, false],
    ['content/videos/old.mp4', undefined, false, false, true, true]]);
  assert.equal(problems.length, 2);
  const cases = [
    // autoPlay, pauseWhenFlip, shown, playing -> step
    [true, true, true, false, 'play'], [true, true, true, true, ''], [false, true, true, false, ''],
    // turned away: "Pause when flipping page" pauses a playing video, else it plays on
    [true, false, false, true, ''], [true, true, false, true, 'pause'], [true, true, false, false, ''],
    [true, false, false, false, ''],
  ];
  for (const [autoPlay, pauseWhenFlip, shown, playing, step] of cases) {
    assert.equal(videoStep({ autoPlay, pauseWhenFlip }, shown, playing), step, JSON.stringify([autoPlay, pauseWhenFlip, shown, playing]));
  }
});

test('galleries: pictures with links in the book page width, duration and background', () => {
  const root = parseXml(`<slideshows>
<slideshow page="3" x="100" y="50" width="400" height="300" time="2" transition="fade" ctrlBarAlpha="0.3" bgColor="#454545 ">
<pic url="content/images/a.png" href="https://example.com/a"/><pic url="content/images/b.png" href=""/><pic url="data:image/png;base64,xx" href=""/>
</slideshow>
<slideshow page="3" x="0" y="0" width="10" height="10" time="0" bgColor=""><pic url="content/images/a.png" href="javascript:x"/></slideshow>
<slideshow page="3" x="0" y="0" width="10" height="10" time="2" bgColor=""></slideshow>
</slideshows>`);
  const { objects, problems } = readGalleries(root, 3, 1000, BOOK);
  assert.equal(objects.length, 2);
  assert.deepEqual([objects[0].pagewidth, objects[0].seconds, objects[0].background, objects[0].barOpacity], [1000, 2, '#454545', 0.3]);
  assert.deepEqual(objects[0].pics, [{ url: 'content/images/a.png', href: 'https://example.com/a' }, { url: 'content/images/b.png', href: '' }]);
  assert.deepEqual([objects[1].seconds, objects[1].background, objects[1].pics[0].href], [3, '', '']);
  assert.equal(problems.length, 2);
  assert.match(problems[1], /gallery 3 .* no picture/);
  assert.deepEqual([nextIndex(0, 1, 3), nextIndex(2, 1, 3), nextIndex(0, -1, 3), nextIndex(0, 1, 0)], [1, 0, 2, 0]);
});

test('sounds: page sounds by page, the music and the switches', () => {
  const root = parseXml(`<sounds><background enable="true"><sound url="content/audios/music.mp3"/></background>
<flipping enable="false"/><click enable="true" url="content/audios/click.mp3"/>
<pages><sound pageNumber="2" repeat="true" controlBar="false" url="content/audios/a.mp3"/>
<sound pageNumber="3" repeat="false" controlBar="true" url="content/audios/b.mp3"/>
<sound pageNumber="7" repeat="false" controlBar="true" url="content/audios/c.mp3"/>
<sound pageNumber="3" repeat="false" controlBar="true" url="javascript:x"/></pages></sounds>`);
  const sounds = readSounds(root, 5, BOOK);
  assert.equal(sounds.background, 'content/audios/music.mp3');
  assert.equal(sounds.flipping, false);
  assert.equal(sounds.click, 'content/audios/click.mp3');
  assert.deepEqual(sounds.pages.map((s) => [s.page, s.repeat, s.controlBar]), [[2, true, false], [3, false, true]]);
  assert.equal(sounds.problems.length, 2);
  assert.deepEqual(soundsForPages(sounds, [2, 3]).map((s) => s.page), [2, 3]);
  assert.deepEqual(soundsForPages(sounds, [4, 5]), []);
  const off = readSounds(parseXml('<sounds><background enable="false"><sound url="content/audios/music.mp3"/></background><pages/></sounds>'), 5, BOOK);
  assert.deepEqual([off.background, off.flipping, off.click, off.pages], ['', true, '', []]);
  assert.deepEqual(readSounds(null, 5, BOOK).pages, []);
});
