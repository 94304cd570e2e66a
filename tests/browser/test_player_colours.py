"""Books of a light, a dark and a mid-grey background: on the spread player
and on the phone page the tool bars' icons stand at 3:1 or more against what
lies behind them, their texts at 4.5:1, and every focus ring at 3:1 against
what it is drawn over (the bars, the book's background, the opened
thumbnail strip); the phone's page box draws the number it selects at
4.5:1 against the selection, also while the window is in the background;
axe finds no critical or serious fault."""

import unittest
from collections import Counter

from harness import PHONE, BrowserTestCase
from player_support import open_player, wait_for_sides
from test_player_accessibility import axe_violations, contrast, screen_colours
from test_player_one_page import LOAD_SHOT

# Background colours as the settings keep them (red in the lowest byte).
BACKGROUNDS = {"white": 0xFFFFFF, "black": 0x000000, "grey": 0x808080}

RECT = "const r = document.querySelector(arguments[0]).getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];"
# The colours of the screenshot's device pixels from x0, y0 to x1, y1 (not
# included), row by row.
REGION = """
const d = window.shotPixels, [x0, y0, x1, y1] = [...arguments].map(Math.round), out = [];
for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) {
  const i = (y * d.width + x) * 4;
  out.push([x, y, d.data[i], d.data[i + 1], d.data[i + 2]]);
}
return out;"""
COLOUR = "return getComputedStyle(document.querySelector(arguments[0]))[arguments[1]].match(/\\d+/g).slice(0, 3).map(Number);"


