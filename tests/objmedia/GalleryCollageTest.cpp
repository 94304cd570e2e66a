/*
 * Tests how a gallery collage is laid out and drawn. Each picture gets a white frame and an inner
 * print, placed by its row. The prints are drawn second to fourth and then first, and missing
 * pictures are skipped. A small row picture is fitted into a 32-pixel square. WriteGalleryCollage
 * renders all of this over the first picture, stretched to 480 x 360, and writes a progressive
 * JPEG, or nothing when the first picture cannot be read.
 */
#include "pages/GalleryCollage.h"

#include "common/Formats.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One expected layout: the picture's size, its row index, the frame it gets, and the print inside
// that frame.
struct PrintCase
{
    QSize picture;
    int row;
    QRect frame;  // left, top, right, bottom (exclusive)
    QRect print;
};

// Turns exclusive edges into a QRect, e.g. Edges(80, 70, 400, 270) gives QRect(80, 70, 320, 200).
QRect Edges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

QImage Solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

// In every case the print lies 10 pixels inside its frame on each side. A 300-pixel-wide picture
// keeps its width, and a tall 100 x 200 picture gets a print width of 100, centred on the same
// middle.
TEST(GalleryCollageGeometry, PrintsFollowTheirRowAndRoundHalvesToEven)
{
    const PrintCase cases[] = {
        // one 300 x 200 picture: w 300, x 90, y 80
        {{300, 200}, 0, Edges(80, 70, 400, 270), Edges(90, 80, 390, 260)},
        // w 301 (.. 89.5 -> 90) and w 303 (88.5 -> 88)
        {{301, 200}, 0, Edges(80, 70, 401, 270), Edges(90, 80, 391, 260)},
        {{303, 200}, 0, Edges(78, 70, 401, 270), Edges(88, 80, 391, 260)},
        // rows 2, 3, 4: lower right, top left, top right
        {{300, 200}, 1, Edges(130, 130, 450, 330), Edges(140, 140, 440, 320)},
        {{300, 200}, 2, Edges(30, 50, 350, 250), Edges(40, 60, 340, 240)},
        {{300, 200}, 3, Edges(140, 20, 460, 220), Edges(150, 30, 450, 210)},
        // a tall picture: 100 x 200 -> w 100
        {{100, 200}, 0, Edges(180, 70, 300, 270), Edges(190, 80, 290, 260)},
    };
    for (const PrintCase &c : cases) {
        // The row alone decides which corner, or the centre, the print is placed at.
        const GalleryPrint p = GalleryPrintPlace(c.picture, c.row);
        EXPECT_EQ(p.Frame, c.frame) << c.picture.width() << "x" << c.picture.height() << " row " << c.row;
        EXPECT_EQ(p.Print, c.print) << c.picture.width() << "x" << c.picture.height() << " row " << c.row;
    }
}

// The second picture is given an empty size, so row 1 is missing from the result. The first
// picture, row 0, comes last and is drawn on top.
TEST(GalleryCollageGeometry, PrintsAreDrawnSecondToFourthThenFirstSkippingMissing)
{
    const auto prints = GalleryPrints({{300, 200}, {}, {300, 200}, {300, 200}});
    std::vector<int> rows;
    for (const auto &[row, print] : prints)
        rows.push_back(row);
    EXPECT_EQ(rows, (std::vector<int>{2, 3, 0}));
}

// Every fit lies inside a 32 x 32 box and is centred along the shorter side. For example, 200 x
// 300 gives a width of 21 with its left at 6.
TEST(GalleryCollageGeometry, RowPictureKeepsProportionsCentred)
{
    struct Case { QSize picture; QRect fit; };
    const Case cases[] = {
        {{300, 200}, QRect(0, 6, 32, 21)},   // 21.33 high, top 5.5 -> 6
        {{640, 300}, QRect(0, 8, 32, 15)},   // top 8.5 -> 8
        {{200, 300}, QRect(6, 0, 21, 32)},
        {{100, 100}, QRect(0, 0, 32, 32)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RowPictureFit(c.picture), c.fit) << c.picture.width() << "x" << c.picture.height();
}

// The two pictures have the same 300 x 200 size, so the only difference is their row: red is row
// 0, in the middle, and blue is row 1, lower right.
TEST(GalleryCollage, RendersTheFramedPrintsOverTheStretchedFirstPicture)
{
    QTemporaryDir dir;
    const QString red = dir.filePath("red.png"), blue = dir.filePath("blue.png");
    ASSERT_TRUE(Solid({300, 200}, Qt::red).save(red));
    ASSERT_TRUE(Solid({300, 200}, Qt::blue).save(blue));
    const QString target = dir.filePath("collage.jpg");
    QString error;
    ASSERT_TRUE(WriteGalleryCollage({red, blue}, target, &error)) << error.toStdString();

    const QImage collage(target);
    ASSERT_EQ(collage.size(), QSize(480, 360));
    // The test allows a total channel difference below 60 at each probe, so that JPEG compression
    // does not fail an exact colour match.
    auto near = [&](QPoint at, QColor want) {
        const QColor got = collage.pixelColor(at);
        EXPECT_LT(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                      std::abs(got.blue() - want.blue()),
                  60)
            << at.x() << "," << at.y() << " is " << got.name().toStdString();
    };
    near({5, 5}, Qt::red);        // the background: the first picture stretched
    near({240, 170}, Qt::red);    // the first picture's print in the middle, on top
    near({85, 265}, Qt::white);   // its frame's wide lower edge
    near({420, 300}, Qt::blue);   // the second picture lower right, under the first
    near({445, 325}, Qt::white);  // the second picture's frame

    // Progressive: a SOF2 marker, and no baseline SOF0.
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains(QByteArray("\xFF\xC2", 2)));
    EXPECT_FALSE(bytes.contains(QByteArray("\xFF\xC0", 2)));
}

// The first picture is missing, so the call must fail and write no target file, even though the
// second picture exists. It must also fill in the error text.
TEST(GalleryCollage, NoCollageWithoutAReadableFirstPicture)
{
    QTemporaryDir dir;
    const QString blue = dir.filePath("blue.png");
    ASSERT_TRUE(Solid({300, 200}, Qt::blue).save(blue));
    QString error;
    EXPECT_FALSE(WriteGalleryCollage({dir.filePath("gone.png"), blue}, dir.filePath("c.jpg"), &error));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("c.jpg")));
    EXPECT_FALSE(error.isEmpty());
}
