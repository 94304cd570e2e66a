"""A book with damaged documents still opens and shows what it can, with a
short message in the page and no uncaught error."""

import unittest

from harness import PHONE, BrowserTestCase
from player_support import click, line_document, open_player, wait_for_sides, write_document


class DamagedDocumentsTest(BrowserTestCase):
    shared_browsers = True

    def test_malformed_and_missing_documents(self):
        book = self.make_book(pages=5)
        info = book.path("data/bookinfo.xml").read_text(encoding="utf-8")
        write_document(book, "data/bookinfo.xml", info[: len(info) // 2])
        write_document(book, "data/contents.xml", None)
        write_document(book, "data/search.xml", "<eBook><page pageNumber = \"1\">")
        write_document(book, "data/bookmarks.xml", line_document("bookmarks", [
            '  <bookmark page="0" content="Zero" color="#CC3300"/>', '  <bookmark page="77" content="Far" color=""/>']))
        for how in ("file", "http"):
            with self.subTest(how):
                browser = self.browser()
                open_player(browser, book, "main.html", "page=2", http=(how == "http"))
                wait_for_sides(browser, (2, 3))
                # the page texts load after the first spread: search.xml joins the notice then
                notice = browser.wait_for("const n = document.querySelector('.q-notice');"
                                          " return n && n.textContent.includes('search.xml') && n.textContent")
                self.assertIn("bookinfo.xml", notice)
                self.assertEqual(browser.run("return document.querySelectorAll('.q-tab').length"), 0)
                click(browser, ".q-btn-toc")
                self.assertTrue(browser.run("return !!document.querySelector('.q-panel-toc .q-note')"))
                click(browser, ".q-btn-search")
                self.assertTrue(browser.run("return !!document.querySelector('.q-panel-search .q-note')"))
                click(browser, ".q-btn-nextpage")
                wait_for_sides(browser, (4, 5))


    def test_contents_nested_deeper_than_the_call_stack(self):
        book = self.make_book(pages=5, medium=True)
        depth = 3000
        write_document(book, "data/contents.xml", "<contents>" + "".join(
            '<content title="Level %d" page="%d">' % (i, i % 5 + 1) for i in range(depth)) + "</content>" * depth
            + "</contents>")
        write_document(book, "data/issues.xml", "<issues>" + '<issue title="Issue" url="">' * depth + "</issue>" * depth
                       + "</issues>")
        for page, open_contents, entries in [
                ("main.html", ".q-btn-toc", ".q-panel-toc .q-link"),
                ("html5.html", '.m-open[data-panel="toc"]', ".m-sheet-toc .m-link")]:
            with self.subTest(page):
                browser = self.browser(PHONE, phone=True) if page == "html5.html" else self.browser()
                open_player(browser, book, page, "page=3")
                self.assertIsNone(browser.run("return document.querySelector('.q-notice, .m-message')"))
                # the page's name comes from the deepest entry that starts on it
                self.assertIn("Level %d" % (depth - 3), browser.run(
                    "return document.querySelector('.q-page[data-page=\"3\"] .q-page-img, .m-page').alt"))
                click(browser, open_contents)
                browser.wait_for("return document.querySelectorAll('%s').length === %d" % (entries, depth))
                self.assertEqual(browser.run("const l = document.querySelectorAll(arguments[0]); return l[l.length - 1].textContent",
                                             entries), "Level %d" % (depth - 1))
                if page == "main.html":
                    # the issue library, nested as deep, too
                    browser.run("window.quilloraPlayer.showIssues()")
                    self.assertEqual(browser.run("return document.querySelectorAll('.q-panel-issues .q-link').length"), depth)

    def test_addresses_that_would_run_script_are_no_links(self):
        book = self.make_book(pages=2, settings={"CompanyURL": "javascript:document.title='taken'",
                                                 "CompanyName": "Maker"})
        # a browser drops tabs and line breaks before it reads the scheme
        write_document(book, "data/issues.xml", '<issues><issue title="Old" url=" JavaScript:document.title=1"/>'
                                                '<issue title="Tab" url="Java&#9;Script:document.title=1"/>'
                                                '<issue title="Break" url="&#32;java&#10;script&#13;:document.title=1"/>'
                                                '<issue title="May" url="may/index.html"/></issues>')
        browser = self.browser()
        open_player(browser, book)
        click(browser, ".q-btn-about")
        self.assertEqual(browser.run("return [...document.querySelectorAll('.q-panel-about a[href]')].length"), 0)
        self.assertIn("javascript:", browser.run("return document.querySelector('.q-panel-about').textContent"))
        browser.run("window.quilloraPlayer.showIssues()")
        hrefs = browser.run("return [...document.querySelectorAll('.q-panel-issues a[href]')].map(a => a.getAttribute('href'))")
        self.assertEqual(hrefs, ["may/index.html"])


    def test_a_message_keeps_no_address_that_would_run_script(self):
        book = self.make_book(pages=2)
        browser = self.browser()
        open_player(browser, book)
        # as the author's message spells them; the browser reads each as a script address
        spellings = ["java&#9;script:document.title='taken'", "java&#10;script:x", "java&#13;script:x",
                     "j&#9;a&#10;va&#13;script:x", "&#1;javascript:x", "&#32;&#31;JaVa&#9;ScRiPt:x", "vb&#9;script:x",
                     " javascript:x"]
        kept = browser.run("""
            return arguments[0].map((spelling) => {
              const html = '<a href="' + spelling + '">go</a><form action="' + spelling + '"><button>b</button></form>';
              const frame = Quillora.messageFrame(html, '#ffffff');
              const doc = new DOMParser().parseFromString(frame.srcdoc, 'text/html');
              return [...doc.querySelectorAll('[href]:not(base), [action]')].map((e) => e.outerHTML);
            })""", spellings)
        self.assertEqual(kept, [[]] * len(spellings))
        # a web address stays
        self.assertEqual(browser.run("""
            const frame = Quillora.messageFrame('<a href="https://example.com/">go</a>', '#ffffff');
            return new DOMParser().parseFromString(frame.srcdoc, 'text/html').querySelector('a').getAttribute('href')"""),
            "https://example.com/")

class WithoutDocumentsScriptTest(BrowserTestCase):
    shared_browsers = True
    # the server answers 404 for the documents this book does not have
    expect_console_errors = True

    def test_documents_come_from_the_server_without_the_script(self):
        book = self.make_book(pages=3, title="Served")
        book.path("data/documents.js").write_text("", encoding="utf-8")
        browser = self.browser()
        open_player(browser, book, "main.html", "page=2", http=True)
        wait_for_sides(browser, (2, 3))
        self.assertIsNone(browser.run("return document.querySelector('.q-notice')"))
        self.assertEqual(browser.run("return document.title"), "Served")
        for error in browser.console_errors():
            self.assertRegex(error, r"/data/[a-z/]+\.xml .*404")


class MissingPictureTest(BrowserTestCase):
    shared_browsers = True
    # the browser itself reports the picture it could not load
    expect_console_errors = True

    def test_a_missing_page_picture_leaves_a_message_on_its_page(self):
        book = self.make_book(pages=5)
        book.path("content/pages/page3.jpg").unlink()
        browser = self.browser()
        open_player(browser, book, "main.html", "page=2")
        wait_for_sides(browser, (2, 3))
        browser.wait_for("return !!document.querySelector('.q-page[data-page=\"3\"] .q-page-missing')")
        self.assertFalse(browser.run("return !!document.querySelector('.q-page[data-page=\"2\"] .q-page-missing')"))
        errors = browser.console_errors()
        self.assertTrue(errors and all("page3.jpg" in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
