#include "pages/MetafileRecords.h"

#include "common/LittleEndian.h"

#include <cstdint>

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr int kPlaceableHeaderBytes = 22;
constexpr int kWmfHeaderBytes = 18;
constexpr uint16_t kWmfEof = 0x0000;

constexpr uint32_t kEmrHeader = 1;
constexpr uint32_t kEmrEof = 14;
constexpr uint32_t kEmfSignature = 0x464D4520u;  // " EMF"
constexpr int kEmfHeaderBytes = 88;

int32_t ReadI32(const char *p) { return int32_t(ReadLE32(p)); }

TMetafileCheck Refused(const QString &problem)
{
    TMetafileCheck check;
    check.Problem = problem;
    return check;
}

TMetafileCheck Accepted()
{
    TMetafileCheck check;
    check.Ok = true;
    return check;
}

TMetafileCheck CheckWmf(const QByteArray &bytes)
{
    qsizetype at = 0;
    if (bytes.size() >= 4 && ReadLE32(bytes.constData()) == kPlaceableKey) {
        if (bytes.size() < kPlaceableHeaderBytes)
            return Refused(QStringLiteral("the metafile ends inside its header"));
        const char *h = bytes.constData();
        const int16_t left = int16_t(ReadLE16(h + 6)), top = int16_t(ReadLE16(h + 8));
        const int16_t right = int16_t(ReadLE16(h + 10)), bottom = int16_t(ReadLE16(h + 12));
        if (right == left || bottom == top || ReadLE16(h + 14) == 0)
            return Refused(QStringLiteral("the metafile's frame has no size"));
        at = kPlaceableHeaderBytes;
    }
    if (bytes.size() - at < kWmfHeaderBytes)
        return Refused(QStringLiteral("the metafile ends inside its header"));
    const char *h = bytes.constData() + at;
    const uint16_t type = ReadLE16(h), headerWords = ReadLE16(h + 2);
    if ((type != 1 && type != 2) || headerWords != kWmfHeaderBytes / 2)
        return Refused(QStringLiteral("this is no Windows metafile"));
    at += kWmfHeaderBytes;
    int drawing = 0;
    while (bytes.size() - at >= 6) {
        const char *r = bytes.constData() + at;
        const uint32_t words = ReadLE32(r);
        const uint16_t function = ReadLE16(r + 4);
        if (words < 3 || qsizetype(words) > (bytes.size() - at) / 2)
            return Refused(QStringLiteral("a record of the metafile is damaged or cut off"));
        if (function == kWmfEof)
            return drawing > 0 ? Accepted() : Refused(QStringLiteral("the metafile draws nothing"));
        ++drawing;
        at += qsizetype(words) * 2;
    }
    return Refused(QStringLiteral("the metafile is cut off before its end record"));
}

TMetafileCheck CheckEmf(const QByteArray &bytes)
{
    if (bytes.size() < kEmfHeaderBytes)
        return Refused(QStringLiteral("the metafile ends inside its header"));
    const char *h = bytes.constData();
    const uint32_t headerSize = ReadLE32(h + 4);
    if (ReadLE32(h) != kEmrHeader || ReadLE32(h + 40) != kEmfSignature || headerSize < kEmfHeaderBytes ||
        headerSize % 4 != 0)
        return Refused(QStringLiteral("this is no enhanced metafile"));

    qsizetype at = 0;
    int drawing = 0;
    bool ended = false;
    while (!ended && bytes.size() - at >= 8) {
        const char *r = bytes.constData() + at;
        const uint32_t type = ReadLE32(r), size = ReadLE32(r + 4);
        if (size < 8 || size % 4 != 0 || qsizetype(size) > bytes.size() - at)
            return Refused(QStringLiteral("a record of the metafile is damaged or cut off"));
        if (type == kEmrEof)
            ended = true;
        else if (at > 0)
            ++drawing;
        at += size;
    }
    if (!ended)
        return Refused(QStringLiteral("the metafile is cut off before its end record"));
    if (drawing == 0)
        return Refused(QStringLiteral("the metafile draws nothing"));

    // Bounds in device pixels (inclusive), frame in hundredths of a
    // millimetre; the reference device's size in pixels and millimetres
    // relates the two.
    const QRectF bounds(QPointF(ReadI32(h + 8), ReadI32(h + 12)), QPointF(ReadI32(h + 16), ReadI32(h + 20)));
    const QRectF frame(QPointF(ReadI32(h + 24), ReadI32(h + 28)), QPointF(ReadI32(h + 32), ReadI32(h + 36)));
    const double devicePixelsX = ReadI32(h + 72), devicePixelsY = ReadI32(h + 76);
    const double deviceMmX = ReadI32(h + 80), deviceMmY = ReadI32(h + 84);
    if (devicePixelsX <= 0 || devicePixelsY <= 0 || deviceMmX <= 0 || deviceMmY <= 0)
        return Refused(QStringLiteral("the metafile's reference device has no size"));
    const double pixelsPerUnitX = devicePixelsX / (deviceMmX * 100.0);
    const double pixelsPerUnitY = devicePixelsY / (deviceMmY * 100.0);

    TMetafileCheck check = Accepted();
    if (frame.width() > 0 && frame.height() > 0) {
        check.EmfFrameView = QRectF(frame.left() * pixelsPerUnitX - bounds.left(),
                                    frame.top() * pixelsPerUnitY - bounds.top(), frame.width() * pixelsPerUnitX,
                                    frame.height() * pixelsPerUnitY);
        check.EmfFramePoints = QSizeF(frame.width() / 2540.0 * 72.0, frame.height() / 2540.0 * 72.0);
    } else if (bounds.width() > 0 && bounds.height() > 0) {
        // No frame: the drawn bounds at the reference device's resolution.
        const QSizeF pixels(bounds.width() + 1, bounds.height() + 1);
        check.EmfFrameView = QRectF(QPointF(0, 0), pixels);
        check.EmfFramePoints = QSizeF(pixels.width() / pixelsPerUnitX / 2540.0 * 72.0,
                                      pixels.height() / pixelsPerUnitY / 2540.0 * 72.0);
    } else {
        return Refused(QStringLiteral("the metafile's frame has no size"));
    }
    return check;
}

} // namespace

TMetafileCheck CheckMetafile(const QByteArray &bytes, TMetafileKind kind)
{
    if (bytes.isEmpty())
        return Refused(QStringLiteral("the file is empty"));
    return kind == TMetafileKind::Wmf ? CheckWmf(bytes) : CheckEmf(bytes);
}
