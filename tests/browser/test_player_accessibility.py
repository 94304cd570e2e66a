"""The player pages for readers who use a keyboard or a screen reader: axe
finds no critical or serious fault on main.html, html5.html and zoom.html;
<html lang> is the tag of the book's language; every control has a name;
the keyboard's place shows, on a page's links and round the zoom view,
both on light and on dark paper; Tab reaches the book before the thumbnail strip, which is one stop."""

import functools
import json
import struct
import unittest
import zlib
from pathlib import Path

from selenium.webdriver.common.keys import Keys

from harness import PHONE, BrowserTestCase
from player_support import click, line_document, open_player, wait_for_sides, write_document
from test_player_one_page import LOAD_SHOT, PIXEL

AXE = Path(__file__).resolve().parent / "node_modules" / "axe-core" / "axe.min.js"

# The shown controls without a name (a name of their own, a label, or the
# text inside them).
UNNAMED_CONTROLS = """
const named = (e) => (e.getAttribute('aria-label') || e.getAttribute('title') || e.textContent
  || (e.labels && [...e.labels].map(l => l.textContent).join('')) || '').trim();
return [...document.querySelectorAll('button, a[href], input, [tabindex]:not([tabindex="-1"])')]
  .filter(e => e.getClientRects().length && !named(e)).map(e => e.outerHTML.slice(0, 120));"""


def solid_png(path, width, height, colour):
    """A PNG picture of one colour."""
    row = b"\x00" + bytes(colour) * width
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


def contrast(a, b):
    """The contrast ratio of two sRGB colours, as WCAG measures it."""
    def luminance(rgb):
        c = [v / 255 for v in rgb]
        c = [v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4 for v in c]
        return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]
    high, low = sorted([luminance(a), luminance(b)], reverse=True)
    return (high + 0.05) / (low + 0.05)


def screen_colours(browser, points):
    """The colours on screen at points of the page (CSS pixels)."""
    scale = browser.run("return devicePixelRatio")
    browser.run(LOAD_SHOT, browser.driver.get_screenshot_as_base64())
    browser.wait_for("return !!window.shotPixels")
    return [tuple(browser.run(PIXEL, x * scale, y * scale)) for x, y in points]


