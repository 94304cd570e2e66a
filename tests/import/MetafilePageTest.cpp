// Windows metafiles (WMF, placeable and plain, and EMF) as book pages: each
// drawn where its records draw, at its frame's size and the import's dpi.
#include "FakePrompter.h"
#include "ImportChain.h"
#include "MetafileFixtures.h"
#include "common/Formats.h"
#include "common/AppPaths.h"
#include "common/LittleEndian.h"
#include "pages/MemoryBudget.h"
#include "pages/MetafilePicture.h"
#include "pages/MetafileRecords.h"
#include "pages/MetafileSvg.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QThread>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include <sys/stat.h>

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

// The share of dark pixels in a part of the page (fractions of its size).
double DarkShare(const QImage &page, const QRectF &part)
{
    const QRect r(int(part.left() * page.width()), int(part.top() * page.height()),
                  int(part.width() * page.width()), int(part.height() * page.height()));
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            dark += qGray(page.pixel(x, y)) < 100;
    return double(dark) / (r.width() * r.height());
}

// The program settings, which the tests change, outlive the book and the
// test: each test gets them back as it found them, whether it passes or fails.
class MetafilePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_had = QFileInfo::exists(ProgramIniPath());
        if (m_had)
            m_settings = ReadBytesFile(ProgramIniPath());
    }
    void TearDown() override
    {
        if (m_had)
            EXPECT_TRUE(WriteBytesFile(ProgramIniPath(), m_settings));
        else
            QFile::remove(ProgramIniPath());
    }
    static void SetDpi(const ImportChain &b, int dpi)
    {
        IniFile(ImportSettingsFile(b.t.book)).WriteInteger("Settings", "DPI", dpi);
    }
    // Imports the metafile bytes as name into b's book, which must end with
    // its page and no message; *page is the page picture made.
    static void ImportWithoutMessage(ImportChain &b, const char *name, const QByteArray &bytes, QImage *page)
    {
        FakePrompter prompts;
        ASSERT_TRUE(WriteBytesFile(b.source(name), bytes));
        EXPECT_TRUE(b.importer.AddImagePage(b.source(name)));
        ASSERT_TRUE(b.finish());
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.value(0).text.toStdString();
        *page = QImage(b.t.path("content/pages/page1.jpg"));
        ASSERT_FALSE(page->isNull());
    }

private:
    bool m_had = false;
    QByteArray m_settings;
};

} // namespace

TEST_F(MetafilePage, EachMetafileBecomesAPageDrawnWhereItsRecordsDraw)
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
        ImportChain b;
        SetDpi(b, c.dpi);
        QImage page;
        ASSERT_NO_FATAL_FAILURE(ImportWithoutMessage(b, c.name, c.bytes, &page));
        EXPECT_EQ(b.t.book.PageCount(), 1);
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
    }
}

// An EMF whose frame is not where its drawing starts: the page is the frame,
// the shapes keep their places within it.
TEST_F(MetafilePage, AnEmfIsDrawnWithinItsFrame)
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

