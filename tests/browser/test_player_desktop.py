"""The spread player on a desktop: panels sit beside the book, which shrinks
to fit, and so does the opened thumbnail strip below it; a search steps
through its hits; the logo stays off the pages; zoom has its own controls,
Ctrl+wheel, pinch, and arrow keys and the wheel that move it; Space and
PageDown turn; contents marks the reader's section."""

import struct
import unittest
import zlib

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

from harness import BrowserTestCase
from player_support import click, line_document, open_player, wait_for_sides, write_document

# The panel stands left of the book, and the book inside the stage.
BESIDE = """
const r = (s) => { const e = document.querySelector(s); return e && e.getBoundingClientRect(); };
const book = r('.q-holder'), panel = r('.q-panel'), stage = r('.q-stage');
return !!panel && panel.right <= book.left + 0.5 && stage.left <= book.left && book.right <= stage.right + 0.5
  && !(window.quilloraPlayer.flip && window.quilloraPlayer.flip.getState() !== 'read');"""


def png(path, width, height):
    """A plain red PNG picture."""
    row = b"\x00" + b"\xff\x00\x00" * width
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))
    return path


def pinch(browser, start, end, x=640, y=300):
    """Two fingers from start to end pixels either side of (x, y)."""
    send = browser.driver.execute_cdp_cmd
    fingers = lambda d: [{"x": x - d, "y": y, "id": 0}, {"x": x + d, "y": y, "id": 1}]
    send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": fingers(start)})
    for step in range(1, 5):
        send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": fingers(start + (end - start) * step / 4)})
    send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def wheel(browser, dx, dy, ctrl=False, x=640, y=400):
    """The mouse wheel turned over (x, y), as the reader's mouse turns it."""
    browser.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
        "type": "mouseWheel", "x": x, "y": y, "deltaX": dx, "deltaY": dy, "modifiers": 2 if ctrl else 0})


def key(browser, name):
    browser.run("document.body.dispatchEvent(new KeyboardEvent('keydown', { key: arguments[0], bubbles: true }))", name)