def axe_violations(browser):
    """The critical and serious faults axe finds in the page as it is now."""
    if not browser.run("return !!window.axe"):
        browser.run(AXE.read_text(encoding="utf-8"))
    found = browser.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        axe.run(document, { resultTypes: ['violations'], preload: false })
          .then((r) => done(r.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.target.join(' ')) }))))
          .catch((e) => done([{ id: 'axe failed', impact: 'critical', nodes: [String(e)] }]));""")
    return [v for v in found if v["impact"] in ("critical", "serious")]


class AccessibilityTest(BrowserTestCase):
    def setUp(self):
        super().setUp()
        self.assertTrue(AXE.exists(), "axe-core is missing: run scripts/install-deps")
        # More pages than the thumbnail strip shows at once: it scrolls.
        self.book = self.make_book(pages=24, medium=True, settings={"ShowThumbnailBar": "1"})
        write_document(self.book, "data/contents.xml", line_document("contents", ['  <content title="Two" page="2"/>']))
        write_document(self.book, "data/search.xml", line_document("eBook", [
            '  <page pageNumber = "2">\r\n    <text><![CDATA[words]]></text>\r\n  </page>']))

    def set_book_language(self, code):
        path = self.book.path("data/languages/languages.xml")
        text = path.read_text(encoding="utf-8").replace(' default="yes"', "")
        write_document(self.book, "data/languages/languages.xml",
                       text.replace('content="%s"' % code, 'content="%s" default="yes"' % code))

    def check_page(self, browser, name):
        with self.subTest(page=name):
            self.assertEqual(axe_violations(browser), [])
            self.assertEqual(browser.run(UNNAMED_CONTROLS), [])

    def test_the_spread_player(self):
        b = self.browser()
        open_player(b, self.book, "main.html", "page=2")
        self.assertEqual(b.run("return document.documentElement.lang"), "en")
        self.check_page(b, "main.html")
        for panel in ["toc", "search", "thumbs"]:
            click(b, ".q-btn-" + panel)
            self.check_page(b, "main.html with " + panel)
        click(b, ".q-panel-close")
        b.run("window.quilloraPlayer.enterZoom()")
        self.check_page(b, "main.html zoomed")
        b.run("window.quilloraPlayer.exitZoom()")

        # Tab: the book before the strip, the strip one stop, focus shows
        b.run("document.activeElement.blur()")
        stops = []
        body = b.driver.find_element("css selector", "body")
        for _ in range(60):
            b.run("window.focusBeforeTab = document.activeElement")
            body.send_keys(Keys.TAB) if not stops else b.driver.switch_to.active_element.send_keys(Keys.TAB)
            # A slow renderer may not have moved the focus yet when the key returns.
            b.wait_for("return document.activeElement !== window.focusBeforeTab", message="Tab did not move the focus")
            stop = b.run("""const e = document.activeElement;
                return [e.classList.contains('q-holder') ? 'book' : e.closest('.q-thumbbar') ? 'strip' : e.tagName,
                        getComputedStyle(e).outlineStyle !== 'none' && parseFloat(getComputedStyle(e).outlineWidth) > 0]""")
            if stops and stop[0] == "BODY":
                break
            stops.append(stop)
        names = [s[0] for s in stops]
        self.assertTrue(b.run("const s = document.querySelector('.q-thumbbar-strip'); return s.scrollWidth > s.clientWidth"),
                        "the strip should scroll")
        self.assertIn("book", names)
        self.assertEqual(names.count("strip"), 1, names)
        self.assertLess(names.index("book"), names.index("strip"))
        self.assertTrue(all(visible for _, visible in stops), stops)
        # arrow keys move along the strip from the shown page, Enter opens a page
        b.run("document.querySelector('.q-thumbbar').focus()")
        for _ in range(3):
            b.driver.switch_to.active_element.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(b.run("return document.activeElement.dataset.page"), "4")
        b.driver.switch_to.active_element.send_keys(Keys.ENTER)
        b.wait_for("return document.body.dataset.left === '4'")

        # the interface language gives the page's language tag
        click(b, ".q-btn-setting")
        click(b, '.q-panel-setting [data-language="cht"]')
        self.assertEqual(b.run("return document.documentElement.lang"), "zh-Hant")

    def test_the_focus_ring_of_a_link_shows_on_light_and_dark_paper(self):
        # page 2 in the stage's own grey, page 3 white where its link lies
        solid_png(self.book.path("content/pages/page2.jpg"), self.book.page_width, self.book.page_height, (0x45, 0x45, 0x45))
        link = ('<hotlink page="%d" pagewidth="' + str(self.book.page_width) + '" x="300" y="100" width="200" height="100"'
                ' destination="page:9" color="#FFFF00" opacity="0.1"/>')
        write_document(self.book, "data/hotlinks.xml", "<hotlinks>" + link % 2 + link % 3 + "</hotlinks>")
        b = self.browser()
        open_player(b, self.book, "main.html", "page=2")
        wait_for_sides(b, (2, 3))
        colours = functools.partial(screen_colours, b)
        for page, paper in [(2, "dark"), (3, "light")]:
            with self.subTest(paper):
                selector = '.q-objects[data-page="%d"] .q-hotlink' % page
                b.wait_for("const i = document.querySelector('.q-page[data-page=\"%d\"] .q-page-img');"
                           " return !!document.querySelector('%s') && i.complete && i.naturalWidth > 0" % (page, selector))
                r = b.run("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                          " return [r.left, r.top, r.right, r.bottom];", selector)
                middle = (r[1] + r[3]) / 2
                # the ring's pixels just outside the area, left and right of it, and the paper farther out
                points = [(r[0] - d, middle) for d in (1, 2, 3, 4)] + [(r[2] + d, middle) for d in (1, 2, 3, 4)]
                b.run("document.activeElement.blur()")
                unfocused = colours(points + [(r[0] - 12, middle)])
                b.run("document.querySelector(arguments[0]).focus()", selector)
                self.assertTrue(b.run("return document.activeElement.matches(':focus-visible')"))
                focused = colours(points)
                best = max(contrast(before, after) for before, after in zip(unfocused, focused))
                self.assertGreaterEqual(best, 3.0, "the ring %s on the paper %s" % (focused, unfocused[-1]))

    def test_the_focus_ring_of_the_zoom_view_shows_on_light_and_dark_paper(self):
        # the left page in the stage's own grey, the right one white: the
        # zoomed view's left edge lies on dark paper, its right edge on light
        solid_png(self.book.path("content/pages/page2.jpg"), self.book.page_width, self.book.page_height, (0x45, 0x45, 0x45))
        solid_png(self.book.path("content/pages/page3.jpg"), self.book.page_width, self.book.page_height, (0xff, 0xff, 0xff))
        b = self.browser()
        open_player(b, self.book, "main.html", "page=2")
        wait_for_sides(b, (2, 3))
        b.run("document.querySelector('.q-holder').focus()")
        b.driver.switch_to.active_element.send_keys("+")
        b.wait_for("const z = document.querySelector('.q-zoom'); return z && document.activeElement === z"
                   " && [...z.querySelectorAll('img')].every((i) => i.complete && i.naturalWidth > 0)")
        self.assertTrue(b.run("return document.activeElement.matches(':focus-visible')"))
        v = b.run("const r = document.querySelector('.q-zoom').getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];")
        middle = (v[1] + v[3]) / 2
        for paper, edge in [("dark", [(v[0] + d - 1, middle) for d in (1, 2, 3, 4)]),
                            ("light", [(v[2] - d, middle) for d in (1, 2, 3, 4)])]:
            with self.subTest(paper):
                b.run("document.querySelector('.q-zoom').focus()")
                focused = screen_colours(b, edge)
                b.run("document.activeElement.blur()")
                unfocused = screen_colours(b, edge)
                best = max(contrast(before, after) for before, after in zip(unfocused, focused))
                self.assertGreaterEqual(best, 3.0, "the ring %s on the paper %s" % (focused, unfocused))
        b.run("document.querySelector('.q-zoom').focus()")
        b.screenshot("player-zoom-focus-ring")

    def test_the_phone_pages(self):
        self.set_book_language("fra")
        b = self.browser(PHONE, phone=True)
        b.open_file(self.book, "html5.html", "page=2")
        b.wait_for("return document.body.dataset.ready === 'true'")
        b.wait_for("const i = document.querySelector('.m-page'); return i.complete && i.naturalWidth")
        self.assertEqual(b.run("return document.documentElement.lang"), "fr")
        self.check_page(b, "html5.html")
        for panel in ["toc", "search", "thumbs"]:
            click(b, '.m-open[data-panel="%s"]' % panel)
            b.wait_for("return !!document.querySelector('.m-sheet-%s .m-sheet-body > *')" % panel)
            self.check_page(b, "html5.html with " + panel)
        b.open_file(self.book, "zoom.html", "page=2")
        b.wait_for("return document.body.dataset.ready === 'true'")
        self.assertEqual(b.run("return document.documentElement.lang"), "fr")
        self.check_page(b, "zoom.html")


if __name__ == "__main__":
    unittest.main()
