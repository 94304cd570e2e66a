// JPEG writing (quality, progressive scans), Lanczos-3 resampling, parts
// of a picture copied onto white and page pictures read at a scale.
#include "common/JpegWriter.h"
#include "common/LanczosResampler.h"
#include "pages/ImageScaling.h"
#include "pages/JpegImage.h"
#include "pages/PagePictureReader.h"
#include "pages/PageRenderer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <climits>
#include <cmath>

namespace {

// True when the JPEG stream has a start-of-frame marker of this kind (0xC0 baseline, 0xC2 progressive).
bool HasFrameMarker(const QByteArray &jpeg, unsigned char kind)
{
    // Walks the marker segments starting after the two start bytes. Each segment is FF, a marker
    // and a big-endian length that counts the length bytes, so a length of 16 at i=2 moves i to
    // 20. Scanning stops at a non-FF byte or at start-of-scan.
    for (qsizetype i = 2; i + 3 < jpeg.size();) {
        if (uint8_t(jpeg[i]) != 0xFF)
            return false;
        const uint8_t marker = uint8_t(jpeg[i + 1]);
        if (marker == kind)
            return true;
        if (marker == 0xDA)  // scan data follows: no frame header after it
            return false;
        const int length = (uint8_t(jpeg[i + 2]) << 8) | uint8_t(jpeg[i + 3]);
        i += 2 + length;
    }
    return false;
}

// Red rises across the picture, green down it, and blue stays 128. For example, w=153 gives x=76 →
// 76*255/152 = 127. The max(…,1) keeps a one-pixel side from dividing by zero.
QImage Gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / std::max(w - 1, 1), y * 255 / std::max(h - 1, 1), 128));
    return image;
}

} // namespace

TEST(JpegWriter, ProgressiveAndBaselineFramesDecodeToTheSameSize)
{
    // 153 by 198 is not a multiple of the 8- or 16-pixel block, so partial blocks are encoded too.
    const QImage image = Gradient(153, 198);
    QByteArray progressive, baseline;
    // The option fields used here are quality, progressive, then smoothing, as
    // QualityAndSmoothingChangeTheStream also shows.
    ASSERT_TRUE(EncodeJpegImage(image, {60, true, 0}, progressive));
    ASSERT_TRUE(EncodeJpegImage(image, {60, false, 0}, baseline));
    EXPECT_TRUE(HasFrameMarker(progressive, 0xC2));
    EXPECT_FALSE(HasFrameMarker(progressive, 0xC0));
    EXPECT_TRUE(HasFrameMarker(baseline, 0xC0));
    for (const QByteArray *bytes : {&progressive, &baseline}) {
        QImage back;
        ASSERT_TRUE(back.loadFromData(*bytes, "JPEG"));
        EXPECT_EQ(back.size(), image.size());
        const QRgb c = back.pixel(76, 99);
        EXPECT_NEAR(qRed(c), qRed(image.pixel(76, 99)), 12);
        EXPECT_NEAR(qGreen(c), qGreen(image.pixel(76, 99)), 12);
    }
}

// Progressive files carry every coefficient at full precision: colour and
// grey pictures with sharp detail decode to the very pixels of a baseline file
// of the same quality.
TEST(JpegWriter, ProgressiveFilesDecodeToTheBaselinePixels)
{
    // The stripes flip every 3 columns and 5 rows, giving hard edges, while the blue channel
    // varies with x*y.
    QImage sharp(211, 157, QImage::Format_RGB32);
    for (int y = 0; y < sharp.height(); ++y)
        for (int x = 0; x < sharp.width(); ++x)
            sharp.setPixel(x, y, ((x / 3 + y / 5) % 2) ? qRgb(20, 30, 200) : qRgb(250, 240, (x * y) % 256));
    for (const QImage &image : {sharp, sharp.convertToFormat(QImage::Format_Grayscale8)}) {
        for (const int quality : {30, 76, 95}) {
            SCOPED_TRACE(testing::Message() << "format " << image.format() << ", quality " << quality);
            QByteArray progressive, baseline;
            const TPixelLayout layout =
                image.format() == QImage::Format_Grayscale8 ? TPixelLayout::Gray8 : TPixelLayout::Rgb32;
            // One buffer is encoded twice, with bytesPerLine passed as the row stride. The flag
            // picks which array receives the output.
            for (const bool isProgressive : {true, false})
                ASSERT_TRUE(EncodeJpeg(image.constBits(), image.width(), image.height(), int(image.bytesPerLine()),
                                       layout, {quality, isProgressive, 0}, isProgressive ? progressive : baseline));
            ASSERT_TRUE(HasFrameMarker(progressive, 0xC2));
            QImage fromProgressive, fromBaseline;
            ASSERT_TRUE(fromProgressive.loadFromData(progressive, "JPEG"));
            ASSERT_TRUE(fromBaseline.loadFromData(baseline, "JPEG"));
            // The decoded pictures are compared for exact equality, so any precision lost in the
            // progressive scans would fail this.
            EXPECT_EQ(fromProgressive, fromBaseline);
        }
    }
}

