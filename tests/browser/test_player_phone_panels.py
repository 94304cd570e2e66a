"""The phone pages at 390 x 844: html5.html offers contents, search,
thumbnails and a go-to-page box that fit the screen, a swiped page moves
with the finger; zoom.html fits the page to the screen's width with its
close control on screen; the browser may zoom, and the icons are drawn."""

import re
import unittest

from selenium.webdriver.common.keys import Keys

from harness import PHONE, BrowserTestCase
from player_support import click, line_document, wait_for_focus, write_document

ON_SCREEN = """const r = document.querySelector(arguments[0]).getBoundingClientRect();
return r.width > 0 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5;"""

EMOJI = re.compile("[\u2190-\u2bff\U0001F000-\U0001FAFF]")


class PhonePanelsTest(BrowserTestCase):
    def setUp(self):
        super().setUp()
        self.book = self.make_book(pages=10, medium=True)
        write_document(self.book, "data/contents.xml", line_document("contents", [
            '  <content title="Start" page="1"/>', '  <content title="Seven" page="7"/>']))
        write_document(self.book, "data/search.xml", line_document("eBook", [
            '  <page pageNumber = "%d">\r\n    <text><![CDATA[%s]]></text>\r\n  </page>' % (n, text)
            for n, text in [(4, "needle here"), (9, "another Needle")]]))
        self.b = self.browser(PHONE, phone=True)

    def open(self, page=1):
        self.b.open_file(self.book, "html5.html", "page=%d" % page)
        self.b.wait_for("return document.body.dataset.ready === 'true'")

    def test_panels_and_the_page_box_open_their_pages(self):
        b = self.b
        self.open(8)
        for control in [".m-prev", ".m-next", ".m-zoom", ".m-pagebox", '.m-open[data-panel="toc"]',
                        '.m-open[data-panel="search"]', '.m-open[data-panel="thumbs"]']:
            self.assertTrue(b.run(ON_SCREEN, control), control + " is off the screen")
        # (panel, what to do in it, the page it opens)
        cases = [
            ("toc", lambda: click(b, '.m-sheet .m-link[data-page="7"]'), 7),
            ("search", lambda: (b.run("const i = document.querySelector('.m-search-input'); i.value = 'NEEDLE';"
                                      " i.form.requestSubmit();"),
                                self.assertEqual(b.run("return [...document.querySelectorAll('.m-results .m-link')]"
                                                       ".map(l => l.dataset.page)"), ["4", "9"]),
                                click(b, '.m-results .m-link[data-page="9"]')), 9),
            ("thumbs", lambda: click(b, '.m-thumb[data-page="2"]'), 2),
        ]
        for panel, act, page in cases:
            with self.subTest(panel=panel):
                click(b, '.m-open[data-panel="%s"]' % panel)
                b.wait_for("return !!document.querySelector('.m-sheet-%s .m-sheet-body > *')" % panel)
                self.assertTrue(b.run(ON_SCREEN, ".m-sheet"), "the sheet does not fit the screen")
                self.assertTrue(b.run(ON_SCREEN, ".m-sheet .m-close"))
                b.screenshot("player-phone-" + panel)
                if panel == "toc":
                    self.assertEqual(b.run("return document.querySelector('.m-sheet [aria-current]').textContent"), "Seven")
                act()
                b.wait_for("return document.body.dataset.page === '%d' && !document.querySelector('.m-sheet')" % page)
        b.run("const f = document.querySelector('.m-goto'); f.querySelector('input').value = '6'; f.requestSubmit();")
        b.wait_for("return document.body.dataset.page === '6'")
        b.run("const f = document.querySelector('.m-goto'); f.querySelector('input').value = 'x'; f.requestSubmit();")
        self.assertEqual(b.run("return [document.body.dataset.page, document.querySelector('.m-pagebox').value]"), ["6", "6"])
        self.assertStaysLocal(b)

    def test_the_keyboard_goes_to_the_page_and_to_the_results(self):
        b = self.b
        self.open(2)
        where = """const e = document.activeElement;
            return e.matches('.m-view') ? 'page' : e.matches('.m-results') ? 'results' : e.matches('.m-pagebox') ? 'page box'
                : e.matches('.m-search-input') ? 'search field' : e.closest('.m-results') ? 'result ' + e.dataset.page
                : e.matches('.m-open') ? 'the button of ' + e.dataset.panel
                : e === document.body ? 'body' : e.outerHTML.slice(0, 60);"""
        heard = """const r = document.querySelector('[role=status][aria-live=polite]');
            return r ? r.textContent.trim() : null;"""
        # (control, keys, the page then shown, where the keyboard then is, what a screen reader hears)
        steps = [
            (".m-pagebox", "6" + Keys.ENTER, 6, "page", None),
            (".m-pagebox", "x" + Keys.ENTER, 6, "page box", None),
            ('.m-open[data-panel="search"]', Keys.ENTER, 6, "search field", None),
            (None, "needle" + Keys.ENTER, 6, "results", "Results: 2"),
            (None, Keys.TAB, 6, "result 4", "Results: 2"),
            (".m-search-input", "nothing like it" + Keys.ENTER, 6, "search field", "Nothing found"),
            (".m-search-input", "another" + Keys.ENTER, 6, "results", "Results: 1"),
            # a result chosen closes the sheet, gives the keyboard back to its
            # button and turns to its page, which is said
            (None, Keys.TAB + Keys.ENTER, 9, "the button of search", "Page 9: Seven"),
        ]
        for control, keys, page, focus, said in steps:
            with self.subTest(control=control, keys=keys):
                if control:
                    b.run("document.querySelector(arguments[0]).focus()", control)
                b.driver.switch_to.active_element.send_keys(keys)
                b.wait_for("return document.body.dataset.page === '%d'" % page)
                wait_for_focus(self, b, where, focus)
                if said:
                    self.assertEqual(b.wait_until(lambda: b.run(heard) or None), said)
        b.screenshot("player-phone-keyboard")

    def test_a_swiped_page_moves_with_the_finger(self):
        b = self.b
        self.open(3)
        send = b.driver.execute_cdp_cmd
        offset = "return new DOMMatrix(getComputedStyle(document.querySelector('.m-page')).transform).m41"
        send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": 300, "y": 300}]})
        send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": 200, "y": 300}]})
        self.assertAlmostEqual(b.run(offset), -100, delta=1)
        send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": 120, "y": 300}]})
        send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        b.wait_for("return document.body.dataset.page === '4'")
        b.wait_for(offset.replace("return ", "return Math.abs(") + ") < 1", message="the new page never slid in")
        # a short swipe springs back and turns nothing
        send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": 200, "y": 300}]})
        send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": 180, "y": 300}]})
        send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        b.wait_for(offset.replace("return ", "return Math.abs(") + ") < 1")
        self.assertEqual(b.run("return document.body.dataset.page"), "4")

    def test_zoom_fits_the_width_and_the_pages_allow_browser_zoom(self):
        b = self.b
        self.open(2)
        for page in ["html5.html", "zoom.html"]:
            with self.subTest(page=page):
                text = self.book.path(page).read_text(encoding="utf-8")
                self.assertNotIn("user-scalable", text)
                self.assertNotIn("maximum-scale", text)
                self.assertEqual(EMOJI.findall(text), [])
        self.assertEqual(b.run("return document.querySelectorAll('.m-bar svg').length"), 6)
        click(b, ".m-zoom")
        b.wait_for_url(r"/zoom\.html\?page=2$")
        b.wait_for("const i = document.querySelector('.m-full'); return document.body.dataset.ready === 'true' && i.complete && i.naturalWidth")
        width = b.run("return [document.querySelector('.m-full').getBoundingClientRect().width, document.documentElement.clientWidth]")
        self.assertAlmostEqual(width[0], width[1], delta=1)
        self.assertTrue(b.run(ON_SCREEN, ".m-back"), "the close control is off the screen")
        b.screenshot("player-phone-zoom")
        click(b, ".m-back")
        b.wait_for_url(r"/html5\.html\?page=2$")


if __name__ == "__main__":
    unittest.main()
