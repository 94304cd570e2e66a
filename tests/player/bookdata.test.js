const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const load = require('./load');
const { parseXml } = load('xmlreader');
const b = load('bookdata');

const templateDoc = (name) => parseXml(fs.readFileSync(path.join(load.templateDir, 'data', name), 'utf8'));

test('bookinfo.xml of the template gives the documented defaults', () => {
  const info = b.readBookInfo(templateDoc('bookinfo.xml'));
  assert.equal(info.bgColor, '#454545');
  assert.equal(info.clickToZoom, 'singleclick');
  assert.equal(info.defaultZoomScale, 2);
  assert.equal(info.bottommenu.position, 'top');
  assert.equal(info.bottommenu.buttons.zoom.mode, 'normal');
  assert.equal(info.leftmenu.buttons.download.visible, false);
  assert.equal(info.leftmenu.buttons.toc.visible, true);
  assert.equal(info.bottommenu.buttons.sound.visible, false);
  assert.equal(info.bottommenu.buttons.firstpage.visible, true);
  assert.equal(info.tooltip.fgColor, '#FFFFFF');
  assert.equal(info.bookLogo, null);
});

test('bookinfo.xml values as the configuration writes them', () => {
  const info = b.readBookInfo(parseXml(`<bookinfo bgColor="#00FF80 " windowColor="0x102030" singlepageMode="true"
      rightToLeft="TRUE" clickToZoom="doubleclick" defaultZoomScale="3" pageWidth="600" pageHeight="800"
      autoFlipSeconds="0" bgPosition="tile" title=" Book ">
    <leftmenu visible="false"><toc visible="false" icon="toc.png"/></leftmenu>
    <bottommenu position="bottom" visible="true"><zoom visible="true" icon="z.png" dicon="zd.png" mode="scalable"/>
      <firstpage icon="f.png"/></bottommenu>
    <topAd slideShow="true" position="left"><pic url="content/images/topad/a.jpg" href="http://x" width="10" height="5" time="3"/><pic url=""/></topAd>
    <mainAd url="content/images/intro.jpg" href="" hideWhenOpened="false"/>
    <bookLogo url="content/images/logo.png" href="http://maker"/>
  </bookinfo>`));
  assert.deepEqual([info.bgColor, info.windowColor, info.singlePage, info.rightToLeft], ['#00FF80', '#102030', true, true]);
  assert.deepEqual([info.clickToZoom, info.defaultZoomScale, info.pageWidth, info.pageHeight], ['doubleclick', 3, 600, 800]);
  assert.equal(info.autoFlipSeconds, 1, 'at least a second between automatic turns');
  assert.equal(info.bgPosition, 'tile');
  assert.equal(info.title, 'Book');
  assert.equal(info.leftmenu.visible, false);
  assert.deepEqual([info.leftmenu.buttons.toc.visible, info.leftmenu.buttons.toc.icon], [false, 'toc.png']);
  // buttons the document lacks keep their default switches
  assert.equal(info.leftmenu.buttons.thumbs.visible, true);
  assert.equal(info.leftmenu.buttons.close.visible, false);
  assert.deepEqual([info.bottommenu.buttons.zoom.mode, info.bottommenu.buttons.zoom.dicon], ['scalable', 'zd.png']);
  assert.equal(info.bottommenu.position, 'bottom');
  assert.equal(info.topAd.pics.length, 1, 'a banner picture without address is left out');
  assert.equal(info.topAd.pics[0].time, 3);
  assert.equal(info.mainAd.hideWhenOpened, false);
  assert.equal(info.bookLogo.href, 'http://maker');
  const thumbs = b.readBookInfo(parseXml('<bookinfo><bottomthumb bgAlpha="0.5" bgColor="#FF0000" visible="false"/></bookinfo>'));
  assert.deepEqual(thumbs.bottomthumb, { visible: false, bgColor: '#FF0000', bgAlpha: 0.5 });
  assert.equal(b.readBookInfo(parseXml('<bookinfo><bottomthumb bgAlpha="7"/></bookinfo>')).bottomthumb.bgAlpha, 1);
});

test('the background, company logo and loading logo pass the book address rule', () => {
  const folder = 'file:///books/b/';
  const cases = [
    ['content/images/bg.jpg', 'content/images/bg.jpg'],
    ['https://maker.example/logo.png', 'https://maker.example/logo.png'],
    ['http://maker.example/bg.jpg', 'http://maker.example/bg.jpg'],
    ['javascript:alert(1)', ''],
    ['data:image/svg+xml,<svg/>', ''],
    ['../../etc/passwd', ''],
    ['file:///etc/passwd', ''],
    ['file:///books/b/content/images/bg.jpg', 'file:///books/b/content/images/bg.jpg'],
    ['', ''],
  ];
  const warn = console.warn;
  console.warn = () => {};
  try {
    for (const [written, used] of cases) {
      const attribute = written.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;');
      const info = b.readBookInfo(parseXml(
        `<bookinfo bgImage="${attribute}" companyLogo="${attribute}" loadingLogo="${attribute}"/>`), folder);
      assert.deepEqual([info.bgImage, info.companyLogo, info.loadingLogo], [used, used, used], written);
    }
    // Without a book folder to hold them to, no address is used.
    assert.equal(b.readBookInfo(parseXml('<bookinfo bgImage="content/bg.jpg"/>')).bgImage, '');
  } finally {
    console.warn = warn;
  }
});