// A WMF whose frame is larger than its drawing: the frame (the placeable
// header's box, or a plain file's window, wherever it lies) is the page, and
// the shapes keep their places and the margins around them.
TEST_F(MetafilePage, AWmfIsDrawnWithinItsFrame)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        QSize page;
    } cases[] = {
        {"placeable.wmf", metafilefixture::MarginsWmf(true), {1800, 1350}},  // 12 x 9 inches at 150 dpi
        {"plain.wmf", metafilefixture::MarginsWmf(false), {}},               // a unit a point: only the shape
        // The frame away from the origin, with the drawing in it.
        {"placeable, moved.wmf", metafilefixture::MarginsWmf(true, QPoint(1000, -300)), {1800, 1350}},
        {"plain, moved.wmf", metafilefixture::MarginsWmf(false, QPoint(1000, -300)), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ImportChain b;
        QImage page;
        ASSERT_NO_FATAL_FAILURE(ImportWithoutMessage(b, c.name, c.bytes, &page));
        if (c.page.isEmpty())
            EXPECT_NEAR(double(page.width()) / page.height(), 4.0 / 3.0, 0.01) << page.width() << "x" << page.height();
        else
            EXPECT_EQ(page.size(), c.page);
        // In frame units of 1200 x 900: the rectangle (200, 150)-(500, 400),
        // the ellipse (700, 500)-(1100, 800).
        const auto at = [&](double x, double y, QRgb colour) { return ShowsColour(page, x / 1200, y / 900, colour); };
        EXPECT_TRUE(at(215, 165, qRgb(255, 0, 0))) << "the rectangle's top left corner";
        EXPECT_TRUE(at(485, 385, qRgb(255, 0, 0))) << "the rectangle's bottom right corner";
        EXPECT_TRUE(at(900, 650, qRgb(0, 0, 255))) << "the ellipse's centre";
        EXPECT_TRUE(at(715, 650, qRgb(0, 0, 255))) << "the ellipse's left end";
        EXPECT_TRUE(at(1085, 650, qRgb(0, 0, 255))) << "the ellipse's right end";
        EXPECT_TRUE(at(900, 785, qRgb(0, 0, 255))) << "the ellipse's bottom";
        for (const QPointF margin : {QPointF(100, 75), QPointF(185, 275), QPointF(350, 135), QPointF(350, 415),
                                     QPointF(600, 450), QPointF(900, 485), QPointF(1150, 650), QPointF(900, 850),
                                     QPointF(1150, 100), QPointF(100, 850)})
            EXPECT_TRUE(at(margin.x(), margin.y(), qRgb(255, 255, 255))) << margin.x() << ", " << margin.y();
    }
}

// Text in a metafile is drawn with the page: dark pixels where the word
// lies, none beside it.
TEST_F(MetafilePage, TextInAMetafileIsDrawn)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"hello.wmf", metafilefixture::HelloWmf()},
        {"hello.emf", metafilefixture::HelloEmf()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ImportChain b;
        QImage page;
        ASSERT_NO_FATAL_FAILURE(ImportWithoutMessage(b, c.name, c.bytes, &page));
        ASSERT_EQ(page.size(), QSize(300, 150));
        EXPECT_GT(DarkShare(page, QRectF(0.1, 0.2, 0.6, 0.45)), 0.05) << "the word";
        EXPECT_EQ(DarkShare(page, QRectF(0.0, 0.8, 1.0, 0.2)), 0.0) << "below the word";
        EXPECT_EQ(DarkShare(page, QRectF(0.85, 0.0, 0.15, 1.0)), 0.0) << "right of the word";
    }
}

