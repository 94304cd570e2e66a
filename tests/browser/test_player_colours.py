"""Books of a light, a dark and a mid-grey background: on the spread player
and on the phone page the tool bars' icons stand at 3:1 or more against what
lies behind them, their texts at 4.5:1, and every focus ring at 3:1 against
what it is drawn over (the bars, the book's background, the opened
thumbnail strip); axe finds no critical or serious fault."""

import unittest

from harness import PHONE, BrowserTestCase
from player_support import open_player, wait_for_sides
from test_player_accessibility import axe_violations, contrast, screen_colours

# Background colours as the settings keep them (red in the lowest byte).
BACKGROUNDS = {"white": 0xFFFFFF, "black": 0x000000, "grey": 0x808080}

RECT = "const r = document.querySelector(arguments[0]).getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];"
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
                b.screenshot("player-phone-colours-" + name)


if __name__ == "__main__":
    unittest.main()
