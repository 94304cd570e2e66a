"""The player lands on the right spread for every navigation command, in
double, single and right-to-left books; the page box shows the shown pages
again when what is typed names no other, is left as the reader has it
through turns and new fits while it has the keyboard, and reads a typed page
as the address does; a drag on a corner turns the page; the keyboard stays
on the book when the link or button it followed goes, and on its link when
the book is fitted again."""

import json
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import PHONE, BrowserTestCase
from player_support import (click, open_player, press_key, rewrite_documents_script, wait_for_focus, wait_for_sides,
                            write_document)
from test_pdf_links import link_pdf


def type_page(browser, text):
    browser.run("""
        const box = document.querySelector('.q-pagebox');
        box.value = arguments[0];
        box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));""", text)


STEPS = {
    "next": lambda b: click(b, ".q-btn-nextpage"),
    "previous": lambda b: click(b, ".q-btn-prevpage"),
    "first": lambda b: click(b, ".q-btn-firstpage"),
    "last": lambda b: click(b, ".q-btn-lastpage"),
    "box 5": lambda b: type_page(b, "5"),
    "key right": lambda b: b.run("document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }))"),
    "back": lambda b: click(b, ".q-btn-back"),
    "forward": lambda b: click(b, ".q-btn-forward"),
}


class NavigationTest(BrowserTestCase):
    shared_browsers = True

    def test_commands_land_on_the_right_spread(self):
        cases = [
            # settings, start query, [(step, (left, right)), ...]
            ("double", {}, "page=1", [
                (None, (0, 1)), ("next", (2, 3)), ("next", (4, 5)), ("previous", (2, 3)), ("last", (6, 7)),
                ("box 5", (4, 5)), ("back", (6, 7)), ("forward", (4, 5)), ("first", (0, 1)), ("key right", (2, 3))]),
            ("single", {"ViewType": "1"}, "page=3", [
                (None, (0, 3)), ("next", (0, 4)), ("previous", (0, 3)), ("last", (0, 7)), ("box 5", (0, 5)),
                ("first", (0, 1)), ("key right", (0, 2))]),
            ("right to left", {"RightToLeft": "1"}, "page=1", [
                (None, (1, 0)), ("next", (3, 2)), ("next", (5, 4)), ("last", (7, 6)), ("box 5", (5, 4)),
                ("previous", (3, 2)), ("first", (1, 0)), ("key right", (1, 0))]),
        ]
        for name, settings, query, steps in cases:
            with self.subTest(name):
                book = self.make_book(name.replace(" ", "-"), pages=7, settings=settings)
                browser = self.browser()
                open_player(browser, book, "main.html", query)
                for step, expected in steps:
                    if step:
                        STEPS[step](browser)
                    wait_for_sides(browser, expected)
                browser.screenshot("player-spread-" + name.replace(" ", "-"))
                self.assertStaysLocal(browser)

    def test_the_keyboard_stays_on_the_book_when_its_control_goes(self):
        book = self.make_book("keyboard-on-the-book", pages=5, medium=True)
        write_document(book, "data/hotlinks.xml", "<hotlinks>" + "".join(
            '<hotlink page="%d" pagewidth="%d" x="20" y="20" width="100" height="50" destination="page:%d"/>'
            % (page, book.page_width, to) for page, to in [(1, 4), (4, 1)]) + "</hotlinks>")
        desktop = self.browser()
        phone = self.browser(PHONE, phone=True)
        focused = """const e = document.activeElement;
            return e.matches('.q-holder, .m-view') ? 'book' : e === document.body ? 'body' : e.outerHTML.slice(0, 80);"""
        # (browser, page, start, the control followed by the keyboard, the page then shown)
        cases = [
            (desktop, "main.html", 1, ".q-objects[data-page='1'] .q-hotlink", 4),
            (desktop, "main.html", 2, ".q-btn-lastpage", 4),
            (phone, "html5.html", 1, ".m-objects .q-hotlink", 4),
            (phone, "html5.html", 4, ".m-next", 5),
        ]
        for browser, page, start, control, shown in cases:
            with self.subTest(page=page, control=control):
                browser.open_file(book, page, "page=%d" % start)
                browser.wait_for("return document.body.dataset.ready === 'true' && !!document.querySelector(%s)"
                                 % json.dumps(control))
                press_key(browser, Keys.ENTER, control)
                if page == "main.html":
                    browser.wait_for("return document.body.dataset.left === '%d'" % shown)
                else:
                    browser.wait_for("return document.body.dataset.page === '%d'" % shown)
                wait_for_focus(self, browser, focused, "book")

    def test_the_address_chooses_the_start_spread(self):
        # which page an address asks for is the node tests' (pageFromAddress); here the player follows it
        book = self.make_book(pages=7)
        browser = self.browser()
        open_player(browser, book, "main.html", "page=5")
        wait_for_sides(browser, (4, 5))
        self.assertEqual(browser.run("return document.querySelector('.q-pagebox').value"), "4-5 / 7")

    def test_the_page_box_shows_the_shown_pages_when_it_names_no_other(self):
        book = self.make_book("page-box", pages=7)
        browser = self.browser()
        open_player(browser, book, "main.html", "page=4")
        box = "return document.querySelector('.q-pagebox').value"
        # (typed, the spread then, the box then)
        for typed, spread, shown in [("abc", (4, 5), "4-5 / 7"), ("", (4, 5), "4-5 / 7"), ("5", (4, 5), "4-5 / 7"),
                                     ("99", (6, 7), "6-7 / 7"), ("x 2 y", (2, 3), "2-3 / 7")]:
            with self.subTest(typed=typed):
                type_page(browser, typed)
                wait_for_sides(browser, spread)
                browser.wait_for("return document.querySelector('.q-pagebox').value === '%s'" % shown,
                                 message="the box shows %r" % browser.run(box))

    def test_a_number_being_typed_stays_until_it_is_entered(self):
        book = self.make_book("typing", pages=12, settings={"ShowThumbnailBar": "1", "AutoFlipSeconds": "1"})
        browser = self.browser()
        height = "return document.querySelector('.q-holder').getBoundingClientRect().height"
        box = "const b = document.querySelector('.q-pagebox'); return [b.value, document.activeElement === b]"

        def refit(b):
            before = b.run(height)
            b.driver.set_window_size(1000, 700)
            b.wait_until(lambda: b.run(height) != before, message="the book was not fitted again")

        def turn(b):
            click(b, ".q-btn-autoflip")  # a click that leaves the keyboard where it is
            b.wait_for("return document.body.dataset.left !== '2'", message="no automatic turn came")
            click(b, ".q-btn-autoflip")

        closed = {}  # the book's height while the strip is closed

        def strip(b):
            # the strip opens while it has the keyboard and closes as the box takes it
            b.wait_until(lambda: b.run(height) == closed["height"], message="the strip did not close")

        # (what comes while the reader types: after the number is typed)
        for name, comes in [("a new fit of the window", refit), ("an automatic turn", turn),
                            ("leaving the thumbnail strip", strip)]:
            with self.subTest(name):
                open_player(browser, book, "main.html", "page=2")
                wait_for_sides(browser, (2, 3))
                if comes is strip:
                    closed["height"] = browser.run(height)
                    browser.run("document.querySelector('.q-thumbbar').focus()")
                    browser.wait_until(lambda: browser.run(height) < closed["height"], message="the strip did not open")
                # focused and typed into in one command: well within the 100 ms
                # after which the book is fitted again for the closed strip
                browser.driver.find_element(By.CSS_SELECTOR, ".q-pagebox").send_keys(Keys.CONTROL + "a" + Keys.NULL + "6")
                comes(browser)
                self.assertEqual(browser.run(box), ["6", True])
                press_key(browser, Keys.ENTER)
                wait_for_sides(browser, (6, 7))
                self.assertEqual(browser.run(box), ["6-7 / 12", True])
        # leaving the box unentered shows the shown pages again
        press_key(browser, "9")
        browser.run("document.querySelector('.q-holder').focus()")
        self.assertEqual(browser.run(box), ["6-7 / 12", False])

    def test_a_page_typed_after_an_automatic_turn_replaces_the_shown_pages(self):
        book = self.make_book("automatic", pages=16, settings={"StartAutoFlip": "1", "AutoFlipSeconds": "1"})
        browser = self.browser()
        box = """const b = document.querySelector('.q-pagebox');
            return [b.value, b.selectionStart === 0 && b.selectionEnd === b.value.length, document.activeElement === b];"""
        open_player(browser, book, "main.html", "page=2")
        press_key(browser, Keys.TAB, ".q-btn-prevpage")
        reached = browser.run(box)
        self.assertEqual(reached[1:], [True, True], "the box the keyboard reached is not selected whole")
        left = browser.run("return document.body.dataset.left")
        browser.wait_for("return document.body.dataset.left !== '%s'" % left, message="no automatic turn came")
        click(browser, ".q-btn-autoflip")  # no more turns; the keyboard stays where it is
        browser.wait_for("return window.quilloraPlayer.flip.getState() === 'read'", message="the page never lay still")
        self.assertEqual(browser.run(box), reached, "the turn rewrote the box the reader was in")
        press_key(browser, "12" + Keys.ENTER)
        wait_for_sides(browser, (12, 13))
        self.assertEqual(browser.run(box), ["12-13 / 16", True, True])

    def test_a_page_entered_while_a_page_turns_is_the_page_the_book_lands_on(self):
        book = self.make_book("mid-turn", pages=16)
        browser = self.browser()
        open_player(browser, book, "main.html", "page=2")
        # Next, and 12 entered in the box once the turn is under way
        browser.run("""const player = window.quilloraPlayer, box = document.querySelector('.q-pagebox');
            document.querySelector('.q-btn-nextpage').click();
            const enter = () => {
              if (player.flip.getState() !== 'flipping') return requestAnimationFrame(enter);
              box.value = '12';
              box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
            };
            enter();""")
        wait_for_sides(browser, (12, 13))

    def test_a_page_below_the_first_opens_the_first_as_the_address_does(self):
        book = self.make_book("below-the-first", pages=7, medium=True)
        # (browser, page, its page box)
        for browser, page, box in [(self.browser(), "main.html", ".q-pagebox"),
                                   (self.browser(PHONE, phone=True), "html5.html", ".m-pagebox")]:
            with self.subTest(page=page):
                open_player(browser, book, page, "page=5")
                browser.driver.find_element(By.CSS_SELECTOR, box).send_keys(Keys.CONTROL + "a" + Keys.NULL + "-3" + Keys.ENTER)
                browser.wait_for("return document.body.dataset.page === '1'",
                                 message="-3 opened page %s" % browser.run("return document.body.dataset.page"))

    def test_the_keyboard_keeps_its_link_when_the_book_is_fitted_again(self):
        linked = self.make_book("links-in-scripts", pdf=link_pdf(self.work / "links.pdf"), medium=True)
        self.assertTrue(linked.path("data/links").is_dir(), "the links should come in link scripts")
        whole = linked.copy_to(self.work / "links-in-documents")
        rewrite_documents_script(whole)
        # the focused link: its page and its place among the page's links
        focused = """const e = document.activeElement, layer = e.closest('.q-objects');
            return layer ? [layer.dataset.page, [...layer.querySelectorAll('.q-hotlink')].indexOf(e)]
                : e === document.body ? 'body' : e.className;"""
        turned = {"width": 844, "height": 390, "deviceScaleFactor": 2, "mobile": True,
                  "screenOrientation": {"type": "landscapePrimary", "angle": 90}}
        # (the book, its browser, page, its links, how the window changes)
        cases = [
            (linked, self.browser, "main.html", ".q-objects[data-page='1'] .q-hotlink",
             lambda b: b.driver.set_window_size(1000, 700)),
            (whole, self.browser, "main.html", ".q-objects[data-page='1'] .q-hotlink",
             lambda b: b.driver.set_window_size(1000, 700)),
            (linked, lambda: self.browser(PHONE, phone=True, fresh=True), "html5.html", ".m-objects .q-hotlink",
             lambda b: b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", turned)),
        ]
        for book, make_browser, page, links, change in cases:
            with self.subTest(book=book.folder.name, page=page):
                browser = make_browser()
                open_player(browser, book, page, "page=1")
                browser.wait_for("return document.querySelectorAll(%s).length === 4" % json.dumps(links))
                press_key(browser, Keys.TAB, links)
                wait_for_focus(self, browser, focused, ["1", 1])
                browser.run("window.followed = document.activeElement")
                change(browser)
                browser.wait_for("return !window.followed.isConnected", message="the links were not placed again")
                wait_for_focus(self, browser, focused, ["1", 1])
                # and the next Tab goes on from there
                press_key(browser, Keys.TAB)
                wait_for_focus(self, browser, focused, ["1", 2])

    def test_a_drag_from_the_corner_turns_the_page(self):
        book = self.make_book(pages=12)
        browser = self.browser()
        open_player(browser, book, "main.html", "page=1")
        wait_for_sides(browser, (0, 1))
        holder = browser.driver.find_element(By.CSS_SELECTOR, ".q-holder")
        w, h = holder.size["width"], holder.size["height"]
        # from the bottom right corner of the right page over to the left page
        (ActionChains(browser.driver).move_to_element_with_offset(holder, w // 2 - 4, h // 2 - 4).click_and_hold()
         .move_by_offset(-w // 8, -h // 20).move_by_offset(-w // 4, -h // 40).move_by_offset(-w // 2, 0).release().perform())
        wait_for_sides(browser, (2, 3))
        # only the pictures around the shown spread have been asked for
        loaded = browser.run("return [...document.querySelectorAll('.q-page-img[src]')].map(i => i.closest('.q-page').dataset.page)")
        self.assertIn("3", loaded)
        self.assertNotIn("12", loaded)
        browser.screenshot("player-after-drag")


if __name__ == "__main__":
    unittest.main()