// A text record's letters stand where its advances put them, far apart,
// from where its alignment puts the text (by default its top left at the
// reference point; its right end or its centre there when asked), in the
// font selected or, with none, the device's default font. An opaque one
// fills its rectangle with the background colour before its letters.
TEST_F(MetafilePage, TextStandsAtItsRecordsPointAlignmentAndAdvances)
{
    using metafilefixture::kSpacedTextAdvance;
    using metafilefixture::kSpacedTextX;
    using metafilefixture::kSpacedTextY;
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool opaque = false;
    } cases[] = {
        {"spaced.wmf", metafilefixture::SpacedHelloWmf(true)},
        {"spaced, default font.wmf", metafilefixture::SpacedHelloWmf(false)},
        {"spaced.emf", metafilefixture::SpacedHelloEmf(true)},
        {"spaced, default font.emf", metafilefixture::SpacedHelloEmf(false)},
        {"spaced, right aligned.emf", metafilefixture::SpacedHelloEmf(true, 2)},
        {"spaced, centred.emf", metafilefixture::SpacedHelloEmf(true, 6)},
        {"spaced, right aligned.wmf", metafilefixture::SpacedHelloWmf(true, 2)},
        {"spaced, centred.wmf", metafilefixture::SpacedHelloWmf(true, 6)},
        {"spaced, right aligned, default font.wmf", metafilefixture::SpacedHelloWmf(false, 2)},
        // Split into letters, the filled rectangle goes first: every letter shows.
        {"spaced, opaque.emf", metafilefixture::SpacedHelloEmf(true, 0, true), true},
        {"spaced, opaque.wmf", metafilefixture::SpacedHelloWmf(true, 0, true, true), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ImportChain b;
        QImage page;
        ASSERT_NO_FATAL_FAILURE(ImportWithoutMessage(b, c.name, c.bytes, &page));
        ASSERT_EQ(page.size(), QSize(300, 150));
        // The dark share of a part of the picture given in its units (192 x 96).
        const auto ink = [&](double left, double top, double right, double bottom) {
            return DarkShare(page, QRectF(left / 192, top / 96, (right - left) / 192, (bottom - top) / 96));
        };
        const int y = kSpacedTextY;
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const int x = kSpacedTextX + i * kSpacedTextAdvance;
            EXPECT_GT(ink(x, y, x + 8, y + 20), 0.0) << "the letter";
            EXPECT_EQ(ink(x + 18, 0, x + kSpacedTextAdvance - 1, 96), 0.0) << "the space after it";
        }
        EXPECT_EQ(ink(0, 0, 192, y - 1), 0.0) << "above the reference point";
        EXPECT_EQ(ink(0, y + 26, 192, 96), 0.0) << "below the letters";
        // Yellow between the letters inside the rectangle, white outside it.
        const QRect box = metafilefixture::kSpacedTextOpaqueBox;
        const auto colourAt = [&](double x, double y, QRgb colour) {
            return ShowsColour(page, x / 192, y / 96, colour);
        };
        EXPECT_EQ(colourAt(kSpacedTextX + 24, y + 2, qRgb(255, 255, 0)), c.opaque) << "the rectangle";
        EXPECT_EQ(colourAt(box.right() - 3, box.bottom() - 2, qRgb(255, 255, 0)), c.opaque) << "its far corner";
        EXPECT_TRUE(colourAt(box.left() - 3, y + 2, qRgb(255, 255, 255))) << "left of the rectangle";
        EXPECT_TRUE(colourAt(kSpacedTextX + 24, box.bottom() + 3, qRgb(255, 255, 255))) << "below the rectangle";
    }
}

