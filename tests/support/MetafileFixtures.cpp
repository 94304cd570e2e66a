#include "MetafileFixtures.h"

#include "common/LittleEndian.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace metafilefixture {
namespace {

constexpr uint32_t kRed = 0x000000FF;   // COLORREF 0x00BBGGRR
constexpr uint32_t kBlue = 0x00FF0000;

// A WMF record: its size in 16-bit words, its function and its parameters.
void WmfRecord(QByteArray &out, uint16_t function, std::initializer_list<int> words)
{
    AppendLE32(out, uint32_t(3 + words.size()));
    AppendLE16(out, function);
    for (const int w : words)
        AppendLE16(out, uint16_t(int16_t(w)));
}

// A TEXTOUT record: the count, the string (padded to a whole word), y, x.
void WmfTextOut(QByteArray &out, const QByteArray &string, int x, int y)
{
    QByteArray text;
    AppendLE16(text, uint16_t(string.size()));
    text += string;
    if (string.size() % 2)
        text.append('\0');
    AppendLE16(text, uint16_t(y));
    AppendLE16(text, uint16_t(x));
    AppendLE32(out, uint32_t(3 + text.size() / 2));
    AppendLE16(out, 0x0521);
    out += text;
}

void WmfBrush(QByteArray &out, uint32_t color)
{
    WmfRecord(out, 0x02FC, {0, int(color & 0xFFFF), int(color >> 16), 0});  // CREATEBRUSHINDIRECT, solid
}

// An EMF record: type, size in bytes and 32-bit parameters.
void EmfRecord(QByteArray &out, uint32_t type, std::initializer_list<uint32_t> values)
{
    AppendLE32(out, type);
    AppendLE32(out, uint32_t(8 + 4 * values.size()));
    for (const uint32_t v : values)
        AppendLE32(out, v);
}

// The WMF headers before the records: placeable with a box of width x
// height units from origin and unitsPerInch, or none; then the standard
// header.
QByteArray WmfHeaders(const QByteArray &records, int width, int height, int unitsPerInch, QPoint origin = QPoint())
{
    QByteArray out;
    if (unitsPerInch > 0) {
        QByteArray header;
        AppendLE32(header, 0x9AC6CDD7u);
        // handle, box left top right bottom, units an inch
        for (const int w : {0, origin.x(), origin.y(), origin.x() + width, origin.y() + height, unitsPerInch})
            AppendLE16(header, uint16_t(int16_t(w)));
        AppendLE32(header, 0);
        uint16_t checksum = 0;
        for (int i = 0; i < 10; ++i)
            checksum ^= ReadLE16(header.constData() + 2 * i);
        AppendLE16(header, checksum);
        out += header;
    }
    AppendLE16(out, 1);       // in memory
    AppendLE16(out, 9);       // header words
    AppendLE16(out, 0x0300);
    AppendLE32(out, uint32_t((18 + records.size()) / 2));
    AppendLE16(out, 3);       // objects
    AppendLE32(out, 32);      // largest record in words
    AppendLE16(out, 0);
    return out + records;
}

QByteArray EmfWithHeader(const QByteArray &records, uint32_t count, QSize devicePixels)
{
    constexpr uint32_t kHeaderBytes = 108;
    QByteArray header;
    AppendLE32(header, 1);  // HEADER
    AppendLE32(header, kHeaderBytes);
    for (const int v : {0, 0, devicePixels.width() - 1, devicePixels.height() - 1})  // bounds, inclusive
        AppendLE32(header, uint32_t(v));
    for (const int v : {0, 0, devicePixels.width() * 2540 / 96, devicePixels.height() * 2540 / 96})  // frame
        AppendLE32(header, uint32_t(v));
    AppendLE32(header, 0x464D4520u);  // " EMF"
    AppendLE32(header, 0x10000u);
    AppendLE32(header, uint32_t(kHeaderBytes + records.size()));
    AppendLE32(header, count + 1);
    AppendLE16(header, 3);   // handles
    AppendLE16(header, 0);
    for (const uint32_t v : {0u, 0u, 0u})  // description, palette
        AppendLE32(header, v);
    for (const uint32_t v : {960u, 960u, 254u, 254u})  // the device: pixels, millimetres (96 dpi)
        AppendLE32(header, v);
    for (const uint32_t v : {0u, 0u, 0u, 254000u, 254000u})  // pixel format, OpenGL, micrometres
        AppendLE32(header, v);
    return header + records;
}

// A font's face name as the fixed field of a LOGFONT: bytes or UTF-16.
QByteArray FaceName(const char *name, bool wide, int chars)
{
    QByteArray out;
    for (int i = 0; i < chars; ++i) {
        const char c = i < int(qstrlen(name)) ? name[i] : '\0';
        out.append(c);
        if (wide)
            out.append('\0');
    }
    return out;
}

// CREATEFONTINDIRECT of a bold DejaVu Sans letters `height` units high.
void WmfFont(QByteArray &records, int height)
{
    QByteArray font;  // height, width, escapement, orientation, weight, ...
    for (const int w : {-height, 0, 0, 0, 700})
        AppendLE16(font, uint16_t(int16_t(w)));
    font += QByteArray("\0\0\0\0\0\0\0\0", 8);  // italic .. pitch and family
    font += FaceName("DejaVu Sans", false, 32);
    AppendLE32(records, uint32_t(3 + font.size() / 2));
    AppendLE16(records, 0x02FB);
    records += font;
}

// EXTCREATEFONTINDIRECTW of the same font as object 1.
void EmfFont(QByteArray &records, int height)
{
    QByteArray font;  // the object, then a LOGFONTW
    AppendLE32(font, 1);
    for (const int v : {-height, 0, 0, 0, 700})
        AppendLE32(font, uint32_t(v));
    font += QByteArray(8, '\0');
    font += FaceName("DejaVu Sans", true, 32);
    AppendLE32(records, 82);
    AppendLE32(records, uint32_t(8 + font.size()));
    records += font;
}

// EXTTEXTOUTW of five letters at (x, y), each `advance` units after the
// one before; the picture's bounds 192 x 96.
void EmfText(QByteArray &records, int x, int y, const char (&letters)[6], int advance, uint32_t options = 0,
             QRect opaque = QRect())
{
    // Bounds, graphics mode, scales; then the reference, count, string
    // offset, options, rectangle and advances' offset.
    QByteArray text;
    for (const uint32_t v : {0u, 0u, 191u, 95u, 1u})
        AppendLE32(text, v);
    for (const float f : {1.0f, 1.0f}) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        AppendLE32(text, bits);
    }
    const uint32_t stringAt = 8 + 28 + 40, spacingAt = stringAt + 12;
    for (const uint32_t v : {uint32_t(x), uint32_t(y), 5u, stringAt, options, uint32_t(opaque.left()),
                             uint32_t(opaque.top()), uint32_t(opaque.left() + opaque.width()),
                             uint32_t(opaque.top() + opaque.height()), spacingAt})
        AppendLE32(text, v);
    for (const char c : QByteArray(letters, 6))  // padded to 4 bytes
        AppendLE16(text, uint16_t(c));
    for (int i = 0; i < 5; ++i)
        AppendLE32(text, uint32_t(advance));
    AppendLE32(records, 84);
    AppendLE32(records, uint32_t(8 + text.size()));
    records += text;
}

