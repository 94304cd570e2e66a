/*
 * Builds SWF files byte by byte, either uncompressed (FWS) or zlib-compressed (CWS), and checks
 * that ReadSwfInfo and GetSwfSize read back the header. The header holds the signature, version,
 * file length, the bit-packed stage rectangle, the frame rate and the frame count. BitWriter packs
 * the rectangle fields, movieBody lays out the body after the 8-byte header, and fws and cws put a
 * signature, a version and the little-endian uncompressed length in front of it. The fixture
 * writes each file into a temporary folder, and ReadBits is also tested on its own.
 */
#include "common/SwfFileInfo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace {

// Packs fields most significant bit first, padding the last byte with zeros.
class BitWriter
{
public:
    // Walks the value's low bits from the highest down. A zero byte is appended whenever m_bit is
    // 0, and a set bit is ORed in at 0x80 >> m_bit. For example, put(5, 3) on an empty writer
    // gives the single byte 0xA0.
    void put(uint32_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            if (m_bit == 0)
                m_bytes.append('\0');
            if ((value >> i) & 1u)
                m_bytes[m_bytes.size() - 1] = char(m_bytes.back() | (0x80 >> m_bit));
            m_bit = (m_bit + 1) % 8;
        }
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    // Position of the next bit inside the last byte, from 0 to 7; 0 means the next bit starts a
    // new byte.
    int m_bit = 0;
};

struct Movie
{
    // With the defaults, 15-bit fields hold an 11000 by 8000 rectangle, which is 550 by 400 at 20
    // units per pixel. movieBody writes rateFraction before rate.
    int nbits = 15;
    int xmin = 0, xmax = 11000, ymin = 0, ymax = 8000;
    uint8_t rateFraction = 0x80, rate = 24;
    uint16_t frames = 300;
};

// Writes v least significant byte first.
void putLe32(QByteArray &b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// The bytes after the 8-byte header: RECT, frame rate, frame count, then a
// few tag bytes so the body is longer than the 25 bytes the reader takes.
QByteArray movieBody(const Movie &m)
{
    BitWriter w;
    // A 5-bit field width comes first, then xmin, xmax, ymin and ymax in nbits each. Values are
    // masked to their low nbits bits, so negatives keep their two's-complement form. The mask is
    // written out at 32 because 1u << 32 is undefined. At 15 bits that is 5 + 60 = 65 bits, or 9
    // bytes.
    w.put(uint32_t(m.nbits), 5);
    for (int v : {m.xmin, m.xmax, m.ymin, m.ymax})
        w.put(uint32_t(v) & ((m.nbits == 32) ? 0xFFFFFFFFu : ((1u << m.nbits) - 1)), m.nbits);
    QByteArray body = w.bytes();
    body.append(char(m.rateFraction));
    body.append(char(m.rate));
    body.append(char(m.frames & 0xFF));
    body.append(char(m.frames >> 8));
    body.append(QByteArray(24, '\0'));  // ShowFrame/End tags and padding
    return body;
}

QByteArray fws(const Movie &m, uint8_t version = 10)
{
    const QByteArray body = movieBody(m);
    QByteArray file("FWS");
    file.append(char(version));
    // The length counts the 8 header bytes plus the body.
    putLe32(file, uint32_t(8 + body.size()));
    return file + body;
}

QByteArray cws(const Movie &m, uint8_t version)
{
    const QByteArray body = movieBody(m);
    // compress sets packedSize to the real length of the stream. The header still carries the
    // uncompressed length, which CompressedTwinGivesSameValues expects as FileLength.
    std::vector<Bytef> packed(compressBound(uLong(body.size())));
    uLongf packedSize = uLongf(packed.size());
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef *>(body.constData()), uLong(body.size()));
    QByteArray file("CWS");
    file.append(char(version));
    putLe32(file, uint32_t(8 + body.size()));
    return file + QByteArray(reinterpret_cast<const char *>(packed.data()), int(packedSize));
}

