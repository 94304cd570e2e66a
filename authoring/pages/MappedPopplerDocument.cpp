#include "pages/MappedPopplerDocument.h"

#include <poppler-qt6.h>

std::shared_ptr<TMappedPopplerDocument> TMappedPopplerDocument::Open(const QString &pdfFile)
{
    std::shared_ptr<TMappedPopplerDocument> mapped(new TMappedPopplerDocument);
    mapped->m_file.setFileName(pdfFile);
    if (!mapped->m_file.open(QIODevice::ReadOnly) || mapped->m_file.size() <= 0)
        return {};
    const uchar *bytes = mapped->m_file.map(0, mapped->m_file.size());
    if (!bytes)
        return {};
    mapped->m_buffer.setData(QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), mapped->m_file.size()));
    if (!mapped->m_buffer.open(QIODevice::ReadOnly))
        return {};
    return mapped->Load() ? mapped : nullptr;
}

TMappedPopplerDocument::~TMappedPopplerDocument() = default;

bool TMappedPopplerDocument::Load()
{
    m_doc.reset();  // it reads the buffer: one reader at a time
    m_doc = Poppler::Document::load(&m_buffer);
    return m_doc && !m_doc->isLocked();
}

std::unique_ptr<Poppler::Page> TMappedPopplerDocument::Page(int index)
{
    if (++m_pagesRead % kPagesPerDocument == 0)
        Load();
    return m_doc ? m_doc->page(index) : nullptr;
}
