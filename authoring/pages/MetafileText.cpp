#include "pages/MetafileText.h"

#include "common/LittleEndian.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

enum : uint32_t {
    kEmrHeader = 1,
    kEmrEof = 14,
    kEmrSetTextAlign = 22,
    kEmrSetBkColor = 25,
    kEmrSaveDc = 33,
    kEmrRestoreDc = 34,
    kEmrSelectObject = 37,
    kEmrCreateFont = 82,  // EXTCREATEFONTINDIRECTW
    kEmrTextA = 83,
    kEmrTextW = 84,
    kEmrStretchDibits = 81,
};

// Offsets in a text record: the reference point, the characters, the
// options, the rectangle, where the string and the advances lie; the fixed
// part's size.
constexpr int kTextReference = 36;
constexpr int kTextChars = 44;
constexpr int kTextStringAt = 48;
constexpr int kTextOptions = 52;
constexpr int kTextRectangle = 56;
constexpr int kTextDxAt = 72;
constexpr int kTextFixedBytes = 76;

constexpr uint32_t kOpaque = 0x0002;     // ETO_OPAQUE: the rectangle is filled first
constexpr uint32_t kPairedDx = 0x2000;   // ETO_PDY: an x and a y advance for each character
constexpr uint32_t kUpdateCp = 0x0001;   // TA_UPDATECP
constexpr uint32_t kHorizontal = 0x0006; // TA_LEFT 0, TA_RIGHT 2, TA_CENTER 6
constexpr uint32_t kRight = 0x0002;
constexpr uint32_t kCentre = 0x0006;

// The system font's height on a 96-dpi device, in its pixels.
constexpr double kDefaultFontPixels96 = 16;

// The background colour of a new device context: white (COLORREF 0x00BBGGRR).
constexpr uint32_t kDefaultBackground = 0x00FFFFFF;
constexpr uint32_t kSrcCopy = 0x00CC0020;

int32_t I32(const char *p) { return int32_t(ReadLE32(p)); }

