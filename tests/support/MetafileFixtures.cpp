#include "MetafileFixtures.h"

#include "common/LittleEndian.h"

#include <cstdint>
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

} // namespace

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

    QByteArray out;
    if (placeable) {
        QByteArray header;
        AppendLE32(header, 0x9AC6CDD7u);
        for (const int w : {0, 0, 0, 192, 96, 96})  // handle, box left top right bottom, units an inch
            AppendLE16(header, uint16_t(w));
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
    AppendLE16(out, 2);       // objects
    AppendLE32(out, 8);       // largest record in words
    AppendLE16(out, 0);
    return out + records;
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

    constexpr uint32_t kHeaderBytes = 108;
    QByteArray header;
    AppendLE32(header, 1);  // HEADER
    AppendLE32(header, kHeaderBytes);
    for (const uint32_t v : {0u, 0u, 191u, 95u})   // bounds, device pixels, inclusive
        AppendLE32(header, v);
    for (const uint32_t v : {0u, 0u, 5080u, 2540u})  // frame, hundredths of a millimetre
        AppendLE32(header, v);
    AppendLE32(header, 0x464D4520u);  // " EMF"
    AppendLE32(header, 0x10000u);
    AppendLE32(header, uint32_t(kHeaderBytes + records.size()));
    AppendLE32(header, 10);  // records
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

} // namespace metafilefixture
