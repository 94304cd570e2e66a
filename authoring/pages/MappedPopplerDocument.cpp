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
    mapped->m_doc = Poppler::Document::load(&mapped->m_buffer);
    if (!mapped->m_doc || mapped->m_doc->isLocked())
        return {};
    return mapped;
}

TMappedPopplerDocument::~TMappedPopplerDocument() = default;
