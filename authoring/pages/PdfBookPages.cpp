/*
 * Maps each page of an imported PDF to its book page in one pass over the pages' widths, counting
 * on from StartIndex and keeping for each page its first book page and whether it is split.
 * FromDocument reads the widths from an open document; BookPage and IsSplit answer 0 or false
 * outside them.
 */
#include "pages/PdfBookPages.h"

#include <poppler-qt6.h>

#include <memory>

PdfBookPages::PdfBookPages(const std::vector<double> &widths, const PdfPageNumbering &numbering)
{
    m_firstPageWidth = numbering.FirstPageWidth;
    if (m_firstPageWidth == 0 && !widths.empty())
        m_firstPageWidth = float(widths.front());

    // A running count, as the renderer numbers its pages.
    int made = numbering.StartIndex;
    for (const double w : widths) {
        // With first width 600, a 1300-point page passes 900 and is split; with first width 0
        // nothing is split. Example: StartIndex 10, widths {600, 1300} give first pages 11 and 12
        // and a count of 3.
        const bool split = numbering.SplitSpreads && m_firstPageWidth > 0 && w > 1.5 * double(m_firstPageWidth);
        m_first.push_back(made + 1);
        m_split.push_back(split);
        made += split ? 2 : 1;
    }
    m_count = made - numbering.StartIndex;
}

PdfBookPages PdfBookPages::FromDocument(const Poppler::Document &doc, const PdfPageNumbering &numbering)
{
    std::vector<double> widths;
    for (int i = 0; i < doc.numPages(); ++i)
        widths.push_back(PdfPageWidth(doc, i));
    return PdfBookPages(widths, numbering);
}

int PdfBookPages::BookPage(int pdfIndex) const
{
    return pdfIndex >= 0 && pdfIndex < PageCount() ? m_first[size_t(pdfIndex)] : 0;
}

bool PdfBookPages::IsSplit(int pdfIndex) const
{
    return pdfIndex >= 0 && pdfIndex < PageCount() && m_split[size_t(pdfIndex)];
}

double PdfPageWidth(const Poppler::Document &doc, int pdfIndex)
{
    const std::unique_ptr<Poppler::Page> page = doc.page(pdfIndex);
    return page ? page->pageSizeF().width() : 0.0;
}