// A WMF of 192 x 96 units of one record of function: the counts it gives,
// then `points` points zigzagging across the picture.
QByteArray PolyWmf(uint16_t function, const QList<int> &counts, qsizetype points)
{
    QByteArray records;
    WmfRecord(records, 0x020B, {0, 0});
    WmfRecord(records, 0x020C, {96, 192});
    AppendLE32(records, uint32_t(3 + counts.size() + 2 * points));
    AppendLE16(records, function);
    for (const int n : counts)
        AppendLE16(records, uint16_t(n));
    for (qsizetype i = 0; i < points; ++i) {
        AppendLE16(records, uint16_t(i * 7 % 192));
        AppendLE16(records, uint16_t(i * 13 % 96));
    }
    WmfRecord(records, 0x0000, {});
    return WmfHeaders(records, 192, 96, 96);
}

} // namespace

QByteArray MarginsWmf(bool placeable, QPoint origin)
{
    const int x = origin.x(), y = origin.y();
    QByteArray records;
    if (!placeable)
        WmfRecord(records, 0x0103, {8});          // SETMAPMODE anisotropic
    WmfRecord(records, 0x020B, {y, x});           // SETWINDOWORG y, x
    WmfRecord(records, 0x020C, {900, 1200});      // SETWINDOWEXT height, width
    WmfRecord(records, 0x02FA, {5, 0, 0, 0, 0});  // CREATEPENINDIRECT, no pen: object 0
    WmfBrush(records, kRed);                      // object 1
    WmfRecord(records, 0x012D, {0});              // SELECTOBJECT
    WmfRecord(records, 0x012D, {1});
    WmfRecord(records, 0x041B, {y + 400, x + 500, y + 150, x + 200});   // RECTANGLE bottom, right, top, left
    WmfRecord(records, 0x01F0, {1});                                    // DELETEOBJECT
    WmfBrush(records, kBlue);
    WmfRecord(records, 0x012D, {1});
    WmfRecord(records, 0x0418, {y + 800, x + 1100, y + 500, x + 700});  // ELLIPSE bottom, right, top, left
    WmfRecord(records, 0x0000, {});
    return WmfHeaders(records, 1200, 900, placeable ? 100 : 0, origin);
}

