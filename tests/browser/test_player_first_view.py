"""The first view of a published book asks only for what it shows: the
pages, the documents script, the joined script of the first spread, the
shown spread's pictures, and after them the joined rest of the player, the
pictures a turn uncovers and the shown page's text; search loads the other
page texts when it is first used and finds text on pages not yet shown. A
shown page offers its text and a named picture to screen readers. The shown
spread is not built again once painted, and keeps its pictures when the
book is fitted to a new room. The start spread is in sight once the book is
built."""

import unittest

from harness import Book, BrowserTestCase
from player_support import click, open_player, wait_for_sides, write_document

PAGES = 30
WORDS = "harbour lighthouse anchor rope tide gull pier sail keel mast "


def page_text(n):
    """About 2 KB per page, so the book's text needs several chunks."""
    marker = "zebra%03d" % n
    return (WORDS * 20 + marker + " " + WORDS * 20).strip()


def text_pdf(path, texts, size=(420, 595)):
    """A PDF whose page n shows texts[n - 1] in lines of Helvetica."""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None, b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    kids = []
    for text in texts:
        words, lines, line = text.split(), [], ""
        for w in words:
            if len(line) + len(w) > 70:
                lines.append(line)
                line = ""
            line += w + " "
        lines.append(line)
        stream = "BT /F1 9 Tf 20 570 Td 11 TL " + " ".join("(%s) '" % l.strip() for l in lines) + " ET"
        data = stream.encode("latin-1")
        objects.append(b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream")
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R "
                       b"/Resources << /Font << /F1 3 0 R >> >> >>" % (size[0], size[1], len(objects)))
        kids.append(len(objects))
    objects[1] = b"<< /Type /Pages /Count %d /Kids [%s] >>" % (len(kids), b" ".join(b"%d 0 R" % k for k in kids))
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    path.write_bytes(bytes(out))


class FirstViewTest(BrowserTestCase):
    def test_first_view_search_and_page_texts(self):
        pdf = self.work / "texts.pdf"
        text_pdf(pdf, [page_text(n) for n in range(1, PAGES + 1)])
        book = self.make_book(pdf=pdf, title="Harbour Guide", publish=self.work / "published")
        published = Book({"folder": str(book.published), "pages": book.pages, "startPage": 1, "title": book.title,
                          "pageWidth": book.page_width, "pageHeight": book.page_height})
        chunks = sorted(p.name for p in published.path("data/pagetext").glob("chunk*.js"))
        self.assertGreater(len(chunks), 2, "the book's text should need several chunks")
        self.assertNotIn("data/search.xml", published.path("data/documents.js").read_text(encoding="ascii"))

        b = self.browser()
        open_player(b, published, "main.html", "page=3", http=True)
        wait_for_sides(b, (2, 3))
        b.wait_for("return document.querySelectorAll('.q-page-text').length === 2"
                   " && [...document.querySelectorAll('.q-page-text')].every(r => r.textContent.length > 0)")
        asked = sorted({u.split("127.0.0.1:%d/" % b.server(published).port, 1)[1].split("?")[0]
                        for u in b.requests() if "127.0.0.1" in u} - {"favicon.ico"})
        self.assertEqual(asked, sorted([
            "main.html", "assets/player/player.css", "assets/player/objects.css", "data/documents.js",
            "assets/player/joined-main-0.js", "assets/player/joined-main-1.js", "data/pagetext/chunk0.js",
            "content/images/logo-poweredby.png",
            "content/pages/page2.jpg", "content/pages/page3.jpg",  # shown
            "content/pages/page1.jpg", "content/pages/page4.jpg", "content/pages/page5.jpg",  # a turn away
        ]))
        self.assertStaysLocal(b)
        # Until the shown pictures are in, only what shows them is asked for
        # (the tool bar's logo may start before or after them).
        early = b.run("""const all = performance.getEntriesByType('resource');
            const shown = Math.max(...all.filter((r) => /page[23][.]jpg$/.test(r.name)).map((r) => r.responseEnd));
            return all.filter((r) => r.startTime < shown).map((r) => new URL(r.name).pathname.slice(1));""")
        self.assertEqual(sorted(set(early) - {"content/images/logo-poweredby.png"}), sorted([
            "assets/player/player.css", "data/documents.js", "assets/player/joined-main-0.js",
            "content/pages/page2.jpg", "content/pages/page3.jpg"]))

        # what a screen reader gets of the shown pages
        shown = b.run("""return [...document.querySelectorAll('.q-page')].filter(p => p.querySelector('.q-page-text'))
            .map(p => [p.querySelector('.q-page-img').alt, p.querySelector('.q-page-text').getAttribute('aria-label'),
                       p.querySelector('.q-page-text').textContent.includes('zebra00' + p.dataset.page)]);""")
        self.assertEqual(sorted(shown), [["Page 2: Harbour Guide", "Page 2: Harbour Guide", True],
                                         ["Page 3: Harbour Guide", "Page 3: Harbour Guide", True]])

        # search reaches a page whose text has not been loaded
        last = "zebra%03d" % PAGES
        click(b, ".q-btn-search")
        b.run("const i = document.querySelector('.q-search-input'); i.value = arguments[0]; i.form.requestSubmit();", last)
        b.wait_for("return document.querySelectorAll('.q-search-results .q-link').length > 0")
        self.assertEqual(b.run("return [...document.querySelectorAll('.q-search-results .q-link')]"
                               ".map(l => Number(l.dataset.page))"), [PAGES])
        loaded = {u.rsplit("/", 1)[1] for u in b.requests() if "/data/pagetext/" in u}
        self.assertEqual(loaded, set(chunks))
        click(b, '.q-search-results .q-link[data-page="%d"]' % PAGES)
        wait_for_sides(b, (PAGES, 0))


