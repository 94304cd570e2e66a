"""A book of portrait pages with two landscape pages (4 and 5): each page
keeps its own shape. On the spread, the single-page player and the zoom view
a landscape page is drawn whole in the book's page frame, centred, with the
background above and below it, and its links lie over its picture; the phone
page shows it at its own shape, and Save as PDF gives it a landscape page."""

import json
import re
import unittest

from harness import PHONE, BrowserTestCase
from player_support import open_player, wait_for_sides, write_document
from test_player_accessibility import axe_violations
from test_player_one_page import LOAD_SHOT, PIXEL

DESKTOP = (1400, 900)
SETTLED = "return !(window.quilloraPlayer.flip && window.quilloraPlayer.flip.getState() !== 'read')"


def wait_for_picture(browser, selector):
    browser.wait_for("const i = document.querySelector(%s); return !!i && i.complete && i.naturalWidth > 0"
                     % json.dumps(selector), message=selector + " is not shown")


def rect(browser, selector):
    return browser.run("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                       " return {left: r.left, top: r.top, width: r.width, height: r.height};", selector)


def natural_size(browser, selector):
    return tuple(browser.run("const i = document.querySelector(arguments[0]); return [i.naturalWidth, i.naturalHeight];",
                             selector))


class PageShapesTest(BrowserTestCase):
    shared_browsers = True

    @classmethod
    def setUpClass(cls):
        cls.book = cls.make_class_book(pages=8, landscape=[4, 5], medium=True)
        # A link over the whole of landscape page 4, in its own picture's pixels.
        width, height = cls.book.page_height, cls.book.page_width
        write_document(cls.book, "data/hotlinks.xml", (
            '<?xml version="1.0" encoding="UTF-8"?>\r\n<hotlinks>\r\n'
            '<hotlink page="4" pagewidth="%d" x="0" y="0" width="%d" height="%d" destination="page:7"'
            ' color="#FFFFFF" opacity="0" rolloverColor="#FFFF00" rolloverOpacity="0.3"/>\r\n</hotlinks>\r\n'
            % (width, width, height)))

    def setUp(self):
        super().setUp()
        self.assertEqual(self.book.page_width < self.book.page_height, True, "the book's pages are portrait")

    def shot(self, browser, name):
        browser.screenshot("player-landscape-" + self._testMethodName + "-" + name)
        browser.run(LOAD_SHOT, browser.driver.get_screenshot_as_base64())
        browser.wait_for("return !!window.shotPixels")

    def assert_drawn_whole_and_centred(self, browser, view, frame_selector, picture_selector, link_selector):
        """The landscape picture fills the frame's width and stands in its
        middle; above and below it the frame shows the background of the
        view (taken near its left edge), and the link over the whole picture
        covers the picture alone."""
        self.shot(browser, view.strip("."))
        area = rect(browser, view)
        # inside the focus ring that a focused view draws along its edges
        background = browser.run(PIXEL, area["left"] + 8, area["top"] + area["height"] / 2)
        frame = rect(browser, frame_selector)
        w, h = natural_size(browser, picture_selector)
        self.assertGreater(w, h, "page 4's picture is landscape")
        drawn = frame["width"] * h / w
        band = (frame["height"] - drawn) / 2
        self.assertGreater(band, 20, "the frame is portrait")
        x = frame["left"] + frame["width"] / 2
        for y in [frame["top"] + band / 2, frame["top"] + frame["height"] - band / 2]:
            self.assertEqual(browser.run(PIXEL, x, y), background, "the background above and below the page")
        # the page itself (white paper) fills its own box, near its edges too
        for y in [frame["top"] + band + drawn * 0.1, frame["top"] + frame["height"] / 2,
                  frame["top"] + band + drawn * 0.9]:
            colour = browser.run(PIXEL, x, y)
            self.assertTrue(all(c > 235 for c in colour), "the page at height %d is %s" % (y, colour))
        link = rect(browser, link_selector)
        for got, want in [(link["left"], frame["left"]), (link["width"], frame["width"]),
                          (link["top"], frame["top"] + band), (link["height"], drawn)]:
            self.assertAlmostEqual(got, want, delta=1.5)
        self.assertEqual(axe_violations(browser), [])

    def test_the_spread_draws_landscape_pages_whole_with_their_links_over_them(self):
        b = self.browser(DESKTOP)
        open_player(b, self.book, "main.html", "page=4")
        wait_for_sides(b, (4, 5))
        for n in (4, 5):
            wait_for_picture(b, '.q-page[data-page="%d"] .q-page-img' % n)
        b.wait_for("return document.querySelectorAll('.q-page.q-own-shape').length === 2")
        b.wait_for("return !!document.querySelector('.q-objects[data-page=\"4\"] .q-hotlink')")
        b.wait_for(SETTLED)
        self.assert_drawn_whole_and_centred(b, ".q-stage", '.q-page[data-page="4"]',
                                            '.q-page[data-page="4"] .q-page-img', '.q-objects[data-page="4"] .q-hotlink')

        # the zoom view, fitted to the screen, shows them the same way
        b.run("window.quilloraPlayer.enterZoom()")
        b.run("document.querySelector('.q-zoom-zoomFit').click()")
        wait_for_picture(b, ".q-zoom-content img")
        self.assert_drawn_whole_and_centred(b, ".q-zoom", ".q-zoom-content img:first-child",
                                            ".q-zoom-content img:first-child", ".q-zoom-objects .q-hotlink")
        b.run("window.quilloraPlayer.exitZoom()")

        # a portrait spread keeps its pages in the whole frame
        b.run("window.quilloraPlayer.goToPage(2)")
        wait_for_sides(b, (2, 3))
        self.assertEqual(b.run("return document.querySelectorAll('.q-page[data-page=\"2\"].q-own-shape,"
                               " .q-page[data-page=\"3\"].q-own-shape').length"), 0)
        self.assertStaysLocal(b)

    def test_the_single_page_player_draws_a_landscape_page_whole(self):
        b = self.browser(DESKTOP)
        open_player(b, self.book, "smain.html", "page=4")
        wait_for_picture(b, '.q-page[data-page="4"] .q-page-img')
        b.wait_for("return !!document.querySelector('.q-page[data-page=\"4\"].q-own-shape')")
        b.wait_for("return !!document.querySelector('.q-objects[data-page=\"4\"] .q-hotlink')")
        b.wait_for(SETTLED)
        self.assert_drawn_whole_and_centred(b, ".q-stage", '.q-page[data-page="4"]',
                                            '.q-page[data-page="4"] .q-page-img', '.q-objects[data-page="4"] .q-hotlink')
        self.assertStaysLocal(b)

    def test_the_phone_page_shows_a_landscape_page_at_its_shape(self):
        b = self.browser(PHONE, phone=True)
        b.open_file(self.book, "html5.html", "page=4")
        wait_for_picture(b, ".m-page")
        page = rect(b, ".m-page")
        self.assertGreater(page["width"], page["height"] * 1.2)
        b.screenshot("phone-landscape-page")
        self.assertEqual(axe_violations(b), [])
        self.assertStaysLocal(b)

    def test_save_as_pdf_gives_each_page_its_own_shape(self):
        b = self.browser(DESKTOP)
        open_player(b, self.book, "main.html", "page=4", http=True)
        wait_for_sides(b, (4, 5))
        # The file the player hands to the browser, read back as text.
        pdf = b.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const click = HTMLAnchorElement.prototype.click;
            HTMLAnchorElement.prototype.click = function () {
              HTMLAnchorElement.prototype.click = click;
              fetch(this.href).then((r) => r.arrayBuffer())
                .then((b) => done(new TextDecoder('latin1').decode(b)), (e) => done(String(e)));
            };
            window.quilloraPlayer.savePdf([3, 4]).catch((e) => done(String(e)));""")
        boxes = [tuple(float(v) for v in m) for m in re.findall(r"/MediaBox \[0 0 ([\d.]+) ([\d.]+)\]", pdf)]
        self.assertEqual(len(boxes), 2, pdf[:200])
        self.assertLess(boxes[0][0], boxes[0][1], "page 3 is portrait")
        self.assertGreater(boxes[1][0], boxes[1][1], "page 4 is landscape")
        self.assertAlmostEqual(boxes[1][0] / boxes[1][1], boxes[0][1] / boxes[0][0], delta=0.02)
        self.assertStaysLocal(b)


if __name__ == "__main__":
    unittest.main()
