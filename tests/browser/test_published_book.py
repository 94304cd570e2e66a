"""A folder made by the publishing pipeline opens in the browser, from disk
and over http, on the book's start page, without console errors and without
going out; its Information button is there only when the book has an
address for it."""

import unittest
import xml.etree.ElementTree as ET

from harness import Book, BrowserTestCase
from player_support import click, open_player
from test_player_accessibility import axe_violations


class PublishedBookTest(BrowserTestCase):
    shared_browsers = True

    def setUp(self):
        super().setUp()
        book = self.make_book(pages=4, title="Harbour <Guide>", settings={"StartPageNumber": "3"},
                              publish=self.work / "published")
        self.publication = Book({"folder": str(book.published), "pages": book.pages, "startPage": book.start_page,
                                 "title": book.title, "pageWidth": book.page_width,
                                 "pageHeight": book.page_height})

    def test_the_publication_opens_on_the_start_page(self):
        self.assertFalse(self.publication.path("content/design").exists())
        self.assertTrue(self.publication.path("data/documents.js").is_file())
        index = self.publication.path("index.html").read_text(encoding="utf-8")
        self.assertIn("<title>Harbour &lt;Guide&gt;</title>", index)
        for how in ("file", "http"):
            with self.subTest(how):
                browser = self.browser()
                if how == "file":
                    browser.open_file(self.publication, "index.html")
                else:
                    browser.open_http(self.publication, "index.html")
                browser.wait_for_url(r"/main\.html\?page=3$")
                browser.wait_for("return document.readyState === 'complete'")
                self.assertEqual(browser.console_errors(), [])
                self.assertStaysLocal(browser)
                browser.screenshot("published-book-" + how)

    def test_information_is_shown_only_with_an_address(self):
        # No address was set for it (nor a maker's site): not in the book.
        info = ET.parse(self.publication.path("data/bookinfo.xml")).getroot().find("bottommenu/info")
        self.assertEqual((info.get("visible"), info.get("url")), ("false", ""))
        browser = self.browser((1400, 900))
        open_player(browser, self.publication, "main.html", "page=1")
        self.assertEqual(browser.run("return document.querySelectorAll('.q-btn-info').length"), 0)
        self.assertEqual(browser.run("return document.querySelectorAll('.q-btn-help').length"), 1)
        click(browser, ".q-btn-about")
        browser.wait_for("return !!document.querySelector('.q-panel')")
        # no link anywhere leads to a web address (the logo, About)
        self.assertEqual(browser.run("return [...document.querySelectorAll('a[href]')].map(a => a.href)"
                                     ".filter(h => /^https?:/.test(h))"), [])
        self.assertEqual(axe_violations(browser), [])
        browser.screenshot("published-book-without-information")

        # A book that has the address shows the button, which opens it.
        book = self.make_book("with-info", pages=2, settings={"Information": "https://books.example/about"},
                              publish=self.work / "with-info-published")
        published = Book({"folder": str(book.published), "pages": book.pages, "startPage": book.start_page,
                          "title": book.title, "pageWidth": book.page_width, "pageHeight": book.page_height})
        open_player(browser, published, "main.html", "page=1")
        opened = browser.run("""window.open = (url) => { window.openedAddress = url; return null; };
            document.querySelector('.q-btn-info').click();
            return [document.querySelector('.q-btn-info').getAttribute('aria-label'), window.openedAddress];""")
        self.assertEqual(opened, ["Information", "https://books.example/about"])
        self.assertStaysLocal(browser)


if __name__ == "__main__":
    unittest.main()