QByteArray HelloWmf()
{
    // 192 x 96 units, 96 an inch; letters 48 units high from (19, 20).
    QByteArray records;
    WmfRecord(records, 0x020B, {0, 0});
    WmfRecord(records, 0x020C, {96, 192});
    WmfFont(records, 48);
    WmfRecord(records, 0x012D, {0});              // SELECTOBJECT the font
    WmfRecord(records, 0x012E, {0x0018});         // SETTEXTALIGN baseline
    WmfRecord(records, 0x0209, {0, 0});           // SETTEXTCOLOR black
    WmfRecord(records, 0x0102, {1});              // SETBKMODE transparent
    WmfTextOut(records, "Hello", 19, 60);
    WmfRecord(records, 0x0000, {});
    return WmfHeaders(records, 192, 96, 96);
}

QByteArray HelloEmf()
{
    QByteArray records;
    EmfFont(records, 48);
    EmfRecord(records, 37, {1});           // SELECTOBJECT
    EmfRecord(records, 22, {0x0018});      // SETTEXTALIGN baseline
    EmfRecord(records, 24, {0});           // SETTEXTCOLOR black
    EmfRecord(records, 18, {1});           // SETBKMODE transparent
    EmfText(records, 19, 60, "Hello", 28);
    EmfRecord(records, 14, {0, 16, 20});
    return EmfWithHeader(records, 6, QSize(192, 96));
}

QByteArray SpacedHelloWmf(bool withFont, int horizontalAlign, bool withAdvances, bool opaque)
{
    QByteArray records;
    WmfRecord(records, 0x020B, {0, 0});
    WmfRecord(records, 0x020C, {96, 192});
    if (withFont) {
        WmfFont(records, 16);
        WmfRecord(records, 0x012D, {0});
    }
    WmfRecord(records, 0x0102, {1});  // SETBKMODE transparent
    if (horizontalAlign != 0)
        WmfRecord(records, 0x012E, {horizontalAlign});  // SETTEXTALIGN
    if (opaque)
        WmfRecord(records, 0x0201, {0xFFFF, 0x0000});  // SETBKCOLOR yellow
    const int width = 5 * kSpacedTextAdvance;
    const int x = kSpacedTextX + (horizontalAlign == 2 ? width : horizontalAlign == 6 ? width / 2 : 0);
    if (!withAdvances) {
        WmfTextOut(records, "Hello", x, kSpacedTextY);
    } else {
        // EXTTEXTOUT: y, x, count, options, the rectangle (left, top,
        // right, bottom) with ETO_OPAQUE, the string (a whole word), advances.
        QByteArray text;
        for (const int w : {kSpacedTextY, x, 5, opaque ? 0x0002 : 0})
            AppendLE16(text, uint16_t(w));
        if (opaque)
            for (const int w : {kSpacedTextOpaqueBox.left(), kSpacedTextOpaqueBox.top(),
                                kSpacedTextOpaqueBox.left() + kSpacedTextOpaqueBox.width(),
                                kSpacedTextOpaqueBox.top() + kSpacedTextOpaqueBox.height()})
                AppendLE16(text, uint16_t(w));
        text += QByteArray("Hello\0", 6);
        for (int i = 0; i < 5; ++i)
            AppendLE16(text, uint16_t(kSpacedTextAdvance));
        AppendLE32(records, uint32_t(3 + text.size() / 2));
        AppendLE16(records, 0x0A32);
        records += text;
    }
    WmfRecord(records, 0x0000, {});
    return WmfHeaders(records, 192, 96, 96);
}