class DesktopTest(BrowserTestCase):
    def setUp(self):
        super().setUp()
        logo = png(self.work / "logo.png", 120, 40)
        self.book = self.make_book(pages=12, page_size=(600, 800), settings={
            "ShowBranding": "1", "LogoImage": str(logo), "LogoURL": "https://example.com/maker"})
        write_document(self.book, "data/contents.xml", line_document("contents", [
            '  <content title="Opening" page="1"/>',
            '  <content title="Middle" page="5">',
            '  <content title="Deep" page="7"/>',
            '  </content>',
            '  <content title="End" page="11"/>',
        ]))
        write_document(self.book, "data/search.xml", line_document("eBook", [
            '  <page pageNumber = "%d">\r\n    <text><![CDATA[%s]]></text>\r\n  </page>' % (n, text)
            for n, text in [(2, "anchor one"), (6, "no"), (9, "Anchor two"), (11, "third anchor")]]))
        self.b = self.browser()

    def test_panels_sit_beside_the_book_and_the_logo_off_it(self):
        b = self.b
        for width, height in [(1400, 900), (1024, 700)]:
            b.driver.set_window_size(width, height)
            open_player(b, self.book, "main.html", "page=4")
            b.wait_for("const i = document.querySelector('.q-booklogo img'); return i && i.complete && i.naturalWidth")
            for panel in ["toc", "search", "thumbs", "about"]:
                with self.subTest(size=(width, height), panel=panel):
                    click(b, ".q-btn-" + panel)
                    b.wait_for(BESIDE, message="the %s panel covers the book" % panel)
            self.assertEqual(b.run("return document.querySelectorAll('.q-panel').length"), 1)
            b.screenshot("player-panel-beside-%dx%d" % (width, height))
            click(b, ".q-panel-close")
            # the logo lies outside the book
            logo = b.run("const r = document.querySelector('.q-booklogo').getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]")
            book = b.run("const r = document.querySelector('.q-holder').getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]")
            self.assertTrue(logo[3] <= book[1] or logo[1] >= book[3] or logo[2] <= book[0] or logo[0] >= book[2],
                            "the logo %s lies on the book %s" % (logo, book))
        b.driver.set_window_size(1280, 800)

    def test_a_search_steps_through_its_hits_beside_the_book(self):
        b = self.b
        open_player(b, self.book, "main.html", "page=1")
        click(b, ".q-btn-search")
        self.assertTrue(b.run("return document.querySelector('.q-hit-next').disabled"))
        b.run("const i = document.querySelector('.q-search-input'); i.value = 'ANCHOR'; i.form.requestSubmit();")
        current = "return [...document.querySelectorAll('.q-search-results [aria-current]')].map(h => Number(h.dataset.page))"
        for button, spread in [("next", (2, 3)), ("next", (8, 9)), ("next", (10, 11)), ("next", (2, 3)),
                               ("previous", (10, 11))]:
            click(b, ".q-hit-" + button)
            wait_for_sides(b, spread)
            self.assertEqual(b.run(current), [p for p in spread if p in (2, 9, 11)])
            b.wait_for(BESIDE, message="the search panel covers the hit's page")

    def test_contents_marks_the_section_being_read(self):
        b = self.b
        open_player(b, self.book, "main.html", "page=1")
        click(b, ".q-btn-toc")
        marked = "return [...document.querySelectorAll('.q-panel-toc [aria-current]')].map(e => e.textContent).join()"
        for step, spread, expected in [(None, (0, 1), "Opening"), ("next", (2, 3), "Opening"), ("next", (4, 5), "Middle"),
                                       ("next", (6, 7), "Deep"), ("last", (12, 0), "End")]:
            if step:
                click(b, ".q-btn-%spage" % step)
            wait_for_sides(b, spread)
            try:
                b.wait_for(marked + " === " + repr(expected), timeout=10)
            except AssertionError:
                self.fail("contents marks %r, not %r" % (b.run(marked), expected))

    def test_zoom_controls_keys_and_wheel(self):
        b = self.b
        open_player(b, self.book, "main.html", "page=1")
        # Space and PageDown turn forward; a tool tip closes when its panel opens
        for name, spread in [(" ", (2, 3)), ("PageDown", (4, 5))]:
            key(b, name)
            wait_for_sides(b, spread)
        toc = b.driver.find_element(By.CSS_SELECTOR, ".q-btn-toc")
        ActionChains(b.driver).move_to_element(toc).perform()
        b.wait_for("return getComputedStyle(document.querySelector('.q-tooltip')).display === 'block'")
        toc.click()
        self.assertEqual(b.run("return getComputedStyle(document.querySelector('.q-tooltip')).display"), "none")
        click(b, ".q-panel-close")

        # Ctrl+wheel over the book zooms in, the controls step, fit and close
        scale = "return Number(document.body.dataset.zoomScale || 0)"
        b.run("""const r = document.querySelector('.q-holder').getBoundingClientRect();
                 document.querySelector('.q-holder').dispatchEvent(new WheelEvent('wheel', { deltaY: -100, ctrlKey: true,
                   bubbles: true, cancelable: true, clientX: r.left + r.width / 2, clientY: r.top + r.height / 2 }));""")
        b.wait_for("return document.body.dataset.zoomed === 'true'")
        start = b.run(scale)
        click(b, ".q-zoom-zoomIn")
        self.assertGreater(b.run(scale), start)
        larger = b.run(scale)
        b.run("""document.querySelector('.q-zoom').dispatchEvent(new WheelEvent('wheel', { deltaY: 100, ctrlKey: true,
                   bubbles: true, cancelable: true, clientX: 300, clientY: 300 }));""")
        self.assertLess(b.run(scale), larger)
        click(b, ".q-zoom-zoomIn")
        click(b, ".q-zoom-zoomIn")
        # arrow keys move the zoomed pages, and turn no page
        place = "const c = document.querySelector('.q-zoom-content'); return [c.offsetLeft, c.offsetTop]"
        before = b.run(place)
        key(b, "ArrowRight")
        key(b, "ArrowDown")
        after = b.run(place)
        self.assertLess(after[0], before[0])
        self.assertLess(after[1], before[1])
        # the wheel moves them too (down, then right) at the same scale, and zooms with Ctrl
        zoomed = b.run(scale)
        for dx, dy, moves in [(0, 120, [0, -120]), (120, 0, [-120, 0])]:
            before = b.run(place)
            wheel(b, dx, dy)
            b.wait_until(lambda: b.run(place) != before, timeout=10, message="the wheel did not move the zoomed pages")
            self.assertEqual([now - then for then, now in zip(before, b.run(place))], moves)
        self.assertEqual(b.run(scale), zoomed)
        self.assertEqual(b.run("return document.body.dataset.zoomed"), "true")
        wheel(b, 0, 120, ctrl=True)
        b.wait_until(lambda: b.run(scale) < zoomed, timeout=10, message="Ctrl+wheel did not zoom out")
        wait_for_sides(b, (4, 5))
        b.screenshot("player-zoom-controls")
        click(b, ".q-zoom-zoomFit")
        fitted = b.run("""const c = document.querySelector('.q-zoom-content').getBoundingClientRect();
                          const v = document.querySelector('.q-zoom').getBoundingClientRect();
                          return c.width <= v.width + 1 && c.height <= v.height + 1 && (c.width >= v.width - 1 || c.height >= v.height - 1)""")
        self.assertTrue(fitted, "fit does not fit the pages in the view")
        click(b, ".q-zoom-zoomOut")
        self.assertTrue(b.run("return document.body.dataset.zoomed === 'true'"))
        click(b, ".q-zoom-close")
        b.wait_for("return !document.body.dataset.zoomed && !document.querySelector('.q-zoom-controls')")

        # two fingers spreading over the book zoom in, and again over the zoomed pages
        b.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})
        pinch(b, 40, 120)
        b.wait_for("return document.body.dataset.zoomed === 'true'")
        start = b.run(scale)
        pinch(b, 40, 100)
        self.assertAlmostEqual(b.run(scale), start * 2.5, delta=start * 0.2)
        self.assertStaysLocal(b)