// Text without advances stands by its alignment too: aligned by its right
// end or its centre, it ends there or is centred there, in the font's own
// advances.
TEST_F(MetafilePage, TextWithoutAdvancesStandsByItsAlignment)
{
    using metafilefixture::kSpacedTextX;
    using metafilefixture::kSpacedTextY;
    const int width = 5 * metafilefixture::kSpacedTextAdvance;
    const struct
    {
        const char *name;
        int align;
        double left, right;  // where the word must lie, in the picture's units
    } cases[] = {
        {"left.wmf", 0, kSpacedTextX, kSpacedTextX + 60},
        {"right.wmf", 2, kSpacedTextX + width - 60, kSpacedTextX + width},
        {"centred.wmf", 6, kSpacedTextX + width / 2 - 30, kSpacedTextX + width / 2 + 30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ImportChain b;
        QImage page;
        ASSERT_NO_FATAL_FAILURE(
            ImportWithoutMessage(b, c.name, metafilefixture::SpacedHelloWmf(true, c.align, false), &page));
        const auto ink = [&](double left, double right) {
            return DarkShare(page, QRectF(left / 192, 0, (right - left) / 192, 1));
        };
        EXPECT_GT(ink(c.left, c.right), 0.0) << "the word";
        EXPECT_EQ(ink(0, c.left - 2), 0.0) << "left of the word";
        if (c.right + 2 < 190)
            EXPECT_EQ(ink(c.right + 2, 192), 0.0) << "right of the word";
    }
}

// What the records hold is counted as they are walked: the points of lines
// and shapes, the characters of text; a record too short for the count it
// gives is damaged.
TEST(MetafileRecords, ThePointsAndCharactersOfTheRecordsAreCounted)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        TMetafileKind kind;
        qsizetype records, points, characters;  // records -1: refused as damaged
    } cases[] = {
        {"one polyline", metafilefixture::PolylineEmf(1000), TMetafileKind::Emf, 1, 1000, 0},
        {"a polyline claiming more points than it holds", metafilefixture::PolylineEmf(10, 20'000'000),
         TMetafileKind::Emf, -1, 0, 0},
        {"path of lines", metafilefixture::LinesEmf(10), TMetafileKind::Emf, 11, 0, 0},
        {"EMF text lines", metafilefixture::TextLinesEmf(3, 100), TMetafileKind::Emf, 3, 0, 300},
        {"WMF text lines", metafilefixture::TextLinesWmf(3, 101), TMetafileKind::Wmf, 5, 0, 303},
        {"EMF word", metafilefixture::HelloEmf(), TMetafileKind::Emf, 6, 0, 5},
        {"WMF word", metafilefixture::HelloWmf(), TMetafileKind::Wmf, 8, 0, 5},
        {"16-bit polypolyline", metafilefixture::PolyPolylineEmf(), TMetafileKind::Emf, 1, 4, 0},
        {"16-bit polypolyline claiming more points than it holds", metafilefixture::PolyPolylineEmf(20'000'000),
         TMetafileKind::Emf, -1, 0, 0},
        {"16-bit polypolyline whose line takes more points than it holds", metafilefixture::PolyPolylineEmf(0, 3),
         TMetafileKind::Emf, -1, 0, 0},
        {"WMF polyline", metafilefixture::PolylineWmf(1000), TMetafileKind::Wmf, 3, 1000, 0},
        // The count is signed: the drawing library would read it as negative.
        {"WMF polyline of more than 32767 points", metafilefixture::PolylineWmf(40000), TMetafileKind::Wmf, -1, 0,
         0},
        {"WMF polypolygon", metafilefixture::PolyPolygonWmf({3, 4}), TMetafileKind::Wmf, 3, 7, 0},
        {"WMF polypolygon of 40000 points in all", metafilefixture::PolyPolygonWmf({20000, 20000}),
         TMetafileKind::Wmf, 3, 40000, 0},
        {"WMF polypolygon whose one polygon has more than 32767 points", metafilefixture::PolyPolygonWmf({40000}),
         TMetafileKind::Wmf, -1, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TMetafileCheck check = CheckMetafile(c.bytes, c.kind);
        if (c.records < 0) {
            EXPECT_FALSE(check.Ok);
            EXPECT_EQ(check.Problem, "a record of the metafile is damaged or cut off");
            continue;
        }
        ASSERT_TRUE(check.Ok) << check.Problem.toStdString();
        EXPECT_EQ(check.Records, c.records);
        EXPECT_EQ(check.Points, c.points);
        EXPECT_EQ(check.Characters, c.characters);
    }
}