void PutLE32(char *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

void Record(QByteArray &out, uint32_t type, std::initializer_list<uint32_t> values)
{
    AppendLE32(out, type);
    AppendLE32(out, uint32_t(8 + 4 * values.size()));
    for (const uint32_t v : values)
        AppendLE32(out, v);
}

bool IsStockFont(uint32_t handle)
{
    if (!(handle & 0x80000000u))
        return false;
    const uint32_t stock = handle & 0x7FFFFFFFu;
    return (stock >= 10 && stock <= 14) || stock == 16 || stock == 17;  // OEM_FIXED_FONT .. DEFAULT_GUI_FONT
}

// The text alignment and the background colour in effect, with those that
// saved states keep.
struct TTextState
{
    uint32_t Align = 0;
    uint32_t Background = kDefaultBackground;
    QList<std::pair<uint32_t, uint32_t>> Saved;

    void Save() { Saved.append({Align, Background}); }
    // back: a saved state's number, or how many states back when negative.
    void Restore(int32_t back)
    {
        const qsizetype level = back < 0 ? Saved.size() + back : back - 1;
        if (level >= 0 && level < Saved.size()) {
            std::tie(Align, Background) = Saved[level];
            Saved.resize(level);
        }
    }
};

// A bitmap of one pixel of colour: its BITMAPINFOHEADER and its row.
QByteArray OnePixelBitmap(uint32_t colour)
{
    QByteArray dib;
    for (const uint32_t v : {40u, 1u, 1u})  // header size, width, height
        AppendLE32(dib, v);
    AppendLE16(dib, 1);   // planes
    AppendLE16(dib, 24);  // bits a pixel
    for (const uint32_t v : {0u, 4u, 0u, 0u, 0u, 0u})  // uncompressed, 4 bytes of pixels
        AppendLE32(dib, v);
    dib.append(char((colour >> 16) & 0xFF));  // blue, green, red, row padding
    dib.append(char((colour >> 8) & 0xFF));
    dib.append(char(colour & 0xFF));
    dib.append('\0');
    return dib;
}

// A rectangle's left, top, right and bottom, ordered.
struct TBox
{
    int64_t Left, Top, Right, Bottom;
    TBox(int64_t left, int64_t top, int64_t right, int64_t bottom)
        : Left(std::min(left, right)), Top(std::min(top, bottom)), Right(std::max(left, right)),
          Bottom(std::max(top, bottom))
    {
    }
    bool IsEmpty() const { return Left == Right || Top == Bottom; }
};

// An opaque text record fills its rectangle with the background colour
// before its letters are drawn; the drawing libraries leave that fill out,
// so it is drawn as a one-pixel bitmap stretched over the rectangle (a
// bitmap takes no drawing object, so nothing selected changes). False, and
// nothing appended, for an empty rectangle.
bool AppendEmfFill(QByteArray &out, const char *rectangle, uint32_t colour)
{
    const TBox box(I32(rectangle), I32(rectangle + 4), I32(rectangle + 8), I32(rectangle + 12));
    if (box.IsEmpty())
        return false;
    const QByteArray dib = OnePixelBitmap(colour);
    const qsizetype at = out.size();
    // STRETCHDIBITS: bounds, destination, source, where the bitmap lies,
    // its use, the raster operation, the destination's size.
    Record(out, kEmrStretchDibits,
           {uint32_t(box.Left), uint32_t(box.Top), uint32_t(box.Right), uint32_t(box.Bottom), uint32_t(box.Left),
            uint32_t(box.Top), 0, 0, 1, 1, 80, 40, 120, 4, 0, kSrcCopy, uint32_t(box.Right - box.Left),
            uint32_t(box.Bottom - box.Top)});
    out += dib;
    PutLE32(out.data() + at + 4, uint32_t(out.size() - at));
    return true;
}

// Where a text of that width starts when the alignment puts x at its left
// end, its right end or its centre.
int64_t AlignedStart(int64_t x, int64_t width, uint32_t align)
{
    const uint32_t horizontal = align & kHorizontal;
    return horizontal == kCentre ? x - width / 2 : horizontal == kRight ? x - width : x;
}

// The record's characters in groups drawn as one (a surrogate pair stays
// whole), each with its advance; false when the record is not one to split.
struct TTextRecord
{
    int32_t X = 0, Y = 0;
    uint32_t Options = 0;
    int unitBytes = 2;
    QList<QByteArray> Groups;      // each group's characters
    QList<QList<int32_t>> GroupDx; // each group's advances as stored
    QList<int64_t> AdvanceX, AdvanceY;
};

bool ReadTextRecord(const char *r, uint32_t size, uint32_t type, TTextRecord &text)
{
    if (size < uint32_t(kTextFixedBytes))
        return false;
    text.X = I32(r + kTextReference);
    text.Y = I32(r + kTextReference + 4);
    const uint32_t chars = ReadLE32(r + kTextChars);
    const uint32_t stringAt = ReadLE32(r + kTextStringAt);
    const uint32_t dxAt = ReadLE32(r + kTextDxAt);
    text.Options = ReadLE32(r + kTextOptions);
    text.unitBytes = type == kEmrTextW ? 2 : 1;
    const uint32_t perChar = text.Options & kPairedDx ? 2 : 1;
    if (chars < 2 || dxAt == 0 || chars > size)
        return false;
    if (stringAt > size || uint64_t(chars) * text.unitBytes > size - stringAt)
        return false;
    if (dxAt > size || uint64_t(chars) * perChar * 4 > size - dxAt)
        return false;
    for (uint32_t i = 0; i < chars;) {
        uint32_t n = 1;
        if (text.unitBytes == 2 && i + 1 < chars) {
            const uint16_t unit = ReadLE16(r + stringAt + 2 * i);
            const uint16_t next = ReadLE16(r + stringAt + 2 * (i + 1));
            if (unit >= 0xD800 && unit < 0xDC00 && next >= 0xDC00 && next < 0xE000)
                n = 2;
        }
        text.Groups.append(QByteArray(r + stringAt + i * text.unitBytes, qsizetype(n * text.unitBytes)));
        QList<int32_t> dx;
        int64_t ax = 0, ay = 0;
        for (uint32_t k = 0; k < n * perChar; ++k) {
            const int32_t v = I32(r + dxAt + 4 * ((i * perChar) + k));
            dx.append(v);
            if (perChar == 2 && k % 2 == 1)
                ay += v;
            else
                ax += v;
        }
        text.GroupDx.append(dx);
        text.AdvanceX.append(ax);
        text.AdvanceY.append(ay);
        i += n;
    }
    return true;
}

// One record for each group, left aligned from where the alignment puts the
// text's start; the first keeps the filled rectangle, whose fill goes before
// it. Returns the records appended.
qsizetype AppendSplitText(QByteArray &out, const char *r, const TTextRecord &text, const TTextState &state)
{
    const uint32_t align = state.Align;
    qsizetype records = text.Groups.size();
    int64_t width = 0;
    for (const int64_t a : text.AdvanceX)
        width += a;
    int64_t x = AlignedStart(text.X, width, align), y = text.Y;
    const uint32_t horizontal = align & kHorizontal;
    if (horizontal != 0) {
        Record(out, kEmrSetTextAlign, {align & ~kHorizontal});
        records += 2;
    }
    for (qsizetype g = 0; g < text.Groups.size(); ++g) {
        const uint32_t options = g == 0 ? text.Options : text.Options & ~kOpaque;
        if (options & kOpaque)
            records += AppendEmfFill(out, r + kTextRectangle, state.Background);
        QByteArray string = text.Groups[g];
        while (string.size() % 4 != 0)
            string.append('\0');
        const uint32_t size = uint32_t(kTextFixedBytes + string.size() + 4 * text.GroupDx[g].size());
        const qsizetype at = out.size();
        out.append(r, kTextFixedBytes);
        char *p = out.data() + at;
        PutLE32(p + 4, size);
        PutLE32(p + kTextReference, uint32_t(int32_t(x)));
        PutLE32(p + kTextReference + 4, uint32_t(int32_t(y)));
        PutLE32(p + kTextChars, uint32_t(text.Groups[g].size() / text.unitBytes));
        PutLE32(p + kTextStringAt, uint32_t(kTextFixedBytes));
        PutLE32(p + kTextOptions, options);
        PutLE32(p + kTextDxAt, uint32_t(kTextFixedBytes + string.size()));
        out += string;
        for (const int32_t d : text.GroupDx[g])
            AppendLE32(out, uint32_t(d));
        x += text.AdvanceX[g];
        y += text.AdvanceY[g];
    }
    if (horizontal != 0)
        Record(out, kEmrSetTextAlign, {align});
    return records;
}

} // namespace

