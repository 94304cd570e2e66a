// Which book page each page of an imported PDF becomes. A page wider than
// 1.5 times the first page is a spread; when the renderer splits spreads it
// makes two book pages of it, left half first. Pages are counted on from the
// book pages before the import, so contents, links, page text and page
// pictures of one import always agree on the numbers.
#pragma once

#include <vector>

namespace Poppler {
class Document;
}

struct PdfPageNumbering
{
    int StartIndex = 0;          // book pages before the import
    float FirstPageWidth = 0;    // points; 0 takes the width of the PDF's first page
    bool SplitSpreads = true;    // the renderer makes two book pages of a spread
};

class PdfBookPages
{
public:
    // widths: the shown width (points, rotation applied) of each PDF page.
    PdfBookPages(const std::vector<double> &widths, const PdfPageNumbering &numbering);
    // The same from the crop boxes of an open document.
    static PdfBookPages FromDocument(const Poppler::Document &doc, const PdfPageNumbering &numbering);

    int PageCount() const { return int(m_first.size()); }
    // Book page of the 0-based PDF page (of its left half when split); 0 when out of range.
    int BookPage(int pdfIndex) const;
    // The PDF page is a spread that becomes two book pages.
    bool IsSplit(int pdfIndex) const;
    // Book pages the import makes.
    int BookPageCount() const { return m_count; }
    // The width the spread test used (the given one, or the first page's).
    float FirstPageWidth() const { return m_firstPageWidth; }

private:
    std::vector<int> m_first;
    std::vector<bool> m_split;
    int m_count = 0;
    float m_firstPageWidth = 0;
};

// The shown width of a page in points: its crop box, turned by the page's rotation.
double PdfPageWidth(const Poppler::Document &doc, int pdfIndex);
