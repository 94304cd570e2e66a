"""Zoom in and out by button and click, the zoom scale and its 100 % limit,
and the tool bars that hide while zoomed."""

import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

from harness import BrowserTestCase
from player_support import click, open_player, wait_for_sides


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