qsizetype PlaceEmfText(QByteArray &emf)
{
    if (emf.size() < 88)
        return 0;
    const char *h = emf.constData();
    const uint32_t headerSize = ReadLE32(h + 4);
    const uint16_t handles = ReadLE16(h + 56);
    if (ReadLE32(h) != kEmrHeader || headerSize > uint32_t(emf.size()) || handles == 0xFFFF)
        return 0;
    const int32_t devicePixels = I32(h + 76), deviceMm = I32(h + 84);
    const double pixelsPerInch = devicePixels > 0 && deviceMm > 0 ? devicePixels * 25.4 / deviceMm : 96.0;
    const int32_t defaultHeight = std::max(1, int(std::lround(kDefaultFontPixels96 * pixelsPerInch / 96)));
    const uint32_t defaultFont = std::max<uint32_t>(handles, 1);  // handle 0 is the metafile itself

    QByteArray out;
    out.reserve(emf.size() + 256);
    out.append(h, qsizetype(headerSize));
    qsizetype added = 0;
    // EXTCREATEFONTINDIRECTW: the object, then a LOGFONTW of height, width,
    // escapement, orientation, weight, eight bytes of flags and the face.
    AppendLE32(out, kEmrCreateFont);
    AppendLE32(out, 8 + 4 + 92);
    AppendLE32(out, defaultFont);
    for (const int32_t v : {defaultHeight, 0, 0, 0, 400})
        AppendLE32(out, uint32_t(v));
    out.append(QByteArray(8 + 64, '\0'));
    Record(out, kEmrSelectObject, {defaultFont});
    added += 2;

    TTextState state;
    qsizetype at = headerSize;
    while (emf.size() - at >= 8) {
        const char *r = emf.constData() + at;
        const uint32_t type = ReadLE32(r), size = ReadLE32(r + 4);
        if (size < 8 || qsizetype(size) > emf.size() - at)
            break;
        const qsizetype start = out.size();
        out.append(r, qsizetype(size));
        char *copy = out.data() + start;
        switch (type) {
        case kEmrSetTextAlign:
            if (size >= 12)
                state.Align = ReadLE32(r + 8);
            break;
        case kEmrSetBkColor:
            if (size >= 12)
                state.Background = ReadLE32(r + 8);
            break;
        case kEmrSaveDc:
            state.Save();
            break;
        case kEmrRestoreDc:
            if (size >= 12)
                state.Restore(I32(r + 8));
            break;
        case kEmrSelectObject:
            if (size >= 12 && IsStockFont(ReadLE32(r + 8)))
                PutLE32(copy + 8, defaultFont);
            break;
        case kEmrCreateFont:
            if (size >= 16 && I32(r + 12) == 0)
                PutLE32(copy + 12, uint32_t(defaultHeight));
            break;
        case kEmrTextA:
        case kEmrTextW: {
            TTextRecord text;
            if (!(state.Align & kUpdateCp) && ReadTextRecord(r, size, type, text)) {
                out.truncate(start);
                added += AppendSplitText(out, r, text, state) - 1;
            } else if (size >= uint32_t(kTextFixedBytes) && (ReadLE32(r + kTextOptions) & kOpaque)) {
                out.truncate(start);
                added += AppendEmfFill(out, r + kTextRectangle, state.Background);
                out.append(r, qsizetype(size));
            }
            break;
        }
        default:
            break;
        }
        at += size;
        if (type == kEmrEof)
            break;
    }
    char *header = out.data();
    PutLE32(header + 48, uint32_t(out.size()));
    PutLE32(header + 52, ReadLE32(header + 52) + uint32_t(added));
    header[56] = char((defaultFont + 1) & 0xFF);
    header[57] = char(((defaultFont + 1) >> 8) & 0xFF);
    emf = out;
    return added;
}

