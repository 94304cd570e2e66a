"""What publishing hands the reader: vector pages shown by their sharp page
pictures, a Download button only for files that are there, and Save as PDF
that works over http and, from disk, says how to get there."""

import unittest

from harness import Book, BrowserTestCase
from player_support import click, open_player


def published(book):
    return Book({"folder": str(book.published), "pages": book.pages, "startPage": book.start_page,
                 "title": book.title, "pageWidth": book.page_width, "pageHeight": book.page_height})


class PublishedOutputsTest(BrowserTestCase):
    def test_vector_pages_show_their_page_pictures_and_no_dead_download(self):
        book = self.make_book(pages=2, settings={"VectorOutput": "1", "DownloadButton": "1"},
                              publish=self.work / "published")
        publication = published(book)
        pages_xml = publication.path("data/pages.xml").read_text(encoding="ascii")
        self.assertIn('source="content/vector/page1.swf"', pages_xml)
        self.assertTrue(publication.path("content/pages/page1.jpg").is_file())
        info = publication.path("data/bookinfo.xml").read_text(encoding="utf-8")
        self.assertIn('zipUrl="" exeUrl=""', info)  # nothing was made in offline/

        browser = self.browser()
        open_player(browser, publication, "main.html", "page=1")
        shown = browser.wait_for("""const img = document.querySelector('.q-page[data-page="1"] .q-page-img');
            return img && img.complete && img.naturalWidth > 0 && [img.getAttribute('src'), img.naturalWidth];""")
        picture = browser.wait_for("""const probe = window.__probe || (window.__probe = Object.assign(new Image(),
            { src: 'content/pages/page1.jpg' })); return probe.complete && probe.naturalWidth;""")
        thumb = browser.wait_for("""const probe = window.__thumb || (window.__thumb = Object.assign(new Image(),
            { src: 'content/thumbs/thumb1.jpg' })); return probe.complete && probe.naturalWidth;""")
        self.assertEqual(shown, ["content/pages/page1.jpg", picture])
        self.assertGreater(picture, thumb)
        self.assertFalse(browser.run("return !!document.querySelector('.q-btn-download')"))
        self.assertStaysLocal(browser)

    def test_save_as_pdf_works_over_http_and_from_disk_says_how(self):
        book = self.make_book(pages=2)
        for how in ("http", "file"):
            with self.subTest(how):
                browser = self.browser()
                open_player(browser, book, "main.html", "page=1", http=(how == "http"))
                browser.run("""window.__made = [];
                    const make = URL.createObjectURL;
                    URL.createObjectURL = (blob) => { window.__made.push(blob.type); return make(blob); };""")
                click(browser, ".q-btn-pdf")
                click(browser, ".q-pdf-single")
                if how == "http":
                    self.assertEqual(browser.wait_for("return window.__made.length && window.__made"),
                                     ["application/pdf"])
                    self.assertIsNone(browser.run("return document.querySelector('.q-notice')"))
                else:
                    notice = browser.wait_for("const n = document.querySelector('.q-notice');"
                                              " return n && n.textContent")
                    self.assertRegex(notice, r"^Save as PDF: The browser does not let a book opened from disk")
                    self.assertIn("python3 -m http.server", notice)
                    self.assertEqual(browser.run("return window.__made"), [])
                self.assertStaysLocal(browser)


if __name__ == "__main__":
    unittest.main()
