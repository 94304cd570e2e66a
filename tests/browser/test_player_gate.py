"""The password gate refuses a wrong password and accepts the right one, and
no page picture is asked for before; a book without a password opens at once.
The prompt is a named dialog with a labelled field on the spread player and
the phone pages, the keyboard stays in it and nothing behind it opens; the
book opens with the keyboard on it. zoom.html asks too, and a book opened on
any of its pages, desktop or phone, stays open for the tab's visit on all of
them, without the password kept; a copy in another folder asks. The
full-screen question is a modal dialog too, with Esc as its Cancel. No
request leaves the machine unless the book names an analytics account."""

import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import PHONE, BrowserTestCase, book_info_attributes
from player_support import READY, click, open_player, press_key, sides, wait_for_focus, wait_for_sides
from test_player_accessibility import axe_violations

# Where the keyboard is: in the prompt (its field or its OK button), on the
# book, or elsewhere (the element).
FOCUS = """const e = document.activeElement;
return e.closest('.q-password') ? (e.matches('input') ? 'field' : e.matches('.q-ok') ? 'ok' : e.outerHTML.slice(0, 80))
  : e.matches('.q-holder, .m-view, .m-zoompage main') ? 'book' : e.outerHTML.slice(0, 80);"""

PROMPT = "return !!document.querySelector('.q-password input')"
ASKED = "return !!document.querySelector('.q-password')"
# The page opened the book, or asks for its password.
SETTLED = "return document.body.dataset.ready === 'true' || !!document.querySelector('.q-password input')"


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


class PasswordPromptTest(BrowserTestCase):
    shared_browsers = True

    @classmethod
    def setUpClass(cls):
        cls.book = cls.make_class_book(pages=6, medium=True, settings={"PasswordProtection": "1", "Password": "open"})

    def test_the_prompt_alone_takes_the_keyboard_and_the_book_opens_with_it(self):
        for name, page, size, phone in [("desktop", "main.html", (1400, 900), False), ("phone", "html5.html", PHONE, True)]:
            with self.subTest(name):
                b = self.browser(size, phone=phone)
                b.open_file(self.book, page, "page=3")
                b.wait_for("return !!document.querySelector('.q-password input')")
                self.assertEqual(axe_violations(b), [])
                dialog = b.run("""const d = document.querySelector('.q-password [role=dialog]');
                    const input = d.querySelector('input');
                    return [d.getAttribute('aria-modal'), document.getElementById(d.getAttribute('aria-labelledby')).textContent,
                            [...input.labels].map((l) => l.textContent).join('')];""")
                self.assertEqual(dialog, ["true", "Please enter the password", "Please enter the password"])
                self.assertEqual(b.run(FOCUS), "field")
                # round the prompt both ways, then Enter on each stop
                stops = []
                for key in [Keys.TAB] * 3 + [Keys.SHIFT + Keys.TAB] * 3 + [Keys.ENTER, Keys.TAB, Keys.ENTER]:
                    b.driver.switch_to.active_element.send_keys(key)
                    stops.append(b.run(FOCUS))
                self.assertEqual(stops[:6], ["ok", "field"] * 3)
                self.assertEqual(set(stops), {"field", "ok"}, stops)
                self.assertEqual(b.run("return document.querySelector('.q-password .q-error').textContent"), "Wrong password")
                self.assertEqual(b.run("return document.querySelectorAll('.q-panel, .m-sheet').length"), 0)
                self.assertFalse([u for u in b.requests() if "/content/" in u], "read before the password")
                b.screenshot("player-password-" + name)
                b.run("document.querySelector('.q-password input').focus()")
                b.driver.switch_to.active_element.send_keys("open" + Keys.ENTER)
                b.wait_for(READY)
                self.assertEqual(b.run(FOCUS), "book")
                self.assertEqual(b.run("return document.body.dataset.page"), "3" if phone else "2")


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


