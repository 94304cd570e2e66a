#include "common/SwfWriter.h"

#include "common/Formats.h"
#include "common/LittleEndian.h"
#include "common/SwfTags.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kSwfVersion = 6;
constexpr int kTwipsPerPixel = 20;
constexpr int kMaxPixels = 0x7FFFFFFF / kTwipsPerPixel / 2;

constexpr uint16_t kBitmapId = 1;
constexpr uint16_t kShapeId = 2;

// Bit fields packed most significant bit first, as SWF records are.
class BitWriter
{
public:
    void Bits(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_current = uint8_t((m_current << 1) | ((value >> i) & 1u));
            if (++m_used == 8)
                Flush();
        }
    }
    void SignedBits(int32_t value, int count) { Bits(uint32_t(value), count); }
    // Pads the last byte with zero bits.
    QByteArray Finish()
    {
        if (m_used > 0) {
            m_current = uint8_t(m_current << (8 - m_used));
            Flush();
        }
        return m_bytes;
    }

private:
    void Flush()
    {
        m_bytes.append(char(m_current));
        m_current = 0;
        m_used = 0;
    }
    QByteArray m_bytes;
    uint8_t m_current = 0;
    int m_used = 0;
};

// Bits needed to hold value as a signed field.
int SignedBitCount(int32_t value)
{
    int bits = 1;
    while (bits < 32) {
        const int64_t lo = -(int64_t(1) << (bits - 1));
        const int64_t hi = (int64_t(1) << (bits - 1)) - 1;
        if (value >= lo && value <= hi)
            break;
        ++bits;
    }
    return bits;
}

QByteArray Rect(int32_t xmax, int32_t ymax)
{
    const int nbits = std::max(SignedBitCount(xmax), SignedBitCount(ymax));
    BitWriter w;
    w.Bits(uint32_t(nbits), 5);
    w.SignedBits(0, nbits);
    w.SignedBits(xmax, nbits);
    w.SignedBits(0, nbits);
    w.SignedBits(ymax, nbits);
    return w.Finish();
}

void AppendTag(QByteArray &out, uint16_t code, const QByteArray &body)
{
    // Bitmap tags always take the long header so that players can stream them.
    const bool longForm = body.size() >= 0x3F || code == tagDefineBitsJPEG2;
    if (longForm) {
        AppendLE16(out, uint16_t((code << 6) | 0x3F));
        AppendLE32(out, uint32_t(body.size()));
    } else {
        AppendLE16(out, uint16_t((code << 6) | uint16_t(body.size())));
    }
    out.append(body);
}

// A width x height twips rectangle filled with the bitmap, scaled 20 twips per pixel.
QByteArray ShapeBody(int32_t xmax, int32_t ymax)
{
    QByteArray body;
    AppendLE16(body, kShapeId);
    body.append(Rect(xmax, ymax));

    // One fill style: clipped bitmap fill with its matrix.
    body.append(char(1));
    body.append(char(0x41));
    AppendLE16(body, kBitmapId);
    {
        const int32_t scale = kTwipsPerPixel << 16;  // 16.16 fixed point
        const int scaleBits = SignedBitCount(scale);
        BitWriter m;
        m.Bits(1, 1);  // HasScale
        m.Bits(uint32_t(scaleBits), 5);
        m.SignedBits(scale, scaleBits);
        m.SignedBits(scale, scaleBits);
        m.Bits(0, 1);  // HasRotate
        m.Bits(0, 5);  // NTranslateBits: no translation
        body.append(m.Finish());
    }
    body.append(char(0));  // no line styles

    BitWriter s;
    s.Bits(1, 4);  // NumFillBits
    s.Bits(0, 4);  // NumLineBits
    // Style change: move to (0, 0), fill style 1 on the right of the edges.
    s.Bits(0, 1);  // TypeFlag
    s.Bits(0, 1);  // StateNewStyles
    s.Bits(0, 1);  // StateLineStyle
    s.Bits(1, 1);  // StateFillStyle1
    s.Bits(0, 1);  // StateFillStyle0
    s.Bits(1, 1);  // StateMoveTo
    s.Bits(1, 5);  // MoveBits
    s.SignedBits(0, 1);
    s.SignedBits(0, 1);
    s.Bits(1, 1);  // FillStyle1 = 1
    // Four straight edges around the frame, clockwise in screen coordinates.
    auto edge = [&s](bool vertical, int32_t delta) {
        const int nbits = std::max(2, SignedBitCount(delta));
        s.Bits(1, 1);  // TypeFlag: edge
        s.Bits(1, 1);  // StraightFlag
        s.Bits(uint32_t(nbits - 2), 4);
        s.Bits(0, 1);  // GeneralLineFlag: horizontal or vertical only
        s.Bits(vertical ? 1 : 0, 1);
        s.SignedBits(delta, nbits);
    };
    edge(false, xmax);
    edge(true, ymax);
    edge(false, -xmax);
    edge(true, -ymax);
    s.Bits(0, 6);  // end of shape
    body.append(s.Finish());
    return body;
}

} // namespace

QByteArray MakeJpegSwf(const QByteArray &jpeg, int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxPixels || height > kMaxPixels)
        return {};
    const int32_t xmax = width * kTwipsPerPixel;
    const int32_t ymax = height * kTwipsPerPixel;

    QByteArray tags;
    AppendTag(tags, tagSetBackgroundColor, QByteArray("\xFF\xFF\xFF", 3));

    QByteArray bits;
    AppendLE16(bits, kBitmapId);
    bits.append(jpeg);
    AppendTag(tags, tagDefineBitsJPEG2, bits);

    AppendTag(tags, tagDefineShape, ShapeBody(xmax, ymax));

    QByteArray place;
    place.append(char(0x02));  // PlaceFlagHasCharacter
    AppendLE16(place, 1);      // depth
    AppendLE16(place, kShapeId);
    AppendTag(tags, tagPlaceObject2, place);

    AppendTag(tags, tagShowFrame, {});
    AppendTag(tags, tagEnd, {});

    QByteArray head = Rect(xmax, ymax);
    head.append(char(0));   // frame rate, fractional part
    head.append(char(12));  // frame rate, whole part
    AppendLE16(head, 1);    // frame count

    QByteArray movie("FWS", 3);
    movie.append(char(kSwfVersion));
    AppendLE32(movie, uint32_t(8 + head.size() + tags.size()));
    movie.append(head);
    movie.append(tags);
    return movie;
}

bool WriteJpegSwf(const QString &fileName, const QByteArray &jpeg, int width, int height, QString *error)
{
    const QByteArray movie = MakeJpegSwf(jpeg, width, height);
    if (movie.isEmpty()) {
        if (error)
            *error = QStringLiteral("Invalid movie size %1 x %2").arg(width).arg(height);
        return false;
    }
    return WriteBytesFile(fileName, movie, error);
}