TEST(JpegWriter, QualityAndSmoothingChangeTheStream)
{
    const QImage image = Gradient(200, 120);
    QByteArray low, high, smooth;
    // Quality 20 against 95 must shrink the stream, and smoothing 50 at the same quality must
    // change its bytes.
    ASSERT_TRUE(EncodeJpegImage(image, {20, false, 0}, low));
    ASSERT_TRUE(EncodeJpegImage(image, {95, false, 0}, high));
    ASSERT_TRUE(EncodeJpegImage(image, {95, false, 50}, smooth));
    EXPECT_LT(low.size(), high.size());
    EXPECT_NE(smooth, high);
}

TEST(JpegWriter, PixelLayoutsGiveTheSameColours)
{
    // One red pixel row in each layout.
    const uint8_t rgb[] = {255, 0, 0, 255, 0, 0};
    // The same red pixels, as three packed bytes and as 32-bit words, give strides of 6 and 8
    // bytes for two pixels.
    const uint32_t words[] = {0xFFFF0000u, 0xFFFF0000u};
    QByteArray a, b;
    ASSERT_TRUE(EncodeJpeg(rgb, 2, 1, 6, TPixelLayout::Rgb888, {90, false, 0}, a));
    ASSERT_TRUE(EncodeJpeg(reinterpret_cast<const uint8_t *>(words), 2, 1, 8, TPixelLayout::Rgb32, {90, false, 0}, b));
    QImage ia, ib;
    ASSERT_TRUE(ia.loadFromData(a));
    ASSERT_TRUE(ib.loadFromData(b));
    EXPECT_GT(qRed(ia.pixel(0, 0)), 200);
    EXPECT_LT(qBlue(ia.pixel(0, 0)), 60);
    EXPECT_EQ(ia.pixel(0, 0), ib.pixel(0, 0));
}

TEST(JpegWriter, RejectsEmptyPicturesAndUnwritableFiles)
{
    QByteArray out;
    QString error;
    // A null buffer of zero size is refused with an error text, and saving into a folder that does
    // not exist fails.
    EXPECT_FALSE(EncodeJpeg(nullptr, 0, 0, 0, TPixelLayout::Rgb888, {}, out, &error));
    EXPECT_FALSE(error.isEmpty());
    const QImage image = Gradient(4, 4);
    EXPECT_FALSE(SaveJpegImage(image, "/nonexistent-folder/x.jpg", {}, &error));
}

TEST(JpegWriter, TransparentPartsBecomeWhite)
{
    // Fully transparent pixels must come out near white, not black.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QByteArray bytes;
    ASSERT_TRUE(EncodeJpegImage(image, {90, false, 0}, bytes));
    QImage back;
    ASSERT_TRUE(back.loadFromData(bytes));
    EXPECT_GT(qGray(back.pixel(4, 4)), 245);
}

TEST(Lanczos, KernelValues)
{
    // The kernel is 1 at 0, zero at ±1 and ±2, exactly 0 from 3 on, negative between 1 and 2, and
    // even.
    EXPECT_DOUBLE_EQ(Lanczos3(0), 1.0);
    EXPECT_NEAR(Lanczos3(1), 0.0, 1e-12);
    EXPECT_NEAR(Lanczos3(2), 0.0, 1e-12);
    EXPECT_EQ(Lanczos3(3), 0.0);
    EXPECT_EQ(Lanczos3(-4), 0.0);
    EXPECT_LT(Lanczos3(1.5), 0.0);  // the negative lobe
    EXPECT_DOUBLE_EQ(Lanczos3(0.7), Lanczos3(-0.7));
}

