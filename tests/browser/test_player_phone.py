"""html5.html at a phone's window size shows the medium picture of the start
page; zoom.html shows the page at full size."""

import unittest

from harness import PHONE, BrowserTestCase
from player_support import click


def swipe(browser, dx):
    y = 300
    x = 195 - dx // 2
    send = browser.driver.execute_cdp_cmd
    send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    for step in range(1, 6):
        send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": x + dx * step // 5, "y": y}]})
    send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


class PhoneTest(BrowserTestCase):
    def test_the_phone_page_shows_medium_pictures(self):
        book = self.make_book(pages=4, medium=True)
        browser = self.browser(PHONE, phone=True)
        browser.open_file(book, "html5.html", "page=2")
        browser.wait_for("return document.body.dataset.ready === 'true'")
        picture = "const i = document.querySelector('.m-page'); return i.complete && i.naturalWidth && [i.getAttribute('src'), i.naturalWidth]"
        self.assertEqual(browser.wait_for(picture), ["content/medium/page2.jpg", 768])
        browser.screenshot("player-phone")
        click(browser, ".m-next")
        self.assertEqual(browser.wait_for(picture), ["content/medium/page3.jpg", 768])
        # a swipe to the left turns to the next page, one to the right back
        for dx, expected in ((-150, "4"), (150, "3")):
            swipe(browser, dx)
            browser.wait_for("return document.body.dataset.page === '%s'" % expected)
        click(browser, ".m-zoom")
        browser.wait_for_url(r"/zoom\.html\?page=3$")
        browser.wait_for("return document.body.dataset.ready === 'true'")
        full = browser.wait_for("const i = document.querySelector('.m-full'); return i.complete && i.naturalWidth")
        self.assertEqual(full, book.page_width)
        self.assertStaysLocal(browser)


if __name__ == "__main__":
    unittest.main()
