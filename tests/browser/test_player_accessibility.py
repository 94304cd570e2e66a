"""The player pages for readers who use a keyboard or a screen reader: axe
finds no critical or serious fault on main.html, html5.html and zoom.html;
<html lang> is the tag of the book's language; every control has a name;
the keyboard's place shows; Tab reaches the book before the thumbnail strip,
which is one stop."""

import json
import unittest
from pathlib import Path

from selenium.webdriver.common.keys import Keys

from harness import PHONE, BrowserTestCase
from player_support import click, line_document, open_player, write_document

AXE = Path(__file__).resolve().parent / "node_modules" / "axe-core" / "axe.min.js"

# The shown controls without a name (a name of their own, a label, or the
# text inside them).
UNNAMED_CONTROLS = """
const named = (e) => (e.getAttribute('aria-label') || e.getAttribute('title') || e.textContent
  || (e.labels && [...e.labels].map(l => l.textContent).join('')) || '').trim();
return [...document.querySelectorAll('button, a[href], input, [tabindex]:not([tabindex="-1"])')]
  .filter(e => e.getClientRects().length && !named(e)).map(e => e.outerHTML.slice(0, 120));"""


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
