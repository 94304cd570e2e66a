"""A folder made by the publishing pipeline opens in the browser, from disk
and over http, on the book's start page, without console errors and without
going out."""

import unittest

from harness import Book, BrowserTestCase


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


if __name__ == "__main__":
    unittest.main()
