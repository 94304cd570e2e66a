"""Page objects in the player: link areas of every kind where they belong
(two window sizes, single pages, right to left, zoom), their rollover,
actions and pop-ups, and objects that cannot be used, on a book whose
objects are added with the authoring program's records and writers."""

import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

from harness import DESKTOP
from objects_support import ObjectBookTestCase, box, links, make_object_book
from player_support import click, open_player, wait_for_sides, write_document


class LinkAreasTest(ObjectBookTestCase):
    shared_browsers = True

    def test_link_areas_sit_on_their_page_scaled_by_pagewidth(self):
        single = make_object_book(self.work / "single", self.media, {"ViewType": "1"})
        rtl = make_object_book(self.work / "rtl", self.media, {"RightToLeft": "1"})
        for name, book, page, size in [("double", self.book, "main.html", DESKTOP), ("double small", self.book, "main.html", (900, 640)),
                                       ("single", single, "smain.html", DESKTOP), ("right to left", rtl, "main.html", DESKTOP)]:
            with self.subTest(name):
                browser = self.browser(size=size)
                open_player(browser, book, page, "page=1")
                browser.wait_for("return document.querySelectorAll('.q-objects[data-page=\"1\"] .q-hotlink').length === 9")
                left, top, width, _ = box(browser, '.q-page[data-page="1"]')
                for i, link in enumerate(links(book)):
                    scale = width / float(link["pagewidth"])
                    expected = [left + float(link["x"]) * scale, top + float(link["y"]) * scale,
                                float(link["width"]) * scale, float(link["height"]) * scale]
                    actual = box(browser, '.q-objects[data-page="1"] .q-hotlink', i)
                    for a, e in zip(actual, expected):
                        self.assertAlmostEqual(a, e, delta=1.0, msg="link %d: %s, not %s" % (i, actual, expected))
                browser.screenshot("objects-links-" + name.replace(" ", "-"))
                self.assertStaysLocal(browser)

    def test_links_keep_their_place_over_the_zoomed_pages(self):
        browser = self.browser()
        open_player(browser, self.book, "main.html", "page=1")
        browser.run("window.quilloraPlayer.enterZoom()")
        browser.wait_for("return document.querySelectorAll('.q-zoom-objects .q-hotlink').length === 9")
        link = links(self.book)[4]
        for step in range(2):
            # page 1 is the right-hand picture of the cover spread
            left, top, width, _ = box(browser, ".q-zoom-content img", 1)
            scale = width / float(link["pagewidth"])
            expected = [left + float(link["x"]) * scale, top + float(link["y"]) * scale,
                        float(link["width"]) * scale, float(link["height"]) * scale]
            actual = box(browser, ".q-zoom-objects .q-hotlink", 4)
            for a, e in zip(actual, expected):
                self.assertAlmostEqual(a, e, delta=1.5, msg="zoom step %d: %s, not %s" % (step, actual, expected))
            browser.run("const p = window.quilloraPlayer; p.setZoomScale(p.zoom.scale * 1.5)")
        browser.run("const p = window.quilloraPlayer; p.setZoomScale(p.zoom.base)")
        browser.driver.find_element(By.CSS_SELECTOR, ".q-zoom-objects .q-hotlink-page").click()
        wait_for_sides(browser, (4, 5))
        self.assertIsNone(browser.run("return document.body.dataset.zoomed || null"))

    def test_rollover_colour_and_tip(self):
        browser = self.browser()
        open_player(browser, self.book, "main.html", "page=1")
        area = browser.driver.find_element(By.CSS_SELECTOR, '.q-hotlink[data-tip="Link 1"]')
        colour = "return getComputedStyle(document.querySelector('.q-hotlink[data-tip=\"Link 1\"]')).backgroundColor"
        self.assertEqual(browser.run(colour), "rgba(255, 255, 0, 0.1)")
        ActionChains(browser.driver).move_to_element(area).perform()
        browser.wait_for(colour + " === 'rgba(0, 0, 255, 0.3)'")
        browser.wait_for("return getComputedStyle(document.querySelector('.q-tooltip')).display === 'block'"
                         " && document.querySelector('.q-tooltip').textContent === 'Link 1'")
        ActionChains(browser.driver).move_to_element(browser.driver.find_element(By.CSS_SELECTOR, ".q-pagebox")).perform()
        browser.wait_for(colour + " === 'rgba(255, 255, 0, 0.1)'")

    def test_a_page_link_turns_to_its_page_and_a_button_link_too(self):
        browser = self.browser()
        open_player(browser, self.book, "main.html", "page=1")
        browser.driver.find_element(By.CSS_SELECTOR, ".q-hotlink-page").click()
        wait_for_sides(browser, (4, 5))
        open_player(browser, self.book, "main.html", "page=3")
        browser.wait_for("return document.querySelectorAll('.q-objects[data-page=\"3\"] .q-button').length === 3")
        browser.driver.find_element(By.CSS_SELECTOR, '.q-button[data-tip="Button 0"]').click()
        wait_for_sides(browser, (4, 5))
        self.assertStaysLocal(browser)

    def test_a_message_opens_in_a_window_that_runs_no_script(self):
        browser = self.browser()
        open_player(browser, self.book, "main.html", "page=1")
        browser.run("window.messages = []; window.addEventListener('message', (e) => window.messages.push(String(e.data)));")
        browser.driver.find_element(By.CSS_SELECTOR, ".q-hotlink-message").click()
        browser.wait_for("return !!document.querySelector('.q-popup-message iframe')")
        frame = browser.driver.find_element(By.CSS_SELECTOR, ".q-popup-message iframe")
        self.assertNotIn("allow-scripts", frame.get_attribute("sandbox"))
        self.assertEqual(browser.run("const p = document.querySelector('.q-popup'); return [p.style.width, p.style.height]"),
                         ["400px", "300px"])
        browser.driver.switch_to.frame(frame)
        try:
            browser.wait_for("return document.readyState === 'complete'")
            self.assertIn("Hello reader", browser.run("return document.body.textContent"))
        finally:
            browser.driver.switch_to.default_content()
        # a second frame that loads after it shows the first had its chance
        click(browser, ".q-popup-close")
        browser.driver.find_element(By.CSS_SELECTOR, ".q-hotlink-message").click()
        browser.wait_for("return !!document.querySelector('.q-popup-message iframe')")
        self.assertEqual(browser.run("return window.messages"), [])

    def test_pictures_and_videos_open_in_pop_ups_and_the_online_video_asks_only_when_clicked(self):
        browser = self.browser()
        open_player(browser, self.book, "main.html", "page=1")
        browser.driver.find_element(By.CSS_SELECTOR, ".q-hotlink-image").click()
        browser.wait_for("const i = document.querySelector('.q-popup-picture'); return i && i.complete && i.naturalWidth === 64")
        click(browser, ".q-popup-close")
        browser.driver.find_element(By.CSS_SELECTOR, ".q-hotlink-video").click()
        browser.wait_for("const v = document.querySelector('.q-popup-player'); return v && v.readyState >= 1")
        click(browser, ".q-popup-close")
        self.assertStaysLocal(browser)
        browser.driver.find_element(By.CSS_SELECTOR, ".q-hotlink-online").click()
        browser.wait_for("return !!document.querySelector('.q-popup-frame')")
        self.assertIn("https://www.youtube.com/embed/abcDEF12345?autoplay=1&rel=0",
                      browser.wait_for("return document.querySelector('.q-popup-frame').src"))


