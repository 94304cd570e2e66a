#include "pages/SwfPicture.h"

#include "common/LittleEndian.h"
#include "common/SwfFileInfo.h"
#include "common/SwfTags.h"
#include "pages/ImageScaling.h"
#include "pages/JpegImage.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// A movie larger than this, as a file or inflated, is taken for a damaged one.
constexpr qint64 kMaxMovieBytes = 64ll * 1024 * 1024;
constexpr qint64 kMaxPixels = 64ll * 1024 * 1024;
constexpr qint64 kMinInflateBuffer = 64 * 1024;

enum class TInflated { Whole, OverLimit, NotZlib };

// Inflates a zlib stream into out: a buffer of expected bytes (within maxOut)
// that grows, when the stream is longer, up to maxOut and no further.
// OverLimit: the stream holds more than maxOut bytes (out has the first
// maxOut). A stream cut short gives what it has.
TInflated Inflate(const char *data, qint64 size, qint64 expected, qint64 maxOut, QByteArray &out)
{
    out.clear();
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit(&zs) != Z_OK)
        return TInflated::NotZlib;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    zs.avail_in = uInt(std::min<qint64>(size, UINT_MAX));
    qint64 produced = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (produced == out.size()) {
            if (out.size() >= maxOut)
                break;
            const qint64 room = out.isEmpty() ? std::max(expected, kMinInflateBuffer) : out.size() * 2;
            // reserve takes exactly the size asked for; letting resize grow
            // the array would round its block up, up to twice the limit.
            const qsizetype grown = qsizetype(std::min(room, maxOut));
            out.reserve(grown);
            out.resize(grown);
        }
        const qint64 space = std::min<qint64>(out.size() - produced, UINT_MAX);
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        zs.avail_out = uInt(space);
        rc = inflate(&zs, Z_NO_FLUSH);
        produced += space - zs.avail_out;
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)
            break;  // input used up before the stream's end
    }
    inflateEnd(&zs);
    out.truncate(qsizetype(produced));
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
        return TInflated::NotZlib;
    return rc == Z_OK && produced >= maxOut ? TInflated::OverLimit : TInflated::Whole;
}

class Reader
{
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}
    qint64 Left() const { return m_data.size() - m_pos; }
    qint64 Pos() const { return m_pos; }
    bool Skip(qint64 n)
    {
        if (n < 0 || n > Left())
            return false;
        m_pos += n;
        return true;
    }
    bool U8(int &v)
    {
        if (Left() < 1)
            return false;
        v = uint8_t(m_data[m_pos++]);
        return true;
    }
    bool U16(int &v)
    {
        if (Left() < 2)
            return false;
        v = ReadLE16(Here());
        m_pos += 2;
        return true;
    }
    bool U32(qint64 &v)
    {
        if (Left() < 4)
            return false;
        v = ReadLE32(Here());
        m_pos += 4;
        return true;
    }
    const char *Here() const { return m_data.constData() + m_pos; }

private:
    const QByteArray &m_data;
    qint64 m_pos = 0;
};

// JPEG data as a decoder takes it: the SWF form may start with an extra
// end/start marker pair and may hold the tables and the picture as two
// streams joined by end/start markers; those pairs are dropped.
QByteArray CleanJpeg(QByteArray data)
{
    const QByteArray pair("\xFF\xD9\xFF\xD8", 4);
    if (data.startsWith(pair))
        data.remove(0, 4);
    qsizetype at;
    while ((at = data.indexOf(pair, 2)) >= 0)
        data.remove(at, 4);
    return data;
}

QImage DecodeJpeg(const QByteArray &data)
{
    QImage image;
    image.loadFromData(CleanJpeg(data));  // also PNG and GIF, which newer movies may hold here
    if (image.isNull() || qint64(image.width()) * image.height() > kMaxPixels)
        return {};
    return image;
}