namespace {

enum : uint16_t {
    kWmfSaveDc = 0x001E,
    kWmfRestoreDc = 0x0127,
    kWmfSelectObject = 0x012D,
    kWmfDeleteObject = 0x01F0,
    kWmfSetBkColor = 0x0201,
    kWmfSetTextAlign = 0x012E,
    kWmfCreatePen = 0x02FA,
    kWmfCreateBrush = 0x02FC,
    kWmfRectangle = 0x041B,
    kWmfExtTextOut = 0x0A32,
};
constexpr uint16_t kWmfRectOptions = 0x0006;  // ETO_OPAQUE, ETO_CLIPPED: a rectangle follows
constexpr int kWmfHeaderBytes = 18;

// Records that make a drawing object, which takes the lowest free place of
// the object table: palette, pattern brushes, pen, font, brush, region.
bool IsWmfObjectCreation(uint16_t function)
{
    switch (function) {
    case 0x00F7: case 0x01F9: case 0x0142: case kWmfCreatePen: case 0x02FB: case kWmfCreateBrush: case 0x06FF:
        return true;
    default:
        return false;
    }
}

// Which places of the object table are taken as the records are walked.
struct TWmfObjectTable
{
    QList<bool> Taken;

    int Take()
    {
        qsizetype free = Taken.indexOf(false);
        if (free < 0) {
            free = Taken.size();
            Taken.append(false);
        }
        Taken[free] = true;
        return int(free);
    }
    void Free(int index)
    {
        if (index >= 0 && index < Taken.size())
            Taken[index] = false;
    }
};

void AppendWmfRecord(QByteArray &out, uint16_t function, std::initializer_list<int64_t> words)
{
    AppendLE32(out, uint32_t(3 + words.size()));
    AppendLE16(out, function);
    for (const int64_t w : words)
        AppendLE16(out, uint16_t(int16_t(w)));
}

// The WMF form of AppendEmfFill, the rectangle of four 16-bit values: the
// drawing library places bitmaps wrongly, so the fill is a rectangle in a
// solid brush of the colour without an outline, drawn in a saved state with
// objects of its own, which are deleted after. Returns the records appended.
qsizetype AppendWmfFill(QByteArray &out, const char *rectangle, uint32_t colour, TWmfObjectTable &objects)
{
    const auto at = [rectangle](int i) { return int16_t(ReadLE16(rectangle + 2 * i)); };
    const TBox box(at(0), at(1), at(2), at(3));
    if (box.IsEmpty())
        return 0;
    AppendWmfRecord(out, kWmfSaveDc, {});
    const int brush = objects.Take();
    AppendWmfRecord(out, kWmfCreateBrush, {0, colour & 0xFFFF, colour >> 16, 0});  // solid
    AppendWmfRecord(out, kWmfSelectObject, {brush});
    const int pen = objects.Take();
    AppendWmfRecord(out, kWmfCreatePen, {5, 0, 0, 0, 0});  // PS_NULL
    AppendWmfRecord(out, kWmfSelectObject, {pen});
    AppendWmfRecord(out, kWmfRectangle, {box.Bottom, box.Right, box.Top, box.Left});
    AppendWmfRecord(out, kWmfRestoreDc, {-1});
    AppendWmfRecord(out, kWmfDeleteObject, {brush});
    AppendWmfRecord(out, kWmfDeleteObject, {pen});
    objects.Free(brush);
    objects.Free(pen);
    return 9;
}

// Whether a WMF text record fills a rectangle (ETO_OPAQUE with one given).
bool IsOpaqueWmfText(uint16_t function, const char *r, qsizetype bytes)
{
    return function == kWmfExtTextOut && bytes >= 22 && (ReadLE16(r + 12) & kOpaque);
}

void AppendWmfAlign(QByteArray &out, uint32_t align)
{
    AppendLE32(out, 4);
    AppendLE16(out, kWmfSetTextAlign);
    AppendLE16(out, uint16_t(align));
}

// An EXTTEXTOUT with an advance for each of two or more characters as one
// record per character, left aligned from where the alignment puts the
// text's start; the first keeps the filled rectangle, whose fill goes before
// it. The records appended, 0 when the record is not one to split.
qsizetype AppendSplitWmfText(QByteArray &out, const char *r, qsizetype bytes, const TTextState &state,
                             TWmfObjectTable &objects)
{
    const uint32_t align = state.Align;
    if (bytes < 14)
        return false;
    const int16_t y = int16_t(ReadLE16(r + 6)), x = int16_t(ReadLE16(r + 8));
    const int count = int16_t(ReadLE16(r + 10));
    const uint16_t options = ReadLE16(r + 12);
    const qsizetype stringAt = 14 + ((options & kWmfRectOptions) ? 8 : 0);
    const qsizetype dxAt = stringAt + (count + 1) / 2 * 2;
    if (count < 2 || dxAt + 2 * qsizetype(count) > bytes)
        return 0;  // no advances
    qsizetype records = count;
    int64_t width = 0;
    for (int i = 0; i < count; ++i)
        width += int16_t(ReadLE16(r + dxAt + 2 * i));
    int64_t at = AlignedStart(x, width, align);
    if (align & kHorizontal) {
        AppendWmfAlign(out, align & ~kHorizontal);
        records += 2;
    }
    for (int i = 0; i < count; ++i) {
        const uint16_t letterOptions = i == 0 ? options : uint16_t(options & ~kOpaque);
        if (letterOptions & kOpaque)
            records += AppendWmfFill(out, r + 14, state.Background, objects);
        const bool rect = letterOptions & kWmfRectOptions;
        AppendLE32(out, uint32_t(3 + 4 + (rect ? 4 : 0) + 1 + 1));
        AppendLE16(out, kWmfExtTextOut);
        AppendLE16(out, uint16_t(y));
        AppendLE16(out, uint16_t(int16_t(at)));
        AppendLE16(out, 1);
        AppendLE16(out, letterOptions);
        if (rect)
            out.append(r + 14, 8);
        out.append(r[stringAt + i]);
        out.append('\0');
        out.append(r + dxAt + 2 * i, 2);
        at += int16_t(ReadLE16(r + dxAt + 2 * i));
    }
    if (align & kHorizontal)
        AppendWmfAlign(out, align);
    return records;
}

} // namespace