# Where the book and the thumbnail strip stand, and whether the strip is open
# and the book at rest.
BOOK_AND_STRIP = """
const book = document.querySelector('.q-holder').getBoundingClientRect();
const bar = document.querySelector('.q-thumbbar');
const strip = bar.getBoundingClientRect();
const open = parseFloat(getComputedStyle(bar).getPropertyValue('--q-thumbbar-open'));
return { book: [book.left, book.top, book.right, book.bottom], stripTop: strip.top, open: Math.abs(strip.height - open) < 0.5,
         resting: !(window.quilloraPlayer.flip && window.quilloraPlayer.flip.getState() !== 'read') };"""


class ThumbnailStripTest(BrowserTestCase):
    def test_the_book_makes_room_for_the_opened_strip(self):
        book = self.make_book(pages=12, settings={"ShowThumbnailBar": "1"})
        b = self.browser()
        for width, height in [(1280, 800), (1024, 700)]:
            b.driver.set_window_size(width, height)
            open_player(b, book, "main.html", "page=4")
            closed = b.run(BOOK_AND_STRIP)
            self.assertLess(closed["stripTop"], closed["book"][3] + 200, "the closed strip is far below the book")
            # opened by the mouse or by the keyboard, the strip covers no page;
            # closed, the book is as large as before
            for how in ("mouse", "keyboard"):
                with self.subTest(size=(width, height), how=how):
                    if how == "mouse":
                        ActionChains(b.driver).move_to_element(b.driver.find_element(By.CSS_SELECTOR, ".q-thumbbar")).perform()
                    else:
                        b.run("document.querySelector('.q-thumbbar').focus()")
                    try:
                        b.wait_until(lambda: (lambda s: s["open"] and s["resting"] and s["book"][3] <= s["stripTop"] + 0.5)(
                            b.run(BOOK_AND_STRIP)), timeout=10)
                    except AssertionError:
                        self.fail("the opened strip covers the book: %s" % b.run(BOOK_AND_STRIP))
                    b.screenshot("player-thumbnail-strip-%s-%dx%d" % (how, width, height))
                    if how == "mouse":
                        ActionChains(b.driver).move_to_element(b.driver.find_element(By.CSS_SELECTOR, ".q-btn-firstpage")).perform()
                    else:
                        b.run("document.activeElement.blur()")
                    try:
                        b.wait_until(lambda: (lambda s: not s["open"] and s["resting"] and s["book"] == closed["book"])(
                            b.run(BOOK_AND_STRIP)), timeout=10)
                    except AssertionError:
                        self.fail("the book did not come back to %s: %s" % (closed["book"], b.run(BOOK_AND_STRIP)))
            wait_for_sides(b, (4, 5))
        self.assertStaysLocal(b)


if __name__ == "__main__":
    unittest.main()