QByteArray SpacedHelloEmf(bool withFont, int horizontalAlign, bool opaque)
{
    QByteArray records;
    if (withFont) {
        EmfFont(records, 16);
        EmfRecord(records, 37, {1});
    }
    EmfRecord(records, 18, {1});
    if (horizontalAlign != 0)
        EmfRecord(records, 22, {uint32_t(horizontalAlign)});  // SETTEXTALIGN
    if (opaque)
        EmfRecord(records, 25, {0x0000FFFFu});  // SETBKCOLOR yellow
    const int width = 5 * kSpacedTextAdvance;
    const int x = kSpacedTextX + (horizontalAlign == 2 ? width : horizontalAlign == 6 ? width / 2 : 0);
    EmfText(records, x, kSpacedTextY, "Hello", kSpacedTextAdvance, opaque ? 0x0002u : 0u,
            opaque ? kSpacedTextOpaqueBox : QRect());
    EmfRecord(records, 14, {0, 16, 20});
    return EmfWithHeader(records, (withFont ? 4 : 2) + (horizontalAlign != 0) + opaque, QSize(192, 96));
}

QByteArray LongLineEmf(int points, bool filled, QSize picture)
{
    QByteArray records;
    records.reserve(qsizetype(points) * 4 + 96);
    if (filled) {
        EmfRecord(records, 39, {1, 0, kRed, 0});  // CREATEBRUSHINDIRECT object 1, solid
        EmfRecord(records, 37, {1});              // SELECTOBJECT
    }
    AppendLE32(records, filled ? 86 : 87);  // POLYGON16, POLYLINE16: bounds, count, points
    AppendLE32(records, uint32_t(28 + points * 4));
    for (const int v : {0, 0, picture.width() - 1, picture.height() - 1})
        AppendLE32(records, uint32_t(v));
    AppendLE32(records, uint32_t(points));
    const int half = picture.width() / 2;
    for (int i = 0; i < points - 2; ++i) {
        AppendLE16(records, uint16_t(int64_t(i) * 7919 % (half - 8)));
        AppendLE16(records, uint16_t(int64_t(i) * 104729 % picture.height()));
    }
    for (const int y : {0, picture.height() - 1}) {
        AppendLE16(records, uint16_t(half + half / 2));
        AppendLE16(records, uint16_t(y));
    }
    EmfRecord(records, 14, {0, 16, 20});
    return EmfWithHeader(records, filled ? 4 : 2, picture);
}

QByteArray PolylineWmf(int points)
{
    return PolyWmf(0x0325, {points}, points);  // POLYLINE: count, points
}

QByteArray PolyPolygonWmf(std::initializer_list<int> polygonPoints)
{
    qsizetype points = 0;
    QList<int> counts{int(polygonPoints.size())};
    for (const int n : polygonPoints) {
        points += n;
        counts << n;
    }
    // POLYPOLYGON: the number of polygons, each one's count, all the points.
    return PolyWmf(0x0538, counts, points);
}

QByteArray PolyPolylineEmf(int claimedPoints, int firstLine)
{
    QByteArray records;
    // POLYPOLYLINE16: bounds, lines, points in all, each line's count, the points.
    EmfRecord(records, 90, {0, 0, 191, 95, 2, uint32_t(claimedPoints > 0 ? claimedPoints : 4), uint32_t(firstLine), 2});
    for (const int v : {10, 10, 180, 10, 10, 80, 180, 80})
        AppendLE16(records, uint16_t(v));
    const uint32_t size = uint32_t(records.size());
    records.replace(4, 4, QByteArray(reinterpret_cast<const char *>(&size), 4));
    EmfRecord(records, 14, {0, 16, 20});
    return EmfWithHeader(records, 2, QSize(192, 96));
}