// A metafile's drawing grows with its records and with what they hold: one
// that would take more than the picture budget is refused with its reason
// before it is drawn, whether its cost lies in many records, in one line of
// many points or in much text; one within it is drawn.
TEST_F(MetafilePage, AMetafileTooDearToDrawIsRefusedBeforeItIsDrawn)
{
    // Past the budget, the page's pixels aside; each fixture's page is 300 x 150.
    const QSize page(300, 150);
    const int tooManyRecords = int(kPictureMemoryBudget / kMetafileRecordMemory);
    const int tooManyPoints = int(kPictureMemoryBudget / MetafilePointCost(page));
    const int textRecords = int(kPictureMemoryBudget / MetafileCharacterCost(page) / 100);
    const struct
    {
        const char *name;
        QByteArray bytes;
        qsizetype records, points, characters;  // all 0: drawn
    } cases[] = {
        {"many lines.emf", metafilefixture::LinesEmf(tooManyRecords), tooManyRecords + 1, 0, 0},
        {"long polyline.emf", metafilefixture::PolylineEmf(tooManyPoints), 1, tooManyPoints, 0},
        {"much text.emf", metafilefixture::TextLinesEmf(textRecords, 100), textRecords, 0, textRecords * 100},
        {"some lines.emf", metafilefixture::LinesEmf(20000), 0, 0, 0},
        {"a polyline.emf", metafilefixture::PolylineEmf(200), 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const bool drawn = c.records == 0;
        FakePrompter prompts;
        ImportChain b;
        ASSERT_TRUE(WriteBytesFile(b.source(c.name), c.bytes));
        EXPECT_EQ(b.importer.AddImagePage(b.source(c.name)), drawn);
        if (drawn) {
            ASSERT_TRUE(b.finish());
            EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.value(0).text.toStdString();
            EXPECT_LT(DarkShare(QImage(b.t.path("content/pages/page1.jpg")), QRectF(0, 0, 1, 1)), 1.0);
            EXPECT_GT(DarkShare(QImage(b.t.path("content/pages/page1.jpg")), QRectF(0, 0, 1, 1)), 0.1);
        } else {
            EXPECT_EQ(b.t.book.PageCount(), 0);
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_EQ(prompts.messages[0].text,
                      QString("The metafile \"%1\" could not be drawn: its %2 records, %3 points and %4 characters "
                              "would take more memory and time to draw than a page may use.")
                          .arg(b.source(c.name))
                          .arg(c.records)
                          .arg(c.points)
                          .arg(c.characters));
        }
        EXPECT_EQ(PictureMemoryBudget().Used(), 0) << "the drawing gave its memory back";
    }
}

// A metafile is drawn whole or refused with its reason: a line of more
// points than the SVG reader takes in one path is drawn whole, a filled
// shape of as many is refused, and so is a file whose drawing is in EMF+
// records alone (a dual file is drawn from its plain records).
TEST_F(MetafilePage, AMetafileIsDrawnWholeOrRefused)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *refusal;  // null: drawn
    } cases[] = {
        {"long line.emf", metafilefixture::LongLineEmf(40000), nullptr},
        {"long shape.emf", metafilefixture::LongLineEmf(40000, true),
         "one of its shapes has 40000 points, more than the 32000 a shape can be drawn with"},
        {"emf plus.emf", metafilefixture::EmfPlusEmf(false),
         "its drawing is made of EMF+ records only, which are not drawn"},
        {"dual.emf", metafilefixture::EmfPlusEmf(true), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakePrompter prompts;
        ImportChain b;
        ASSERT_TRUE(WriteBytesFile(b.source(c.name), c.bytes));
        EXPECT_EQ(b.importer.AddImagePage(b.source(c.name)), !c.refusal);
        if (c.refusal) {
            EXPECT_EQ(b.t.book.PageCount(), 0);
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_EQ(prompts.messages[0].text,
                      QString("The metafile \"%1\" could not be drawn: %2.").arg(b.source(c.name), c.refusal));
            continue;
        }
        ASSERT_TRUE(b.finish());
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.value(0).text.toStdString();
        const QImage page(b.t.path("content/pages/page1.jpg"));
        if (QByteArray(c.name).startsWith("dual")) {
            EXPECT_TRUE(ShowsColour(page, 0.25, 0.5, qRgb(255, 0, 0)));
            continue;
        }
        // The last segment runs down the right half's middle, after all the others.
        EXPECT_GT(DarkShare(page, QRectF(0.7, 0.3, 0.1, 0.6)), 0.05) << "the line's end";
    }
}