qsizetype PlaceWmfText(QByteArray &wmf, qsizetype recordsAt)
{
    if (recordsAt < kWmfHeaderBytes || recordsAt > wmf.size())
        return 0;
    QByteArray out;
    out.reserve(wmf.size() + 256);
    out.append(wmf.constData(), recordsAt);
    TTextState state;
    TWmfObjectTable objects;
    objects.Taken.fill(false, ReadLE16(wmf.constData() + recordsAt - kWmfHeaderBytes + 10));
    qsizetype at = recordsAt;
    qsizetype added = 0;
    while (wmf.size() - at >= 6) {
        const char *r = wmf.constData() + at;
        const qsizetype bytes = qsizetype(ReadLE32(r)) * 2;
        const uint16_t function = ReadLE16(r + 4);
        if (bytes < 6 || bytes > wmf.size() - at)
            break;
        if (function == kWmfSetTextAlign && bytes >= 8)
            state.Align = ReadLE16(r + 6);
        else if (function == kWmfSetBkColor && bytes >= 10)
            state.Background = ReadLE32(r + 6);
        else if (function == kWmfSaveDc)
            state.Save();
        else if (function == kWmfRestoreDc && bytes >= 8)
            state.Restore(int16_t(ReadLE16(r + 6)));
        else if (IsWmfObjectCreation(function))
            objects.Take();
        else if (function == kWmfDeleteObject && bytes >= 8)
            objects.Free(ReadLE16(r + 6));
        const qsizetype split = function == kWmfExtTextOut && !(state.Align & kUpdateCp)
                                    ? AppendSplitWmfText(out, r, bytes, state, objects)
                                    : 0;
        if (split > 0) {
            added += split - 1;
        } else {
            if (IsOpaqueWmfText(function, r, bytes))
                added += AppendWmfFill(out, r + 14, state.Background, objects);
            out.append(r, bytes);
        }
        at += bytes;
        if (function == 0)
            break;
    }
    if (added == 0)
        return 0;
    // The header's size of the file in words, and the places of its object
    // table, with those the fills took.
    const uint32_t words = uint32_t((out.size() - (recordsAt - kWmfHeaderBytes)) / 2);
    char *header = out.data() + recordsAt - kWmfHeaderBytes;
    for (int i = 0; i < 4; ++i)
        header[6 + i] = char((words >> (8 * i)) & 0xFF);
    const qsizetype places = std::min<qsizetype>(objects.Taken.size(), 0xFFFF);
    header[10] = char(places & 0xFF);
    header[11] = char((places >> 8) & 0xFF);
    wmf = out;
    return added;
}
