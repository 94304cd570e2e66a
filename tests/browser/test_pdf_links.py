"""The links of an imported PDF work in the player: a book made from a PDF
whose contents page links to later pages by an explicit and by a named
destination turns to the page a reader clicks. A page link is named for its
page in the book's language; a web or mail link is the browser's own link
to its address."""

import subprocess
import unittest

from selenium.webdriver.common.by import By

from harness import PHONE, BrowserTestCase
from player_support import open_player, wait_for_sides, write_document
from test_player_accessibility import axe_violations

# The link areas of page 1: [tag, role, href, target, rel, tool tip, accessible name].
LINK_AREAS = """return [...document.querySelectorAll(arguments[0])].map((a) => [a.tagName, a.getAttribute('role'),
  a.getAttribute('href'), a.getAttribute('target'), a.getAttribute('rel'), a.dataset.tip || null,
  a.getAttribute('aria-label')]);"""


def link_pdf(path):
    """Five 300 x 400 point pages; on page 1 a link to page 2 by an explicit
    destination, one to page 4 by the name "part.two", one to a web address
    and one to a mail address (the PDF text that a program writes, then
    rewritten by qpdf)."""
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R /Names << /Dests << /Names [(part.two) [6 0 R /Fit]] >> >> >>",
        b"<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 5 >>",
    ]
    page_ids = [3, 4, 5, 6, 7]
    annots = {3: b" /Annots [8 0 R 9 0 R 10 0 R 11 0 R]"}
    for page in page_ids:
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400]" + annots.get(page, b"") + b" >>")
    objects.append(b"<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [30 300 150 330]"
                   b" /A << /S /GoTo /D [4 0 R /Fit] >> >>")
    objects.append(b"<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [30 200 150 230]"
                   b" /A << /S /GoTo /D (part.two) >> >>")
    objects.append(b"<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [30 100 150 130]"
                   b" /A << /S /URI /URI (https://example.com/guide?part=2) >> >>")
    objects.append(b"<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [30 40 150 70]"
                   b" /A << /S /URI /URI (mailto:reader@example.com) >> >>")
    out = b"%PDF-1.7\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f\r\n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n\r\n" % o for o in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    written = path.with_suffix(".hand.pdf")
    written.write_bytes(out)
    subprocess.run(["qpdf", "--object-streams=generate", str(written), str(path)], check=True)
    return path


class PdfLinksTest(BrowserTestCase):
    def test_a_click_on_a_link_of_the_pdf_turns_to_its_page(self):
        pdf = link_pdf(self.work / "links.pdf")
        book = self.make_book(pdf=pdf)
        browser = self.browser()
        for tip, sides in [("Go to page 4", (4, 5)), ("Go to page 2", (2, 3))]:
            with self.subTest(tip):
                open_player(browser, book, "main.html", "page=1")
                browser.wait_for("return document.querySelectorAll('.q-objects[data-page=\"1\"] .q-hotlink').length === 4")
                browser.driver.find_element(By.CSS_SELECTOR, '.q-hotlink[data-tip="%s"]' % tip).click()
                wait_for_sides(browser, sides)
        browser.screenshot("pdf-links-turned")
        self.assertStaysLocal(browser)

    def test_links_are_named_for_their_pages_and_addresses_are_links(self):
        pdf = link_pdf(self.work / "links.pdf")
        book = self.make_book(pdf=pdf, medium=True)
        page_link = ["A", "button", None, None, None]
        web = ["A", None, "https://example.com/guide?part=2", "_blank", "noopener"]
        mail = ["A", None, "mailto:reader@example.com", None, None]
        expected = {
            "eng": [page_link + ["Go to page 2"] * 2, page_link + ["Go to page 4"] * 2,
                    web + ["https://example.com/guide?part=2"] * 2, mail + ["reader@example.com"] * 2],
            "deu": [page_link + ["Gehe zu Seite 2"] * 2, page_link + ["Gehe zu Seite 4"] * 2,
                    web + ["https://example.com/guide?part=2"] * 2, mail + ["reader@example.com"] * 2],
        }
        browser = self.browser((1400, 900))
        phone = self.browser(PHONE, phone=True)
        for language, areas in expected.items():
            with self.subTest(language=language):
                path = book.path("data/languages/languages.xml")
                text = path.read_text(encoding="utf-8").replace(' default="yes"', "")
                write_document(book, "data/languages/languages.xml",
                               text.replace('content="%s"' % language, 'content="%s" default="yes"' % language))
                open_player(browser, book, "main.html", "page=1")
                selector = '.q-objects[data-page="1"] .q-hotlink'
                browser.wait_for("return document.querySelectorAll('%s').length === 4" % selector)
                self.assertEqual(browser.run(LINK_AREAS, selector), areas)
                self.assertEqual(axe_violations(browser), [])
                phone.open_file(book, "html5.html", "page=1")
                phone.wait_for("return document.querySelectorAll('.m-objects .q-hotlink').length === 4")
                self.assertEqual(phone.run(LINK_AREAS, ".m-objects .q-hotlink"), areas)
                self.assertEqual(axe_violations(phone), [])
        # Tab reaches the web link, whose address the browser opens itself
        # (the click is not taken over by the page).
        opened = browser.run("""
            const a = document.querySelector('.q-hotlink[href^="https:"]');
            let prevented = null;
            a.addEventListener('click', (e) => { prevented = e.defaultPrevented; e.preventDefault(); });
            a.focus();
            a.click();
            return [document.activeElement === a, prevented];""")
        self.assertEqual(opened, [True, False])
        browser.screenshot("pdf-links-named")
        self.assertStaysLocal(browser)
        self.assertStaysLocal(phone)


if __name__ == "__main__":
    unittest.main()
