// The one-frame SWF writer read back by the SWF header reader and by the SWF
// picture reader, and the picture reader on each kind of embedded bitmap.
#include "common/SwfFileInfo.h"
#include "common/SwfWriter.h"
#include "pages/JpegImage.h"
#include "pages/SwfPicture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

namespace {

// Little-endian: U16(0x1234) gives the bytes 34 12. U32 writes its low half first, so the whole
// value is little-endian too.
QByteArray U16(int v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char((v >> 8) & 0xFF)); }
QByteArray U32(quint32 v) { return U16(int(v & 0xFFFF)) + U16(int(v >> 16)); }

QByteArray Tag(int code, const QByteArray &body)
{
    // Always uses the long header form: the low six bits set to 0x3F, then a 4-byte length. For
    // code 21 the first two bytes are 0x057F, written as 7F 05. The long form lets the tests use
    // bodies of any size, including the 66 MiB one below.
    return U16((code << 6) | 0x3F) + U32(quint32(body.size())) + body;
}

QByteArray Zlib(const QByteArray &data)
{
    // compressBound gives the worst-case size for the buffer. compress2 then overwrites size with
    // the bytes it actually wrote, which is why the buffer is truncated afterwards.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), 0);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
              uLong(data.size()), 9);
    out.truncate(qsizetype(size));
    return out;
}

// A movie of width x height pixels (RECT with 16-bit fields) holding tags.
QByteArray Movie(int width, int height, const QByteArray &tags, bool compressed = false)
{
    // Nbits = 16: 5 + 64 bits = 9 bytes.
    quint64 bits = 16;  // 5-bit field
    // Five bits of field width plus four 16-bit fields make 69 bits, rounded up to 72 bits, which
    // is 9 bytes.
    QByteArray rect(9, 0);
    // Writes the low count bits of value most significant bit first, starting at bit offset, where
    // bit 0 is the top bit of byte 0. Only one-bits are ORed in, because the buffer starts at
    // zero.
    auto put = [&rect](int offset, int count, quint32 value) {
        for (int i = 0; i < count; ++i) {
            const int bit = offset + i;
            if ((value >> (count - 1 - i)) & 1)
                rect[bit / 8] = char(uint8_t(rect[bit / 8]) | (0x80 >> (bit % 8)));
        }
    };
    put(0, 5, quint32(bits));
    put(5, 16, 0);
    // Frame sizes are given in twentieths of a pixel, as the header test expects: a width of 100
    // is stored as 2000.
    put(21, 16, quint32(width * 20));
    put(37, 16, 0);
    put(53, 16, quint32(height * 20));
    // After the rectangle come the two frame-rate bytes and a frame count of 1. The body ends with
    // the two header bytes of a code-0 tag, which closes the tag stream.
    QByteArray body = rect + QByteArray("\x00\x18", 2) + U16(1) + tags + Tag(0, {}).left(2);
    // The stated length counts the 8 header bytes (signature, version, length) plus the
    // uncompressed body, even when the body is stored compressed.
    const quint32 length = quint32(8 + body.size());
    if (compressed)
        return QByteArray("CWS") + char(10) + U32(length) + Zlib(body);
    return QByteArray("FWS") + char(10) + U32(length) + body;
}

// The image is filled with one colour, so any decoded pixel, and the centre in particular, shows
// whether the colour survived.
QByteArray JpegOf(const QColor &colour, int w, int h, bool progressive = false)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    EncodeJpegImage(image, {95, progressive, 0}, bytes);
    return bytes;
}