// DefineBitsJPEG3: the JPEG followed by a zlib-compressed alpha plane.
QImage DecodeJpegWithAlpha(const char *body, qint64 size)
{
    QByteArray raw = QByteArray::fromRawData(body, qsizetype(size));
    Reader reader(raw);
    int id;
    qint64 alphaOffset;
    if (!reader.U16(id) || !reader.U32(alphaOffset) || alphaOffset > reader.Left())
        return {};
    const QByteArray jpeg(reader.Here(), qsizetype(alphaOffset));
    QImage image = DecodeJpeg(jpeg);
    if (image.isNull())
        return {};
    reader.Skip(alphaOffset);
    QByteArray alpha;
    const qint64 pixels = qint64(image.width()) * image.height();
    if (Inflate(reader.Here(), reader.Left(), pixels, pixels, alpha) == TInflated::NotZlib || alpha.size() < pixels)
        return image.convertToFormat(QImage::Format_RGB32);  // no usable alpha: opaque
    // The colour values are stored premultiplied by alpha.
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int a = uint8_t(alpha[qsizetype(y) * out.width() + x]);
            const QRgb c = line[x];
            line[x] = qRgba(std::min(qRed(c), a), std::min(qGreen(c), a), std::min(qBlue(c), a), a);
        }
    }
    return out;
}

QImage DecodeLossless(const char *body, qint64 size, bool withAlpha)
{
    QByteArray raw = QByteArray::fromRawData(body, qsizetype(size));
    Reader reader(raw);
    int id, format, width, height, tableSize = 0;
    if (!reader.U16(id) || !reader.U8(format) || !reader.U16(width) || !reader.U16(height))
        return {};
    if (width <= 0 || height <= 0 || qint64(width) * height > kMaxPixels)
        return {};
    if (format == 3 && !reader.U8(tableSize))
        return {};
    const int colours = format == 3 ? tableSize + 1 : 0;
    const int entry = withAlpha ? 4 : 3;
    qint64 rowBytes = 0;
    switch (format) {
    case 3: rowBytes = (qint64(width) + 3) & ~qint64(3); break;
    case 4:
        if (withAlpha)
            return {};
        rowBytes = (qint64(width) * 2 + 3) & ~qint64(3);
        break;
    case 5: rowBytes = qint64(width) * 4; break;
    default: return {};
    }
    const qint64 need = qint64(colours) * entry + rowBytes * height;
    QByteArray data;
    if (Inflate(reader.Here(), reader.Left(), need, need, data) == TInflated::NotZlib || data.size() < need)
        return {};
    const auto *p = reinterpret_cast<const uint8_t *>(data.constData());
    QImage out(width, height, withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (out.isNull())
        return {};
    const uint8_t *table = p;
    const uint8_t *pixels = p + qint64(colours) * entry;
    for (int y = 0; y < height; ++y) {
        const uint8_t *row = pixels + rowBytes * y;
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0, a = 255;
            if (format == 3) {
                const int index = row[x];
                if (index < colours) {
                    const uint8_t *c = table + index * entry;
                    r = c[0];
                    g = c[1];
                    b = c[2];
                    if (withAlpha)
                        a = c[3];
                }
            } else if (format == 4) {
                const int v = (row[2 * x] << 8) | row[2 * x + 1];
                r = ((v >> 10) & 31) * 255 / 31;
                g = ((v >> 5) & 31) * 255 / 31;
                b = (v & 31) * 255 / 31;
            } else {
                const uint8_t *c = row + 4 * x;
                if (withAlpha)
                    a = c[0];
                r = c[1];
                g = c[2];
                b = c[3];
            }
            if (withAlpha) {  // stored premultiplied; keep it valid
                r = std::min(r, a);
                g = std::min(g, a);
                b = std::min(b, a);
            }
            line[x] = qRgba(r, g, b, a);
        }
    }
    return out;
}

struct Movie
{
    int FrameWidth = 0;   // pixels
    int FrameHeight = 0;
    QImage Bitmap;        // the first bitmap that decodes; null when none
};

