"""The harness sees what a faulty page does: console errors, uncaught
errors, failed loads and requests that would leave the machine; a request
to the local server is local."""

import unittest

from harness import FIXTURES, BrowserTestCase, is_local_url


class HarnessTest(BrowserTestCase):
    expect_console_errors = True  # the fixture page makes them on purpose

    def test_faults_of_a_page_are_seen(self):
        browser = self.browser()
        browser.open((FIXTURES / "browser" / "faulty.html").as_uri())
        browser.wait_for("return window.faultsDone === true")
        errors = "\n".join(browser.console_errors())
        for expected in ("written to the console", "thrown and not caught", "missing-picture.png"):
            with self.subTest(expected):
                self.assertIn(expected, errors)
        outside = browser.outside_requests()
        self.assertIn("http://example.com/picture.png", outside)
        self.assertIn("https://outside.invalid/script.js", outside)
        self.assertFalse(any("missing-picture.png" in url for url in outside))

    def test_what_counts_as_local(self):
        cases = [
            ("file:///tmp/book/main.html", True),
            ("data:image/png;base64,AAAA", True),
            ("blob:file:///0f1e", True),
            ("http://127.0.0.1:8123/main.html", True),
            ("ws://127.0.0.1:8123/", True),
            ("http://localhost:8123/main.html", False),
            ("http://127.0.0.1.example.com/", False),
            ("https://www.example.com/analytics.js", False),
            ("//example.com/x", False),
        ]
        for url, local in cases:
            with self.subTest(url):
                self.assertEqual(is_local_url(url), local)


if __name__ == "__main__":
    unittest.main()
