"""What a screen reader hears of the player: a page turn and a search's
result are said politely (also the same result twice), on the spread player
and the phone page; the tool bars are named in the reader's language; a
page link followed in the zoom view leaves the keyboard on the book; the
zoom page names its picture as the phone page names the page."""

import unittest

from selenium.webdriver.common.keys import Keys

from harness import PHONE, BrowserTestCase
from player_support import click, line_document, open_player, press_key, wait_for_focus, wait_for_sides, write_document

# The text of the page's one polite live region (or how many it has).
LIVE = "return ((r) => r.length === 1 ? r[0].textContent.trim() : r.length)(document.querySelectorAll('[aria-live=polite]'))"


class ScreenReaderTest(BrowserTestCase):
    shared_browsers = True

    @classmethod
    def setUpClass(cls):
        cls.book = cls.make_class_book(pages=8, medium=True)
        write_document(cls.book, "data/contents.xml", line_document("contents", [
            '  <content title="Start" page="1"/>', '  <content title="Middle" page="4"/>']))
        write_document(cls.book, "data/search.xml", line_document("eBook", [
            '  <page pageNumber = "%d">\r\n    <text><![CDATA[%s]]></text>\r\n  </page>' % (n, text)
            for n, text in [(2, "a needle"), (6, "two needles")]]))
        write_document(cls.book, "data/hotlinks.xml", '<hotlinks><hotlink page="3" pagewidth="%d" x="20" y="20"'
                       ' width="200" height="100" destination="page:7"/></hotlinks>' % cls.book.page_width)

    def said(self, b, text):
        try:
            b.wait_until(lambda: b.run(LIVE) == text)
        except AssertionError:
            self.fail("not said: %s (the live region has %r)" % (text, b.run(LIVE)))

    def test_turns_and_search_results_are_said(self):
        b = self.browser()
        open_player(b, self.book, "main.html", "page=2")
        wait_for_sides(b, (2, 3))
        press_key(b, Keys.ARROW_RIGHT, ".q-holder")
        wait_for_sides(b, (4, 5))
        self.said(b, "Page 4: Middle, Page 5: Middle")
        click(b, ".q-btn-search")
        search = "const i = document.querySelector('.q-search-input'); i.value = arguments[0]; i.form.requestSubmit();"
        b.run(search, "needle")
        self.said(b, "Results: 2")
        b.run(search, "haystack")
        self.said(b, "Nothing found")
        first = b.run("return document.querySelector('[aria-live=polite]').textContent")
        b.run(search, "thread")
        b.wait_until(lambda: b.run("return document.querySelector('[aria-live=polite]').textContent") != first,
                     message="the same result again is no change a screen reader hears")
        self.said(b, "Nothing found")

        phone = self.browser(PHONE, phone=True)
        phone.open_file(self.book, "html5.html", "page=3")
        phone.wait_for("return document.body.dataset.ready === 'true'")
        click(phone, ".m-next")
        self.said(phone, "Page 4: Middle")

    def test_the_tool_bars_are_named_in_the_readers_language(self):
        b = self.browser()
        open_player(b, self.book, "main.html")
        names = "return [...document.querySelectorAll('[role=toolbar]')].filter((t) => t.getClientRects().length)" \
                ".map((t) => t.getAttribute('aria-label') || '')"
        self.assertEqual(sorted(b.run(names)), ["Book tools", "Page tools", "Thumbnails"])
        click(b, ".q-btn-setting")
        click(b, '.q-panel-setting [data-language="deu"]')
        self.assertEqual(sorted(b.run(names)), ["Buchwerkzeuge", "Miniaturansichten", "Seitenwerkzeuge"])

    def test_a_page_link_in_the_zoom_view_leaves_the_keyboard_on_the_book(self):
        b = self.browser()
        open_player(b, self.book, "main.html", "page=2")
        wait_for_sides(b, (2, 3))
        press_key(b, "+", ".q-holder")
        link = ".q-zoom .q-zoom-objects .q-hotlink"
        b.wait_for("return !!document.querySelector(%r)" % link)
        press_key(b, Keys.ENTER, link)
        wait_for_sides(b, (6, 7))
        wait_for_focus(self, b, "const e = document.activeElement; return e.matches('.q-holder') ? 'book' : e.outerHTML.slice(0, 80)",
                       "book")
        self.said(b, "Page 6: Middle, Page 7: Middle")

    def test_the_zoom_page_names_its_picture_as_the_phone_page_names_the_page(self):
        book = self.make_book(pages=6, medium=True)
        write_document(book, "data/contents.xml", line_document("contents", ['  <content title="Middle" page="4"/>']))
        text = book.path("data/languages/languages.xml").read_text(encoding="utf-8")
        text = text.replace(' default="yes"', "").replace('content="deu"', 'content="deu" default="yes"')
        write_document(book, "data/languages/languages.xml", text)
        b = self.browser(PHONE, phone=True)
        names = {}
        for page in ("html5.html", "zoom.html"):
            b.open_file(book, page, "page=5")
            b.wait_for("return document.body.dataset.ready === 'true'")
            names[page] = b.run("return document.querySelector('.m-page, .m-full').alt")
        self.assertEqual(names["zoom.html"], "Seite 5: Middle")
        self.assertEqual(names["zoom.html"], names["html5.html"])


if __name__ == "__main__":
    unittest.main()