// Splits a JPEG stream into the tables (SOI, DQT, DHT, EOI) and the rest (SOI, other segments, scan).
void SplitTables(const QByteArray &jpeg, QByteArray &tables, QByteArray &picture)
{
    // Each output starts with its own SOI marker, so both halves are complete JPEG streams.
    tables = QByteArray("\xFF\xD8", 2);
    picture = QByteArray("\xFF\xD8", 2);
    qsizetype i = 2;
    // Stops when fewer than four bytes remain for a marker and its length. At the start-of-scan
    // marker (0xDA), everything left, the scan and EOI included, goes to the picture.
    while (i + 4 <= jpeg.size()) {
        const uint8_t marker = uint8_t(jpeg[i + 1]);
        if (marker == 0xDA) {
            picture += jpeg.mid(i);
            break;
        }
        // The big-endian segment length counts its own two bytes but not the marker, hence the 2 +
        // length step.
        const int length = (uint8_t(jpeg[i + 2]) << 8) | uint8_t(jpeg[i + 3]);
        const QByteArray segment = jpeg.mid(i, 2 + length);
        (marker == 0xDB || marker == 0xC4 ? tables : picture) += segment;
        i += 2 + length;
    }
    tables += QByteArray("\xFF\xD9", 2);
}

bool WriteFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    // Succeeds only if every byte was written, not merely if the file opened.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// For the 40 x 30 results below, this samples the pixel at (20, 15).
QRgb Centre(const QImage &image) { return image.pixel(image.width() / 2, image.height() / 2); }

// Alpha is ignored. The tolerance absorbs JPEG loss and scaling.
void ExpectColour(QRgb actual, QColor expected, int tolerance = 10)
{
    EXPECT_NEAR(qRed(actual), expected.red(), tolerance);
    EXPECT_NEAR(qGreen(actual), expected.green(), tolerance);
    EXPECT_NEAR(qBlue(actual), expected.blue(), tolerance);
}

