// The EPUB exporter: fixed-layout EPUB from a published book folder, and the
// text-based EPUB/MOBI export from its source PDF. One exporter serves one
// export call.
#pragma once

#include "QZExportBase.h"

namespace QZEPUB {

class QZEpubExport : public QZExportBase
{
public:
    bool exportBook(int type, const char *bookFolder, const char *templateRoot, const char *outputFile);
    bool exportTextBase(const char *pdfFile, const char *ownerPassword, const char *bookFolder,
                        const char *epubTemplateRoot, const char *mobiTemplateRoot, const char *epubOutput,
                        const char *mobiOutput, int type);

private:
    int m_playOrderCounter = 0;
};

} // namespace QZEPUB