class ColoursTest(BrowserTestCase):
    shared_browsers = True

    @classmethod
    def setUpClass(cls):
        cls.books = {name: cls.make_class_book(name, pages=8, medium=True, settings={
            "BackgroundColor": str(colour), "ShowArrow": "1", "ShowThumbnailBar": "1"})
            for name, colour in BACKGROUNDS.items()}

    def check_drawn_on(self, b, selector, inside, least):
        """The control's colour (its icon or text) against the pixel at
        `inside` (x, y offsets from its top left corner), where only what
        lies behind it shows."""
        r = b.run(RECT, selector)
        behind = screen_colours(b, [(r[0] + inside[0], r[1] + inside[1])])[0]
        drawn = b.run(COLOUR, selector, "color")
        self.assertGreaterEqual(contrast(drawn, behind), least, "%s: %s on %s" % (selector, drawn, behind))

    def check_ring(self, b, selector, focused_first=None, offset=1):
        """The focus ring of the control against what lay there before it got
        the focus: the pixels left and right of it, past the ring's offset."""
        if focused_first:
            b.run("document.querySelector(arguments[0]).focus()", focused_first)
        else:
            b.run("document.activeElement.blur()")
        r = b.run(RECT, selector)
        middle = (r[1] + r[3]) / 2
        points = [(r[0] - offset - d, middle) for d in (1, 2)] + [(r[2] + offset + d - 1, middle) for d in (1, 2)]
        before = screen_colours(b, points)
        b.run("document.querySelector(arguments[0]).focus()", selector)
        self.assertTrue(b.run("return document.activeElement.matches(':focus-visible')"), selector)
        after = screen_colours(b, points)
        best = max(contrast(x, y) for x, y in zip(before, after))
        self.assertGreaterEqual(best, 3.0, "%s: the ring %s over %s" % (selector, after, before))

    def check_selected_number(self, b, selector):
        """The number that the box selects when it takes the focus, against
        its selection as drawn, with the window in front and in the
        background (another tab has it; the devtools' screenshot leaves the
        focus where it is, the driver's would bring the page to the front)."""
        b.run("document.activeElement.blur(); document.querySelector(arguments[0]).focus()", selector)
        self.assertTrue(b.run("const e = document.activeElement; return e.value.length > 0"
                              " && e.selectionStart === 0 && e.selectionEnd === e.value.length"), "nothing selected")
        scale = b.run("return devicePixelRatio")
        # the box inside its border, in device pixels
        left, top, right, bottom = [round((v + d) * scale) for v, d in zip(b.run(RECT, selector), (4, 4, -4, -4))]
        for window in ("in front", "in the background"):
            with self.subTest(window=window):
                tab = None
                if window == "in the background":
                    tab = b.driver.execute_cdp_cmd("Target.createTarget", {"url": "about:blank"})["targetId"]
                b.wait_for("return document.hasFocus() === %s" % ("false" if tab else "true"))
                try:
                    shot = b.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
                finally:
                    if tab:
                        b.driver.execute_cdp_cmd("Target.closeTarget", {"targetId": tab})
                        b.driver.execute_cdp_cmd("Page.bringToFront", {})
                b.run(LOAD_SHOT, shot)
                b.wait_for("return !!window.shotPixels")
                pixels = {(x, y): (red, green, blue) for x, y, red, green, blue in b.run(REGION, left, top, right, bottom)}
                # the box's own colour stands beside the centred number; the
                # selection is the commonest other colour, and the number
                # the colour inside it that stands out most from it
                box = pixels[(left, (top + bottom) // 2)]
                selection = Counter(c for c in pixels.values() if c != box).most_common(1)[0][0]
                marked = [xy for xy, c in pixels.items() if c == selection]
                xs, ys = [x for x, _ in marked], [y for _, y in marked]
                inside = [c for (x, y), c in pixels.items() if min(xs) <= x <= max(xs) and min(ys) <= y <= max(ys)]
                number = max(inside, key=lambda c: contrast(c, selection))
                self.assertGreaterEqual(contrast(number, selection), 4.5, "the number %s on %s" % (number, selection))

    def test_the_spread_player(self):
        for name, book in self.books.items():
            with self.subTest(name):
                b = self.browser((1400, 900))
                open_player(b, book, "main.html", "page=2")
                wait_for_sides(b, (2, 3))
                b.run("document.activeElement.blur()")
                self.assertEqual(axe_violations(b), [])
                for selector in [".q-btn-nextpage", ".q-btn-search", ".q-leftmenu .q-btn-toc"]:
                    self.check_drawn_on(b, selector, (2, 17), 3.0)
                    self.check_ring(b, selector)
                self.check_drawn_on(b, ".q-arrow-right", (20, 4), 3.0)
                self.check_ring(b, ".q-arrow-right")
                self.check_drawn_on(b, ".q-pagebox", (5, 13), 4.5)
                self.check_ring(b, ".q-pagebox")
                self.check_ring(b, ".q-holder", offset=4)
                # a thumbnail in the opened strip
                b.run("document.querySelector('.q-thumbbar').focus()")
                b.wait_for("const s = document.querySelector('.q-thumbbar'); return s.getBoundingClientRect().height >="
                           " parseFloat(getComputedStyle(s).getPropertyValue('--q-thumbbar-open'))"
                           " && !!document.querySelector('.q-thumb[data-page=\"5\"]')")
                self.check_ring(b, '.q-thumbbar .q-thumb[data-page="5"]', focused_first=".q-thumbbar")
                b.screenshot("player-colours-" + name)

    def test_the_phone_page(self):
        for name, book in self.books.items():
            with self.subTest(name):
                b = self.browser(PHONE, phone=True)
                b.open_file(book, "html5.html", "page=2")
                b.wait_for("return document.body.dataset.ready === 'true'")
                self.assertEqual(axe_violations(b), [])
                for selector in [".m-next", '.m-open[data-panel="search"]']:
                    self.check_drawn_on(b, selector, (2, 22), 3.0)
                    self.check_ring(b, selector)
                self.check_drawn_on(b, ".m-count", (-2, 2), 4.5)
                self.check_drawn_on(b, ".m-pagebox", (4, 16), 4.5)
                self.check_ring(b, ".m-pagebox")
                self.check_selected_number(b, ".m-pagebox")
                b.screenshot("player-phone-colours-" + name)


if __name__ == "__main__":
    unittest.main()