bool ReadMovie(const QString &fileName, Movie &movie)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 8 || file.size() > kMaxMovieBytes)
        return false;
    const QByteArray all = file.readAll();
    const QByteArray signature = all.left(3);
    QByteArray body;
    if (signature == "FWS") {
        body = all.mid(8);
    } else if (signature == "CWS") {
        // The header states the inflated length; a body beyond the limit is
        // not inflated to the end.
        const qint64 declared = qint64(ReadLE32(all.constData() + 4)) - 8;
        if (declared > kMaxMovieBytes
            || Inflate(all.constData() + 8, all.size() - 8, declared, kMaxMovieBytes, body) != TInflated::Whole)
            return false;
    } else {
        return false;
    }
    if (body.isEmpty())
        return false;
    // Frame rectangle: 5-bit field size, then four signed fields of that size.
    const auto *b = reinterpret_cast<const uint8_t *>(body.constData());
    const int nbits = b[0] >> 3;
    const qint64 rectBytes = (5 + 4 * nbits + 7) / 8;
    if (body.size() < rectBytes + 4)
        return false;
    auto field = [b, nbits](int index) { return int64_t(ReadSignedBits(b, 5 + index * nbits, nbits)); };
    movie.FrameWidth = int((field(1) - field(0)) / 20);
    movie.FrameHeight = int((field(3) - field(2)) / 20);

    // The tags must follow one another to an End tag or to the end of the
    // body; anything else (an unknown code, a tag running past the end) is
    // damage or no movie at all, refused like a picture that does not decode.
    Reader reader(body);
    reader.Skip(rectBytes + 4);  // rectangle, frame rate, frame count
    QByteArray tables;
    while (reader.Left() > 0) {
        int header = 0;
        if (!reader.U16(header))
            return false;
        const int code = header >> 6;
        if (code == tagEnd)
            break;  // whatever follows the End tag is not read
        qint64 length = header & 0x3F;
        if (length == 0x3F && !reader.U32(length))
            return false;
        if (code > kLastSwfTagCode || length > reader.Left())
            return false;
        const char *data = reader.Here();
        QImage image;
        switch (code) {
        case tagJPEGTables: tables = QByteArray(data, qsizetype(length)); break;
        case tagDefineBits:
            if (length > 2) {
                QByteArray jpeg = tables;
                if (jpeg.endsWith("\xFF\xD9"))
                    jpeg.chop(2);
                QByteArray picture(data + 2, qsizetype(length - 2));
                if (!jpeg.isEmpty() && picture.startsWith("\xFF\xD8"))
                    picture.remove(0, 2);
                image = DecodeJpeg(jpeg + picture);
            }
            break;
        case tagDefineBitsJPEG2:
            if (length > 2)
                image = DecodeJpeg(QByteArray(data + 2, qsizetype(length - 2)));
            break;
        case tagDefineBitsJPEG3: image = DecodeJpegWithAlpha(data, length); break;
        case tagDefineBitsLossless: image = DecodeLossless(data, length, false); break;
        case tagDefineBitsLossless2: image = DecodeLossless(data, length, true); break;
        default: break;
        }
        if (!image.isNull()) {
            movie.Bitmap = image;
            return true;
        }
        reader.Skip(length);
    }
    return true;
}

} // namespace

bool LoadSwfPicture(const QString &swfFile, int width, int height, QImage &picture)
{
    picture = QImage();
    Movie movie;
    if (!ReadMovie(swfFile, movie))
        return false;
    if (width <= 0 || height <= 0) {
        width = movie.FrameWidth;
        height = movie.FrameHeight;
    }
    if (width <= 0 || height <= 0 || qint64(width) * height > kMaxPixels)
        return false;
    if (movie.Bitmap.isNull()) {
        picture = QImage(width, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
    } else {
        picture = ScaleImageLanczos3(movie.Bitmap, width, height);
    }
    return !picture.isNull();
}

bool SwfMovieHasBitmap(const QString &swfFile)
{
    Movie movie;
    return ReadMovie(swfFile, movie) && !movie.Bitmap.isNull();
}

bool SaveSwfPictureAsJpeg(const QString &swfFile, const QString &jpegFile, int width, int height, int quality)
{
    QImage picture;
    if (!LoadSwfPicture(swfFile, width, height, picture))
        return false;
    return SaveJpegImage(picture, jpegFile, TJpegOptions{quality, false, 0});
}
