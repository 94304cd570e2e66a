// Little-endian 16- and 32-bit integers, as SWF movies store them: read from
// bytes the caller has checked are there, and appended to a byte array.
#pragma once

#include <QByteArray>

#include <cstdint>

inline uint16_t ReadLE16(const void *bytes)
{
    const auto *b = static_cast<const unsigned char *>(bytes);
    return uint16_t(b[0] | b[1] << 8);
}

inline uint32_t ReadLE32(const void *bytes)
{
    const auto *b = static_cast<const unsigned char *>(bytes);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

inline void AppendLE16(QByteArray &out, uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

inline void AppendLE32(QByteArray &out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}
