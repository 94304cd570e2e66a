"""Search finds a word that the page text breaks with a hyphen at a line end
("Fundamen-" / "talgruppe"), on the desktop and on the phone, and leaves the
page text as it was written; a hyphen within a line still parts the words."""

import unittest

from harness import PHONE, BrowserTestCase
from player_support import click, line_document, open_player, wait_for_sides, write_document

DESKTOP = (1400, 900)
TEXTS = [
    (3, "Die Fundamen-\r\ntalgruppe eines Raumes"),
    (5, "Fundamentalgruppe"),
    (6, "Fundamen- talgruppe, mitten in der Zeile"),
    (7, "Ost-\r\nWest"),
]


class SearchBreaksTest(BrowserTestCase):
    shared_browsers = True

    @classmethod
    def setUpClass(cls):
        cls.book = cls.make_class_book(pages=8, medium=True)
        write_document(cls.book, "data/search.xml", line_document("eBook", [
            '  <page pageNumber = "%d">\r\n    <text><![CDATA[%s]]></text>\r\n  </page>' % (n, text)
            for n, text in TEXTS]))

    def test_the_desktop_search_finds_the_broken_word(self):
        b = self.browser(DESKTOP)
        open_player(b, self.book, "main.html", "page=1")
        click(b, ".q-btn-search")
        # (query, pages found, the marked text of the first hit)
        for query, pages, marked in [("fundamentalgruppe", [3, 5], "Fundamen- talgruppe"),
                                     ("Ost-West", [7], "Ost- West"), ("Ostwest", [7], "Ost- West")]:
            with self.subTest(query=query):
                b.run("const i = document.querySelector('.q-search-input'); i.value = arguments[0];"
                      " i.form.requestSubmit();", query)
                b.wait_for("return document.querySelectorAll('.q-search-results .q-link').length === %d" % len(pages))
                self.assertEqual(b.run("return [...document.querySelectorAll('.q-search-results .q-link')]"
                                       ".map(l => Number(l.dataset.page))"), pages)
                self.assertEqual(b.run("return document.querySelector('.q-search-results mark').textContent"), marked)
        b.screenshot("player-search-broken-word")
        click(b, '.q-search-results .q-link[data-page="7"]')
        wait_for_sides(b, (6, 7))
        # the page's text for screen readers is the one the import wrote
        b.wait_for("const t = document.querySelector('.q-page[data-page=\"7\"] .q-page-text');"
                   " return !!t && t.textContent.includes('Ost-\\nWest')")
        self.assertStaysLocal(b)

    def test_the_phone_search_finds_the_broken_word(self):
        b = self.browser(PHONE, phone=True)
        b.open_file(self.book, "html5.html", "page=1")
        b.wait_for("return document.body.dataset.ready === 'true'")
        click(b, '.m-open[data-panel="search"]')
        b.wait_for("return !!document.querySelector('.m-search-input')")
        b.run("const i = document.querySelector('.m-search-input'); i.value = 'FUNDAMENTALGRUPPE'; i.form.requestSubmit();")
        b.wait_for("return document.querySelectorAll('.m-results .m-link').length > 0")
        self.assertEqual(b.run("return [...document.querySelectorAll('.m-results .m-link')].map(l => l.dataset.page)"),
                         ["3", "5"])
        b.screenshot("phone-search-broken-word")
        click(b, '.m-results .m-link[data-page="3"]')
        b.wait_for("return document.body.dataset.page === '3'")
        self.assertStaysLocal(b)


if __name__ == "__main__":
    unittest.main()