TEST(Lanczos, FlatPicturesStayFlatAtEverySize)
{
    // The cases cover shrinking, enlarging, equal size, a 1×1 source and a 3×700 strip to 1×1. A
    // flat colour must survive each exactly, so the weights must sum to one.
    struct Case { int sw, sh, dw, dh; } cases[] = {
        {1275, 1650, 153, 198}, {1275, 1650, 200, 259}, {10, 10, 37, 3}, {1, 1, 5, 5}, {640, 480, 640, 480}, {3, 700, 1, 1},
    };
    for (const Case &c : cases) {
        QImage image(c.sw, c.sh, QImage::Format_RGB32);
        image.fill(qRgb(200, 30, 90));
        const QImage out = ScaleImageLanczos3(image, c.dw, c.dh);
        ASSERT_EQ(out.size(), QSize(c.dw, c.dh)) << c.sw << "x" << c.sh;
        // Samples about seven points along each side; a step of 1 is used when a side has fewer
        // than seven pixels.
        for (int y = 0; y < c.dh; y += std::max(1, c.dh / 7))
            for (int x = 0; x < c.dw; x += std::max(1, c.dw / 7))
                ASSERT_EQ(out.pixel(x, y), qRgb(200, 30, 90)) << c.dw << "x" << c.dh << " at " << x << "," << y;
    }
}

TEST(Lanczos, FineDetailAveragesWhenShrunkAndEdgesKeepTheirPlace)
{
    // One-pixel checkerboard shrunk by 8 becomes mid grey.
    QImage board(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            board.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    // With (x+y)%2, black and white alternate every pixel, and an 8-fold shrink averages them to
    // about 128.
    const QImage small = ScaleImageLanczos3(board, 32, 32);
    EXPECT_NEAR(qGray(small.pixel(16, 16)), 128, 3);

    // Left half black, right half white: the edge stays in the middle when enlarged.
    QImage edge(8, 1, QImage::Format_RGB32);
    for (int x = 0; x < 8; ++x)
        edge.setPixel(x, 0, x < 4 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    // An enlargement by 4 puts the source edge between output pixels 15 and 16, so their greys sum
    // to about 255. Pixels four away may ring by up to 40.
    const QImage big = ScaleImageLanczos3(edge, 32, 1);
    EXPECT_LT(qGray(big.pixel(12, 0)), 40);
    EXPECT_GT(qGray(big.pixel(19, 0)), 215);
    EXPECT_NEAR(qGray(big.pixel(15, 0)) + qGray(big.pixel(16, 0)), 255, 20);
}

TEST(Lanczos, RejectsBadArguments)
{
    uint8_t px[4] = {};
    // A zero destination width, a last argument of 5 where 4 succeeds, and a null source are each
    // refused, and a null QImage scales to a null QImage.
    EXPECT_FALSE(ResampleLanczos3(px, 1, 1, 4, px, 0, 1, 4, 4));
    EXPECT_FALSE(ResampleLanczos3(px, 1, 1, 4, px, 1, 1, 4, 5));
    EXPECT_FALSE(ResampleLanczos3(nullptr, 1, 1, 4, px, 1, 1, 4, 4));
    EXPECT_TRUE(ScaleImageLanczos3(QImage(), 5, 5).isNull());
}

TEST(Lanczos, WideAndPlainRowPassesAgree)
{
    QImage noise(517, 733, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            // A fixed seed makes the noise the same on every run.
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, seed | 0xFF000000u);
        }
    const QImage wide = ScaleImageLanczos3(noise, 61, 87);
    // The second resample is forced down the path without AVX2, and the switch is restored
    // afterwards so later tests use the default. Rounding may differ by one level.
    SetLanczosAvx2Allowed(false);
    const QImage plain = ScaleImageLanczos3(noise, 61, 87);
    SetLanczosAvx2Allowed(true);
    int worst = 0;
    for (int y = 0; y < 87; ++y)
        for (int x = 0; x < 61; ++x) {
            const QRgb a = wide.pixel(x, y), b = plain.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 1);
}

// Source width is 6. left 4 with width 3 copies columns 4 and 5 and leaves the third white, left 7
// copies nothing, and a height of 5 copies the 4 rows there are.
TEST(CopyOnWhite, CopiesThePartAndPadsWithWhite)
{
    const QImage source = Gradient(6, 4);
    const struct Case {
        const char *name;
        int left, width, height;
        int copiedColumns, copiedRows;
    } cases[] = {
        {"left half", 0, 3, 4, 3, 4},
        {"right half", 3, 3, 4, 3, 4},
        {"right half wider than what is left", 4, 3, 4, 2, 4},
        {"larger than the picture", 0, 8, 5, 6, 4},
        {"smaller than the picture", 0, 2, 2, 2, 2},
        {"starting past the edge", 7, 2, 2, 0, 2},
    };
    // The page rasteriser's three bytes a pixel stay three bytes a pixel.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(format);
            // The output keeps the input format for both RGB32 and three-byte RGB888.
            const QImage out = CopyOnWhite(source.convertToFormat(format), c.left, c.width, c.height);
            ASSERT_EQ(out.size(), QSize(c.width, c.height));
            EXPECT_EQ(out.format(), format);
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const bool copied = x < c.copiedColumns && y < c.copiedRows;
                    EXPECT_EQ(out.pixel(x, y), copied ? source.pixel(c.left + x, y) : qRgb(255, 255, 255))
                        << x << "," << y;
                }
        }
    }
    // Another format is taken as RGB32.
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    // An ARGB32 source copies its colours like RGB32: output (0,0) is source (1,0).
    EXPECT_EQ(CopyOnWhite(argb, 1, 2, 2).pixel(0, 0), source.pixel(1, 0));
}

