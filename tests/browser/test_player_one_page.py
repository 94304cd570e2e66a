"""A book of one page in the spread player: the page sits centred on the
stage, and nothing is drawn beside it for a facing page it does not have
(no gutter shadow, no page edges, no empty second page)."""

import unittest

from harness import BrowserTestCase
from player_support import open_player

SETTLED = "return !(window.quilloraPlayer.flip && window.quilloraPlayer.flip.getState() !== 'read')"

# Reads the window's screenshot back through a canvas: the colour at x, y.
LOAD_SHOT = """
window.shotPixels = null;
const picture = new Image();
picture.onload = () => {
  const canvas = document.createElement('canvas');
  canvas.width = picture.width; canvas.height = picture.height;
  const g = canvas.getContext('2d');
  g.drawImage(picture, 0, 0);
  window.shotPixels = g.getImageData(0, 0, picture.width, picture.height);
};
picture.src = 'data:image/png;base64,' + arguments[0];"""

PIXEL = """
const d = window.shotPixels, i = (Math.round(arguments[1]) * d.width + Math.round(arguments[0])) * 4;
return [d.data[i], d.data[i + 1], d.data[i + 2]];"""

# The first pixel of the row y from x0 to x1 whose colour differs from
# arguments[3]: [x, colour], or null.
FIRST_OTHER = """
const d = window.shotPixels, y = Math.round(arguments[0]), want = arguments[3];
for (let x = Math.round(arguments[1]); x < Math.round(arguments[2]); x++) {
  const i = (y * d.width + x) * 4, c = [d.data[i], d.data[i + 1], d.data[i + 2]];
  if (c.some((v, k) => v !== want[k])) return [x, c];
}
return null;"""


def box(browser, selector):
    return browser.run("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                       " return {left: r.left, right: r.right, top: r.top, bottom: r.bottom};", selector)


class OnePageBookTest(BrowserTestCase):
    shared_browsers = True

    def test_the_page_sits_centred_with_nothing_at_its_right(self):
        book = self.make_book(pages=1, page_size=(420, 595))
        b = self.browser()
        open_player(b, book, "main.html", "page=1")
        b.wait_for(SETTLED)
        b.wait_for("const i = document.querySelector('.q-page[data-page=\"1\"] img');"
                   " return i && i.complete && i.naturalWidth > 0")
        page, stage = box(b, '.q-page[data-page="1"]'), box(b, ".q-stage")
        self.assertAlmostEqual((page["left"] + page["right"]) / 2, (stage["left"] + stage["right"]) / 2, delta=1.5)
        self.assertEqual(b.run("return document.querySelectorAll('.q-thickness-left, .q-thickness-right, .q-shadow')"
                               ".length"), 0)

        b.screenshot("player-one-page")
        b.run(LOAD_SHOT, b.driver.get_screenshot_as_base64())
        b.wait_for("return !!window.shotPixels")
        background = b.run(PIXEL, stage["right"] - 3, (page["top"] + page["bottom"]) / 2)
        self.assertNotEqual(b.run(PIXEL, (page["left"] + page["right"]) / 2, page["bottom"] - 30), background,
                            "the page is not drawn")
        # Every column right of the page, at several heights, is the stage's own colour.
        for y in [page["top"] + 5, (page["top"] + page["bottom"]) / 2, page["bottom"] - 5]:
            self.assertIsNone(b.run(FIRST_OTHER, y, page["right"] + 2, stage["right"] - 3, background),
                              "something is drawn right of the page at height %d" % y)


if __name__ == "__main__":
    unittest.main()
