#include "book/PictureSize.h"
#include "common/Formats.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

void putLe16(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// A GIF of the given size with one colour and no pixels coded: the
// smallest file a reader still accepts.
QByteArray handMadeGif(int width, int height)
{
    QByteArray gif("GIF89a");
    putLe16(gif, width);
    putLe16(gif, height);
    gif.append("\x80\x00\x00", 3);                  // two-colour table follows
    gif.append("\x00\x00\x00\xff\xff\xff", 6);
    gif.append(char(0x2C));                          // image descriptor
    putLe16(gif, 0);
    putLe16(gif, 0);
    putLe16(gif, width);
    putLe16(gif, height);
    gif.append(char(0));
    gif.append("\x02\x01\x2c\x00", 4);               // LZW: clear, end
    gif.append(char(0x3B));
    return gif;
}

// An uncompressed SWF header whose frame is width x height pixels (twips /
// 20), written bit by bit as the format stores its rectangle.
QByteArray handMadeSwf(int width, int height)
{
    QByteArray bits;
    auto push = [&](uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bits.append((value >> i) & 1 ? '1' : '0');
    };
    const int nbits = 16;
    push(nbits, 5);
    push(0, nbits);
    push(uint32_t(width * 20), nbits);
    push(0, nbits);
    push(uint32_t(height * 20), nbits);
    while (bits.size() % 8)
        bits.append('0');
    QByteArray body;
    for (int i = 0; i < bits.size(); i += 8)
        body.append(char(bits.mid(i, 8).toUInt(nullptr, 2)));
    body.append("\x00\x18\x01\x00", 4);  // 24 frames a second, one frame
    body.append("\x00\x00", 2);          // the End tag
    QByteArray swf("FWS");
    swf.append(char(10));
    const uint32_t length = uint32_t(8 + body.size());
    for (int i = 0; i < 4; ++i)
        swf.append(char((length >> (8 * i)) & 0xFF));
    return swf + body;
}

TEST(PictureSize, MeasuresPicturesAndMovies)
{
    QTemporaryDir dir;
    QImage picture(468, 60, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const char *format : {"png", "jpg", "bmp"})
        ASSERT_TRUE(picture.save(dir.filePath(QString("banner.") + format), format));
    ASSERT_TRUE(WriteBytesFile(dir.filePath("banner.gif"), handMadeGif(468, 60)));
    ASSERT_TRUE(WriteBytesFile(dir.filePath("banner.swf"), handMadeSwf(728, 90)));
    // A capital extension and a picture named for another format are read by content.
    ASSERT_TRUE(picture.save(dir.filePath("upper.PNG"), "png"));

    struct Case { const char *file; int width, height; };
    for (const Case &c : {Case{"banner.png", 468, 60}, Case{"banner.jpg", 468, 60}, Case{"banner.bmp", 468, 60},
                          Case{"banner.gif", 468, 60}, Case{"banner.swf", 728, 90}, Case{"upper.PNG", 468, 60}}) {
        int width = -1, height = -1;
        EXPECT_TRUE(ReadPictureSize(dir.filePath(c.file), width, height)) << c.file;
        EXPECT_EQ(width, c.width) << c.file;
        EXPECT_EQ(height, c.height) << c.file;
    }
}

TEST(PictureSize, UnreadableFilesAreReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteBytesFile(dir.filePath("broken.png"), "not a picture"));
    ASSERT_TRUE(WriteBytesFile(dir.filePath("broken.swf"), "XYZ"));
    int width = -1, height = -1;
    QString error;
    EXPECT_FALSE(ReadPictureSize(dir.filePath("broken.png"), width, height, &error));
    EXPECT_FALSE(error.isEmpty());
    // A movie whose header is not accepted measures 0 x 0, as the banner rows store it.
    EXPECT_TRUE(ReadPictureSize(dir.filePath("broken.swf"), width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

} // namespace
