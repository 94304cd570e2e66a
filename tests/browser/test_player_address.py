"""The reader's place lives in the address: a turn rewrites ?page=N, a jump
adds a history entry that the browser's Back returns from, and every player
page (and index.html) opens the page its address names; a phone that opens
main.html lands on the phone page at the same page."""

import re
import unittest

from harness import PHONE, BrowserTestCase, fill_index_html
from player_support import click, line_document, open_player, wait_for_sides, write_document

PAGE_IN_ADDRESS = r"[?&]page=%d(&|#|$)"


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

    def test_every_page_opens_the_page_its_address_names(self):
        fill_index_html(self.book, "Address book", 1)
        desktop = self.browser()
        phone = self.browser(PHONE, phone=True)
        # (browser, page, query and fragment, the page it lands on, the page
        # it shows, how it shows the page); a page outside the book is
        # rewritten to the page shown
        cases = [
            (desktop, "main.html", "page=7", r"/main\.html\?page=7$", 7, "spread"),
            (desktop, "main.html", "#page=7", r"/main\.html\?page=6$", 7, "spread"),
            (desktop, "main.html", "page=0", r"/main\.html\?page=1$", 1, "spread"),
            (desktop, "main.html", "page=999", r"/main\.html\?page=12$", 12, "spread"),
            (desktop, "index.html", "page=7", r"/main\.html\?page=7$", 7, "spread"),
            (desktop, "index.html", "#page=10", r"/main\.html\?page=10$", 10, "spread"),
            (phone, "html5.html", "page=5", r"/html5\.html\?page=5$", 5, "phone"),
            (phone, "html5.html", "#page=11", r"/html5\.html\?page=11$", 11, "phone"),
            (phone, "html5.html", "page=0", r"/html5\.html\?page=1$", 1, "phone"),
            (phone, "index.html", "page=4", r"/html5\.html\?page=4$", 4, "phone"),
            (phone, "main.html", "page=9", r"/html5\.html\?page=9$", 9, "phone"),
            (phone, "zoom.html", "#page=3", r"/zoom\.html#page=3$", 3, "zoom"),
            (desktop, "main.html", "page=-3", r"/main\.html\?page=1$", 1, "spread"),
            (phone, "html5.html", "page=-3", r"/html5\.html\?page=1$", 1, "phone"),
            (phone, "zoom.html", "page=0", r"/zoom\.html\?page=1$", 1, "zoom"),
            (phone, "zoom.html", "page=-3", r"/zoom\.html\?page=1$", 1, "zoom"),
            (phone, "zoom.html", "page=999", r"/zoom\.html\?page=12$", 12, "zoom"),
            (phone, "zoom.html", "#page=-2", r"/zoom\.html\?page=1$", 1, "zoom"),
            (desktop, "main.html", "#page=-2", r"/main\.html\?page=1$", 1, "spread"),
        ]
        for browser, page, address, landing, expected, shows in cases:
            with self.subTest(page=page, address=address):
                browser.open("about:blank")
                url = self.book.file_url(page) + ("?" + address if not address.startswith("#") else address)
                browser.open(url)
                browser.wait_for_url(landing)
                browser.wait_for("return document.body.dataset.ready === 'true'")
                shown = browser.run("return Number(document.body.dataset.page)")
                if shows == "spread":
                    self.assertIn(expected, browser.run(
                        "return [Number(document.body.dataset.left), Number(document.body.dataset.right)]"))
                else:
                    self.assertEqual(shown, expected)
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
