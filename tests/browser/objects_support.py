"""Helpers of the page-object tests: the media made with ffmpeg, a book with
one page object of each kind, and the boxes and media states the tests read."""

import atexit
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

from harness import BrowserTestCase, make_book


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


_media_folder = None


def shared_media():
    """make_media's files, made once for the whole test file."""
    global _media_folder
    if _media_folder is None:
        shared = Path(tempfile.mkdtemp(prefix="quillora-media-"))
        atexit.register(shutil.rmtree, shared, True)
        _media_folder = make_media(shared / "media")
    return _media_folder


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
    settings = {"AudioOnOff": "1"}

    @classmethod
    def setUpClass(cls):
        cls.shared = Path(tempfile.mkdtemp(prefix="quillora-objects-"))
        cls.media = shared_media()
        cls.book = make_object_book(cls.shared / "book", cls.media, cls.book_settings(cls.media))

    @classmethod
    def book_settings(cls, media):
        """The Settings keys of the class's book."""
        return cls.settings

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.shared, ignore_errors=True)
