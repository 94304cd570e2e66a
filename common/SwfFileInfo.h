// Header of an SWF movie: signature, version, stated length, frame rectangle
// (twips), frame rate and frame count. "FWS" files are read as they stand;
// "CWS" files (version 6 and up) have their body inflated with zlib.
#pragma once

#include <QString>

#include <cstdint>

struct TSwfInfo
{
    char Signature[3] = {0, 0, 0};
    uint8_t Version = 0;
    uint32_t FileLength = 0;   // as stated by the header (uncompressed length for "CWS")
    int32_t Xmin = 0;
    int32_t Xmax = 0;
    int32_t Ymin = 0;
    int32_t Ymax = 0;
    uint8_t FrameRate = 0;          // whole part of the 8.8 frame rate
    uint8_t FrameRateFraction = 0;  // fractional part (stored first in the file)
    uint16_t FrameCount = 0;

    QString SignatureText() const { return QString::fromLatin1(Signature, 3); }
};

// True when the header was read. A missing, short or unrecognised file, or a
// "CWS" body that does not inflate, gives False; Info is untouched when the
// file does not exist.
bool ReadSwfInfo(const QString &FileName, TSwfInfo &Info);

// One bit field of Buffer, most significant bit first: bit j of the buffer is
// bit 7 - (j mod 8) of byte j div 8. BitCount 0 gives 0; at most 32 bits.
uint32_t ReadBits(const unsigned char *Buffer, int BitOffset, int BitCount);

// The same field read as a signed (two's complement) number of BitCount bits.
int32_t ReadSignedBits(const unsigned char *Buffer, int BitOffset, int BitCount);

// The frame size in pixels: (Xmax - Xmin) / 20 by (Ymax - Ymin) / 20, truncated
// toward zero. False with 0 x 0 when the header cannot be read.
bool GetSwfSize(const QString &FileName, int &Width, int &Height);
