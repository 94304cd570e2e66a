"""Zoom in and out by button and click, the zoom scale and its 100 % limit,
the tool bars that hide while zoomed, and the keyboard: the zoom view takes
it, what lies under the view is out of its way, a link it reaches is brought
into sight clear of the view's buttons and navigator, and closing gives it
back to the Zoom button."""

import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import BrowserTestCase
from player_support import click, line_document, open_player, press_key, wait_for_sides, write_document
from player_support import wait_for_focus as focus_is

# Where the keyboard is: the zoom view, a control of it, the Zoom button, or
# something else (under the view).
FOCUS = """const e = document.activeElement;
if (e === document.body) return 'body';
if (e.classList.contains('q-holder')) return 'book';
if (e.closest('.q-panel')) return 'panel';
if (e.classList.contains('q-zoom')) return 'view';
if (e.closest('.q-zoom')) return 'view ' + e.className;
if (e.closest('.q-zoom-controls')) return [...e.classList].find((c) => c.startsWith('q-zoom-'));
if (e.classList.contains('q-btn-zoom')) return 'Zoom button';
return 'under the view: ' + e.outerHTML.slice(0, 80);"""


def zoom_state(browser):
    return browser.run("""
        const c = document.querySelector('.q-zoom-content');
        return { zoomed: document.body.dataset.zoomed === 'true', scale: Number(document.body.dataset.zoomScale || 0),
                 width: c ? c.getBoundingClientRect().width : 0,
                 book: document.querySelector('.q-holder').getBoundingClientRect().width,
                 leftHidden: document.querySelector('.q-leftmenu').classList.contains('q-hidden-by-zoom'),
                 bottomHidden: document.querySelector('.q-bottommenu').classList.contains('q-hidden-by-zoom') };""")


def click_page_centre(browser, double=False):
    """Clicks the middle of the right page (offsets count from the book's centre)."""
    holder = browser.driver.find_element(By.CSS_SELECTOR, ".q-holder")
    actions = ActionChains(browser.driver).move_to_element_with_offset(holder, int(holder.size["width"] / 4), 0)
    (actions.double_click() if double else actions.click()).perform()