# Before any script of the page: counts the books the player builds and keeps
# the first picture placed on page 1.
WATCH_BUILDS = """
window.booksBuilt = 0;
new MutationObserver((records) => {
  for (const r of records) for (const n of r.addedNodes) {
    if (!n.classList) continue;
    if (n.classList.contains('q-book')) window.booksBuilt++;
    const cover = n.matches('.q-page[data-page="1"] .q-page-img') ? n : n.querySelector('.q-page[data-page="1"] .q-page-img');
    if (cover && !window.firstCover) window.firstCover = cover;
  }
}).observe(document, { childList: true, subtree: true });
"""
COVER_KEPT = "return document.querySelector('.q-page[data-page=\"1\"] .q-page-img') === window.firstCover"


class ShownSpreadKeptTest(BrowserTestCase):
    """The shown spread stays as it was painted: the book is fitted once
    beside a logo in a strip of its own (not again when the logo arrives),
    and a book fitted again to a new room keeps the pictures it shows."""

    def test_logo_strip_and_new_room(self):
        book = self.make_book(pages=6)
        strip = book.copy_to(self.work / "strip")
        info = strip.path("data/bookinfo.xml").read_text(encoding="utf-8")
        self.assertIn('<bottommenu visible="true"', info)
        write_document(strip, "data/bookinfo.xml", info.replace('<bottommenu visible="true"', '<bottommenu visible="false"'))
        b = self.browser(fresh=True)
        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_BUILDS})

        with self.subTest("logo in a strip of its own"):
            open_player(b, strip)
            wait_for_sides(b, (0, 1))
            b.wait_for("const i = document.querySelector('.q-logostrip img'); return !!i && i.complete && i.naturalWidth > 0",
                       message="the logo strip shows no logo")
            # Once the logo is in, the room is the one the book was fitted to.
            self.assertEqual(b.run("const p = window.quilloraPlayer, r = p.bookRoom();"
                                   " return [window.booksBuilt, r.w === p.fittedTo.w && r.h === p.fittedTo.h]"), [1, True])
            self.assertTrue(b.run(COVER_KEPT))

        with self.subTest("new room"):
            open_player(b, book)
            wait_for_sides(b, (0, 1))
            b.wait_for("return window.firstCover && window.firstCover.complete")
            b.driver.set_window_size(900, 640)
            b.wait_for("return window.booksBuilt === 2", message="the book was not fitted to the new room")
            wait_for_sides(b, (0, 1))
            self.assertTrue(b.run(COVER_KEPT), "the shown picture was made anew")


# Before any script of the page: the pages in sight when the player first
# tells which spread it shows (in the task that built the book, before any
# animation frame).
WATCH_FIRST_SPREAD = """
new MutationObserver((records, observer) => {
  observer.disconnect();
  window.inSightAtStart = [...document.querySelectorAll('.q-page')].filter((p) => p.checkVisibility())
    .map((p) => Number(p.dataset.page)).sort((a, b) => a - b);
}).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-left'] });
"""


class FirstSpreadInSightTest(BrowserTestCase):
    """The start spread is in sight as soon as the book is built, not only
    from the page turn's next animation frame."""

    def test_start_spread_in_sight_when_built(self):
        book = self.make_book(pages=6)
        b = self.browser(fresh=True)
        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_FIRST_SPREAD})
        open_player(b, book, "main.html", "page=2")
        wait_for_sides(b, (2, 3))
        self.assertEqual(b.run("return window.inSightAtStart"), [2, 3])


if __name__ == "__main__":
    unittest.main()
