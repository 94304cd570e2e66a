"""Browser tests of the book player in headless Chromium.

A test makes a book folder with the authoring program's own writers
(make_book runs the make-test-book tool), opens a page of it from file:// or
from a local http server on 127.0.0.1, and looks at what the page did:
console errors (BrowserTestCase fails a test on any), every network request
(a test can assert none leaves the machine) and screenshots, kept in the
build folder for review.

Starting Chromium takes seconds, so a test class may set shared_browsers:
its tests then share one browser per window size with every other sharing
class of the test file, handed to each test cleared (no page, storage,
cookies, cache, extra windows or logs of an earlier test).

Host names never resolve in the browser (only 127.0.0.1 is reached), so a
page that tries to go out is seen in requests() but reaches nothing.
"""

import atexit
import copy as copy_module
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

SOURCE_DIR = Path(__file__).resolve().parents[2]
BUILD_DIR = Path(os.environ.get("QUILLORA_BUILD_DIR", SOURCE_DIR / "build"))
PROGRAM_FOLDER = Path(os.environ.get("QUILLORA_PROGRAM_FOLDER", BUILD_DIR / "bin" / "programfiles"))
MAKE_TEST_BOOK = Path(os.environ.get("QUILLORA_MAKE_TEST_BOOK", BUILD_DIR / "bin" / "make-test-book"))
ARTIFACTS = Path(os.environ.get("QUILLORA_BROWSER_ARTIFACTS", BUILD_DIR / "browser-artifacts"))
FIXTURES = SOURCE_DIR / "tests" / "fixtures"
CORPUS = FIXTURES / "corpus"
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# The time limit ctest gives a test file (tests/browser/CMakeLists.txt): a
# helper process a test starts may take all of it but a margin for the
# test's own work to get ready, so a loaded machine only slows it down. Each
# start is given that time from its own beginning: ctest's limit still ends
# the file, and a long benchmark that starts many browsers is not cut short.
TEST_TIME_LIMIT = int(os.environ.get("QUILLORA_TEST_TIMEOUT", "600"))
TEST_WORK_MARGIN = 120


class PatientService(Service):
    """chromedriver, waited for until the test's own limit rather than a
    fixed half minute."""

    def start(self):
        self._start_process(self.path)
        deadline = time.monotonic() + TEST_TIME_LIMIT - TEST_WORK_MARGIN
        while not self.is_connectable():
            self.assert_process_still_running()
            if time.monotonic() > deadline:
                raise WebDriverException("chromedriver did not answer within the test's time limit of %d s less %d s"
                                         % (TEST_TIME_LIMIT, TEST_WORK_MARGIN))
            time.sleep(0.1)


# Window sizes: a desktop and a phone (CSS pixels).
DESKTOP = (1280, 800)
PHONE = (390, 844)

CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    # Nothing but the local server is reached, whatever a page asks for.
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
]

LOCAL_SCHEMES = ("file", "data", "blob", "about", "chrome", "devtools")


class Book:
    """A book folder made by make_book."""

    def __init__(self, info):
        self.folder = Path(info["folder"])
        self.pages = int(info["pages"])
        self.start_page = info["startPage"]
        self.title = info["title"]
        self.page_width = int(info["pageWidth"])
        self.page_height = int(info["pageHeight"])
        self.published = Path(info["published"]) if "published" in info else None

    def path(self, relative):
        return self.folder / relative

    def copy_to(self, folder):
        """The same book in a copy of its folder (a test that changes its
        files changes its own copy); the published folder is not copied."""
        shutil.copytree(self.folder, folder)
        copy = copy_module.copy(self)
        copy.folder = Path(folder)
        return copy

    def file_url(self, page="main.html", query=""):
        url = self.path(page).as_uri()
        return url + ("?" + query if query else "")