test('a missing or foreign bookinfo document still gives a whole configuration', () => {
  for (const root of [null, parseXml('<other bgColor="#FFFFFF"/>')]) {
    const info = b.readBookInfo(root);
    assert.equal(info.bgColor, '#454545');
    assert.equal(info.leftmenu.buttons.toc.visible, true);
    assert.equal(info.bottommenu.buttons.search.visible, true);
  }
});

test('pages.xml: page order, gaps kept, unusable lines left out, medium pictures', () => {
  const pages = b.readPages(parseXml(`<pages preload="true">
<page id="3" shadow="false" source="content/pages/page3.jpg" thumb="content/thumbs/thumb3.jpg"/>
<page id="1" shadow="true" source="content/pages/page1.jpg" thumb="content/thumbs/thumb1.jpg"/>
<page id="x" shadow="true" source="content/pages/pagex.jpg" thumb=""/>
<page id="4" shadow="true" source="" thumb=""/>
<page id="5" shadow="true" source="content/vector/page5.swf" thumb="content/thumbs/thumb5.jpg"/>
</pages>`));
  assert.deepEqual(pages.map((p) => [p.page, p.shadow, p.medium]), [
    [1, true, 'content/medium/page1.jpg'], [3, false, 'content/medium/page3.jpg'], [5, true, 'content/medium/page5.jpg']]);
  assert.deepEqual(b.readPages(null), []);
});

test('pages.xml: a page listed by a movie is shown by a picture the browser can show', () => {
  const cases = [
    ['a page picture', 'content/pages/page2.jpg', 'content/pages/page2.jpg'],
    ['a vector page shows its page picture', 'content/vector/page2.swf', 'content/pages/page2.jpg'],
    ['upper-case extension', 'content/vector/page2.SWF', 'content/pages/page2.jpg'],
    ['an imported movie page shows its thumbnail', 'content/pages/page2.swf', 'content/thumbs/thumb2.jpg'],
  ];
  for (const [name, listed, shown] of cases) {
    const [page] = b.readPages(parseXml(`<pages><page id="2" source="${listed}" thumb="content/thumbs/thumb2.jpg"/></pages>`));
    assert.equal(page.source, shown, name);
    assert.equal(page.medium, 'content/medium/page2.jpg', name);
  }
});

test('download addresses: only those that name a file', () => {
  const cases = [
    ['offline/Tour.zip', 'offline/Tour', 'offline/Tour.zip', 'offline/Tour'],
    ['offline/.zip', 'offline/.exe', '', ''],
    ['', '', '', ''],
  ];
  for (const [zip, exe, zipUrl, exeUrl] of cases) {
    const info = b.readBookInfo(parseXml(`<bookinfo zipUrl="${zip}" exeUrl="${exe}"/>`));
    assert.deepEqual([info.zipUrl, info.exeUrl], [zipUrl, exeUrl], zip + ' ' + exe);
  }
});

test('contents, bookmarks, search, languages and issues', () => {
  const contents = b.readContents(parseXml(`<contents>
  <content title="One &amp; Two" page="1">
  <content title="Deep" page="2"/>
  </content>
  <content title="Far" page="99"/>
  <content title="Web" page="http://example.org"/>
  <content title="Bad" page="two"/>
</contents>`), 10);
  assert.deepEqual(contents.map((c) => [c.title, c.page, c.url]), [
    ['One & Two', 1, ''], ['Far', null, ''], ['Web', null, 'http://example.org'], ['Bad', null, '']]);
  assert.deepEqual(contents[0].children.map((c) => c.page), [2]);

  const marks = b.readBookmarks(parseXml(`<bookmarks>
  <bookmark page="2" content="Start" color="#FF0000"/>
  <bookmark page="" content="none" color="#FF0000"/>
  <bookmark page="11" content="outside" color="#FF0000"/>
  <bookmark page="3" content="no colour" color=""/>
</bookmarks>`), 10);
  assert.deepEqual(marks.map((m) => [m.page, m.content, m.color]), [[2, 'Start', '#FF0000'], [3, 'no colour', '#3366CC']]);

  const search = b.readSearch(parseXml(`<eBook>
  <page pageNumber = "1">
    <text><![CDATA[Hello\r\nworld]]></text>
  </page>
  <page pageNumber = "2">
    <text><![CDATA[a ]]]]><![CDATA[> b]]></text>
  </page>
</eBook>`));
  assert.deepEqual(search, [{ page: 1, text: 'Hello\nworld' }, { page: 2, text: 'a ]]> b' }]);

  const languages = b.readLanguages(templateDoc('languages/languages.xml'));
  assert.equal(languages.languages.length, 20);
  assert.equal(languages.defaultCode, 'eng');
  assert.equal(b.readLanguages(parseXml('<languages><language content="FRA" default="yes"/></languages>')).defaultCode, 'fra');
  assert.equal(b.readLanguages(null).defaultCode, 'eng');

  const issues = b.readIssues(parseXml('<issues><issue title="2024" url=""><issue title="May" url="may/index.html"/></issue></issues>'));
  assert.equal(issues[0].children[0].url, 'may/index.html');
});
