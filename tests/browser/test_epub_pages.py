"""The pages of the fixed-layout EPUB in headless Chromium: the package's
script shows a page's link and button from its data files at the book's
size, the link leads to its page, and the console stays clean."""

import ctypes
import shutil
import unittest
import zipfile

from harness import BUILD_DIR, PROGRAM_FOLDER, BrowserTestCase, LocalServer


class EpubPagesTest(BrowserTestCase):
    shared_browsers = True

    def export_epub(self, folder):
        library = ctypes.CDLL(str(BUILD_DIR / "bin" / "libtomeforge.so"))
        library.getErrorMessage.restype = ctypes.c_char_p
        epub = self.work / "book.epub"
        result = library.epub_export(1, str(folder).encode(), str(PROGRAM_FOLDER / "epubTemplate").encode(),
                                     str(epub).encode(), ctypes.c_ssize_t(0))
        self.assertEqual(result, 1, library.getErrorMessage())
        unpacked = self.work / "epub"
        with zipfile.ZipFile(epub) as archive:
            archive.extractall(unpacked)
        return unpacked

    def test_a_page_shows_its_link_and_button_and_the_link_leads_on(self):
        book = self.make_book(pages=3, publish=self.work / "published")
        folder = book.published
        width = book.page_width
        (folder / "data/hotlinks.xml").write_text(
            '<hotlinks><hotlink page="1" pagewidth="%d" x="10" y="20" width="100" height="50" color="#FF0000"'
            ' opacity="0.3" destination="page:2"/></hotlinks>' % width, encoding="utf-8")
        shutil.copy(PROGRAM_FOLDER / "epubTemplate/FixedlayoutTemplate/OEBPS/images/close.png",
                    folder / "content/button.png")
        (folder / "data/buttons.xml").write_text(
            '<buttons><button page="1" pagewidth="%d" x="200" y="20" width="32" height="32"'
            ' image="content/button.png"/></buttons>' % width, encoding="utf-8")
        unpacked = self.export_epub(folder)

        server = LocalServer(unpacked)
        try:
            browser = self.browser()
            browser.open(server.url("OEBPS/page01.xhtml"))
            browser.wait_for("return document.querySelectorAll('#pageObjects a').length === 1"
                             " && document.querySelectorAll('#pageObjects img').length === 1")
            self.assertEqual(browser.run("return document.querySelector('#pageObjects img').getAttribute('src')"),
                             "images/button.png")
            browser.screenshot("epub-page-1")
            browser.run("document.querySelector('#pageObjects a').click()")
            browser.wait_for_url(r"/OEBPS/page02\.xhtml$")
            browser.wait_for("return document.readyState === 'complete'")
            self.assertEqual(browser.console_errors(), [])
            self.assertStaysLocal(browser)
        finally:
            server.close()


if __name__ == "__main__":
    unittest.main()