class SwfTest : public ::testing::Test
{
protected:
    // A fresh temporary folder for each test, removed with the fixture.
    QTemporaryDir dir;
    QString Path(const QString &name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(SwfTest, WrittenMovieHeaderReadsBack)
{
    // Covers the smallest frame and a very wide, very flat one. The embedded 8 x 8 JPEG does not
    // depend on the frame size.
    struct Case { int w, h; } cases[] = {{1275, 1650}, {1, 1}, {638, 1650}, {4000, 3}};
    for (const Case &c : cases) {
        const QString file = Path(QStringLiteral("m%1x%2.swf").arg(c.w).arg(c.h));
        ASSERT_TRUE(WriteJpegSwf(file, JpegOf(Qt::red, 8, 8), c.w, c.h));
        TSwfInfo info;
        ASSERT_TRUE(ReadSwfInfo(file, info)) << c.w;
        EXPECT_EQ(info.SignatureText(), "FWS");
        EXPECT_EQ(info.Version, 6);
        // The stated length equals the file size, so the writer stores the movie uncompressed.
        EXPECT_EQ(info.FileLength, quint32(QFile(file).size()));
        EXPECT_EQ(info.Xmin, 0);
        EXPECT_EQ(info.Ymin, 0);
        EXPECT_EQ(info.Xmax, c.w * 20);
        EXPECT_EQ(info.Ymax, c.h * 20);
        EXPECT_EQ(info.FrameCount, 1);
        EXPECT_EQ(info.FrameRate, 12);
        int w = 0, h = 0;
        EXPECT_TRUE(GetSwfSize(file, w, h));
        EXPECT_EQ(QSize(w, h), QSize(c.w, c.h));
    }
    // A zero width gives no bytes at all. A negative width with an empty JPEG makes the file write
    // fail.
    EXPECT_TRUE(MakeJpegSwf(JpegOf(Qt::red, 8, 8), 0, 10).isEmpty());
    EXPECT_FALSE(WriteJpegSwf(Path("bad.swf"), {}, -1, 10));
}

TEST_F(SwfTest, WrittenMovieShowsItsPictureAtTheFrameSizeOrTheAskedSize)
{
    const QString file = Path("page.swf");
    ASSERT_TRUE(WriteJpegSwf(file, JpegOf(QColor(20, 160, 40), 120, 80), 120, 80));
    QImage picture;
    // A size of 0 x 0 means the frame size; other sizes scale the picture to exactly the size
    // asked.
    ASSERT_TRUE(LoadSwfPicture(file, 0, 0, picture));
    EXPECT_EQ(picture.size(), QSize(120, 80));
    ExpectColour(Centre(picture), QColor(20, 160, 40));
    ASSERT_TRUE(LoadSwfPicture(file, 1275, 850, picture));
    EXPECT_EQ(picture.size(), QSize(1275, 850));
    ExpectColour(Centre(picture), QColor(20, 160, 40));

    // The SWF step writes a JPEG of the asked size.
    const QString jpeg = Path("page.jpg");
    ASSERT_TRUE(SaveSwfPictureAsJpeg(file, jpeg, 640, 427, 80));
    QImage back(jpeg);
    EXPECT_EQ(back.size(), QSize(640, 427));
}

TEST_F(SwfTest, EachKindOfBitmapIsFound)
{
    const QColor blue(30, 60, 200);
    const QByteArray jpeg = JpegOf(blue, 16, 12);
    QByteArray tables, picture;
    SplitTables(jpeg, tables, picture);

    // 24-bit lossless: reserved, R, G, B per pixel.
    QByteArray pix24;
    for (int i = 0; i < 16 * 12; ++i)
        pix24 += QByteArray("\x00", 1) + char(blue.red()) + char(blue.green()) + char(blue.blue());
    // 8-bit colour-mapped lossless with alpha: a one-colour table, rows padded to 4 bytes.
    QByteArray mapped = QByteArray(1, char(blue.red())) + char(blue.green()) + char(blue.blue()) + char(255);
    // All 192 indices are 0, so each pixel takes the single table entry. A 16-pixel row is already
    // a multiple of 4 bytes, so no padding bytes are needed.
    mapped += QByteArray(16 * 12, 0);
    // 15-bit lossless: 0 RRRRR GGGGG BBBBB, big-endian, rows padded to 4 bytes.
    const int v15 = ((blue.red() >> 3) << 10) | ((blue.green() >> 3) << 5) | (blue.blue() >> 3);
    QByteArray pix15;
    for (int i = 0; i < 16 * 12; ++i)
        pix15 += QByteArray(1, char(v15 >> 8)) + char(v15 & 0xFF);
    // JPEG with an alpha plane, fully opaque.
    QByteArray jpeg3 = U16(1) + U32(quint32(jpeg.size())) + jpeg + Zlib(QByteArray(16 * 12, char(255)));

    // U16(1) is the character id in each bitmap. The old-header case puts an extra EOI and SOI
    // pair before the JPEG. The lossless cases give a format byte, then width and height; the
    // mapped case adds a byte of 0 for its one-entry colour table.
    struct Case { const char *name; QByteArray tags; } cases[] = {
        {"jpeg2", Tag(21, U16(1) + jpeg)},
        {"jpeg2-old-header", Tag(21, U16(1) + QByteArray("\xFF\xD9\xFF\xD8", 4) + jpeg)},
        {"jpeg2-tables-then-picture", Tag(21, U16(1) + tables + picture)},
        {"definebits", Tag(8, tables) + Tag(6, U16(1) + picture)},
        {"jpeg3", Tag(35, jpeg3)},
        {"lossless24", Tag(20, U16(1) + char(5) + U16(16) + U16(12) + Zlib(pix24))},
        {"lossless15", Tag(20, U16(1) + char(4) + U16(16) + U16(12) + Zlib(pix15))},
        {"lossless2-mapped", Tag(36, U16(1) + char(3) + U16(16) + U16(12) + char(0) + Zlib(mapped))},
        {"after-other-tags", Tag(9, QByteArray("\xFF\xFF\xFF", 3)) + Tag(2, QByteArray(10, 0)) + Tag(21, U16(1) + jpeg)},
    };
    for (const Case &c : cases) {
        // Each case is run both plain and zlib-compressed, so both read paths find every kind of
        // bitmap.
        for (bool compressed : {false, true}) {
            const QString file = Path(QString::fromLatin1(c.name) + (compressed ? "-c.swf" : ".swf"));
            ASSERT_TRUE(WriteFile(file, Movie(100, 75, c.tags, compressed)));
            QImage result;
            // Asks for 40 x 30 from a 100 x 75 frame, which tests scaling as well as finding the
            // bitmap.
            ASSERT_TRUE(LoadSwfPicture(file, 40, 30, result)) << c.name;
            EXPECT_EQ(result.size(), QSize(40, 30)) << c.name;
            SCOPED_TRACE(c.name);
            ExpectColour(Centre(result), blue, 12);
            EXPECT_TRUE(SwfMovieHasBitmap(file));
        }
    }
}

TEST_F(SwfTest, MovieWithoutBitmapGivesWhiteAndNonMoviesFail)
{
    const QString empty = Path("empty.swf");
    ASSERT_TRUE(WriteFile(empty, Movie(550, 400, Tag(9, QByteArray("\x00\x00\x00", 3)))));
    QImage picture;
    ASSERT_TRUE(LoadSwfPicture(empty, 0, 0, picture));
    EXPECT_EQ(picture.size(), QSize(550, 400));
    ExpectColour(Centre(picture), Qt::white, 0);
    // A movie without a bitmap still loads, as a white frame, but SwfMovieHasBitmap tells callers
    // no picture came from it.
    EXPECT_FALSE(SwfMovieHasBitmap(empty));  // the white is no picture of the movie's
    ASSERT_TRUE(LoadSwfPicture(empty, 1275, 927, picture));
    EXPECT_EQ(picture.size(), QSize(1275, 927));

    // A damaged bitmap is passed over like a missing one.
    const QString broken = Path("broken.swf");
    // The JPEG data is a start-of-image marker followed by seven bytes of text.
    ASSERT_TRUE(WriteFile(broken, Movie(50, 40, Tag(21, U16(1) + QByteArray("\xFF\xD8garbage", 9)))));
    ASSERT_TRUE(LoadSwfPicture(broken, 0, 0, picture));
    ExpectColour(Centre(picture), Qt::white, 0);
    EXPECT_FALSE(SwfMovieHasBitmap(broken));

    const QString text = Path("text.swf");
    // A file without a movie header fails, and the picture is left null rather than white.
    ASSERT_TRUE(WriteFile(text, "this is not a movie at all"));
    EXPECT_FALSE(LoadSwfPicture(text, 10, 10, picture));
    EXPECT_TRUE(picture.isNull());
    EXPECT_FALSE(LoadSwfPicture(Path("missing.swf"), 10, 10, picture));
    EXPECT_FALSE(SwfMovieHasBitmap(text));
    // A failed save leaves no JPEG file behind.
    EXPECT_FALSE(SaveSwfPictureAsJpeg(text, Path("x.jpg"), 10, 10, 80));
    EXPECT_FALSE(QFile::exists(Path("x.jpg")));
}

TEST_F(SwfTest, MovieWhoseTagsDoNotParseIsRefused)
{
    // A valid header (signature, length, frame of 50 x 40) over a body that is not a tag stream.
    const QByteArray valid = Movie(50, 40, Tag(9, QByteArray("\x00\x00\x00", 3)));
    // 8 + 9 + 4 = 21 bytes: the 8-byte header, the 9-byte rectangle, and two bytes each for frame
    // rate and frame count.
    const qsizetype tagsAt = 8 + 9 + 4;  // header, rectangle, frame rate and count
    QByteArray noise;
    // A fixed seed and a linear congruential step keep the noise the same on every run. Each byte
    // is the top byte of the state.
    quint32 seed = 12345;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise += char(seed >> 24);
    }
    auto withTags = [&](const QByteArray &tags) {
        QByteArray movie = valid.left(tagsAt) + tags;
        // Rewrites bytes 4 to 7 with the new total, so the stated length always matches and only
        // the tags can be at fault.
        return movie.replace(4, 4, U32(quint32(movie.size())));
    };
    struct Case { const char *name; QByteArray movie; bool compressed; } cases[] = {
        {"noise", withTags(noise), false},
        {"text", withTags(QByteArray(2000, 'A')), false},
        {"unknown tag code", withTags(Tag(700, "xyz") + Tag(0, {}).left(2)), false},
        {"tag running past the end", withTags(Tag(9, QByteArray(40, 0)).left(30)), false},
        {"half a tag header", withTags(Tag(9, QByteArray("\x00\x00\x00", 3)) + QByteArray(1, '\x01')), false},
        {"compressed noise", withTags(noise), true},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.compressed)
            c.movie = QByteArray("CWS") + c.movie.mid(3, 5) + Zlib(c.movie.mid(8));
        const QString file = Path(QString::fromLatin1(c.name).replace(' ', '-') + ".swf");
        ASSERT_TRUE(WriteFile(file, c.movie));
        int width = 0, height = 0;
        // The header alone still parses, so the refusal below must come from the tag stream.
        ASSERT_TRUE(GetSwfSize(file, width, height)) << "the header alone reads";
        QImage picture;
        EXPECT_FALSE(LoadSwfPicture(file, 100, 80, picture));
        EXPECT_TRUE(picture.isNull());
    }
    // Whole tags up to the end of the body, with or without an End tag, make a movie.
    for (const QByteArray &tags : {Tag(9, QByteArray("\x00\x00\x00", 3)), Tag(9, QByteArray("\x00\x00\x00", 3)) + Tag(0, {}).left(2)}) {
        ASSERT_TRUE(WriteFile(Path("whole.swf"), withTags(tags)));
        QImage picture;
        EXPECT_TRUE(LoadSwfPicture(Path("whole.swf"), 100, 80, picture));
    }
}

