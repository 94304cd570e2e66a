"""A book made by the authoring program's writers opens in the browser from
disk and over http, without console errors and without going out; its pages
name their own icon, so the browser asks the server for no /favicon.ico;
nor do the search-engine pages publishing writes."""

import shutil
import unittest

from harness import BrowserTestCase, fill_index_html


class OpenBookTest(BrowserTestCase):
    shared_browsers = True

    def setUp(self):
        super().setUp()
        self.book = self.make_book(pdf="pdflatex-4-pages.pdf", title="Four Pages")

    def test_the_player_page_opens_from_disk_and_over_http(self):
        for how in ("file", "http"):
            with self.subTest(how):
                browser = self.browser()
                if how == "file":
                    browser.open_file(self.book, "main.html", "page=1")
                else:
                    browser.open_http(self.book, "main.html", "page=1")
                self.assertRegex(browser.url, r"/main\.html\?page=1$")
                self.assertEqual(browser.console_errors(), [])
                self.assertStaysLocal(browser)
                browser.screenshot("open-book-" + how)

    def test_no_page_asks_the_server_for_an_icon(self):
        book = self.make_book("phone book", pages=3, medium=True, publish=self.work / "published")
        fill_index_html(book, "Three Pages", 1, mobile=False)
        # the search-engine pages as publishing writes them, beside the book they open
        shutil.copytree(book.published / "WebSearch", book.path("WebSearch"))
        # A page without an icon of its own, after the book's pages: the
        # browser asks for /favicon.ico then, and would have for them.
        book.path("plain.html").write_text("<!doctype html><title>plain</title><p>plain</p>", encoding="utf-8")
        browser = self.browser()
        server = browser.server(book)
        for page in ("index.html", "main.html", "smain.html", "html5.html", "zoom.html"):
            browser.open_http(book, page, "page=2")
            browser.wait_for("return document.body.dataset.ready === 'true'")
        for page in ("WebSearch/summary.html", "WebSearch/page0002.html"):
            browser.open_http(book, page)
            self.assertEqual(browser.run("return document.title.split(' - ')[0]"), "book")
        browser.open_http(book, "plain.html")
        browser.wait_until(lambda: "/favicon.ico" in server.paths, message="the browser never asked for an icon")
        asked = [path.split("?")[0] for path in server.paths]
        self.assertNotIn("/favicon.ico", asked[:asked.index("/plain.html")], asked)
        self.assertStaysLocal(browser)

    def test_the_documents_reach_a_page_opened_from_disk(self):
        browser = self.browser()
        browser.open_file(self.book, "main.html")
        browser.run("""
            const s = document.createElement('script');
            s.src = 'data/documents.js';
            document.head.appendChild(s);""")
        browser.wait_for("return !!window.bookDocuments")
        keys = browser.run("return Object.keys(window.bookDocuments)")
        for key in ("data/bookinfo.xml", "data/pages.xml", "data/sounds.xml", "data/languages/languages.xml"):
            self.assertIn(key, keys)
        for key in keys:
            with self.subTest(key):
                on_disk = self.book.path(key).read_bytes().decode("utf-8")
                self.assertEqual(browser.run("return window.bookDocuments[arguments[0]]", key),
                                 on_disk.removeprefix("\ufeff"))
        parsed = browser.run("""
            const doc = new DOMParser().parseFromString(window.bookDocuments['data/pages.xml'], 'text/xml');
            return [doc.documentElement.nodeName, doc.getElementsByTagName('page').length,
                    new DOMParser().parseFromString(window.bookDocuments['data/bookinfo.xml'], 'text/xml')
                        .documentElement.getAttribute('title')];""")
        self.assertEqual(parsed, ["pages", self.book.pages, "Four Pages"])
        self.assertStaysLocal(browser)


if __name__ == "__main__":
    unittest.main()
