"""Page objects in the player: link areas of every kind, videos, buttons,
galleries, page sounds and banners, on a book whose objects are added with
the authoring program's records and writers and whose media are made here
with ffmpeg."""

import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

from harness import DESKTOP, BrowserTestCase, make_book
from player_support import click, open_player, wait_for_sides, write_document


def make_media(folder):
    """clip.mp4 (H.264 with sound), tone.mp3, picture.png and picture2.png."""
    folder.mkdir(parents=True, exist_ok=True)
    ffmpeg = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y"]
    runs = [
        ["-f", "lavfi", "-i", "testsrc=size=160x120:rate=15:duration=20", "-f", "lavfi", "-i", "sine=frequency=440:duration=20",
         "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "-movflags", "+faststart", "clip.mp4"],
        ["-f", "lavfi", "-i", "sine=frequency=660:duration=20", "-c:a", "libmp3lame", "tone.mp3"],
        ["-f", "lavfi", "-i", "color=c=red:size=64x48", "-frames:v", "1", "picture.png"],
        ["-f", "lavfi", "-i", "color=c=blue:size=64x48", "-frames:v", "1", "picture2.png"],
    ]
    for args in runs:
        subprocess.run(ffmpeg + args, cwd=folder, check=True, timeout=120)
    return folder


def make_object_book(folder, media, settings=None):
    """A 7-page book with one page object of each kind, and the phone pictures."""
    return make_book(folder, pages=7, medium=True, settings=settings, objects=media)


def links(book):
    return [e.attrib for e in ET.parse(book.path("data/hotlinks.xml")).getroot()]


def box(browser, selector, index=0):
    return browser.run("const r = document.querySelectorAll(arguments[0])[arguments[1]].getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height];", selector, index)


def touch_page(browser):
    """A first click that does nothing but count as the reader's gesture."""
    ActionChains(browser.driver).move_to_element(browser.driver.find_element(By.CSS_SELECTOR, ".q-pagebox")).click().perform()


def media_state(browser, selector):
    return browser.run("const m = document.querySelector(arguments[0]);"
                       "return m ? { paused: m.paused, time: m.currentTime, muted: m.muted } : null;", selector)


class ObjectBookTestCase(BrowserTestCase):
    settings = {"AudioOnOff": "1", "ShowAdvertisingTopbar": "1", "TopBannerCount": "1"}

    @classmethod
    def setUpClass(cls):
        cls.shared = Path(tempfile.mkdtemp(prefix="quillora-objects-"))
        cls.media = make_media(cls.shared / "media")
        settings = dict(cls.settings)
        settings["TopBanner0/ImageFile"] = str(cls.media / "picture.png")
        settings["TopBanner0/URL"] = "https://example.com/ad"
        cls.book = make_object_book(cls.shared / "book", cls.media, settings)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.shared, ignore_errors=True)


class LinkAreasTest(ObjectBookTestCase):
    def test_link_areas_sit_on_their_page_scaled_by_pagewidth(self):
        single = make_object_book(self.work / "single", self.media, {"ViewType": "1"})
        for name, book, page, size in [("double", self.book, "main.html", DESKTOP), ("double small", self.book, "main.html", (900, 640)),
                                       ("single", single, "smain.html", DESKTOP)]:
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