QByteArray EmfPlusEmf(bool dual)
{
    // An EMF+ record: type, flags, size, data size, data.
    const auto plus = [](uint16_t type, uint16_t flags, const QByteArray &data) {
        QByteArray r;
        AppendLE16(r, type);
        AppendLE16(r, flags);
        AppendLE32(r, uint32_t(12 + data.size()));
        AppendLE32(r, uint32_t(data.size()));
        return r + data;
    };
    // COMMENT: its data size, "EMF+", the EMF+ records.
    const auto comment = [](QByteArray &out, const QByteArray &plusRecords) {
        AppendLE32(out, 70);
        AppendLE32(out, uint32_t(16 + plusRecords.size()));
        AppendLE32(out, uint32_t(4 + plusRecords.size()));
        out += "EMF+" + plusRecords;
    };
    QByteArray header, fill;
    for (const uint32_t v : {0xDBC01002u, 1u, 96u, 96u})  // version, flags, dpi
        AppendLE32(header, v);
    AppendLE32(fill, 0xFFFF0000u);  // a red brush colour, one rectangle
    AppendLE32(fill, 1);
    for (const float f : {0.0f, 0.0f, 96.0f, 96.0f}) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        AppendLE32(fill, bits);
    }
    QByteArray records;
    comment(records, plus(0x4001, dual ? 1 : 0, header));  // Header: dual or EMF+ only
    comment(records, plus(0x400A, 0x8000, fill));          // FillRects with a colour
    if (dual) {
        EmfRecord(records, 39, {1, 0, kRed, 0});
        EmfRecord(records, 37, {1});
        EmfRecord(records, 43, {0, 0, 96, 96});
    }
    comment(records, plus(0x4002, 0, QByteArray()));  // EndOfFile
    EmfRecord(records, 14, {0, 16, 20});
    return EmfWithHeader(records, dual ? 7 : 4, QSize(192, 96));
}

QByteArray StretchedBitmapsEmf(int records, QSize picture)
{
    // A 2 x 2 bitmap of 24 bits: its BITMAPINFOHEADER and rows of 8 bytes.
    QByteArray info, bits(16, '\x80');
    for (const uint32_t v : {40u, 2u, 2u})
        AppendLE32(info, v);
    AppendLE16(info, 1);
    AppendLE16(info, 24);
    for (const uint32_t v : {0u, 16u, 0u, 0u, 0u, 0u})
        AppendLE32(info, v);
    const uint32_t infoAt = 80, bitsAt = infoAt + uint32_t(info.size());
    const int32_t side = 1 << 30;
    QByteArray one;
    // STRETCHDIBITS: bounds, destination, source, where the bitmap lies,
    // its use, raster operation SRCCOPY, destination size.
    EmfRecord(one, 81, {0, 0, uint32_t(picture.width() - 1), uint32_t(picture.height() - 1), uint32_t(-side / 2),
                        uint32_t(-side / 2), 0, 0, 2, 2, infoAt, uint32_t(info.size()), bitsAt,
                        uint32_t(bits.size()), 0, 0x00CC0020u, uint32_t(side), uint32_t(side)});
    one += info + bits;
    const uint32_t size = uint32_t(one.size());
    one.replace(4, 4, QByteArray(reinterpret_cast<const char *>(&size), 4));
    QByteArray out;
    out.reserve(one.size() * records + 32);
    for (int i = 0; i < records; ++i)
        out += one;
    EmfRecord(out, 14, {0, 16, 20});
    return EmfWithHeader(out, uint32_t(records + 1), picture);
}

QByteArray LinesEmf(int lines)
{
    QByteArray records;
    records.reserve(qsizetype(lines) * 16 + 40);
    EmfRecord(records, 27, {0, 0});  // MOVETOEX
    for (int i = 0; i < lines; ++i)
        EmfRecord(records, 54, {uint32_t(i * 7 % 192), uint32_t(i * 13 % 96)});  // LINETO
    EmfRecord(records, 14, {0, 16, 20});
    return EmfWithHeader(records, uint32_t(lines + 1), QSize(192, 96));
}

QByteArray PolylineEmf(int points, int claimedPoints, QSize picture)
{
    QByteArray records;
    records.reserve(qsizetype(points) * 4 + 64);
    AppendLE32(records, 87);  // POLYLINE16: bounds, count, points
    AppendLE32(records, uint32_t(28 + points * 4));
    for (const int v : {0, 0, picture.width() - 1, picture.height() - 1})
        AppendLE32(records, uint32_t(v));
    AppendLE32(records, uint32_t(claimedPoints > 0 ? claimedPoints : points));
    for (int i = 0; i < points; ++i) {  // strides prime to the sides: every line crosses far
        AppendLE16(records, uint16_t(int64_t(i) * 7919 % picture.width()));
        AppendLE16(records, uint16_t(int64_t(i) * 104729 % picture.height()));
    }
    EmfRecord(records, 14, {0, 16, 20});
    return EmfWithHeader(records, 2, picture);
}

