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
constexpr uint32_t kEmrComment = 70;
constexpr uint32_t kEmfPlusComment = 0x2B464D45u;  // "EMF+"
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

// The points and characters a WMF record holds, added to check; false when
// the record is too short for the count it gives.
bool CountWmfContent(uint16_t function, const char *r, uint32_t words, TMetafileCheck &check)
{
    const qsizetype bytes = qsizetype(words) * 2;
    const auto word = [&](qsizetype at) { return at + 2 <= bytes ? qsizetype(ReadLE16(r + at)) : -1; };
    switch (function) {
    case 0x0325: case 0x0324: {  // POLYLINE, POLYGON: count, points
        // The counts are signed: the drawing library reads one past 32,767 as negative.
        const qsizetype count = word(6);
        if (count < 0 || count > INT16_MAX || 8 + count * 4 > bytes)
            return false;
        check.Points += count;
        return true;
    }
    case 0x0538: {  // POLYPOLYGON: polygons, their counts, points
        const qsizetype polygons = word(6);
        if (polygons < 0 || polygons > INT16_MAX || 8 + polygons * 2 > bytes)
            return false;
        qsizetype points = 0;
        for (qsizetype i = 0; i < polygons; ++i) {
            const qsizetype count = word(8 + i * 2);
            if (count > INT16_MAX)
                return false;
            points += count;
        }
        if (8 + polygons * 2 + points * 4 > bytes)
            return false;
        check.Points += points;
        return true;
    }
    case 0x0521: case 0x0A32: {  // TEXTOUT, EXTTEXTOUT: the count comes first or after the place
        const qsizetype count = word(function == 0x0521 ? 6 : 10);
        if (count < 0 || (function == 0x0521 ? 8 : 14) + count > bytes)
            return false;
        check.Characters += count;
        return true;
    }
    default:
        return true;
    }
}

// EMF records that put marks on the page: lines, shapes, paths drawn,
// regions, bitmaps, text.
bool IsEmfDrawingRecord(uint32_t type)
{
    switch (type) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 15:   // poly.., SETPIXELV
    case 41: case 42: case 43: case 44: case 45: case 46: case 47:     // arcs, ellipse, rectangles, chord, pie
    case 53: case 54: case 55: case 56:                                // EXTFLOODFILL, LINETO, ARCTO, POLYDRAW
    case 62: case 63: case 64:                                         // FILLPATH, STROKEANDFILLPATH, STROKEPATH
    case 71: case 72: case 73: case 74:                                // regions
    case 76: case 77: case 78: case 79: case 80: case 81:              // bitmaps
    case 83: case 84: case 85: case 86: case 87: case 88: case 89:     // text, 16-bit poly..
    case 90: case 91: case 92: case 96: case 97: case 108:             // 16-bit poly.., text
    case 114: case 116: case 118:                                      // ALPHABLEND, TRANSPARENTBLT, GRADIENTFILL
        return true;
    default:
        return false;
    }
}

// A comment record that carries EMF+ records.
bool IsEmfPlusComment(uint32_t type, const char *r, uint32_t size)
{
    return type == kEmrComment && size >= 16 && ReadLE32(r + 12) == kEmfPlusComment;
}

// The points and characters an EMF record of size bytes holds, added to
// check; false when the record is too short for the counts it gives.
bool CountEmfContent(uint32_t type, const char *r, uint32_t size, TMetafileCheck &check)
{
    const auto dword = [&](qsizetype at) { return at + 4 <= qsizetype(size) ? qsizetype(ReadLE32(r + at)) : -1; };
    // A count of items of itemBytes each that start at `at`.
    const auto holds = [&](qsizetype count, qsizetype at, qsizetype itemBytes) {
        return count >= 0 && count <= (qsizetype(size) - at) / itemBytes;
    };
    switch (type) {
    case 2: case 3: case 4: case 5: case 6:        // POLYBEZIER .. POLYLINETO: bounds, count, points
    case 85: case 86: case 87: case 88: case 89:   // the same with 16-bit points
    case 56: case 92: {                            // POLYDRAW(16): points and their kinds
        const qsizetype count = dword(24);
        const qsizetype pointBytes = (type >= 85 && type <= 89) || type == 92 ? 4 : 8;
        const qsizetype itemBytes = type == 56 || type == 92 ? pointBytes + 1 : pointBytes;
        if (!holds(count, 28, itemBytes))
            return false;
        check.Points += count;
        return true;
    }
    case 7: case 8: case 90: case 91: {  // POLYPOLYLINE, POLYPOLYGON (16): bounds, polygons, points, counts, points
        const qsizetype polygons = dword(24), count = dword(28);
        const qsizetype pointBytes = type >= 90 ? 4 : 8;
        if (!holds(polygons, 32, 4) || !holds(count, 32 + polygons * 4, pointBytes))
            return false;
        // Each line's points are taken in turn from the points held.
        qsizetype taken = 0;
        for (qsizetype i = 0; i < polygons && taken <= count; ++i)
            taken += dword(32 + i * 4);
        if (taken > count)
            return false;
        check.Points += count;
        return true;
    }
    case 83: case 84: {  // EXTTEXTOUTA, EXTTEXTOUTW: bounds, mode, scales, then the text's reference and count
        const qsizetype count = dword(44);
        if (!holds(count, 76, type == 84 ? 2 : 1))
            return false;
        check.Characters += count;
        return true;
    }
    case 96: case 97: {  // POLYTEXTOUTA, POLYTEXTOUTW: bounds, mode, scales, strings, each a text part
        const qsizetype strings = dword(36);
        if (!holds(strings, 40, 40))
            return false;
        qsizetype characters = 0;
        for (qsizetype i = 0; i < strings; ++i)
            characters += dword(40 + i * 40 + 8);
        if (!holds(characters, 40 + strings * 40, type == 97 ? 2 : 1))
            return false;
        check.Characters += characters;
        return true;
    }
    case 108: {  // SMALLTEXTOUT: place, count, ...
        const qsizetype count = dword(16);
        if (!holds(count, 36, 1))
            return false;
        check.Characters += count;
        return true;
    }
    default:
        return true;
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
        if (!CountWmfContent(function, r, words, check))
            return Refused(QStringLiteral("a record of the metafile is damaged or cut off"));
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
    if (!drawn)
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

    TMetafileCheck check = Accepted();
    qsizetype at = 0;
    qsizetype records = 0;
    bool drawn = false, emfPlus = false;
    bool ended = false;
    while (!ended && bytes.size() - at >= 8) {
        const char *r = bytes.constData() + at;
        const uint32_t type = ReadLE32(r), size = ReadLE32(r + 4);
        if (size < 8 || size % 4 != 0 || qsizetype(size) > bytes.size() - at)
            return Refused(QStringLiteral("a record of the metafile is damaged or cut off"));
        if (type == kEmrEof)
            ended = true;
        else if (at > 0)
            ++records;
        drawn = drawn || IsEmfDrawingRecord(type);
        emfPlus = emfPlus || IsEmfPlusComment(type, r, size);
        if (!CountEmfContent(type, r, size, check))
            return Refused(QStringLiteral("a record of the metafile is damaged or cut off"));
        at += size;
    }
    if (!ended)
        return Refused(QStringLiteral("the metafile is cut off before its end record"));
    // The drawing library draws no EMF+ records: a file's picture is in its
    // plain records (a dual file's stand-in for its EMF+ records), or the
    // page would stay blank.
    if (!drawn && emfPlus)
        return Refused(QStringLiteral("its drawing is made of EMF+ records only, which are not drawn"));
    if (!drawn)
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

    check.Records = records;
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
