#include "pages/MappedPopplerDocument.h"

#include "pages/PopplerLibrarySettings.h"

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

bool TMappedPopplerDocument::Reopen()
{
    // The old document may be the last one of the library's Qt interface.
    KeepPopplerLibrarySettings();
    m_buffer.seek(0);
    std::unique_ptr<Poppler::Document> fresh = Poppler::Document::load(&m_buffer);
    if (!fresh || fresh->isLocked())
        return false;
    m_doc = std::move(fresh);
    return true;
}

TMappedPopplerDocument::~TMappedPopplerDocument() = default;