QByteArray TextLinesEmf(int records, int characters)
{
    QByteArray letters;
    for (int i = 0; i < characters; ++i)
        letters.append(char('a' + i % 26));
    const qsizetype stringBytes = (qsizetype(characters) * 2 + 3) / 4 * 4;
    QByteArray out;
    for (int r = 0; r < records; ++r) {
        // EXTTEXTOUTW: bounds, graphics mode, scales; the text's reference,
        // count, string offset, options, rectangle, spacing offset; the
        // string and each letter's advance.
        QByteArray text;
        for (const uint32_t v : {0u, 0u, 191u, 95u, 1u, 0x3F800000u, 0x3F800000u})  // scales 1.0
            AppendLE32(text, v);
        const uint32_t stringAt = 8 + 28 + 40, spacingAt = uint32_t(stringAt + stringBytes);
        for (const uint32_t v : {2u, uint32_t(4 + r % 90), uint32_t(characters), stringAt, 0u, 0u, 0u, 0u, 0u,
                                 spacingAt})
            AppendLE32(text, v);
        for (qsizetype i = 0; i < stringBytes / 2; ++i)
            AppendLE16(text, uint16_t(i < characters ? letters[i] : 0));
        for (int i = 0; i < characters; ++i)
            AppendLE32(text, 1);
        AppendLE32(out, 84);
        AppendLE32(out, uint32_t(8 + text.size()));
        out += text;
    }
    EmfRecord(out, 14, {0, 16, 20});
    return EmfWithHeader(out, uint32_t(records + 1), QSize(192, 96));
}

QByteArray TextLinesWmf(int records, int characters)
{
    QByteArray out;
    WmfRecord(out, 0x020B, {0, 0});
    WmfRecord(out, 0x020C, {96, 192});
    for (int r = 0; r < records; ++r) {
        QByteArray letters;
        for (int i = 0; i < characters; ++i)
            letters.append(char('a' + i % 26));
        WmfTextOut(out, letters, 2, 4 + r % 90);
    }
    WmfRecord(out, 0x0000, {});
    return WmfHeaders(out, 192, 96, 96);
}

QByteArray TwoShapesWmf(bool placeable)
{
    QByteArray records;
    WmfRecord(records, 0x020B, {0, 0});      // SETWINDOWORG y, x
    WmfRecord(records, 0x020C, {96, 192});   // SETWINDOWEXT height, width
    WmfRecord(records, 0x02FA, {5, 0, 0, 0, 0});  // CREATEPENINDIRECT, no pen: object 0
    WmfBrush(records, kRed);                      // object 1
    WmfRecord(records, 0x012D, {0});              // SELECTOBJECT
    WmfRecord(records, 0x012D, {1});
    WmfRecord(records, 0x041B, {96, 96, 0, 0});   // RECTANGLE bottom, right, top, left
    WmfRecord(records, 0x01F0, {1});              // DELETEOBJECT
    WmfBrush(records, kBlue);                     // object 1 again
    WmfRecord(records, 0x012D, {1});
    WmfRecord(records, 0x0418, {96, 192, 0, 96}); // ELLIPSE bottom, right, top, left
    WmfRecord(records, 0x0000, {});               // EOF

    return WmfHeaders(records, 192, 96, placeable ? 96 : 0);
}

QByteArray TwoShapesEmf()
{
    QByteArray records;
    EmfRecord(records, 39, {1, 0, kRed, 0});       // CREATEBRUSHINDIRECT object 1, solid
    EmfRecord(records, 37, {1});                   // SELECTOBJECT
    EmfRecord(records, 37, {0x80000008u});         // the stock NULL_PEN
    EmfRecord(records, 43, {0, 0, 96, 96});        // RECTANGLE
    EmfRecord(records, 39, {2, 0, kBlue, 0});
    EmfRecord(records, 37, {2});
    EmfRecord(records, 40, {1});                   // DELETEOBJECT
    EmfRecord(records, 42, {96, 0, 192, 96});      // ELLIPSE
    EmfRecord(records, 14, {0, 16, 20});           // EOF

    return EmfWithHeader(records, 9, QSize(192, 96));
}

} // namespace metafilefixture
