"""The password gate refuses a wrong password and accepts the right one, and
no page picture is asked for before; a book without a password opens at once.
No request leaves the machine unless the book names an analytics account."""

import unittest

from harness import BrowserTestCase
from player_support import READY, click, open_player


class PasswordTest(BrowserTestCase):
    shared_browsers = True

    def test_wrong_then_right_password(self):
        book = self.make_book(pages=3, settings={"PasswordProtection": "1", "Password": "sésame 1"})
        browser = self.browser()
        browser.open_file(book, "main.html")
        browser.wait_for("return !!document.querySelector('.q-password input')")
        self.assertFalse(browser.run(READY))
        for wrong in ("", "sésame", "Sésame 1"):
            browser.run("""const i = document.querySelector('.q-password input'); i.value = arguments[0];
                           i.form.requestSubmit();""", wrong)
            self.assertEqual(browser.run("return document.querySelector('.q-password .q-error').textContent"), "Wrong password")
        self.assertFalse([u for u in browser.requests() if "/content/pages/" in u], "pictures before the password")
        browser.run("""const i = document.querySelector('.q-password input'); i.value = 'sésame 1'; i.form.requestSubmit();""")
        browser.wait_for(READY)
        self.assertIsNone(browser.run("return document.querySelector('.q-password')"))

    def test_a_book_without_password_opens_at_once(self):
        book = self.make_book(pages=2)
        browser = self.browser()
        open_player(browser, book)
        self.assertIsNone(browser.run("return document.querySelector('.q-password')"))


class NetworkTest(BrowserTestCase):
    shared_browsers = True

    def test_no_request_leaves_the_machine(self):
        book = self.make_book(pages=4)
        for how in ("file", "http"):
            with self.subTest(how):
                browser = self.browser()
                open_player(browser, book, "main.html", http=(how == "http"))
                for button in (".q-btn-nextpage", ".q-btn-thumbs", ".q-btn-sns", ".q-btn-about", ".q-btn-zoom"):
                    click(browser, button)
                self.assertStaysLocal(browser)


class AnalyticsTest(BrowserTestCase):
    shared_browsers = True
    # the analytics host never resolves here, which the console reports
    expect_console_errors = True

    def test_the_analytics_script_is_asked_for_only_when_set(self):
        book = self.make_book(pages=2, settings={"GoogleAnalytics": "1", "AnalyticsUA": "UA-1234-5"})
        browser = self.browser()
        open_player(browser, book)
        browser.wait_for("return !!document.querySelector('script[src*=\"UA-1234-5\"]')")
        outside = browser.wait_until(browser.outside_requests, timeout=5, message="the analytics script was not asked for")
        self.assertTrue(all("UA-1234-5" in u for u in outside), outside)


if __name__ == "__main__":
    unittest.main()
