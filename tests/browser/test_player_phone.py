"""html5.html at a phone's window size shows the medium picture of the start
page, named for a screen reader as on the desktop (in the book's language),
with the page's text; Previous and Next are off at the ends; a book without
contents says so; an open sheet keeps the keyboard from the bar under it;
a number being typed in the page box stays through a turn until it is
entered; zoom.html shows the page at full size, its close button off the
page."""

import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import PHONE, BrowserTestCase
from player_support import click, line_document, press_key, wait_for_focus, write_document


def swipe(browser, dx):
    y = 300
    x = 195 - dx // 2
    send = browser.driver.execute_cdp_cmd
    send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    for step in range(1, 6):
        send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": x + dx * step // 5, "y": y}]})
    send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


class PhoneTest(BrowserTestCase):
    shared_browsers = True

    def test_the_phone_page_shows_medium_pictures(self):
        book = self.make_book(pages=4, medium=True)
        browser = self.browser(PHONE, phone=True)
        browser.open_file(book, "html5.html", "page=2")
        browser.wait_for("return document.body.dataset.ready === 'true'")
        picture = "const i = document.querySelector('.m-page'); return i.complete && i.naturalWidth && [i.getAttribute('src'), i.naturalWidth]"
        self.assertEqual(browser.wait_for(picture), ["content/medium/page2.jpg", 768])
        browser.screenshot("player-phone")
        click(browser, ".m-next")
        self.assertEqual(browser.wait_for(picture), ["content/medium/page3.jpg", 768])
        # a swipe to the left turns to the next page, one to the right back
        for dx, expected in ((-150, "4"), (150, "3")):
            swipe(browser, dx)
            browser.wait_for("return document.body.dataset.page === '%s'" % expected)
        click(browser, ".m-zoom")
        browser.wait_for_url(r"/zoom\.html\?page=3$")
        browser.wait_for("return document.body.dataset.ready === 'true'")
        full = browser.wait_for("const i = document.querySelector('.m-full'); return i.complete && i.naturalWidth")
        self.assertEqual(full, book.page_width)
        # the close button stands above the page (its running head shows), in the window
        places = browser.run("""const r = (s) => document.querySelector(s).getBoundingClientRect();
            const close = r('.m-back'), page = r('.m-full');
            return [close.bottom <= page.top, close.top >= 0 && close.right <= innerWidth, page.top < innerHeight / 4];""")
        self.assertEqual(places, [True, True, True])
        browser.screenshot("player-phone-zoom")
        self.assertStaysLocal(browser)

    def test_the_ends_of_the_book_and_a_book_without_contents(self):
        for name, settings, first_off, last_off in [("left to right", {}, ".m-prev", ".m-next"),
                                                     ("right to left", {"RightToLeft": "1"}, ".m-next", ".m-prev")]:
            with self.subTest(name):
                book = self.make_book(name.replace(" ", "-"), pages=3, medium=True, settings=settings)
                browser = self.browser(PHONE, phone=True)
                browser.open_file(book, "html5.html", "page=1")
                browser.wait_for("return document.body.dataset.ready === 'true'")
                off = "return [...document.querySelectorAll('.m-prev, .m-next')].filter(b => b.disabled).map(b => '.' + b.className)"
                self.assertEqual(browser.run(off), [first_off])
                click(browser, last_off)
                browser.wait_for("return document.body.dataset.page === '2'")
                self.assertEqual(browser.run(off), [])
                click(browser, last_off)
                browser.wait_for("return document.body.dataset.page === '3'")
                self.assertEqual(browser.run(off), [last_off])
        click(browser, '.m-open[data-panel="toc"]')
        browser.wait_for("return !!document.querySelector('.m-sheet-toc .m-sheet-body > *')")
        self.assertEqual(browser.run("""const body = document.querySelector('.m-sheet-toc .m-sheet-body');
            return [body.textContent, body.querySelectorAll('ul').length];"""), ["This book has no table of contents", 0])

    def test_an_open_sheet_keeps_the_keyboard_from_the_bar_it_covers(self):
        book = self.make_book(pages=3, medium=True)
        write_document(book, "data/contents.xml", line_document("contents", [
            '  <content title="One" page="1"/>', '  <content title="Three" page="3"/>']))
        browser = self.browser(PHONE, phone=True)
        browser.open_file(book, "html5.html", "page=2")
        browser.wait_for("return document.body.dataset.ready === 'true'")
        where = """const e = document.activeElement;
            return e.closest('.m-sheet') ? 'sheet' : e.closest('.m-bar') ? 'bar ' + e.className : e.tagName;"""
        for panel in ["toc", "thumbs"]:
            with self.subTest(panel):
                press_key(browser, Keys.ENTER, '.m-open[data-panel="%s"]' % panel)
                browser.wait_for("return !!document.querySelector('.m-sheet-%s .m-sheet-body > *')" % panel)
                wait_for_focus(self, browser, where, "sheet")
                stops = []
                for _ in range(6):
                    press_key(browser, Keys.TAB)
                    stops.append(browser.run(where))
                self.assertEqual([s for s in stops if s.startswith("bar")], [])
                press_key(browser, Keys.ESCAPE)
                wait_for_focus(self, browser, where, "bar m-open")

    def test_a_number_being_typed_stays_through_a_turn_until_it_is_entered(self):
        book = self.make_book(pages=8, medium=True)
        browser = self.browser(PHONE, phone=True)
        box = "const b = document.querySelector('.m-pagebox'); return [b.value, document.activeElement === b]"
        page = "return document.body.dataset.page === '%s'"

        def type_in_box(text):
            browser.driver.find_element(By.CSS_SELECTOR, ".m-pagebox").send_keys(Keys.CONTROL + "a" + Keys.NULL + text)

        def jumped_from_3(b):
            type_in_box("5" + Keys.ENTER)
            b.wait_for(page % "5")

        # (what comes before the reader types, what turns the page while
        # the number is typed, the page it turns to)
        for name, before, turn, turned in [("a swipe", None, lambda b: swipe(b, -150), "4"),
                                           ("the browser's Back", jumped_from_3, lambda b: b.driver.back(), "3")]:
            with self.subTest(name):
                browser.open_file(book, "html5.html", "page=3")
                browser.wait_for("return document.body.dataset.ready === 'true'")
                if before:
                    before(browser)
                type_in_box("7")
                turn(browser)
                browser.wait_for(page % turned, message="the page did not turn")
                self.assertEqual(browser.run(box), ["7", True])
                press_key(browser, Keys.ENTER)
                browser.wait_for(page % "7", message="Enter did not go to the typed page")
                self.assertEqual(browser.run(box), ["7", False])
        # left unentered, the box shows the shown page again
        type_in_box("2")
        browser.run("document.querySelector('.m-view').focus()")
        self.assertEqual(browser.run(box), ["7", False])

    def test_a_screen_reader_gets_the_page_name_and_its_text(self):
        book = self.make_book(pages=4, medium=True, title="Tide Tables")
        write_document(book, "data/contents.xml", line_document("contents", ['  <content title="Harbours" page="3"/>']))
        write_document(book, "data/search.xml", line_document("eBook", [
            '  <page pageNumber = "%d">\r\n    <text><![CDATA[%s]]></text>\r\n  </page>' % (n, text)
            for n, text in [(2, "Low water at dawn"), (3, "Quays and moorings")]]))
        browser = self.browser(PHONE, phone=True)
        browser.open_file(book, "html5.html", "page=2")
        browser.wait_for("return document.body.dataset.ready === 'true'")
        heard = """const regions = document.querySelectorAll('.m-view .q-page-text');
            return regions.length === 1 && [document.querySelector('.m-page').alt, regions[0].getAttribute('aria-label'),
                regions[0].getAttribute('role'), regions[0].textContent];"""
        # (how the reader gets there, what a screen reader gets: the
        # picture's name, the region's name, its role and the page's text);
        # the region goes with the shown page, and a page without text has
        # an empty one
        for turn, expected in [
                (None, ["Page 2: Tide Tables", "Page 2: Tide Tables", "region", "Low water at dawn"]),
                (".m-next", ["Page 3: Harbours", "Page 3: Harbours", "region", "Quays and moorings"]),
                (".m-next", ["Page 4: Harbours", "Page 4: Harbours", "region", ""])]:
            with self.subTest(expected[0]):
                if turn:
                    click(browser, turn)
                try:
                    browser.wait_until(lambda: browser.run(heard) == expected, timeout=10)
                except AssertionError:
                    self.fail("a screen reader gets %s, not %s" % (browser.run(heard), expected))
        # the text is read out, not shown
        size = browser.run("const r = document.querySelector('.q-page-text').getBoundingClientRect(); return [r.width, r.height]")
        self.assertLessEqual(max(size), 1)
        # in the words of the book's language
        languages = book.path("data/languages/languages.xml").read_text(encoding="utf-8").replace(' default="yes"', "")
        write_document(book, "data/languages/languages.xml", languages.replace('content="deu"', 'content="deu" default="yes"'))
        browser.open_file(book, "html5.html", "page=3")
        browser.wait_for("return document.body.dataset.ready === 'true'")
        self.assertEqual(browser.run("return [document.documentElement.lang, document.querySelector('.m-page').alt]"),
                         ["de", "Seite 3: Harbours"])


if __name__ == "__main__":
    unittest.main()