TEST(ScaleDown, LargeReductionsReadAsTheFullResample)
{
    // A page-sized picture with a gradient, fine text-like stripes and a
    // frame, reduced to thumbnail sizes (whole and part blocks): every pixel
    // within a few levels of the full Lanczos-3 resample.
    QImage page = Gradient(1241, 1753);
    // Dark stripes, 3 pixels wide and 7 high, fill one region to stand for small text.
    for (int y = 300; y < 900; ++y)
        for (int x = 100; x < 1100; ++x)
            if ((x / 3 + y / 7) % 2)
                page.setPixel(x, y, qRgb(0, 0, 0));
    const struct
    {
        int width, height;
    } sizes[] = {{149, 210}, {200, 283}, {60, 85}, {700, 990}};
    // The page rasteriser's RGB888 pictures are reduced without a copy of
    // their own: the same pictures, read as the same colours.
    const QImage packed = page.convertToFormat(QImage::Format_RGB888);
    // Both the RGB32 page and its RGB888 copy are measured against one reference, the full
    // resample of the RGB32 page.
    for (const QImage &source : {page, packed}) {
        SCOPED_TRACE(source.format());
        for (const auto &s : sizes) {
            const QImage fast = ScaleImageDown(source, s.width, s.height);
            const QImage exact = ScaleImageLanczos3(page, s.width, s.height);
            ASSERT_EQ(fast.size(), QSize(s.width, s.height));
            int worst = 0;
            double total = 0;
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x) {
                    const QRgb a = fast.pixel(x, y), b = exact.pixel(x, y);
                    const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                            std::abs(qBlue(a) - qBlue(b))});
                    worst = std::max(worst, d);
                    total += d;
                }
            // The mean per-pixel difference must stay under 2 levels, and the worst may reach 44
            // where stripes alias.
            EXPECT_LT(total / (s.width * s.height), 2.0) << s.width;
            EXPECT_LT(worst, 45) << s.width;  // only where the stripes alias
        }
    }
    // A null source or a zero width gives a null picture.
    EXPECT_TRUE(ScaleImageDown(QImage(), 10, 10).isNull());
    EXPECT_TRUE(ScaleImageDown(page, 0, 10).isNull());
}

