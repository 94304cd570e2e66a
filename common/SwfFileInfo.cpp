/*
 * Reads the header of an SWF file: eight plain bytes (signature, version, length), then the start
 * of the body. For "FWS" the body is read as it is; for "CWS" version 6 or later it is inflated
 * with zlib. From at most 25 body bytes it parses the bit-packed frame rectangle, the frame rate
 * and the frame count. GetSwfSize turns that rectangle into a width and height.
 */
#include "common/SwfFileInfo.h"

#include "common/LittleEndian.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <cstring>

namespace {

constexpr int kHeaderBytes = 8;  // signature, version, file length
constexpr int kRestBytes = 25;   // RECT, frame rate, frame count (and some slack)
constexpr qint64 kMinFileSize = 23;

// Inflates the start of a "CWS" body into out (at most outSize bytes).
// Returns the number of bytes produced, or -1 when the body is not a zlib stream.
int inflateStart(QFile &file, unsigned char *out, int outSize)
{
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit(&zs) != Z_OK)
        return -1;
    zs.next_out = out;
    zs.avail_out = static_cast<uInt>(outSize);
    char chunk[4096];
    bool failed = false;
    bool ended = false;
    // The loop stops once out is full, so only as much of the stream is inflated as the header
    // needs. A stream that ends early still returns the bytes it produced.
    while (zs.avail_out > 0 && !failed && !ended) {
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got <= 0)
            break;  // body ends before the header is complete
        zs.next_in = reinterpret_cast<Bytef *>(chunk);
        zs.avail_in = static_cast<uInt>(got);
        while (zs.avail_in > 0 && zs.avail_out > 0) {
            const int rc = inflate(&zs, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) {
                ended = true;
                break;
            }
            if (rc != Z_OK) {
                failed = true;
                break;
            }
        }
    }
    const int result = failed ? -1 : outSize - static_cast<int>(zs.avail_out);
    inflateEnd(&zs);
    return result;
}

int32_t signExtend(uint32_t value, int bits)
{
    if (bits <= 0 || bits >= 32)
        return static_cast<int32_t>(value);
    const uint32_t sign = 1u << (bits - 1);
    // Example with bits = 4: for 15, sign is 8, and (15 ^ 8) - 8 = -1; for 7, (7 ^ 8) - 8 = 7.
    return static_cast<int32_t>((value ^ sign) - sign);
}

} // namespace

uint32_t ReadBits(const unsigned char *Buffer, int BitOffset, int BitCount)
{
    uint32_t result = 0;
    for (int i = 0; i < BitCount; ++i) {
        const int j = BitOffset + i;
        // Bits are read most significant first: bit j is bit 7 - j % 8 of byte j / 8, so reading
        // can cross byte boundaries.
        const uint32_t bit = (Buffer[j / 8] >> (7 - j % 8)) & 1u;
        result = (result << 1) | bit;
    }
    return result;
}

int32_t ReadSignedBits(const unsigned char *Buffer, int BitOffset, int BitCount)
{
    return signExtend(ReadBits(Buffer, BitOffset, BitCount), BitCount);
}

bool ReadSwfInfo(const QString &FileName, TSwfInfo &Info)
{
    if (!QFileInfo(FileName).isFile())
        return false;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kMinFileSize)
        return false;

    unsigned char head[kHeaderBytes];
    if (file.read(reinterpret_cast<char *>(head), kHeaderBytes) != kHeaderBytes)
        return false;
    std::memcpy(Info.Signature, head, 3);
    Info.Version = head[3];
    Info.FileLength = ReadLE32(head + 4);

    unsigned char buf[kRestBytes] = {};
    int have = 0;
    const QString sig = Info.SignatureText();
    // Inflation needs a zlib body, and only version 6 or later is taken as compressed. Any other
    // signature fails.
    if (sig == QLatin1String("CWS") && Info.Version >= 6) {
        have = inflateStart(file, buf, kRestBytes);
    } else if (sig == QLatin1String("FWS")) {
        have = static_cast<int>(file.read(reinterpret_cast<char *>(buf), kRestBytes));
    } else {
        return false;
    }
    if (have <= 0)
        return false;

    const int nbits = static_cast<int>(ReadBits(buf, 0, 5));
    // The rectangle holds 5 + 4 × nbits bits, which is always odd, so integer division plus one
    // rounds it up to whole bytes. Example: nbits 15 gives 65 bits, so p is 9 and the frame count
    // ends at byte 12. The largest value, nbits 31, gives p = 17 and needs 21 of the 25 bytes.
    const int p = (5 + 4 * nbits) / 8 + 1;
    if (have < p + 4)
        return false;  // the header stops before the frame count
    Info.Xmin = ReadSignedBits(buf, 5, nbits);
    Info.Xmax = ReadSignedBits(buf, 5 + nbits, nbits);
    Info.Ymin = ReadSignedBits(buf, 5 + 2 * nbits, nbits);
    Info.Ymax = ReadSignedBits(buf, 5 + 3 * nbits, nbits);
    Info.FrameRateFraction = buf[p];
    Info.FrameRate = buf[p + 1];
    Info.FrameCount = ReadLE16(buf + p + 2);
    return true;
}

bool GetSwfSize(const QString &FileName, int &Width, int &Height)
{
    Width = 0;
    Height = 0;
    TSwfInfo info;
    if (!ReadSwfInfo(FileName, info))
        return false;
    // SWF coordinates are in twips, 20 to a pixel. Example: Xmin 0 and Xmax 11000 give a width of
    // 550; the division truncates.
    Width = (info.Xmax - info.Xmin) / 20;
    Height = (info.Ymax - info.Ymin) / 20;
    return true;
}
