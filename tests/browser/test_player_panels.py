"""Contents, search, thumbnails and bookmark tabs open the right page; every
opened panel takes the keyboard's focus and Esc gives it back to its button;
a book without contents or library says so; the buttons of a mode say whether it is on,
and Esc ends highlighting;
the language switch changes the labels, the pages' names and the links'
names; buttons that the settings hide are not there."""

import unittest

from selenium.webdriver.common.keys import Keys

from harness import BrowserTestCase
from player_support import click, line_document, open_player, press_key, wait_for_sides, write_document
from player_support import wait_for_focus as focus_is


class PanelsTest(BrowserTestCase):
    shared_browsers = True

    @classmethod
    def setUpClass(cls):
        cls.book = cls.make_class_book(pages=9, settings={"ShowArrow": "1", "ShowThumbnailBar": "1", "IssuesButton": "1"})
        write_document(cls.book, "data/contents.xml", line_document("contents", [
            '  <content title="Start" page="1">',
            '  <content title="Five &amp; more" page="5"/>',
            '  </content>',
            '  <content title="Beyond" page="99"/>',
            '  <content title="Words" page="seven"/>',
        ]))
        write_document(cls.book, "data/search.xml", line_document("eBook", [
            '  <page pageNumber = "%d">\r\n    <text><![CDATA[%s]]></text>\r\n  </page>' % (n, text)
            for n, text in [(1, "cover"), (3, "Alpha beta"), (8, "gamma ALPHA\r\nBeta delta")]]))
        write_document(cls.book, "data/bookmarks.xml", line_document("bookmarks", [
            '  <bookmark page="6" content="Six" color="#CC3300"/>',
            '  <bookmark page="40" content="Outside" color="#00CC00"/>',
        ]))
        write_document(cls.book, "data/hotlinks.xml", (
            '<?xml version="1.0" encoding="UTF-8"?>\r\n<hotlinks>\r\n<hotlink page="1" pagewidth="%d" x="20" y="20"'
            ' width="100" height="50" destination="page:5" color="#FF0000" opacity="0.3"/>\r\n</hotlinks>\r\n'
            % cls.book.page_width))

    def setUp(self):
        super().setUp()
        self.browser_ = self.browser()
        open_player(self.browser_, self.book, "main.html", "page=1")

    def test_contents_entries_open_their_pages(self):
        b = self.browser_
        click(b, ".q-btn-toc")
        titles = b.run("return [...document.querySelectorAll('.q-panel-toc .q-link')].map(l => [l.textContent, l.disabled])")
        self.assertEqual(titles, [["Start", False], ["Five & more", False], ["Beyond", True], ["Words", True]])
        click(b, '.q-panel-toc .q-link[data-page="5"]')
        wait_for_sides(b, (4, 5))

    def test_search_lists_the_hits_and_opens_the_page(self):
        b = self.browser_
        click(b, ".q-btn-search")
        b.run("""const i = document.querySelector('.q-search-input'); i.value = 'alpha  beta';
                 i.form.requestSubmit();""")
        hits = b.run("return [...document.querySelectorAll('.q-search-results .q-link')].map(l => Number(l.dataset.page))")
        self.assertEqual(hits, [3, 8])
        click(b, '.q-search-results .q-link[data-page="8"]')
        wait_for_sides(b, (8, 9))
        b.run("""const i = document.querySelector('.q-search-input'); i.value = 'nowhere'; i.form.requestSubmit();""")
        self.assertEqual(b.run("return document.querySelectorAll('.q-search-results .q-link').length"), 0)
        self.assertEqual(b.run("return document.querySelector('.q-search-results').textContent"), "Nothing found")

    def test_thumbnails_and_bookmark_tabs_open_their_pages(self):
        b = self.browser_
        click(b, ".q-btn-thumbs")
        self.assertEqual(b.run("return document.querySelectorAll('.q-thumbgrid .q-thumb').length"), 9)
        b.wait_for("return document.querySelector('.q-thumbgrid .q-thumb[data-page=\"1\"] img').naturalWidth > 0")
        click(b, '.q-thumbgrid .q-thumb[data-page="7"]')
        wait_for_sides(b, (6, 7))
        self.assertEqual(b.run("return [...document.querySelectorAll('.q-tab')].map(t => t.textContent)"), ["Six"])
        click(b, ".q-btn-firstpage")
        wait_for_sides(b, (0, 1))
        click(b, '.q-tab[data-page="6"]')
        wait_for_sides(b, (6, 7))

    def test_an_opened_panel_takes_the_focus_and_esc_gives_it_back(self):
        b = self.browser_
        open_player(b, self.book, "main.html", "page=5")
        focused = """const e = document.activeElement;
            return [e.closest('.q-panel') ? 'panel' : 'outside', e.className, e.dataset.page || ''];"""

        def press(key, selector=None):
            press_key(b, key, selector)

        def wait_for_focus(expected):
            focus_is(self, b, focused, expected)

        # (button, where its panel puts the focus): the entry of the shown
        # section, the thumbnail of the shown page, the search field
        for button, inside in [
                ("toc", ["panel", "q-link q-current", "5"]),
                ("thumbs", ["panel", "q-thumb", "4"]),
                ("search", ["panel", "q-search-input", ""])]:
            with self.subTest(button):
                press(Keys.ENTER, ".q-btn-" + button)
                wait_for_focus(inside)
                press(Keys.ESCAPE)
                b.wait_for("return !document.querySelector('.q-panel')")
                wait_for_focus(["outside", "q-btn q-btn-" + button, ""])
        # the close button and a chosen entry give the focus back too
        press(Keys.ENTER, ".q-btn-toc")
        wait_for_focus(["panel", "q-link q-current", "5"])
        press(Keys.ENTER, ".q-panel-close")
        wait_for_focus(["outside", "q-btn q-btn-toc", ""])
        press(Keys.ENTER, ".q-btn-toc")
        wait_for_focus(["panel", "q-link q-current", "5"])
        press(Keys.ENTER, '.q-panel-toc .q-link[data-page="1"]')
        wait_for_sides(b, (0, 1))
        wait_for_focus(["outside", "q-btn q-btn-toc", ""])
        b.screenshot("player-panel-focus-returned")

    def test_every_other_panel_takes_the_focus_and_esc_gives_it_back(self):
        b = self.browser_
        focused = """const e = document.activeElement;
            return [e.closest('.q-panel') ? 'panel' : 'outside', e.tagName, e.className];"""

        def press(key, selector=None):
            press_key(b, key, selector)

        def wait_for_focus(expected):
            focus_is(self, b, focused, expected)

        # (button, where its panel puts the focus): its first control, the
        # language in use, else its close button
        for button, inside in [
                ("bookmark", ["panel", "BUTTON", "q-link q-toggle-bookmark"]),
                ("notes", ["panel", "TEXTAREA", ""]),
                ("sns", ["panel", "A", "q-link"]),
                ("pdf", ["panel", "BUTTON", "q-link q-pdf-single"]),
                ("setting", ["panel", "BUTTON", "q-link q-active"]),
                ("about", ["panel", "BUTTON", "q-btn q-panel-close"]),
                ("help", ["panel", "BUTTON", "q-btn q-panel-close"])]:
            with self.subTest(button):
                press(Keys.ENTER, ".q-btn-" + button)
                wait_for_focus(inside)
                press(Keys.ESCAPE)
                b.wait_for("return !document.querySelector('.q-panel')")
                wait_for_focus(["outside", "BUTTON", "q-btn q-btn-" + button])
        # a panel that opens again after a choice in it keeps the focus
        press(Keys.ENTER, ".q-btn-bookmark")
        wait_for_focus(["panel", "BUTTON", "q-link q-toggle-bookmark"])
        press(Keys.ENTER)
        b.wait_for("return document.querySelector('.q-toggle-bookmark').textContent.startsWith('\u2713')")
        wait_for_focus(["panel", "BUTTON", "q-link q-toggle-bookmark"])

    def test_a_book_without_contents_says_so(self):
        book = self.make_book("no-contents", pages=3)
        b = self.browser_
        open_player(b, book, "main.html")
        click(b, ".q-btn-toc")
        said = b.run("""const p = document.querySelector('.q-panel-toc');
            return [p.querySelector('.q-panel-body').textContent, p.querySelectorAll('ul').length,
                    document.activeElement.className];""")
        self.assertEqual(said, ["This book has no table of contents", 0, "q-btn q-panel-close"])

    def test_the_library_says_what_the_book_has(self):
        # (issues.xml, what the Library panel says)
        cases = [
            (None, "This book has no library"),
            ("<issues/>", "This book has no library"),
            ("<issues><issue", "Some parts of this book could not be read"),
            ('<issues><issue title="Spring" url="spring/main.html"/></issues>', "Spring"),
        ]
        b = self.browser_
        for i, (document, said) in enumerate(cases):
            with self.subTest(document):
                book = self.book.copy_to(self.work / ("library-%d" % i))
                if document is not None:
                    write_document(book, "data/issues.xml", document)
                open_player(b, book, "main.html")
                click(b, ".q-btn-issues")
                self.assertEqual(b.run("return document.querySelector('.q-panel-issues .q-panel-body').textContent"), said)

    def test_the_buttons_of_a_mode_say_whether_it_is_on(self):
        b = self.browser_
        pressed = "return document.querySelector(arguments[0]).getAttribute('aria-pressed')"
        for button, on in [("highlight", "!!document.querySelector('.q-highlight-layer')"),
                           ("autoflip", "!!window.quilloraPlayer.autoTimer"),
                           ("zoom", "document.body.dataset.zoomed === 'true'")]:
            with self.subTest(button):
                selector = ".q-btn-" + button
                self.assertEqual(b.run(pressed, selector), "false")
                click(b, selector)
                b.wait_for("return " + on)
                self.assertEqual(b.run(pressed, selector), "true")
                click(b, selector)
                b.wait_for("return !(%s)" % on)
                self.assertEqual(b.run(pressed, selector), "false")

    def test_esc_ends_highlighting(self):
        b = self.browser_
        state = "return [!!document.querySelector('.q-highlight-layer'), document.querySelector('.q-btn-highlight')" \
                ".getAttribute('aria-pressed')]"

        def wait_for_state(expected):
            try:
                b.wait_until(lambda: b.run(state) == expected, timeout=10)
            except AssertionError:
                self.fail("highlighting is %s, not %s" % (b.run(state), expected))

        # Esc pressed on the button itself and on the book
        for where in [".q-btn-highlight", ".q-holder"]:
            with self.subTest(where):
                press_key(b, Keys.ENTER, ".q-btn-highlight")
                wait_for_state([True, "true"])
                press_key(b, Keys.ESCAPE, where)
                wait_for_state([False, "false"])

    def test_the_language_switch_changes_the_labels(self):
        b = self.browser_
        label = "return document.querySelector('.q-btn-nextpage').getAttribute('aria-label')"
        # the controls beside the book: the arrows and the thumbnail strip
        beside = "return [...document.querySelectorAll('.q-arrow, .q-thumbbar')].map(e => e.getAttribute('aria-label'))"
        # the page box, the shown page's picture and text, and a link
        names = """const img = document.querySelector('.q-page[data-page="1"] .q-page-img');
            const text = document.querySelector('.q-page[data-page="1"] .q-page-text');
            const link = document.querySelector('.q-page[data-page="1"] .q-hotlink');
            return [document.querySelector('.q-pagebox').getAttribute('aria-label'), img && img.alt,
                    text && text.getAttribute('aria-label'), link && link.getAttribute('aria-label'), link && link.dataset.tip];"""
        # the link and the page's text come after the first paint
        shown = "return !!document.querySelector('.q-page[data-page=\"1\"] .q-hotlink')" \
                " && !!document.querySelector('.q-page[data-page=\"1\"] .q-page-text')"
        self.assertEqual(b.run(label), "Next page")
        self.assertEqual(b.run(beside), ["Previous page", "Next page", "Thumbnails"])
        b.wait_for(shown)
        self.assertEqual(b.run(names), ["Page number", "Page 1: Start", "Page 1: Start", "Go to page 5", "Go to page 5"])
        click(b, ".q-btn-setting")
        self.assertEqual(b.run("return document.querySelectorAll('.q-panel-setting [data-language]').length"), 20)
        click(b, '.q-panel-setting [data-language="deu"]')
        self.assertEqual(b.run(label), "Nächste Seite")
        self.assertEqual(b.run(beside), ["Vorherige Seite", "Nächste Seite", "Miniaturansichten"])
        self.assertEqual(b.run("return document.querySelector('.q-btn-toc').dataset.tip"), "Inhaltsverzeichnis")
        german = ["Seitenzahl", "Seite 1: Start", "Seite 1: Start", "Gehe zu Seite 5", "Gehe zu Seite 5"]

        def wait_for_german_names():
            # the settings panel beside the book fits the book again, which
            # gives the shown page its link and text region anew after a
            # paint that may come after a first look finds the old ones
            try:
                b.wait_until(lambda: b.run(names) == german, timeout=10)
            except AssertionError:
                self.assertEqual(b.run(names), german)

        wait_for_german_names()
        # the choice stays for the next visit
        open_player(b, self.book, "main.html")
        self.assertEqual(b.run(label), "Nächste Seite")
        wait_for_german_names()


