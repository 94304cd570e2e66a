#include "pages/PopplerLibrarySettings.h"

#include <poppler-qt6.h>

#include <memory>

void KeepPopplerLibrarySettings()
{
    static const std::unique_ptr<Poppler::Document> keeper = Poppler::Document::loadFromData(QByteArrayLiteral(
        "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
        "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 1 1]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n"));
}
