"""The harness sees what a faulty page does: console errors, uncaught
errors, failed loads and requests that would leave the machine; a request
to the local server is local. A shared browser comes to the next test with
nothing of the test before."""

import unittest

from harness import FIXTURES, BrowserTestCase, LocalServer, is_local_url, shared_browser


class HarnessTest(BrowserTestCase):
    shared_browsers = True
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


class SharedBrowserTest(BrowserTestCase):
    shared_browsers = True
    expect_console_errors = True  # the first "test" leaves an error behind

    def test_a_shared_browser_is_cleared_for_the_next_test(self):
        (self.work / "store.html").write_text(
            "<!doctype html><title>store</title><body><script>"
            "if (location.search === '?fill') { localStorage.setItem('k', 'v'); sessionStorage.setItem('s', 'v');"
            " document.cookie = 'c=v'; window.open('about:blank'); console.error('left behind'); }"
            "</script></body>")
        server = LocalServer(self.work)  # one origin for both "tests"
        self.addCleanup(server.close)
        urls = [(self.work / "store.html").as_uri(), server.url("store.html")]
        first = self.browser()
        self.assertIs(self.browser(), first, "every call in a test gives the same window")
        for url in urls:
            first.open(url + "?fill")
        first.driver.set_window_size(700, 500)
        self.assertEqual(len(first.driver.window_handles), 3)
        self.assertTrue(first.console_errors())

        # what the next test is given
        second = shared_browser()
        self.assertIs(second, first)
        self.assertEqual(second.url, "about:blank")
        self.assertEqual(len(second.driver.window_handles), 1)
        self.assertEqual(second.run("return outerWidth"), 1280)
        self.assertEqual((second.console_errors(), second.requests()), ([], []))
        for url in urls:
            with self.subTest(url):
                second.open(url)
                self.assertEqual(second.run("return [localStorage.getItem('k'), sessionStorage.getItem('s'),"
                                            " document.cookie]"), [None, None, ""])


if __name__ == "__main__":
    unittest.main()
