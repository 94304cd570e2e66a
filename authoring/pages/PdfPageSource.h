// The pages of an open PDF, taken one after the other by the steps that walk
// a whole document (links, page text).
//
// A document keeps every page it has read (its objects, its annotations), so
// on a long book its memory grows with the page count. A source over a mapped
// document reads the document afresh every few dozen pages and stays flat;
// a source over a plain document reads it once. Either way a page must be
// dropped before the next one is asked for.
#pragma once

#include <memory>

namespace Poppler {
class Document;
class Page;
}
class TMappedPopplerDocument;

class PdfPageSource
{
public:
    // Not explicit: a step can be handed a document as it is.
    PdfPageSource(const Poppler::Document &doc) : m_doc(&doc) {}
    explicit PdfPageSource(TMappedPopplerDocument &mapped) : m_mapped(&mapped) {}

    const Poppler::Document &Document() const;
    int PageCount() const;
    // Null when the page cannot be read.
    std::unique_ptr<Poppler::Page> Page(int index);

    static constexpr int kPagesPerReading = 64;

private:
    const Poppler::Document *m_doc = nullptr;
    TMappedPopplerDocument *m_mapped = nullptr;
    int m_pagesRead = 0;
};