// Pictures and filled shapes count by the area they cover on the page:
// thousands of tiny bitmaps each stretched over the whole page are refused
// before they are drawn, a few are drawn; and text that grows past the
// budget when split into its letters is refused too.
TEST_F(MetafilePage, WhatPicturesCoverAndTextBecomesCountsWithTheRest)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString refusal;  // empty: drawn
    } cases[] = {
        {"stretched.emf", metafilefixture::StretchedBitmapsEmf(20000, QSize(816, 1056)),
         "its 20000 records, 0 points and 0 characters and the 42075000000 pixels its pictures and shapes cover "
         "would take more memory and time to draw than a page may use"},
        {"a few stretched.emf", metafilefixture::StretchedBitmapsEmf(3), {}},
        // 2,000 records of 100 letters with advances: within the budget as
        // they are, past it as 200,000 records of a letter each.
        {"spaced text.emf", metafilefixture::TextLinesEmf(2000, 100),
         "its 2000 records, 0 points and 200000 characters would take more memory and time to draw than a page "
         "may use"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakePrompter prompts;
        ImportChain b;
        ASSERT_TRUE(WriteBytesFile(b.source(c.name), c.bytes));
        EXPECT_EQ(b.importer.AddImagePage(b.source(c.name)), c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(b.finish());
            EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.value(0).text.toStdString();
            EXPECT_TRUE(ShowsColour(QImage(b.t.path("content/pages/page1.jpg")), 0.5, 0.5, qRgb(128, 128, 128)));
        } else {
            EXPECT_EQ(b.t.book.PageCount(), 0);
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_EQ(prompts.messages[0].text,
                      QString("The metafile \"%1\" could not be drawn: %2.").arg(b.source(c.name), c.refusal));
        }
        EXPECT_EQ(PictureMemoryBudget().Used(), 0);
    }
}

// A drawing takes its share of the picture budget before it draws: while
// the budget is held by others it waits in line (nothing else can then be
// taken beside what they hold), and draws once they give it back.
TEST(MetafileBudget, ADrawingWaitsForItsShareOfThePictureBudget)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("shapes.emf");
    ASSERT_TRUE(WriteBytesFile(file, metafilefixture::TwoShapesEmf()));
    TMemoryBudget &budget = PictureMemoryBudget();
    ASSERT_EQ(budget.Used(), 0);
    auto others = std::make_unique<TMemoryLease>(budget, budget.Total() - 1);
    bool sawItWait = false;
    int waits = 0;
    QString error;
    const QImage page = DrawMetafile(file, 150, &error, [&] {
        if (!sawItWait) {
            if (budget.TryAcquire(1))
                budget.Release(1);  // nobody in line yet
            else
                sawItWait = true;
        }
        if (sawItWait || ++waits > 400)  // at most about 20 s of waiting
            others.reset();
        return true;
    });
    others.reset();
    EXPECT_TRUE(sawItWait) << "the drawing did not wait for its share";
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    EXPECT_EQ(page.size(), QSize(300, 150));
    EXPECT_EQ(budget.Used(), 0);
}

// A wait that gives the drawing up has the result at once, as a refusal
// that says so; the drawing finishes unseen and gives its share back.
TEST(MetafileBudget, AGivenUpDrawingEndsAtOnceAndFinishesUnseen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("shapes.emf");
    ASSERT_TRUE(WriteBytesFile(file, metafilefixture::TwoShapesEmf()));
    TMemoryBudget &budget = PictureMemoryBudget();
    auto others = std::make_unique<TMemoryLease>(budget, budget.Total());
    QString error;
    const QImage page = DrawMetafile(file, 150, &error, [] { return false; });
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(error, QString("The metafile \"%1\" could not be drawn: the drawing was cancelled.").arg(file));
    EXPECT_EQ(MetafileDrawingsLeft(), 1) << "it waits for its share";
    others.reset();
    for (int i = 0; i < 2000 && MetafileDrawingsLeft() > 0; ++i)
        QThread::msleep(10);
    EXPECT_EQ(MetafileDrawingsLeft(), 0);
    EXPECT_EQ(budget.Used(), 0);
}