class SwfFileInfoTest : public ::testing::Test
{
protected:
    // Returns the path; writing the same name again overwrites the earlier file.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST(SwfReadBits, FieldsMostSignificantBitFirst)
{
    // Offsets count bits from the top of buf[0]. Offset 6, count 6 takes the last two bits of the
    // first byte (11) and the first four of the second (0101), giving 0b110101.
    const unsigned char buf[] = {0b10110011, 0b01010101, 0xFF};
    struct Case { int offset, count; uint32_t expected; } cases[] = {
        {0, 0, 0},
        {0, 1, 1},
        {0, 5, 0b10110},
        {5, 3, 0b011},
        {6, 6, 0b110101},          // crosses a byte boundary
        {0, 16, 0b1011001101010101},
        {16, 8, 0xFF},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadBits(buf, c.offset, c.count), c.expected) << c.offset << "+" << c.count;
}

TEST_F(SwfFileInfoTest, ReadsUncompressedStage)
{
    TSwfInfo info;
    ASSERT_TRUE(ReadSwfInfo(write("a.swf", fws(Movie{})), info));
    EXPECT_EQ(info.SignatureText(), "FWS");
    EXPECT_EQ(info.Version, 10);
    EXPECT_EQ(info.Xmin, 0);
    EXPECT_EQ(info.Xmax, 11000);
    EXPECT_EQ(info.Ymin, 0);
    EXPECT_EQ(info.Ymax, 8000);
    EXPECT_EQ(info.FrameRateFraction, 0x80);
    EXPECT_EQ(info.FrameRate, 24);
    EXPECT_EQ(info.FrameCount, 300);
    // fws sets the length field to the whole file size, and FileLength reports that field.
    EXPECT_EQ(info.FileLength, uint32_t(fws(Movie{}).size()));
}

TEST_F(SwfFileInfoTest, CompressedTwinGivesSameValues)
{
    Movie m;
    // At 16 bits -200 is stored as its low 16 bits, so the reader must sign-extend it. CWS version
    // 6 is accepted here, while version 5 is rejected in UnreadableFilesGiveFalse.
    m.nbits = 16;
    m.xmin = -200;  // negative values are sign-extended
    m.xmax = 12345;
    m.ymin = -40;
    m.ymax = 600;
    m.frames = 0xABCD;
    TSwfInfo plain, packed;
    ASSERT_TRUE(ReadSwfInfo(write("p.swf", fws(m, 6)), plain));
    ASSERT_TRUE(ReadSwfInfo(write("c.swf", cws(m, 6)), packed));
    EXPECT_EQ(packed.SignatureText(), "CWS");
    for (const TSwfInfo *i : {&plain, &packed}) {
        EXPECT_EQ(i->Xmin, -200);
        EXPECT_EQ(i->Xmax, 12345);
        EXPECT_EQ(i->Ymin, -40);
        EXPECT_EQ(i->Ymax, 600);
        EXPECT_EQ(i->FrameRate, 24);
        EXPECT_EQ(i->FrameCount, 0xABCD);
    }
    EXPECT_EQ(packed.FileLength, plain.FileLength);  // the uncompressed length
}

TEST_F(SwfFileInfoTest, RectangleWidths)
{
    // At 0 bits the rectangle is all zeros, 2 bits hold -2..1, and 31 bits hold -2^30..2^30-1. The
    // frame count must still be found after the rectangle's unaligned end.
    struct Case { int nbits, xmin, xmax, ymin, ymax; } cases[] = {
        {0, 0, 0, 0, 0},
        {2, -2, 1, -1, 0},
        {31, -1073741824, 1073741823, 5, -5},
    };
    for (const auto &c : cases) {
        Movie m;
        m.nbits = c.nbits;
        m.xmin = c.xmin; m.xmax = c.xmax; m.ymin = c.ymin; m.ymax = c.ymax;
        TSwfInfo info;
        ASSERT_TRUE(ReadSwfInfo(write("r.swf", fws(m)), info)) << c.nbits;
        EXPECT_EQ(info.Xmin, c.xmin) << c.nbits;
        EXPECT_EQ(info.Xmax, c.xmax) << c.nbits;
        EXPECT_EQ(info.Ymin, c.ymin) << c.nbits;
        EXPECT_EQ(info.Ymax, c.ymax) << c.nbits;
        EXPECT_EQ(info.FrameCount, 300) << c.nbits;
    }
}

TEST_F(SwfFileInfoTest, UnreadableFilesGiveFalse)
{
    // badBody keeps a real 8-byte CWS header in front of bytes that are not zlib. truncatedCws
    // keeps the header and the first 4 stream bytes, then 12 zeros, 24 bytes in all.
    QByteArray badBody = cws(Movie{}, 9).left(8);
    badBody.append(QByteArray(40, '\x5A'));  // not a zlib stream
    QByteArray truncatedCws = cws(Movie{}, 9);
    truncatedCws = truncatedCws.left(12);
    truncatedCws.append(QByteArray(12, '\0'));  // cut off stream, padded past 23 bytes

    // Each case must fail in both readers, and GetSwfSize must set w and h from -1 to 0.
    struct Case { const char *name; QByteArray bytes; } cases[] = {
        {"cws version 5", cws(Movie{}, 5)},
        {"22 bytes", fws(Movie{}).left(22)},
        {"other signature", QByteArray("GIF89a") + QByteArray(40, '\0')},
        {"cws body that does not inflate", badBody},
        {"cws body cut short", truncatedCws},
        {"empty", QByteArray()},
    };
    for (const auto &c : cases) {
        TSwfInfo info;
        EXPECT_FALSE(ReadSwfInfo(write("bad.swf", c.bytes), info)) << c.name;
        int w = -1, h = -1;
        EXPECT_FALSE(GetSwfSize(write("bad.swf", c.bytes), w, h)) << c.name;
        EXPECT_EQ(w, 0) << c.name;
        EXPECT_EQ(h, 0) << c.name;
    }
}

TEST_F(SwfFileInfoTest, MissingFileLeavesInfoUntouched)
{
    TSwfInfo info;
    info.Xmax = 77;
    // When the file is missing, info keeps its earlier values.
    EXPECT_FALSE(ReadSwfInfo(m_dir.filePath("none.swf"), info));
    EXPECT_EQ(info.Xmax, 77);
}

TEST_F(SwfFileInfoTest, ShortHeaderAfterMinimumSizeGivesFalse)
{
    // 23 bytes pass the size check, but a 31-bit rectangle needs more.
    Movie m;
    // 5 + 4 * 31 = 129 bits make 17 bytes, and 8 header bytes plus those plus 4 bytes of rate and
    // count need 29. At 8 bits the rectangle takes 5 bytes, so 17 bytes suffice.
    m.nbits = 31;
    TSwfInfo info;
    EXPECT_FALSE(ReadSwfInfo(write("s.swf", fws(m).left(23)), info));
    // A small rectangle fits in 23 bytes.
    Movie small;
    small.nbits = 8;
    small.xmax = 100;
    small.ymax = 60;
    EXPECT_TRUE(ReadSwfInfo(write("t.swf", fws(small).left(23)), info));
    EXPECT_EQ(info.Xmax, 100);
}

TEST_F(SwfFileInfoTest, SizeInPixelsTruncatesTowardZero)
{
    // The expected sizes are (xmax - xmin) / 20 with C++ integer division, which truncates toward
    // zero. 39 / 20 gives 1, reversed bounds give negatives such as (0 - 100) / 20 = -5, and -30 /
    // 20 gives -1.
    struct Case { int xmin, xmax, ymin, ymax, width, height; } cases[] = {
        {0, 11000, 0, 8000, 550, 400},
        {0, 39, 0, 19, 1, 0},
        {-50, 0, 10, 0, 2, 0},   // (0 - 10) / 20 truncates to 0
        {100, 0, 0, -30, -5, -1},
    };
    for (const auto &c : cases) {
        Movie m;
        m.nbits = 16;
        m.xmin = c.xmin; m.xmax = c.xmax; m.ymin = c.ymin; m.ymax = c.ymax;
        int w = 0, h = 0;
        ASSERT_TRUE(GetSwfSize(write("g.swf", cws(m, 8)), w, h));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}
