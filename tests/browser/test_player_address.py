"""The reader's place lives in the address: a turn rewrites ?page=N, a jump
adds a history entry that the browser's Back returns from, and every player
page (and index.html) reads an address and corrects it one way, the node
tests' table of addresses; a phone that opens main.html lands on the phone
page at the same page."""

import json
import re
import unittest

from harness import PHONE, SOURCE_DIR, BrowserTestCase, fill_index_html
from player_support import click, line_document, open_player, wait_for_sides, write_document

# The addresses a reader may open, the page shown and the address after (the node tests' table).
ADDRESSES = json.loads((SOURCE_DIR / "tests" / "player" / "fixtures" / "addresses.json").read_text(encoding="utf-8"))

PAGE_IN_ADDRESS = r"[?&]page=%d(&|#|$)"


# Where each frame of the page is and what it shows: [address, page, [left, right]].
FRAMES = """return [...document.querySelectorAll('iframe')].map((f) => {
    const body = f.contentDocument && f.contentDocument.body;
    return body && [f.contentWindow.location.href, Number(body.dataset.page || 0), [Number(body.dataset.left || 0), Number(body.dataset.right || 0)]];
});"""


def open_in_frames(browser, book, addresses, timeout=120):
    """Opens the book's addresses (page and query or fragment) at once, each in
    a frame of one page served over http, so that the test may look into
    them; once every frame shows a page and has stayed as it is for a moment,
    what FRAMES says of each."""
    book.path("frames.html").write_text("<!DOCTYPE html><title>Frames</title>\n", encoding="utf-8")
    browser.open_http(book, "frames.html")
    base = browser.url[:browser.url.rindex("/") + 1]
    browser.run("""for (const url of arguments[0]) {
        const f = document.createElement('iframe');
        f.style.cssText = 'width:700px;height:500px';
        f.src = url;
        document.body.append(f);
    }""", [base + a for a in addresses])
    seen = {"last": None, "same": 0}

    def settled():
        now = browser.run(FRAMES)
        if not all(f and f[1] > 0 for f in now):
            return False
        seen["same"] = seen["same"] + 1 if now == seen["last"] else 0
        seen["last"] = now
        return now if seen["same"] >= 3 else False
    return browser.wait_until(settled, timeout=timeout, message="the frames never all showed a page")


def page_of(url):
    match = re.search(r"[?&]page=(\d+)", url)
    return int(match.group(1)) if match else None


class AddressTest(BrowserTestCase):
    def setUp(self):
        super().setUp()
        self.book = self.make_book(pages=12, medium=True)
        write_document(self.book, "data/contents.xml", line_document("contents", [
            '  <content title="Nine" page="9"/>']))

    def test_turns_rewrite_the_address_and_jumps_can_be_gone_back_from(self):
        b = self.browser()
        open_player(b, self.book, "main.html", "page=2")
        history_length = b.run("return history.length")
        click(b, ".q-btn-nextpage")
        wait_for_sides(b, (4, 5))
        b.wait_for_url(PAGE_IN_ADDRESS % 4)
        b.run("document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'PageDown', bubbles: true }))")
        wait_for_sides(b, (6, 7))
        b.wait_for_url(PAGE_IN_ADDRESS % 6)
        self.assertEqual(b.run("return history.length"), history_length, "a turn added a history entry")

        # jumps: contents, page box, thumbnail; Back walks them back in order
        click(b, ".q-btn-toc")
        click(b, '.q-panel-toc .q-link[data-page="9"]')
        wait_for_sides(b, (8, 9))
        b.wait_for_url(PAGE_IN_ADDRESS % 8)
        b.run("""const box = document.querySelector('.q-pagebox'); box.value = '12';
                 box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));""")
        wait_for_sides(b, (12, 0))
        click(b, ".q-btn-thumbs")
        click(b, '.q-thumbgrid .q-thumb[data-page="3"]')
        wait_for_sides(b, (2, 3))
        b.wait_for_url(PAGE_IN_ADDRESS % 2)
        for expected in [(12, 0), (8, 9), (6, 7)]:
            b.driver.back()
            wait_for_sides(b, expected)
            b.wait_for_url(PAGE_IN_ADDRESS % expected[0])
        self.assertIn("/main.html", b.url, "Back left the book")
        b.driver.forward()
        wait_for_sides(b, (8, 9))

        # reload keeps the page, and the share links carry it
        b.driver.refresh()
        b.wait_for("return document.body.dataset.ready === 'true'")
        wait_for_sides(b, (8, 9))
        click(b, ".q-btn-sns")
        shared = b.run("return [...document.querySelectorAll('.q-panel-sns a')].map(a => decodeURIComponent(a.href))")
        self.assertTrue(shared and all(re.search(r"main\.html\?page=8", s) for s in shared), shared)
        self.assertStaysLocal(b)

    def test_every_page_reads_and_corrects_the_address_one_way(self):
        fill_index_html(self.book, "Address book", 1)
        desktop = self.browser()
        phone = self.browser(PHONE, phone=True)
        self.assertEqual(ADDRESSES["pageCount"], self.book.pages)
        # (browser, page opened, the page it lands on, how it shows the page);
        # index.html hands over to the player pages, and so does main.html on a phone
        pages = [
            (desktop, "main.html", "main.html", "spread"),
            (desktop, "smain.html", "smain.html", "single"),
            (desktop, "index.html", "main.html", "spread"),
            (phone, "html5.html", "html5.html", "single"),
            (phone, "zoom.html", "zoom.html", "single"),
            (phone, "index.html", "html5.html", "single"),
            (phone, "main.html", "html5.html", "single"),
        ]
        for browser, page, lands_on, shows in pages:
            with self.subTest(page=page, phone=browser is phone):
                # every address at once, each in a frame of its own
                landed = open_in_frames(browser, self.book, [page + address for address, _, _ in ADDRESSES["cases"]])
                wrong = []
                for (address, expected, corrected), (url, shown, spread) in zip(ADDRESSES["cases"], landed):
                    right = shown == expected if shows == "single" else expected in spread
                    if not (url.endswith("/" + lands_on + corrected) and right):
                        wrong.append((address, url, shown if shows == "single" else spread))
                self.assertEqual(wrong, [], "(address, the address after, the page shown)")
        # on the phone page a swipe rewrites the address, a jump adds an entry
        phone.open_file(self.book, "html5.html", "page=2")
        phone.wait_for("return document.body.dataset.ready === 'true'")
        click(phone, ".m-next")
        phone.wait_for_url(PAGE_IN_ADDRESS % 3)
        phone.run("const f = document.querySelector('.m-goto'); f.querySelector('input').value = '10'; f.requestSubmit();")
        phone.wait_for_url(PAGE_IN_ADDRESS % 10)
        phone.driver.back()
        phone.wait_for("return document.body.dataset.page === '3'")
        self.assertEqual(page_of(phone.url), 3)
        self.assertStaysLocal(desktop)
        self.assertStaysLocal(phone)


if __name__ == "__main__":
    unittest.main()