// The file is read on the drawing's thread too: a drawing given up while
// its file is still being read (a file that comes slowly, here a pipe whose
// writer waits to be let in) ends at once, without waiting for the reading.
TEST(MetafileBudget, AGivenUpDrawingEndsAtOnceWhileItsFileIsStillRead)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("slow.emf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::atomic<bool> asked{false}, askedBeforeWriting{false};
    std::thread writer([&] {
        for (int i = 0; i < 600 && !asked; ++i)  // at most 30 s
            QThread::msleep(50);
        askedBeforeWriting = asked.load();
        QFile file(pipe);
        if (file.open(QIODevice::WriteOnly))
            file.write(metafilefixture::TwoShapesEmf());
    });
    QString error;
    const QImage page = DrawMetafile(pipe, 150, &error, [&] {
        asked = true;
        return false;
    });
    writer.join();
    EXPECT_TRUE(askedBeforeWriting) << "the file was read before the drawing could be given up";
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(error, QString("The metafile \"%1\" could not be drawn: the drawing was cancelled.").arg(pipe));
    for (int i = 0; i < 2000 && MetafileDrawingsLeft() > 0; ++i)
        QThread::msleep(10);
    EXPECT_EQ(MetafileDrawingsLeft(), 0);
}

// Should a path still reach the SVG reader longer than it takes, the
// reader's warning is noticed (and kept off stderr): the drawing is refused
// rather than drawn in part.
TEST(MetafileSvg, APathTheReaderCutsShortIsNoticed)
{
    const auto svgOfPath = [](int lines) {
        QByteArray d = "M 0,0";
        for (int i = 0; i < lines; ++i)
            d += " L " + QByteArray::number(i % 100) + "," + QByteArray::number(i % 37);
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"40\"><path d=\"" + d +
               " Z\" fill=\"red\"/></svg>";
    };
    for (const int lines : {100, 40000}) {
        SCOPED_TRACE(lines);
        const TSvgReadWarnings warnings;
        const QSvgRenderer renderer(svgOfPath(lines));
        EXPECT_TRUE(renderer.isValid());
        EXPECT_EQ(warnings.PathCut(), lines > 32767);
    }
    const TSvgReadWarnings after;
    EXPECT_FALSE(after.PathCut()) << "each reading starts afresh";
}

namespace {

// The line segments that the paths of an SVG draw, in order ("x,y x,y"):
// each pair of points a move does not part.
QStringList SegmentsDrawn(const QByteArray &svg)
{
    QStringList segments;
    static const QRegularExpression path(QStringLiteral(" d=\"([^\"]*)\""));
    static const QRegularExpression step(QStringLiteral("([ML])\\s*([-\\d.]+,[-\\d.]+)"));
    for (auto paths = path.globalMatch(QString::fromUtf8(svg)); paths.hasNext();) {
        QString last;
        for (auto steps = step.globalMatch(paths.next().captured(1)); steps.hasNext();) {
            const QRegularExpressionMatch m = steps.next();
            if (m.captured(1) == QLatin1String("L") && !last.isEmpty())
                segments << last + " " + m.captured(2);
            last = m.captured(2);
        }
    }
    return segments;
}

} // namespace

// A stroked line is drawn as short paths that meet end to end: every
// segment of it is drawn, once, in its order, and its moves still part it.
TEST(MetafileSvg, ALineSplitIntoShortPathsDrawsEverySegment)
{
    const auto line = [](int points, int from) {
        QByteArray d = "M " + QByteArray::number(from) + ",0";
        for (int i = 1; i < points; ++i)
            d += " L " + QByteArray::number(from + i) + "," + QByteArray::number(i % 3);
        return d;
    };
    const struct
    {
        const char *name;
        QByteArray d;
        qsizetype segments;
        bool split;
    } cases[] = {
        {"ten points", line(10, 0), 9, true},
        {"two lines of one path", line(7, 0) + " " + line(6, 100), 11, true},
        {"one piece's points", line(kSvgLinePiece + 1, 0), kSvgLinePiece, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray original = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"10\"><path d=\"" +
                                    c.d + "\" fill=\"none\" stroke=\"black\"/></svg>";
        QByteArray svg = original;
        QString why;
        ASSERT_TRUE(SplitSvgLines(svg, &why)) << why.toStdString();
        EXPECT_EQ(svg != original, c.split);
        ASSERT_EQ(SegmentsDrawn(original).size(), c.segments);
        EXPECT_EQ(SegmentsDrawn(svg), SegmentsDrawn(original));
    }
}