class ZoomTest(BrowserTestCase):
    shared_browsers = True

    def test_zoom_in_and_out(self):
        cases = [
            # settings, how to zoom in, expected scale over the fitted book, left bar hidden
            ({}, "button", 2.0, True),
            ({"DefaultZoomLevel": "3"}, "click", 3.0, True),
            ({"ClickToZoom": "1", "ShowLeftToolbarWhenZoom": "1"}, "double click", 2.0, False),
        ]
        for settings, how, factor, left_hidden in cases:
            with self.subTest(how):
                book = self.make_book("zoom-" + how.replace(" ", "-"), pages=3, page_size=(300, 400), settings=settings)
                browser = self.browser()
                open_player(browser, book, "main.html", "page=2")
                wait_for_sides(browser, (2, 3))
                if how == "button":
                    click(browser, ".q-btn-zoom")
                else:
                    if how == "double click":
                        click_page_centre(browser)
                        self.assertFalse(zoom_state(browser)["zoomed"], "a single click does not zoom here")
                    click_page_centre(browser, double=(how == "double click"))
                browser.wait_for("return document.body.dataset.zoomed === 'true'")
                state = zoom_state(browser)
                self.assertAlmostEqual(state["width"] / state["book"], factor, delta=0.05)
                self.assertEqual(state["leftHidden"], left_hidden)
                self.assertTrue(state["bottomHidden"])
                browser.screenshot("player-zoom-" + how.replace(" ", "-"))
                click(browser, ".q-zoom")
                browser.wait_for("return !document.body.dataset.zoomed")
                self.assertFalse(zoom_state(browser)["bottomHidden"])

    def test_the_zoom_view_takes_the_keyboard_and_gives_it_back(self):
        book = self.make_book("zoom-keys", pages=3, page_size=(300, 400), settings={"ShowThumbnailBar": "1"})
        # a link on a shown page: under the view on the book, and in the view over the enlarged page
        write_document(book, "data/hotlinks.xml", (
            '<?xml version="1.0" encoding="UTF-8"?>\r\n<hotlinks>\r\n<hotlink page="3" pagewidth="%d" x="20" y="20"'
            ' width="100" height="50" destination="page:1" color="#FF0000" opacity="0.3"/>\r\n</hotlinks>\r\n'
            % book.page_width))
        b = self.browser()
        open_player(b, book, "main.html", "page=2")
        wait_for_sides(b, (2, 3))
        b.wait_for("return !!document.querySelector('.q-objects .q-hotlink')")
        pressed = "return document.querySelector('.q-btn-zoom').getAttribute('aria-pressed')"

        def press(key):
            b.run("window.focusBeforeKey = document.activeElement")
            b.driver.switch_to.active_element.send_keys(key)

        def wait_for_focus(expected):
            focus_is(self, b, FOCUS, expected)

        for closed_by in ("Close", "Esc"):
            with self.subTest(closed_by=closed_by):
                self.assertEqual(b.run(pressed), "false")
                b.run("document.querySelector('.q-btn-zoom').focus()")
                press(Keys.ENTER)
                b.wait_for("return document.body.dataset.zoomed === 'true' && !!document.querySelector('.q-zoom .q-hotlink')")
                wait_for_focus("view")
                self.assertEqual(b.run(pressed), "true")
                # Tab walks the view's own link and controls, none of what lies under it
                stops = []
                for _ in range(5):
                    press(Keys.TAB)
                    b.wait_for("return document.activeElement !== window.focusBeforeKey", message="Tab did not move the focus")
                    stops.append(b.run(FOCUS))
                self.assertEqual(stops, ["view q-hotlink q-hotlink-page", "q-zoom-zoomIn", "q-zoom-zoomOut", "q-zoom-zoomFit",
                                         "q-zoom-close"])
                if closed_by == "Esc":
                    # and Shift+Tab from the view leaves it for none of them either
                    b.run("document.querySelector('.q-zoom').focus()")
                    press(Keys.SHIFT + Keys.TAB)
                    b.wait_for("return document.activeElement !== window.focusBeforeKey", message="Shift+Tab did not move the focus")
                    self.assertNotIn("under the view", b.run(FOCUS))
                    b.run("document.querySelector('.q-zoom-close').focus()")
                press(Keys.ENTER if closed_by == "Close" else Keys.ESCAPE)
                b.wait_for("return !document.body.dataset.zoomed")
                wait_for_focus("Zoom button")
                self.assertEqual(b.run(pressed), "false")
                self.assertEqual(b.run("return document.querySelectorAll('[inert]').length"), 0)
        # the book is a stop of the keyboard again after the Zoom button's bar
        b.run("document.querySelector('.q-holder').focus()")
        self.assertTrue(b.run("return document.activeElement.classList.contains('q-holder')"))

    def test_the_zoom_view_keeps_the_keyboard_whatever_is_open(self):
        # (settings, panel open before zooming, where Esc gives the keyboard back)
        cases = [
            ({}, "toc", "Zoom button"),
            ({"ZoomButton": "0"}, None, "book"),
            ({"ZoomButton": "0"}, "toc", "book"),
        ]
        books = {}  # one for each of the settings
        for settings, panel, back_to in cases:
            with self.subTest(settings=settings, panel=panel):
                key = tuple(settings.items())
                if key not in books:
                    books[key] = self.make_book("zoom-keeps-%d" % len(books), pages=3, page_size=(300, 400), settings=settings)
                    write_document(books[key], "data/contents.xml",
                                   line_document("contents", ['  <content title="Two" page="2"/>']))
                book = books[key]
                b = self.browser()
                open_player(b, book, "main.html", "page=2")
                wait_for_sides(b, (2, 3))
                start = ".q-holder"
                if panel:
                    press_key(b, Keys.ENTER, ".q-btn-" + panel)
                    focus_is(self, b, FOCUS, "panel")
                    start = None
                # "+" from where the keyboard is
                press_key(b, "+", start)
                b.wait_for("return document.body.dataset.zoomed === 'true'")
                focus_is(self, b, FOCUS, "view")
                stops = []
                for key in [Keys.TAB] * 5 + [Keys.SHIFT + Keys.TAB] * 6:
                    press_key(b, key)
                    stops.append(b.run(FOCUS))
                # past its last control the keyboard leaves the page for the browser's own ('body')
                self.assertEqual([s for s in stops if not s.startswith(("view", "q-zoom-", "body"))], [])
                press_key(b, Keys.ESCAPE)
                b.wait_for("return !document.body.dataset.zoomed")
                focus_is(self, b, FOCUS, back_to)
                # the panel stays open, in the keyboard's reach again
                self.assertEqual(b.run("const p = document.querySelector('.q-panel'); return !!p && !p.inert"), bool(panel))

    def test_a_link_reached_by_the_keyboard_is_moved_into_sight(self):
        book = self.make_book("zoom-links", pages=3, page_size=(300, 400))
        # a link at each corner of both shown pages, out of sight of the zoomed view's middle
        corners = [(page, x, y) for page in (2, 3) for y in (5, 365) for x in (5, 245)]
        write_document(book, "data/hotlinks.xml", "<hotlinks>" + "".join(
            '<hotlink page="%d" pagewidth="300" x="%d" y="%d" width="50" height="30" destination="page:1"/>' % c
            for c in corners) + "</hotlinks>")
        b = self.browser()
        open_player(b, book, "main.html", "page=2")
        wait_for_sides(b, (2, 3))
        press_key(b, Keys.ENTER, ".q-btn-zoom")
        b.wait_for("return document.querySelectorAll('.q-zoom .q-hotlink').length === 8")
        in_sight = """const v = document.querySelector('.q-zoom').getBoundingClientRect();
            const r = document.activeElement.getBoundingClientRect();
            return [r.left >= v.left && r.top >= v.top && r.right <= v.right && r.bottom <= v.bottom,
                    document.activeElement.dataset.tip];"""
        seen = []
        for _ in corners:
            press_key(b, Keys.TAB)
            focus_is(self, b, FOCUS, "view q-hotlink q-hotlink-page")
            # the view may still be moving when the key returns
            try:
                b.wait_until(lambda: b.run(in_sight)[0], timeout=5)
            except AssertionError:
                self.fail("link %d lies out of sight: %s" % (len(seen) + 1, b.run(
                    "return JSON.stringify(document.activeElement.getBoundingClientRect())")))
            seen.append(b.run("return document.activeElement"))
        self.assertEqual(len(set(e.id for e in seen)), len(corners))
        b.screenshot("player-zoom-link-in-sight")

    def test_every_link_reached_by_the_keyboard_lies_clear_of_the_view_controls(self):
        # a grid of small links over both shown pages, up to their edges, where the buttons and the navigator stand
        columns, rows = 4, 6
        books = {}
        for navigator in ("0", "1"):
            books[navigator] = book = self.make_book("zoom-grid-" + navigator, pages=3, page_size=(600, 800),
                                                     settings={"ShowNavigatorWhenZoom": navigator})
            w, h = book.page_width, book.page_height
            size = (round(w / columns * 0.6), round(h / rows * 0.5))
            # the first column and row at the page's left and top edge, the others at their cell's far end
            places = [(page, 0 if c == 0 else round(w * (c + 1) / columns) - size[0], 0 if r == 0 else round(h * (r + 1) / rows) - size[1])
                      for page in (2, 3) for r in range(rows) for c in range(columns)]
            write_document(book, "data/hotlinks.xml", "<hotlinks>" + "".join(
                '<hotlink page="%d" pagewidth="%d" x="%d" y="%d" width="%d" height="%d" destination="page:1"/>'
                % (page, w, x, y, size[0], size[1]) for page, x, y in places) + "</hotlinks>")
        count = 2 * columns * rows
        # which link has the keyboard, and whether it lies whole in the view (to
        # the rounding of the scaled pages) and under none of the view's controls
        state = """const links = [...document.querySelectorAll('.q-zoom .q-hotlink')];
            const rect = (e) => e ? e.getBoundingClientRect() : null;
            const r = rect(document.activeElement), v = rect(document.querySelector('.q-zoom'));
            const whole = r.left >= v.left - 0.5 && r.top >= v.top - 0.5 && r.right <= v.right + 0.5 && r.bottom <= v.bottom + 0.5;
            const under = [rect(document.querySelector('.q-zoom-controls')), rect(document.querySelector('.q-navigator'))]
                .filter(Boolean).filter((c) => r.left < c.right && c.left < r.right && r.top < c.bottom && c.top < r.bottom);
            return [links.indexOf(document.activeElement), whole && !under.length];"""
        # (window, navigator shown while zoomed)
        for size, navigator in [((1400, 900), "0"), ((1400, 900), "1"), ((600, 800), "1")]:
            with self.subTest(size=size, navigator=navigator):
                b = self.browser(size)
                open_player(b, books[navigator], "main.html", "page=2")
                wait_for_sides(b, (2, 3))
                press_key(b, Keys.ENTER, ".q-btn-zoom")
                b.wait_for("return document.querySelectorAll('.q-zoom .q-hotlink').length === %d" % count)
                self.assertEqual(b.run("return !!document.querySelector('.q-navigator')"), navigator == "1")
                hidden = []
                for n in range(count):
                    press_key(b, Keys.TAB)
                    try:
                        b.wait_until(lambda: b.run(state) == [n, True], timeout=5)
                    except AssertionError:
                        hidden.append((n + 1, b.run(state)))
                self.assertEqual(hidden, [], "links out of sight or under the zoom view's controls: (link, [focused, clear])")
                b.screenshot("player-zoom-links-clear-%dx%d-%s" % (size[0], size[1], navigator))

    def test_the_limit_keeps_the_zoom_at_100_percent(self):
        book = self.make_book(pages=3, page_size=(200, 280), settings={"LimitTo100": "1", "DefaultZoomLevel": "5"})
        browser = self.browser()
        open_player(browser, book, "main.html", "page=2")
        click(browser, ".q-btn-zoom")
        browser.wait_for("return document.body.dataset.zoomed === 'true'")
        state = zoom_state(browser)
        fitted = state["book"] / (2 * book.page_width)
        self.assertAlmostEqual(state["scale"], max(1.0, fitted), delta=0.01)
        self.assertLess(state["width"] / state["book"], 5)


if __name__ == "__main__":
    unittest.main()
