// Picture resampling with the Lanczos-3 filter (windowed sinc over three
// lobes), for thumbnails and scaled pictures. Works on raw 8-bit pixels with
// 1 to 4 interleaved channels, each channel filtered on its own (premultiplied
// alpha stays premultiplied). Safe to call from several threads at once.
#pragma once

#include <cstdint>

// Resamples src (srcWidth x srcHeight, rows srcStride bytes apart) into dst
// (dstWidth x dstHeight, rows dstStride bytes apart). False when a size is
// not positive or channels is not 1..4; dst is then untouched.
bool ResampleLanczos3(const uint8_t *src, int srcWidth, int srcHeight, int srcStride,
                      uint8_t *dst, int dstWidth, int dstHeight, int dstStride, int channels);

// Whether the 256-bit path may be used where the processor has it (the
// default); tests turn it off to check the other path gives the same pictures.
void SetLanczosAvx2Allowed(bool allowed);

// The Lanczos-3 kernel: sinc(x) * sinc(x / 3) inside |x| < 3, 0 outside.
double Lanczos3(double x);