TEST_F(SwfTest, CompressedMoviesBeyondTheSizeLimitAreDamaged)
{
    const QByteArray jpeg = JpegOf(Qt::red, 16, 12);
    const QByteArray picture = Tag(21, U16(1) + jpeg);
    // 66 MiB of zeros inflate past the 64 MiB limit from under 100 KB.
    const QByteArray overLimit = Movie(16, 12, picture + Tag(2, QByteArray(66 * 1024 * 1024, 0)), true);
    // The stated length (bytes 4 to 7 of the header) set to another value.
    auto stating = [](QByteArray movie, quint32 length) { return movie.replace(4, 4, U32(length)); };
    const quint32 honest = quint32(Movie(16, 12, picture).size());

    struct Case { const char *name; QByteArray movie; bool loads; } cases[] = {
        {"honest length", Movie(16, 12, picture, true), true},
        {"length stated too small", stating(Movie(16, 12, picture, true), 20), true},
        {"length stated a little too large", stating(Movie(16, 12, picture, true), honest + 1000), true},
        {"huge length stated", stating(Movie(16, 12, picture, true), 0xFFFFFFF0u), false},
        {"length just over the limit", stating(Movie(16, 12, picture, true), 64u * 1024 * 1024 + 9), false},
        {"inflates beyond the limit", overLimit, false},
        {"inflates beyond the limit, small length stated", stating(overLimit, honest), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case stays under 1 MiB on disk. The 66 MiB of zeros compress to far less, so the
        // limit is reached only by inflating.
        ASSERT_LT(c.movie.size(), 1024 * 1024);
        const QString file = Path(QString::fromLatin1(c.name).replace(' ', '-') + ".swf");
        ASSERT_TRUE(WriteFile(file, c.movie));
        QImage result;
        // A stated length a little off either way is tolerated. A stated length over the limit, or
        // data that inflates past it, makes the load fail and leaves the picture null.
        EXPECT_EQ(LoadSwfPicture(file, 0, 0, result), c.loads);
        EXPECT_EQ(result.isNull(), !c.loads);
    }
}