class BookLockTest(BrowserTestCase):
    shared_browsers = True

    @classmethod
    def setUpClass(cls):
        cls.book = cls.make_class_book(pages=8, medium=True, settings={"PasswordProtection": "1", "Password": "open up"})

    def enter_password(self, b, text):
        b.run("document.querySelector('.q-password input').focus()")
        b.driver.switch_to.active_element.send_keys(text + Keys.ENTER)

    def test_the_zoom_page_asks_before_it_shows_its_page(self):
        b = self.browser(PHONE, phone=True)
        b.open_file(self.book, "zoom.html", "page=7")
        b.wait_for(PROMPT, message="zoom.html shows a locked book's page without asking")
        self.assertEqual(axe_violations(b), [])
        self.assertEqual(b.run(FOCUS), "field")
        # the close button behind the prompt is out of reach
        for key in [Keys.TAB, Keys.TAB, Keys.SHIFT + Keys.TAB]:
            press_key(b, key)
            self.assertIn(b.run(FOCUS), ("field", "ok"))
        self.enter_password(b, "open")
        self.assertEqual(b.run("return document.querySelector('.q-password .q-error').textContent"), "Wrong password")
        self.assertFalse([u for u in b.requests() if "/content/" in u], "read before the password")
        self.enter_password(b, "open up")
        b.wait_for(READY)
        self.assertEqual(b.wait_for("const i = document.querySelector('.m-full');"
                                    " return i.complete && i.naturalWidth && i.getAttribute('src')"), "content/pages/page7.jpg")
        self.assertEqual(b.run(FOCUS), "book")

    def test_a_book_opened_stays_open_for_the_visit_without_its_password_kept(self):
        b = self.browser(PHONE, phone=True)
        b.open_file(self.book, "html5.html", "page=2")
        b.wait_for(PROMPT)
        self.enter_password(b, "open up")
        b.wait_for(READY)
        asked = ASKED
        # Zoom, Close, and the page loaded again: no question
        click(b, ".m-zoom")
        b.wait_for_url(r"/zoom\.html\?page=2$")
        b.wait_for(READY, message="zoom.html asked again")
        self.assertFalse(b.run(asked))
        b.wait_for("const i = document.querySelector('.m-full'); return i.complete && i.naturalWidth > 0")
        click(b, ".m-back")
        b.wait_for_url(r"/html5\.html\?page=2$")
        b.wait_for(READY, message="html5.html asked again after Zoom and Close")
        self.assertFalse(b.run(asked))
        b.driver.refresh()
        b.wait_for(READY, message="html5.html asked again when loaded again")
        self.assertFalse(b.run(asked))
        # the tab keeps that the book was opened, not its password in any form
        kept = b.run("return JSON.stringify([Object.entries(sessionStorage), Object.entries(localStorage)])")
        for secret in ("open up", book_info_attributes(self.book)["password"]):
            self.assertNotIn(secret, kept)
        # another book with the same password is another lock
        other = self.book.copy_to(self.work / "other")
        for page in ("html5.html", "zoom.html"):
            with self.subTest(page):
                b.open_file(other, page, "page=3")
                b.wait_for(PROMPT, message="another book opened without asking")
        self.assertFalse([u for u in b.requests() if "/other/content/" in u], "the other book read before its password")

    def test_the_desktop_pages_keep_the_visit_with_the_phone_pages(self):
        # (the page the password is typed on, the pages then opened in the
        # same tab, none of which asks again)
        cases = [("main.html", ["smain.html", "html5.html", "zoom.html"]),
                 ("html5.html", ["main.html", "smain.html"])]
        for first, then in cases:
            with self.subTest(first):
                b = self.browser()
                b.open_file(self.book, first, "page=4")
                b.wait_for(PROMPT)
                self.enter_password(b, "open up")
                b.wait_for(READY)
                b.driver.refresh()
                b.wait_for(SETTLED)
                self.assertFalse(b.run(ASKED), first + " asked again when loaded again")
                for page in then:
                    b.open_file(self.book, page, "page=5")
                    b.wait_for(SETTLED)
                    self.assertFalse(b.run(ASKED), page + " asked again after " + first)
                # the reader's store of the spread player holds no password either
                kept = b.run("return JSON.stringify([Object.entries(sessionStorage), Object.entries(localStorage)])")
                for secret in ("open up", book_info_attributes(self.book)["password"]):
                    self.assertNotIn(secret, kept)
        # a copy of the book in another folder is another lock
        other = self.book.copy_to(self.work / "other")
        b.open_file(other, "main.html", "page=3")
        b.wait_for(SETTLED)
        self.assertTrue(b.run(ASKED), "the copy opened without asking")
        self.assertFalse([u for u in b.requests() if "/other/content/" in u], "the copy read before its password")