// Page pictures read at a scale: the smallest eighth that gives the width asked
// for, within a pixel cap, decoded to the same picture at that size.
TEST(PagePictureReader, ScaleFollowsTheWidthAskedAndTheCap)
{
    // Trace for 1600 wide: asking 400 gives 2/8 = 400, and asking 1000 gives 5/8 = 1000, while
    // asking 1536 needs 8/8 since 7/8 is only 1400. A cap of 500000 stops at 4/8, 800×500 =
    // 400000, since 5/8 would be 625000. A cap of 10 is below even 1/8's 25000, so nothing is read
    // and the error names the file.
    QTemporaryDir dir;
    // Red left half, blue right half; 1600 x 1000 pixels, progressive.
    QImage halves(1600, 1000, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    for (int y = 0; y < halves.height(); ++y)
        for (int x = 0; x < halves.width() / 2; ++x)
            halves.setPixel(x, y, qRgb(255, 0, 0));
    const QString jpeg = dir.filePath("page1.jpg");
    ASSERT_TRUE(SaveJpegImage(halves, jpeg, {90, true, 0}));
    struct Case { int minWidth; int64_t maxPixels; QSize decoded; } cases[] = {
        {0, 100'000'000, {200, 125}},            // 1/8
        {400, 100'000'000, {400, 250}},          // 2/8
        {1000, 100'000'000, {1000, 625}},        // 5/8
        {1536, 100'000'000, {1600, 1000}},       // 8/8, and no larger
        {INT_MAX, 100'000'000, {1600, 1000}},
        {INT_MAX, 500'000, {800, 500}},          // the largest within the cap
        {1536, 500'000, {800, 500}},
        {INT_MAX, 10, {}},                       // not even 1/8 fits
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.minWidth << " wide within " << c.maxPixels);
        const TPagePictureScale scale = ChoosePagePictureScale(jpeg, c.minWidth, c.maxPixels);
        EXPECT_EQ(scale.Full, QSize(1600, 1000));
        EXPECT_EQ(scale.Decoded, c.decoded);
        QString error;
        const QImage picture = ReadPagePicture(jpeg, c.minWidth, c.maxPixels, &error);
        if (c.decoded.isEmpty()) {
            EXPECT_TRUE(picture.isNull());
            EXPECT_TRUE(error.contains("page1.jpg")) << qPrintable(error);
            continue;
        }
        // Each half keeps its colour at whatever scale was chosen.
        ASSERT_EQ(picture.size(), c.decoded) << qPrintable(error);
        const int y = picture.height() / 2;
        EXPECT_GT(qRed(picture.pixel(picture.width() / 4, y)), 230);
        EXPECT_LT(qBlue(picture.pixel(picture.width() / 4, y)), 30);
        EXPECT_GT(qBlue(picture.pixel(picture.width() * 3 / 4, y)), 230);
        EXPECT_LT(qRed(picture.pixel(picture.width() * 3 / 4, y)), 30);
        // A progressive file is decoded from the coefficients of the whole
        // picture: reading holds them whatever the scale.
        EXPECT_GE(scale.Bytes, 3 * 1600 * 1000 + 4 * int64_t(c.decoded.width()) * c.decoded.height());
    }
}

// The file is read by its content, so a PNG named .jpg decodes whole at 30×20. A cap of 100 is
// below its 600 pixels, so it is refused.
TEST(PagePictureReader, OtherKindsAreReadWholeAndWhatIsNoPictureIsRefused)
{
    QTemporaryDir dir;
    QImage green(30, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString png = dir.filePath("page1.jpg");  // a PNG under a page's name
    ASSERT_TRUE(green.save(png, "PNG"));
    EXPECT_EQ(ChoosePagePictureScale(png, 0, 1000).Decoded, QSize(30, 20));
    const QImage read = ReadPagePicture(png, 0, 1000);
    ASSERT_EQ(read.size(), QSize(30, 20));
    EXPECT_EQ(read.pixel(15, 10), qRgb(0, 255, 0));
    EXPECT_TRUE(ReadPagePicture(png, 0, 100).isNull()) << "past the cap";

    const QString text = dir.filePath("page2.jpg");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    QString error;
    // Bytes that are no picture give an empty full size and an error naming the file, and a file
    // that does not exist gives a null picture.
    EXPECT_TRUE(ChoosePagePictureScale(text, 0, 1000).Full.isEmpty());
    EXPECT_TRUE(ReadPagePicture(text, 0, 1000, &error).isNull());
    EXPECT_TRUE(error.contains("page2.jpg")) << qPrintable(error);
    EXPECT_TRUE(ReadPagePicture(dir.filePath("missing.jpg"), 0, 1000).isNull());
}
