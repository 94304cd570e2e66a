// Windows metafiles (WMF, placeable and plain, and EMF) as book pages: each
// drawn where its records draw, at its frame's size and the import's dpi.
#include "FakePrompter.h"
#include "ImportChain.h"
#include "MetafileFixtures.h"
#include "common/Formats.h"
#include "common/LittleEndian.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QFileInfo>
#include <QImageReader>

#include <cstdlib>

using namespace importtest;

namespace {

// Whether the JPEG page picture shows colour near the point (fractions of the
// page's width and height).
bool ShowsColour(const QImage &page, double x, double y, QRgb colour)
{
    const QRgb seen = page.pixel(int(x * page.width()), int(y * page.height()));
    return std::abs(qRed(seen) - qRed(colour)) < 40 && std::abs(qGreen(seen) - qGreen(colour)) < 40 &&
           std::abs(qBlue(seen) - qBlue(colour)) < 40;
}

void PutLE32(QByteArray &bytes, int at, uint32_t value)
{
    QByteArray four;
    AppendLE32(four, value);
    bytes.replace(at, 4, four);
}

} // namespace

TEST(MetafilePage, EachMetafileBecomesAPageDrawnWhereItsRecordsDraw)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        int dpi;
        QSize page;  // empty: only the shape is known (2 : 1)
    } cases[] = {
        {"placeable.wmf", metafilefixture::TwoShapesWmf(true), 150, {300, 150}},
        {"placeable-72.wmf", metafilefixture::TwoShapesWmf(true), 72, {144, 72}},
        {"plain.wmf", metafilefixture::TwoShapesWmf(false), 150, {}},
        {"two shapes.emf", metafilefixture::TwoShapesEmf(), 150, {300, 150}},
        {"two shapes-300.emf", metafilefixture::TwoShapesEmf(), 300, {600, 300}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakePrompter prompts;
        ImportChain b;
        IniFile(ImportSettingsFile(b.t.book)).WriteInteger("Settings", "DPI", c.dpi);
        ASSERT_TRUE(WriteBytesFile(b.source(c.name), c.bytes));
        EXPECT_TRUE(b.importer.AddImagePage(b.source(c.name)));
        ASSERT_TRUE(b.finish());
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.value(0).text.toStdString();
        EXPECT_EQ(b.t.book.PageCount(), 1);

        const QImage page(b.t.path("content/pages/page1.jpg"));
        ASSERT_FALSE(page.isNull());
        if (c.page.isEmpty())
            EXPECT_NEAR(double(page.width()) / page.height(), 2.0, 0.03) << page.width() << "x" << page.height();
        else
            EXPECT_EQ(page.size(), c.page);
        EXPECT_EQ(QImageReader(b.t.path("content/design/page1.jpg")).size(), page.size());
        // The red square fills the left half, the blue circle the right
        // half; the right half's corners lie outside the circle.
        EXPECT_TRUE(ShowsColour(page, 0.05, 0.1, qRgb(255, 0, 0)));
        EXPECT_TRUE(ShowsColour(page, 0.45, 0.9, qRgb(255, 0, 0)));
        EXPECT_TRUE(ShowsColour(page, 0.75, 0.5, qRgb(0, 0, 255)));
        EXPECT_TRUE(ShowsColour(page, 0.55, 0.5, qRgb(0, 0, 255)));
        EXPECT_TRUE(ShowsColour(page, 0.97, 0.05, qRgb(255, 255, 255)));
        EXPECT_TRUE(ShowsColour(page, 0.53, 0.95, qRgb(255, 255, 255)));

        const QImage thumb(b.t.path("content/thumbs/thumb1.jpg"));
        ASSERT_EQ(thumb.size(), QSize(200, 100));
        EXPECT_TRUE(ShowsColour(thumb, 0.25, 0.5, qRgb(255, 0, 0)));
        EXPECT_TRUE(ShowsColour(thumb, 0.75, 0.5, qRgb(0, 0, 255)));
        EXPECT_EQ(b.bookName, QFileInfo(c.name).completeBaseName());
        // The program settings outlive the book: the next test starts without the key.
        IniFile(ImportSettingsFile(b.t.book)).DeleteKey("Settings", "DPI");
    }
}

// An EMF whose frame is not where its drawing starts: the page is the frame,
// the shapes keep their places within it.
TEST(MetafilePage, AnEmfIsDrawnWithinItsFrame)
{
    QByteArray emf = metafilefixture::TwoShapesEmf();
    // Frame 0.5 inch wider on the right than the drawing: 2.5 x 1 inches.
    PutLE32(emf, 32, 5080 + 1270);  // the frame's right edge
    FakePrompter prompts;
    ImportChain b;
    ASSERT_EQ(TImportSettings::Read(ImportSettingsFile(b.t.book)).Dpi, 150);
    ASSERT_TRUE(WriteBytesFile(b.source("wide.emf"), emf));
    EXPECT_TRUE(b.importer.AddImagePage(b.source("wide.emf")));
    ASSERT_TRUE(b.finish());
    const QImage page(b.t.path("content/pages/page1.jpg"));
    ASSERT_EQ(page.size(), QSize(375, 150));
    EXPECT_TRUE(ShowsColour(page, 0.2, 0.5, qRgb(255, 0, 0)));
    EXPECT_TRUE(ShowsColour(page, 0.6, 0.5, qRgb(0, 0, 255)));
    EXPECT_TRUE(ShowsColour(page, 0.9, 0.5, qRgb(255, 255, 255))) << "the frame's margin stays white";
}