class SettingsTest(BrowserTestCase):
    shared_browsers = True

    def test_the_book_language_and_hidden_buttons(self):
        book = self.make_book(pages=3, settings={
            "Language": "French", "TableContentButton": "0", "PrintButton": "0", "SearchButton": "0",
            "ZoomButton": "0", "DownloadButton": "1"})
        # The Download button is offered for an offline file that is there.
        book.path("offline").mkdir()
        book.path("offline/Book.zip").write_bytes(b"PK")
        info = book.path("data/bookinfo.xml").read_text(encoding="utf-8")
        self.assertIn('zipUrl=""', info)
        write_document(book, "data/bookinfo.xml", info.replace('zipUrl=""', 'zipUrl="offline/Book.zip"'))
        browser = self.browser()
        open_player(browser, book, "main.html")
        shown = browser.run("return [...document.querySelectorAll('.q-btn[data-action]')].map(b => b.dataset.action)")
        for hidden in ("toc", "print", "search", "zoom", "sound", "close", "issues"):
            self.assertNotIn(hidden, shown)
        for visible in ("thumbs", "nextpage", "bookmark", "download", "about"):
            self.assertIn(visible, shown)
        self.assertEqual(browser.run("return document.querySelector('.q-btn-nextpage').getAttribute('aria-label')"),
                         "Page suivante")

    def test_menus_switched_off_and_at_the_bottom(self):
        cases = [
            ({"VerticalToolbar": "1", "HorizontalToolbar": "2"}, True, True, False),
            ({"HorizontalToolbar": "0"}, False, False, True),
        ]
        for settings, left_hidden, bottom_hidden, at_bottom in cases:
            with self.subTest(settings):
                book = self.make_book("menus-" + "-".join(settings.values()), pages=3, settings=settings)
                browser = self.browser()
                open_player(browser, book, "main.html")
                state = browser.run("""return [document.querySelector('.q-leftmenu').hidden,
                    document.querySelector('.q-bottommenu').hidden,
                    document.querySelector('.q-bottommenu').getBoundingClientRect().top > innerHeight / 2]""")
                self.assertEqual(state[0], left_hidden)
                self.assertEqual(state[1], bottom_hidden)
                if not bottom_hidden:
                    self.assertEqual(state[2], at_bottom)


if __name__ == "__main__":
    unittest.main()
