"""A window narrower than 700 pixels has a panel over the book: while it is
open, Tab reaches the panel and the tool bar it leaves in sight, never the
left tool bar, the book, its links or the thumbnail strip under it, and the
ring of the panel's controls shows. The same for a book without its phone
page on a phone, and for a window made narrow while a panel is open."""

import unittest

from selenium.webdriver.common.keys import Keys

from harness import PHONE, BrowserTestCase
from player_support import click, line_document, open_player, write_document
from test_player_accessibility import contrast, screen_colours

# Where the keyboard is: the part of the player that holds it.
PLACE = """const e = document.activeElement;
for (const [name, selector] of [['panel', '.q-panel'], ['bottom bar', '.q-bottommenu'], ['left bar', '.q-leftmenu'],
    ['strip', '.q-thumbbar'], ['book', '.q-holder'], ['stage', '.q-stage']]) if (e.closest(selector)) return name;
return e.tagName;"""


class NarrowWindowTest(BrowserTestCase):
    shared_browsers = True

    @classmethod
    def setUpClass(cls):
        cls.book = cls.make_class_book(pages=8, settings={"ShowArrow": "1", "ShowThumbnailBar": "1"})
        write_document(cls.book, "data/contents.xml", line_document("contents", [
            '  <content title="One" page="1"/>', '  <content title="Five" page="5"/>']))
        write_document(cls.book, "data/hotlinks.xml", '<hotlinks><hotlink page="3" pagewidth="%d" x="20" y="20" width="100"'
                       ' height="50" destination="page:7"/></hotlinks>' % cls.book.page_width)
        # published without mobile support: a phone reads the spread player
        for name in ("html5.html", "html5.js", "zoom.html"):
            cls.book.path(name).unlink()

    def tab_stops(self, b, presses=40):
        stops = []
        for _ in range(presses):
            b.driver.switch_to.active_element.send_keys(Keys.TAB)
            stops.append(b.run(PLACE))
        return stops

    def open_contents(self, b):
        b.run("document.querySelector('.q-btn-toc').focus()")
        b.driver.switch_to.active_element.send_keys(Keys.ENTER)
        b.wait_for("return !!document.querySelector('.q-panel-toc') && document.querySelector('.q-panel').contains(document.activeElement)")

    def test_an_open_panel_keeps_the_keyboard_from_what_it_covers(self):
        for name, size, phone in [("narrow window", (600, 800), False), ("phone", PHONE, True)]:
            with self.subTest(name):
                b = self.browser(size, phone=phone)
                open_player(b, self.book, "main.html", "page=2")
                b.wait_for("return !!document.querySelector('.q-objects[data-page=\"3\"] .q-hotlink')")
                self.open_contents(b)
                stops = self.tab_stops(b)
                self.assertIn("panel", stops)
                self.assertFalse({"left bar", "strip", "book", "stage"} & set(stops), stops)
                # the ring of the panel's own controls shows on the panel
                b.run("document.activeElement.blur()")
                link = b.run("const r = document.querySelector('.q-panel .q-link').getBoundingClientRect();"
                             " return [r.left, r.top, r.right, r.bottom];")
                points = [(link[0] - d, (link[1] + link[3]) / 2) for d in (2, 3)] + [((link[0] + link[2]) / 2, link[1] - d) for d in (2, 3)]
                before = screen_colours(b, points)
                b.run("document.querySelector('.q-panel .q-link').focus()")
                self.assertTrue(b.run("return document.activeElement.matches(':focus-visible')"))
                after = screen_colours(b, points)
                self.assertGreaterEqual(max(contrast(x, y) for x, y in zip(before, after)), 3.0, "no ring: %s" % after)
                b.screenshot("player-narrow-panel-" + name.replace(" ", "-"))
                # closed, the book and its bars take the keyboard again
                b.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
                b.wait_for("return !document.querySelector('.q-panel')")
                self.assertTrue({"left bar", "book", "strip"} <= set(self.tab_stops(b)))

    def test_a_window_made_narrow_or_wide_with_a_panel_open(self):
        b = self.browser((1400, 900))
        open_player(b, self.book, "main.html", "page=2")
        self.open_contents(b)
        for (width, height), covered in [((600, 800), True), ((1400, 900), False)]:
            with self.subTest(width=width):
                b.driver.set_window_size(width, height)
                b.wait_for("return innerWidth <= 700" if covered else "return innerWidth > 700")
                b.run("document.querySelector('.q-panel .q-link').focus()")
                if covered:
                    b.wait_until(lambda: not {"left bar", "book", "strip"} & set(self.tab_stops(b, 30)),
                                 message="Tab reaches what the panel covers")
                else:
                    b.wait_until(lambda: {"left bar", "book"} <= set(self.tab_stops(b, 30)),
                                 message="Tab misses the book beside the panel")


if __name__ == "__main__":
    unittest.main()