class FullScreenQuestionTest(BrowserTestCase):
    shared_browsers = True

    # Where the keyboard is: on a button of the question (its text), on the
    # book, or elsewhere (the element).
    FOCUS = """const e = document.activeElement;
        return e.closest('.q-fullscreen-prompt') ? e.textContent : e.matches('.q-holder') ? 'book' : e.outerHTML.slice(0, 80);"""
    QUESTION = "return !!document.querySelector('.q-fullscreen-prompt [role=dialog]')"

    @classmethod
    def setUpClass(cls):
        cls.book = cls.make_class_book(pages=8, settings={"PromptFullScreen": "1"})

    def open_question(self):
        b = self.browser()
        open_player(b, self.book, "main.html", "page=2")
        b.wait_for(self.QUESTION, message="the question is no dialog")
        wait_for_sides(b, (2, 3))
        return b

    def test_the_question_is_a_modal_dialog_with_the_keyboard_on_ok(self):
        b = self.open_question()
        self.assertEqual(axe_violations(b), [])
        self.assertEqual(b.run("""const d = document.querySelector('.q-fullscreen-prompt [role=dialog]');
            return [d.getAttribute('aria-modal'), document.getElementById(d.getAttribute('aria-labelledby')).textContent];"""),
            ["true", "Full screen?"])
        self.assertEqual(b.run(self.FOCUS), "OK")
        # Tab goes round OK and Cancel both ways; the book's keys (turn,
        # last page, zoom) do nothing behind it
        stops = []
        for key in [Keys.TAB] * 3 + [Keys.SHIFT + Keys.TAB] * 3 + [Keys.ARROW_RIGHT, Keys.END, "+"]:
            press_key(b, key)
            stops.append(b.run(self.FOCUS))
        self.assertEqual(stops, ["Cancel", "OK", "Cancel", "OK", "Cancel", "OK", "OK", "OK", "OK"])
        # a click on a tool bar button behind it reaches nothing
        ActionChains(b.driver).move_to_element(b.driver.find_element(By.CSS_SELECTOR, ".q-btn-nextpage")).click().perform()
        self.assertTrue(b.run(self.QUESTION))
        self.assertEqual(sides(b), (2, 3))
        self.assertNotEqual(b.run("return document.body.dataset.zoomed"), "true")
        b.screenshot("player-fullscreen-question")

    def test_esc_answers_cancel_and_the_book_takes_the_keyboard(self):
        b = self.open_question()
        press_key(b, Keys.ESCAPE)
        b.wait_for("return !document.querySelector('.q-fullscreen-prompt')")
        self.assertIsNone(b.run("return document.fullscreenElement"))
        wait_for_focus(self, b, self.FOCUS, "book")
        # the book is back in reach
        press_key(b, Keys.ARROW_RIGHT)
        wait_for_sides(b, (4, 5))

    def test_ok_goes_full_screen(self):
        b = self.open_question()
        press_key(b, Keys.ENTER)
        b.wait_for("return !document.querySelector('.q-fullscreen-prompt') && !!document.fullscreenElement",
                   message="OK did not go full screen")
        wait_for_focus(self, b, self.FOCUS, "book")
        b.run("document.exitFullscreen()")
        b.wait_for("return !document.fullscreenElement")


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
