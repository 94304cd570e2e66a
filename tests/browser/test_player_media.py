"""Media among the page objects: a book video that plays and pauses with its
page, the online video that asks nothing of the network until clicked, a
gallery, page sounds with the first-gesture rule and the sound switch, the
banners, intro and logo, and links and buttons on the phone pages."""

import unittest

from selenium.webdriver.common.by import By

from objects_support import ObjectBookTestCase, media_state, touch_page
from player_support import click, open_player, wait_for_sides, write_document


class MediaTest(ObjectBookTestCase):
    shared_browsers = True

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


class BannersTest(ObjectBookTestCase):
    shared_browsers = True

    @classmethod
    def book_settings(cls, media):
        return {
            "ShowAdvertisingTopbar": "1", "TopBannerCount": "1", "TopBanner0/ImageFile": str(media / "picture.png"),
            "TopBanner0/URL": "https://example.com/ad",
            "ShowRightBanner": "1", "RightBannerCount": "2", "RightBannerMode": "1", "RightBannerPosition": "0",
            "RightBanner0/ImageFile": str(media / "picture.png"), "RightBanner0/Duration": "1",
            "RightBanner1/ImageFile": str(media / "picture2.png"), "RightBanner1/URL": "https://example.com/right",
            "ShowIntro": "1", "IntroImage": str(media / "picture2.png"), "IntroURL": "https://example.com/intro",
            "ShowBranding": "1", "LogoImage": str(media / "picture.png"), "LogoURL": "https://example.com/maker"}

    def test_banners_intro_and_logo_show_their_pictures_with_their_links(self):
        browser = self.browser()
        open_player(browser, self.book, "main.html", "page=1")
        loaded = "const i = document.querySelector(arguments[0]); return !!i && i.complete && i.naturalWidth === 64"
        for selector in [".q-topad img", ".q-booklogo img", ".q-intro img"]:
            browser.wait_for(loaded.replace("arguments[0]", repr(selector)), message=selector + " never showed")
        self.assertTrue(browser.run("return document.querySelector('.q-topad img').src.endsWith('content/images/topad/picture.png')"))
        self.assertEqual(browser.run("return document.querySelector('.q-topad a').getAttribute('href')"), "https://example.com/ad")
        self.assertEqual(browser.run("return document.querySelector('.q-booklogo a').getAttribute('href')"), "https://example.com/maker")
        self.assertTrue(browser.run("return document.querySelector('.q-rightad').classList.contains('q-pos-top')"))
        # the right banner shows its pictures one after another
        browser.wait_for("return document.querySelector('.q-rightad').dataset.index === '1'", timeout=15)
        self.assertEqual(browser.run("return document.querySelector('.q-rightad a').getAttribute('href')"), "https://example.com/right")
        # a click on the intro picture opens its link and closes the intro
        browser.run("window.opened = []; window.open = (url) => { window.opened.push(url); return null; };")
        browser.driver.find_element(By.CSS_SELECTOR, ".q-intro img").click()
        self.assertEqual(browser.run("return window.opened"), ["https://example.com/intro"])
        self.assertFalse(browser.run("return !!document.querySelector('.q-intro')"))
        self.assertStaysLocal(browser)


class PhoneObjectsTest(ObjectBookTestCase):
    shared_browsers = True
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



class VideoWithoutPauseTest(ObjectBookTestCase):
    shared_browsers = True

    def test_a_video_whose_author_left_pause_unticked_plays_on_when_the_page_turns(self):
        book = self.book
        # The book's video as written with "Pause when flipping page" unticked.
        text = book.path("data/videos.xml").read_text(encoding="utf-8-sig")
        self.assertIn('stopWhenFlip="false"', text)
        write_document(book, "data/videos.xml", text.replace('stopWhenFlip="false"', 'stopWhenFlip="true"', 1))
        browser = self.browser()
        open_player(browser, book, "main.html", "page=1")
        touch_page(browser)
        click(browser, ".q-btn-nextpage")
        wait_for_sides(browser, (2, 3))
        video = '.q-objects[data-page="2"] video'
        browser.wait_for("const v = document.querySelector('%s'); return v && !v.paused && v.currentTime > 0.3" % video,
                         message="the video never played")
        click(browser, ".q-btn-nextpage")
        wait_for_sides(browser, (4, 5))
        turned = media_state(browser, video)["time"]
        browser.wait_for("const v = document.querySelector('%s'); return !v.paused && v.currentTime > %f" % (video, turned + 0.5),
                         message="the video did not play on")
        self.assertStaysLocal(browser)

if __name__ == "__main__":
    unittest.main()
