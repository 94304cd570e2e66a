"""index.html and the search pages as publishing fills them: a desktop
browser goes to the player page at the start page, a phone to html5.html at
the same page, and the offline player finds the start page and the title."""

import re
import unittest

from harness import PHONE, PROGRAM_FOLDER, BrowserTestCase, fill_index_html

TEMPLATES = [
    ("template/index.html", ["ThisisTitle", "ThisisBackgroundColor", "ThisisBackgroundImage", "ThisisStartNum",
                             "ThisisMobileScript", '"main?page=ThisisStartNum"']),
    ("data/mobilescript.dat", ["ThisisStartNum", "html5.html"]),
    ("data/page.dat", ["ThisisTitle", "ThisisMobileScript", "ThisisDescription", "ThisisPageNum",
                       "ThisisPageText"]),
    ("data/summary.dat", ["ThisisTitle", "ThisisBody"]),
]


def extract_between(text, start, end):
    """What the offline player reads: the text between start and the next
    end, trimmed; empty when either is missing."""
    at = text.find(start)
    if at < 0:
        return ""
    stop = text.find(end, at + len(start))
    return text[at + len(start):stop].strip() if stop >= 0 else ""


def fill_search_page(book, title, page, text, mobile=True):
    """WebSearch/page%04d.html as publishing writes it from page.dat; its path."""
    script = (PROGRAM_FOLDER / "data" / "mobilescript.dat").read_text(encoding="utf-8")
    script = script.replace("html5.html", "../html5.html").replace("ThisisStartNum", str(page - 1))
    html = (PROGRAM_FOLDER / "data" / "page.dat").read_text(encoding="utf-8")
    for placeholder, value in (("ThisisTitle", title), ("ThisisMobileScript", script if mobile else ""),
                               ("ThisisDescription", text[:200]), ("ThisisPageNum", str(page)),
                               ("ThisisPageText", text)):
        html = html.replace(placeholder, value)
    path = book.path("WebSearch/page%04d.html" % page)
    path.parent.mkdir(exist_ok=True)
    path.write_bytes(b"\xef\xbb\xbf" + html.encode("utf-8"))
    return path


class TemplatesTest(unittest.TestCase):
    def test_templates_hold_their_placeholders(self):
        for name, texts in TEMPLATES:
            content = (PROGRAM_FOLDER / name).read_text(encoding="utf-8")
            for text in texts:
                with self.subTest(name=name, text=text):
                    self.assertIn(text, content)


class IndexPageTest(BrowserTestCase):
    shared_browsers = True

    @classmethod
    def setUpClass(cls):
        # with the phone pictures that publishing with mobile support makes
        cls.made = cls.make_class_book(pdf="pdflatex-4-pages.pdf", medium=True, settings={"StartPageNumber": "3"})

    def setUp(self):
        super().setUp()
        self.book = self.made.copy_to(self.work / "book")

    def test_the_offline_player_reads_start_page_and_title(self):
        fill_index_html(self.book, "Summer Catalogue", 7)
        text = self.book.path("index.html").read_text(encoding="utf-8")
        self.assertEqual(extract_between(text, '"main?page=', '"'), "7")
        self.assertEqual(extract_between(text, "<title>", "</title>"), "Summer Catalogue")

    def test_index_opens_the_player_at_the_start_page(self):
        # (window, mobile script, served over http, the page it lands on)
        cases = [
            ("desktop", True, False, r"/main\.html\?page=3$"),
            ("desktop", True, True, r"/main\.html\?page=3$"),
            ("desktop", False, False, r"/main\.html\?page=3$"),
            ("phone", True, False, r"/html5\.html\?page=3$"),
            ("phone", True, True, r"/html5\.html\?page=3$"),
            ("phone", False, False, r"/main\.html\?page=3$"),
        ]
        browsers = {"desktop": self.browser(), "phone": self.browser(PHONE, phone=True)}
        for window, mobile, http, landing in cases:
            with self.subTest(window=window, mobile=mobile, http=http):
                # publishing without mobile support leaves out the phone pages
                for name in ("html5.html", "html5.js", "zoom.html"):
                    page, aside = self.book.path(name), self.book.path(name + ".aside")
                    if not mobile and page.exists():
                        page.rename(aside)
                    elif mobile and aside.exists():
                        aside.rename(page)
                self.book.path("index.html").write_bytes((PROGRAM_FOLDER / "template/index.html").read_bytes())
                fill_index_html(self.book, "Summer Catalogue", int(self.book.start_page), mobile=mobile)
                browser = browsers[window]
                if http:
                    browser.open_http(self.book, "index.html")
                else:
                    browser.open_file(self.book, "index.html")
                browser.wait_for_url(landing)
                browser.wait_for("return document.readyState === 'complete'")
                self.assertEqual(browser.console_errors(), [])
                self.assertStaysLocal(browser)

    def test_a_search_page_sends_phones_to_the_phone_pages_at_its_page(self):
        page = fill_search_page(self.book, "Summer Catalogue", 2, "Text of the second page")
        phone = self.browser(PHONE, phone=True)
        phone.open(page.as_uri())
        phone.wait_for_url(r"/html5\.html\?page=2$")
        self.assertNotIn("/WebSearch/", phone.url)

        desktop = self.browser()
        desktop.open(page.as_uri())
        self.assertTrue(desktop.url.endswith("/WebSearch/page0002.html"))
        self.assertIn("Text of the second page", desktop.run("return document.body.innerText"))
        link = desktop.run("return document.querySelector('a').href")
        self.assertTrue(re.search(r"/main\.html\?page=2$", link), link)


if __name__ == "__main__":
    unittest.main()
