#include "pages/PopplerLibrarySettings.h"

#include <poppler-qt6.h>

#include <GfxState.h>
#include <Page.h>

#include <memory>

namespace {

// A one-page document with a complete cross-reference table, so that the
// library reads it without a word of complaint on the error output.
QByteArray KeeperDocument()
{
    const QByteArray objects[] = {
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 1 1]>>",
    };
    const int count = int(std::size(objects));
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray table = "xref\n0 " + QByteArray::number(count + 1) + "\n0000000000 65535 f \n";
    for (int i = 0; i < count; ++i) {
        table += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(i + 1) + " 0 obj" + objects[i] + "endobj\n";
    }
    const qsizetype start = pdf.size();
    pdf += table + "trailer<</Size " + QByteArray::number(count + 1) + "/Root 1 0 R>>\nstartxref\n" +
           QByteArray::number(start) + "\n%%EOF\n";
    return pdf;
}

} // namespace

void KeepPopplerLibrarySettings()
{
    static const std::unique_ptr<Poppler::Document> keeper = Poppler::Document::loadFromData(KeeperDocument());
    // The library makes its shared colour profiles when the first drawing
    // state is made, without a lock: two render threads starting at once
    // both made them and freed one twice. Made here once, before any thread
    // draws; later states only read them.
    static const bool colourProfilesMade = [] {
        PDFRectangle box(0, 0, 1, 1);
        const GfxState state(72, 72, &box, 0, false);
        return true;
    }();
    (void)colourProfilesMade;
}
