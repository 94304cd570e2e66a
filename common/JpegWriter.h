// JPEG writing with libjpeg-turbo: quality, progressive scans and input
// smoothing, from raw pixel rows. Safe to call from several threads at once.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

enum class TPixelLayout {
    Rgb888,  // three bytes per pixel: red, green, blue
    Rgb32,   // 32-bit words 0xAARRGGBB in native byte order (QImage RGB32/ARGB32); alpha is ignored
    Gray8,   // one byte per pixel
};

// The longest side a JPEG file can hold.
constexpr int kJpegMaxSide = 65500;

struct TJpegOptions
{
    int Quality = 75;          // 1..100
    bool Progressive = false;  // progressive scans (SOF2) instead of one baseline scan (SOF0)
    int Smoothing = 0;         // 0 = none, 1..100 input smoothing
};

// Encodes width x height pixels whose rows are stride bytes apart. False with
// the library's message in error when the picture cannot be encoded.
[[nodiscard]] bool EncodeJpeg(const uint8_t *pixels, int width, int height, int stride, TPixelLayout layout,
                const TJpegOptions &options, QByteArray &out, QString *error = nullptr);

// Encodes and writes the file as a whole (a failed write leaves no partial file).
[[nodiscard]] bool WriteJpegFile(const QString &fileName, const uint8_t *pixels, int width, int height, int stride,
                   TPixelLayout layout, const TJpegOptions &options, QString *error = nullptr);