def make_book(folder, pdf=None, pages=None, page_size=None, title=None, medium=False, settings=None, publish=None,
              objects=None, landscape=None):
    """Makes a book folder (it must not exist yet, or be empty) with the
    authoring program's writers: the template, the pages of `pdf` (a path,
    or a file name of tests/fixtures/corpus) or of a PDF of `pages` numbered
    pages (those listed in `landscape` turned on their side), pages.xml, bookinfo.xml from `settings` (keys of the Settings
    section, or "Section/Key"), data/documents.js; `medium` adds the 768-pixel
    pictures that publishing with mobile support makes; `publish` (a folder)
    publishes the book there with the publishing pipeline (Book.published);
    `objects` (a folder with clip.mp4, tone.mp3, picture.png, picture2.png)
    adds one page object of each kind."""
    args = [str(MAKE_TEST_BOOK), "--out", str(folder)]
    if pdf is not None:
        pdf = Path(pdf)
        if not pdf.is_absolute():
            pdf = next(CORPUS.glob("*/" + str(pdf)), CORPUS / pdf)
        args += ["--pdf", str(pdf)]
    if pages is not None:
        args += ["--pages", str(pages)]
    if page_size is not None:
        args += ["--page-size", "%gx%g" % tuple(page_size)]
    if landscape:
        args += ["--landscape", ",".join(str(p) for p in landscape)]
    if title is not None:
        args += ["--title", title]
    if medium:
        args.append("--medium")
    if publish is not None:
        args += ["--publish", str(publish)]
    if objects is not None:
        args += ["--objects", str(objects)]
    for key, value in (settings or {}).items():
        args.append("%s=%s" % (key, value))
    done = subprocess.run(args, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        raise RuntimeError("make-test-book failed: " + done.stderr.strip())
    return Book(json.loads(done.stdout.strip().splitlines()[-1]))


def book_info_attributes(book):
    """The attributes of the root element of the book's bookinfo.xml."""
    import xml.etree.ElementTree as ET
    return dict(ET.parse(book.path("data/bookinfo.xml")).getroot().attrib)


def fill_index_html(book, title, start_page, mobile=True):
    """index.html of the book filled as publishing fills it: the title, the
    background colour and picture from bookinfo.xml, the start page, and the
    mobile script of the program folder with its start index (start - 1), or
    nothing without mobile support."""
    info = book_info_attributes(book)
    script = (PROGRAM_FOLDER / "data" / "mobilescript.dat").read_text(encoding="utf-8")
    page = book.path("index.html").read_text(encoding="utf-8")
    page = page.replace("ThisisTitle", title)
    page = page.replace("ThisisBackgroundColor", info.get("bgColor") or "#454545")
    page = page.replace("ThisisBackgroundImage", info.get("bgImage") or "content/images/iconZip.gif")
    page = page.replace("ThisisStartNum", str(start_page))
    script = script.replace("ThisisStartNum", str(start_page - 1))
    page = page.replace("ThisisMobileScript", script if mobile else "")
    book.path("index.html").write_bytes("\r\n".join(page.splitlines()).encode("utf-8") + b"\r\n")


class LocalServer:
    """A static http server of one folder on 127.0.0.1, on a free port,
    recording the paths it was asked for. The browser's own request for
    /favicon.ico, which no page makes, gets an empty answer when the folder
    has no such file, so that it is no console error of the page."""

    def __init__(self, folder):
        self.paths = []
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".js": "text/javascript", ".mjs": "text/javascript"}

            def log_message(self, *args):
                pass

            def do_GET(self):
                server.paths.append(self.path)
                if self.path == "/favicon.ico" and not (Path(self.directory) / "favicon.ico").exists():
                    self.send_response(204)
                    self.end_headers()
                    return
                super().do_GET()

        self._httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=str(folder)))
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)
        self._thread.start()

    @property
    def port(self):
        return self._httpd.server_address[1]

    def url(self, path="", query=""):
        return "http://127.0.0.1:%d/%s%s" % (self.port, urllib.parse.quote(path), "?" + query if query else "")

    def close(self):
        self._httpd.shutdown()
        self._httpd.server_close()


def is_local_url(url):
    parts = urllib.parse.urlsplit(url)
    if parts.scheme in LOCAL_SCHEMES:
        return True
    return parts.scheme in ("http", "https", "ws", "wss") and parts.hostname == "127.0.0.1"


_versions_printed = False