class MediaTest(ObjectBookTestCase):
    def test_a_book_video_plays_on_its_page_and_pauses_when_the_page_turns(self):
        browser = self.browser()
        open_player(browser, self.book, "main.html", "page=1")
        touch_page(browser)
        click(browser, ".q-btn-nextpage")
        wait_for_sides(browser, (2, 3))
        browser.wait_for("const v = document.querySelector('.q-objects[data-page=\"2\"] video');"
                         "return v && !v.paused && v.currentTime > 0.3", message="the video never played")
        click(browser, ".q-btn-nextpage")
        wait_for_sides(browser, (4, 5))
        browser.wait_for("return document.querySelector('.q-objects[data-page=\"2\"] video').paused")
        # "Pause when flipping page": it keeps its place
        self.assertGreater(media_state(browser, '.q-objects[data-page="2"] video')["time"], 0.3)
        self.assertStaysLocal(browser)

    def test_the_online_video_is_a_play_face_until_clicked(self):
        browser = self.browser()
        open_player(browser, self.book, "main.html", "page=2")
        browser.wait_for("return !!document.querySelector('.q-video-online .q-video-face')")
        self.assertStaysLocal(browser)
        browser.driver.find_element(By.CSS_SELECTOR, ".q-video-online .q-video-face").click()
        self.assertEqual(browser.wait_for("const f = document.querySelector('.q-video-online iframe'); return f && f.src"),
                         "https://www.youtube.com/embed/abcDEF12345?autoplay=1&rel=0")

    def test_a_gallery_moves_on_after_its_time(self):
        browser = self.browser()
        open_player(browser, self.book, "main.html", "page=3")
        browser.wait_for("const g = document.querySelector('.q-gallery'); return g && g.dataset.index === '0'")
        self.assertEqual(browser.run("return getComputedStyle(document.querySelector('.q-gallery')).backgroundColor"),
                         "rgb(69, 69, 69)")
        browser.wait_for("return document.querySelector('.q-gallery').dataset.index === '1'", timeout=10)
        self.assertTrue(browser.run("return document.querySelector('.q-gallery-pic').src.endsWith('content/images/picture2.png')"))
        self.assertStaysLocal(browser)

    def test_a_page_sound_plays_on_its_page_the_switch_mutes_it_and_it_stops_on_the_next(self):
        browser = self.browser()
        open_player(browser, self.book, "main.html", "page=1")
        touch_page(browser)
        browser.run("window.quilloraPlayer.goToPage(4)")
        wait_for_sides(browser, (4, 5))
        sound = 'audio.q-page-sound[data-page="4"]'
        browser.wait_for("const a = document.querySelector('%s'); return a && !a.paused && a.currentTime > 0.2" % sound,
                         message="the page sound never played")
        self.assertTrue(browser.run("return document.querySelector('%s').controls && document.querySelector('%s').loop"
                                    % (sound, sound)))
        click(browser, ".q-btn-sound")
        browser.wait_for("const a = document.querySelector('%s'); return a.paused && a.muted" % sound)
        click(browser, ".q-btn-sound")
        browser.wait_for("const a = document.querySelector('%s'); return !a.paused && !a.muted" % sound)
        click(browser, ".q-btn-nextpage")
        wait_for_sides(browser, (6, 7))
        browser.wait_for("return !document.querySelector('audio.q-page-sound')")
        self.assertStaysLocal(browser)

    def test_sounds_wait_for_the_first_gesture(self):
        browser = self.browser()
        open_player(browser, self.book, "main.html", "page=4")
        browser.wait_for("return !!document.querySelector('audio.q-page-sound')")
        self.assertTrue(browser.run("return document.querySelector('audio.q-page-sound').paused"))
        touch_page(browser)
        browser.wait_for("return !document.querySelector('audio.q-page-sound').paused")

    def test_the_top_banner_shows_its_picture_with_its_link(self):
        browser = self.browser()
        open_player(browser, self.book, "main.html", "page=1")
        browser.wait_for("const i = document.querySelector('.q-topad img'); return i && i.complete && i.naturalWidth === 64")
        self.assertTrue(browser.run("return document.querySelector('.q-topad img').src.endsWith('content/images/topad/picture.png')"))
        self.assertEqual(browser.run("return document.querySelector('.q-topad a').getAttribute('href')"), "https://example.com/ad")
        self.assertStaysLocal(browser)


class PhoneObjectsTest(ObjectBookTestCase):
    settings = {}

    def test_links_and_buttons_answer_taps_on_the_phone_page(self):
        browser = self.browser(size=(390, 844), phone=True)
        browser.open_file(self.book, "html5.html", "page=1")
        browser.wait_for("return document.querySelectorAll('.m-objects .q-hotlink').length === 9")
        browser.driver.find_element(By.CSS_SELECTOR, ".m-objects .q-hotlink-page").click()
        browser.wait_for("return document.body.dataset.page === '4'")
        browser.run("history.replaceState(null, '', '?page=3'); location.reload()")
        browser.wait_for("return document.body.dataset.page === '3' && document.querySelectorAll('.m-objects .q-button').length === 3")
        browser.driver.find_element(By.CSS_SELECTOR, '.m-objects .q-button[data-tip="Button 1"]').click()
        browser.wait_for("return !!document.querySelector('.q-popup-message iframe')")
        self.assertStaysLocal(browser)


class DamagedObjectsTest(ObjectBookTestCase):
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
