#include "pages/PdfPageSource.h"

#include "pages/MappedPopplerDocument.h"

#include <poppler-qt6.h>

const Poppler::Document &PdfPageSource::Document() const { return m_mapped ? m_mapped->Document() : *m_doc; }

int PdfPageSource::PageCount() const { return Document().numPages(); }

std::unique_ptr<Poppler::Page> PdfPageSource::Page(int index)
{
    // When it cannot be read again, the document read so far goes on serving.
    if (m_mapped && ++m_pagesRead % kPagesPerReading == 0)
        m_mapped->Reopen();
    return Document().page(index);
}
