"""The links of an imported PDF work in the player: a book made from a PDF
whose contents page links to later pages by an explicit and by a named
destination turns to the page a reader clicks."""

import subprocess
import unittest

from selenium.webdriver.common.by import By

from harness import BrowserTestCase
from player_support import open_player, wait_for_sides


def link_pdf(path):
    """Five 300 x 400 point pages; on page 1 a link to page 2 by an explicit
    destination and one to page 4 by the name "part.two" (the PDF text that a
    program writes, then rewritten by qpdf)."""
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R /Names << /Dests << /Names [(part.two) [6 0 R /Fit]] >> >> >>",
        b"<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 5 >>",
    ]
    page_ids = [3, 4, 5, 6, 7]
    annots = {3: b" /Annots [8 0 R 9 0 R]"}
    for page in page_ids:
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400]" + annots.get(page, b"") + b" >>")
    objects.append(b"<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [30 300 150 330]"
                   b" /A << /S /GoTo /D [4 0 R /Fit] >> >>")
    objects.append(b"<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [30 200 150 230]"
                   b" /A << /S /GoTo /D (part.two) >> >>")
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
        for tip, sides in [("page:4", (4, 5)), ("page:2", (2, 3))]:
            with self.subTest(tip):
                open_player(browser, book, "main.html", "page=1")
                browser.wait_for("return document.querySelectorAll('.q-objects[data-page=\"1\"] .q-hotlink').length === 2")
                browser.driver.find_element(By.CSS_SELECTOR, '.q-hotlink[data-tip="%s"]' % tip).click()
                wait_for_sides(browser, sides)
        browser.screenshot("pdf-links-turned")
        self.assertStaysLocal(browser)


if __name__ == "__main__":
    unittest.main()
