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
int16_t ReadI16(const char *p) { return int16_t(ReadLE16(p)); }

// WMF records that set how logical units map to the device.
enum : uint16_t {
    kSetMapMode = 0x0103,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
    kScaleWindowExt = 0x0410,
    kScaleViewportExt = 0x0412,
};

bool IsWmfMappingRecord(uint16_t function)
{
    switch (function) {
    case kSetMapMode: case kSetWindowOrg: case kSetWindowExt: case kSetViewportOrg: case kSetViewportExt:
    case kOffsetWindowOrg: case kOffsetViewportOrg: case kScaleWindowExt: case kScaleViewportExt:
        return true;
    default:
        return false;
    }
}

// WMF records that put marks on the page: lines, shapes, regions, text, bitmaps.
bool IsWmfDrawingRecord(uint16_t function)
{
    switch (function) {
    case 0x0213: case 0x0325: case 0x0324: case 0x0538: case 0x041B: case 0x061C: case 0x0418:  // lines, shapes
    case 0x0817: case 0x0830: case 0x081A: case 0x041F: case 0x0419: case 0x0548:               // arcs, pixels, fills
    case 0x0228: case 0x0429: case 0x012A: case 0x012B:                                          // regions
    case 0x0521: case 0x0A32:                                                                    // text
    case 0x061D: case 0x0922: case 0x0B23: case 0x0940: case 0x0B41: case 0x0F43: case 0x0D33:   // bitmaps
        return true;
    default:
        return false;
    }
}

// The window set by the mapping records before the first drawing record.
struct TWmfWindow
{
    double X = 0, Y = 0, Width = 0, Height = 0;
    bool HasExtent = false;

    void Apply(uint16_t function, const char *p, uint32_t words)
    {
        const auto param = [&](int i) { return words >= uint32_t(4 + i) ? double(ReadI16(p + 6 + 2 * i)) : 0.0; };
        switch (function) {
        case kSetWindowOrg: X = param(1); Y = param(0); break;
        case kOffsetWindowOrg: X += param(1); Y += param(0); break;
        case kSetWindowExt:
            Width = param(1), Height = param(0);
            HasExtent = true;
            break;
        case kScaleWindowExt:  // y denominator, y numerator, x denominator, x numerator
            if (param(0) != 0 && param(2) != 0) {
                Width = Width * param(3) / param(2);
                Height = Height * param(1) / param(0);
            }
            break;
        default: break;
        }
    }
};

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
    QRectF placeableBox;
    double unitsPerInch = 0;
    if (bytes.size() >= 4 && ReadLE32(bytes.constData()) == kPlaceableKey) {
        if (bytes.size() < kPlaceableHeaderBytes)
            return Refused(QStringLiteral("the metafile ends inside its header"));
        const char *h = bytes.constData();
        const int16_t left = ReadI16(h + 6), top = ReadI16(h + 8);
        const int16_t right = ReadI16(h + 10), bottom = ReadI16(h + 12);
        unitsPerInch = ReadLE16(h + 14);
        if (right == left || bottom == top || unitsPerInch == 0)
            return Refused(QStringLiteral("the metafile's frame has no size"));
        placeableBox = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
        at = kPlaceableHeaderBytes;
    }
    if (bytes.size() - at < kWmfHeaderBytes)
        return Refused(QStringLiteral("the metafile ends inside its header"));
    const char *h = bytes.constData() + at;
    const uint16_t type = ReadLE16(h), headerWords = ReadLE16(h + 2);
    if ((type != 1 && type != 2) || headerWords != kWmfHeaderBytes / 2)
        return Refused(QStringLiteral("this is no Windows metafile"));
    at += kWmfHeaderBytes;
    TMetafileCheck check = Accepted();
    check.WmfRecordsAt = at;
    TWmfWindow window;
    bool drawn = false;
    while (bytes.size() - at >= 6) {
        const char *r = bytes.constData() + at;
        const uint32_t words = ReadLE32(r);
        const uint16_t function = ReadLE16(r + 4);
        if (words < 3 || qsizetype(words) > (bytes.size() - at) / 2)
            return Refused(QStringLiteral("a record of the metafile is damaged or cut off"));
        if (function == kWmfEof)
            break;
        drawn = drawn || IsWmfDrawingRecord(function);
        if (!drawn && IsWmfMappingRecord(function)) {
            check.WmfMapping.append(r, qsizetype(words) * 2);
            window.Apply(function, r, words);
        }
        ++check.Records;
        at += qsizetype(words) * 2;
    }
    if (bytes.size() - at < 6)
        return Refused(QStringLiteral("the metafile is cut off before its end record"));
    if (check.Records == 0)
        return Refused(QStringLiteral("the metafile draws nothing"));

    if (!placeableBox.isEmpty()) {
        check.WmfFrame = placeableBox;
        check.WmfFramePoints = placeableBox.size() * (72.0 / unitsPerInch);
    } else if (window.HasExtent && window.Width != 0 && window.Height != 0) {
        // A plain metafile gives no physical size: a unit is taken as a point.
        check.WmfFrame = QRectF(window.X, window.Y, window.Width, window.Height).normalized();
        check.WmfFramePoints = check.WmfFrame.size();
    }
    return check;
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
    qsizetype drawing = 0;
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
    check.Records = drawing;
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