class DamagedObjectsTest(ObjectBookTestCase):
    shared_browsers = True
    settings = {}
    # the browser reports the missing media file it was asked for
    expect_console_errors = True

    def test_objects_that_cannot_be_used_are_left_out_and_the_rest_work(self):
        book = self.book
        text = book.path("data/hotlinks.xml").read_text(encoding="utf-8-sig")
        text = text.replace('destination="page:4"', 'destination="page:99"', 1)
        text = text.replace('type="audio"', 'type="hologram"', 1)
        write_document(book, "data/hotlinks.xml", text)
        write_document(book, "data/buttons.xml", "<buttons><button page=\"3\"")
        write_document(book, "data/videos.xml", book.path("data/videos.xml").read_text(encoding="utf-8-sig")
                       .replace("content/videos/clip.mp4", "content/videos/gone.mp4"))
        browser = self.browser()
        open_player(browser, book, "main.html", "page=1")
        browser.wait_for("return document.querySelectorAll('.q-objects[data-page=\"1\"] .q-hotlink').length === 7")
        browser.driver.find_element(By.CSS_SELECTOR, ".q-hotlink-message").click()
        browser.wait_for("return !!document.querySelector('.q-popup-message')")
        click(browser, ".q-popup-close")
        browser.run("window.quilloraPlayer.goToPage(2)")
        wait_for_sides(browser, (2, 3))
        browser.wait_for("return document.querySelectorAll('.q-objects[data-page=\"2\"] .q-video').length === 1")
        self.assertEqual(browser.run("return document.querySelectorAll('.q-button').length"), 0)
        self.assertTrue(browser.run("return !!document.querySelector('.q-gallery')"))
        warnings = browser.console_warnings()
        for part in ["page \\\"99\\\" is not in the book", "hologram", "buttons.xml cannot be read", "gone.mp4"]:
            self.assertTrue(any(part in w for w in warnings), "no warning names %s: %s" % (part, warnings))
        errors = [e for e in browser.console_errors() if "gone.mp4" not in e]
        self.assertEqual(errors, [])


if __name__ == "__main__":
    unittest.main()
