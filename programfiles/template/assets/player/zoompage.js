// zoom.html: one page fitted to the screen's width (zoom.html?page=<n>); the
// browser's own pinch and scrolling enlarge and move it. A locked book shows
// its page only once it is opened (booklock.js): no picture is asked for
// before.
(async function () {
  'use strict';

  const Q = self.Quillora;
  const sources = Q.pageSources();
  const [pagesDoc, languagesDoc, infoDoc, contentsDoc] = await Promise.all(['data/pages.xml', 'data/languages/languages.xml',
    'data/bookinfo.xml', 'data/contents.xml'].map((p) => Q.loadDocument(p, sources)));
  const pages = Q.readPages(pagesDoc.root);
  const language = Q.chosenLanguage(Q.readLanguages(languagesDoc.root).defaultCode);
  const texts = Q.interfaceTexts(language);
  document.documentElement.lang = Q.languageTag(language);
  const count = pages.length ? pages[pages.length - 1].page : 0;
  const page = Q.pageFromAddress(location.search, location.hash, count);
  if (count) Q.correctAddress(window, [page]);
  const entry = pages.find((p) => p.page === page);
  const back = document.querySelector('.m-back');
  back.href = 'html5.html?page=' + page;
  back.setAttribute('aria-label', texts.close);
  const img = document.querySelector('.m-full');
  const info = Q.readBookInfo(infoDoc.root);
  // Named as the page is on the other pages: "Page 5: Section".
  img.alt = Q.pageLabel(page, Q.readContents(contentsDoc.root, count), info.title, texts.page);
  document.title = info.title || document.title;
  document.body.dataset.page = String(page);
  const view = document.querySelector('main');
  Q.unlockBook({ info, texts, covered: [document.querySelector('.m-zoombar'), view], opened: (asked) => {
    if (entry) img.src = entry.source;
    // After the password the keyboard goes to the page.
    if (asked) view.focus({ preventScroll: true });
    document.body.dataset.ready = 'true';
  } });
})().catch(() => {});