def _print_versions_once(driver):
    """Says once per test file which Chromium and chromedriver ran it, so
    that a failure after a system update says what changed."""
    global _versions_printed
    if _versions_printed:
        return
    _versions_printed = True
    capabilities = driver.capabilities
    driver_version = capabilities.get("chrome", {}).get("chromedriverVersion", "unknown").split(" ")[0]
    print("Chromium %s, chromedriver %s" % (capabilities.get("browserVersion", "unknown"), driver_version),
          file=sys.stderr, flush=True)


class Browser:
    """Headless Chromium through chromedriver, with a fresh profile."""

    def __init__(self, size=DESKTOP, phone=False):
        self._profile = tempfile.mkdtemp(prefix="quillora-chromium-")
        self._servers = {}
        self._console = []
        self._warnings = []
        self._requests = []
        options = Options()
        options.binary_location = CHROMIUM
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        options.add_argument("--user-data-dir=" + self._profile)
        options.add_argument("--window-size=%d,%d" % size)
        if phone:
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": size[0], "height": size[1], "pixelRatio": 2.0, "touch": True},
                "userAgent": "Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 "
                             "(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36"})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        try:
            self.driver = webdriver.Chrome(service=PatientService(CHROMEDRIVER), options=options)
        except Exception:
            shutil.rmtree(self._profile, ignore_errors=True)
            raise
        self.driver.set_page_load_timeout(60)
        _print_versions_once(self.driver)
        self._window = self.driver.get_window_size()
        # What the browser's own start page did is no page's doing.
        self.driver.get("about:blank")
        self.driver.get_log("browser")
        self.driver.get_log("performance")

    # Opening pages

    def open(self, url):
        """Loads url and waits until the document has loaded."""
        self.driver.get(url)
        self.wait_for("return document.readyState === 'complete'")
        self.collect()

    def open_file(self, book, page="main.html", query=""):
        self.open(book.file_url(page, query))

    def server(self, book):
        """The local http server of the book's folder (one per folder)."""
        folder = str(book.folder)
        if folder not in self._servers:
            self._servers[folder] = LocalServer(folder)
        return self._servers[folder]

    def open_http(self, book, page="main.html", query=""):
        self.open(self.server(book).url(page, query))

    def wait_for(self, script, timeout=20, message=None):
        """Waits until the script returns a true value; its value."""
        try:
            return WebDriverWait(self.driver, timeout).until(lambda d: d.execute_script(script))
        except TimeoutException:
            raise AssertionError(message or "the page never made this true: " + script) from None

    def wait_until(self, condition, timeout=20, message=None):
        """Waits until condition() (a Python callable) gives a true value; that value."""
        try:
            return WebDriverWait(self.driver, timeout, poll_frequency=0.1).until(lambda d: condition())
        except TimeoutException:
            raise AssertionError(message or "never true: %r" % condition) from None

    def wait_for_url(self, pattern, timeout=20):
        """Waits until the address matches the regular expression; the address."""
        try:
            WebDriverWait(self.driver, timeout).until(lambda d: re.search(pattern, d.current_url))
        except TimeoutException:
            raise AssertionError("the address %s never matched %s" % (self.driver.current_url, pattern)) from None
        return self.driver.current_url

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    @property
    def url(self):
        return self.driver.current_url

    # What the pages did

    def collect(self):
        """Takes the browser's console and network logs gathered so far."""
        for entry in self.driver.get_log("browser"):
            if entry.get("level") == "SEVERE":
                self._console.append(entry.get("message", ""))
            elif entry.get("level") == "WARNING":
                self._warnings.append(entry.get("message", ""))
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                self._requests.append(message["params"]["request"]["url"])

    def console_errors(self):
        self.collect()
        return list(self._console)

    def console_warnings(self):
        self.collect()
        return list(self._warnings)

    def requests(self):
        """Every address the pages asked for, in order."""
        self.collect()
        return list(self._requests)

    def outside_requests(self):
        """The requests that would leave the machine (not file:, data:, blob:
        or 127.0.0.1)."""
        return [url for url in self.requests() if not is_local_url(url)]

    def screenshot(self, name):
        """Saves a picture of the window in the build folder; its path."""
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        path = ARTIFACTS / (name + ".png")
        self.driver.save_screenshot(str(path))
        return path

    def clear(self, logs=True):
        """Makes the browser as a fresh one for a next test: one window at its
        size on an empty page, no storage, cookies or cache of the pages
        before, the servers closed; with logs, nothing recorded either."""
        self.collect()
        handles = self.driver.window_handles
        for handle in handles[1:]:
            self.driver.switch_to.window(handle)
            self.driver.close()
        self.driver.switch_to.window(handles[0])
        self.driver.get("about:blank")
        origins = {"file://"}
        for url in self._requests:
            parts = urllib.parse.urlsplit(url)
            if parts.scheme in ("http", "https") and parts.netloc:
                origins.add("%s://%s" % (parts.scheme, parts.netloc))
        for origin in origins:
            self.driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
        self.driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        self.driver.execute_cdp_cmd("Network.clearBrowserCookies", {})
        if self.driver.get_window_size() != self._window:
            self.driver.set_window_size(self._window["width"], self._window["height"])
        for server in self._servers.values():
            server.close()
        self._servers.clear()
        self.collect()
        if logs:
            self._console.clear()
            self._warnings.clear()
            self._requests.clear()

    def close(self):
        try:
            self.driver.quit()
        finally:
            for server in self._servers.values():
                server.close()
            shutil.rmtree(self._profile, ignore_errors=True)


_shared_browsers = {}


@atexit.register
def _close_shared_browsers():
    for b in _shared_browsers.values():
        b.close()
    _shared_browsers.clear()


def shared_browser(size=DESKTOP, phone=False, logs=True):
    """The test file's browser of this window size, cleared (its logs too
    with logs); a broken one is replaced."""
    key = (tuple(size), phone)
    b = _shared_browsers.get(key)
    if b is not None:
        try:
            b.clear(logs)
            return b
        except Exception:
            del _shared_browsers[key]
            try:
                b.close()
            except Exception:
                pass  # a browser that died is past closing
    b = _shared_browsers[key] = Browser(size, phone)
    return b


class BrowserTestCase(unittest.TestCase):
    """A test with a temporary folder for its books and browsers that are
    closed after it. A test fails on any console error of its browsers
    unless it sets expect_console_errors.

    With shared_browsers set, browser() hands out the test file's shared
    browser of the size instead: cleared each time it is asked for, its logs
    only at the start of a test, so that every call in a test gives the same
    window. A test that needs two windows of one size at once, or changes
    the browser beyond its pages (devtools settings), asks fresh=True."""

    expect_console_errors = False
    shared_browsers = False

    def setUp(self):
        self._browsers = []
        self._shared = []
        self.work = Path(tempfile.mkdtemp(prefix="quillora-browser-test-"))
        self.addCleanup(shutil.rmtree, self.work, True)

    def make_book(self, name="book", **kwargs):
        return make_book(self.work / name, **kwargs)

    @classmethod
    def make_class_book(cls, name="book", **kwargs):
        """A book made once for all tests of the class (in setUpClass); the
        tests must leave it as it is."""
        if "_class_work" not in cls.__dict__:
            cls._class_work = Path(tempfile.mkdtemp(prefix="quillora-browser-class-"))
            cls.addClassCleanup(shutil.rmtree, cls._class_work, True)
        return make_book(cls._class_work / name, **kwargs)

    def browser(self, size=DESKTOP, phone=False, fresh=False):
        if self.shared_browsers and not fresh:
            key = (tuple(size), phone)
            b = shared_browser(size, phone, logs=key not in self._shared)
            self._shared.append(key)
            if b not in self._browsers:
                self._browsers.append(b)
            return b
        b = Browser(size, phone)
        self._browsers.append(b)
        self.addCleanup(b.close)
        return b

    def tearDown(self):
        if self.expect_console_errors:
            return
        errors = [e for b in self._browsers for e in b.console_errors()]
        self.assertEqual(errors, [], "the pages wrote errors to the console")

    def assertStaysLocal(self, browser):
        self.assertEqual(browser.outside_requests(), [], "requests that leave the machine")
