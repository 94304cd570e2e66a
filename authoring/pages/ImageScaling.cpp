#include "pages/ImageScaling.h"

#include "common/LanczosResampler.h"

#include <algorithm>
#include <vector>

QImage ScaleImageLanczos3(const QImage &source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    const QImage::Format format =
        source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage src = source.format() == format ? source : source.convertToFormat(format);
    if (src.isNull())
        return {};  // the converted copy could not be allocated
    if (src.width() == width && src.height() == height)
        return src;
    QImage out(width, height, format);
    if (out.isNull())
        return {};
    if (!ResampleLanczos3(src.constBits(), src.width(), src.height(), int(src.bytesPerLine()), out.bits(), width,
                          height, int(out.bytesPerLine()), 4))
        return {};
    return out;
}

namespace {

// Each factor x factor block of an RGB32 or premultiplied ARGB32 picture
// averaged into one pixel; a part block at the right or bottom edge is
// averaged over the pixels it has.
QImage AverageBlocks(const QImage &src, int factor)
{
    const int w = (src.width() + factor - 1) / factor;
    const int h = (src.height() + factor - 1) / factor;
    QImage out(w, h, src.format());
    if (out.isNull())
        return {};
    std::vector<uint32_t> sums(size_t(w) * 4);
    for (int oy = 0; oy < h; ++oy) {
        std::fill(sums.begin(), sums.end(), 0u);
        const int y0 = oy * factor, y1 = std::min(y0 + factor, src.height());
        for (int y = y0; y < y1; ++y) {
            const uchar *row = src.constScanLine(y);
            for (int x = 0; x < src.width(); ++x) {
                uint32_t *sum = &sums[size_t(x / factor) * 4];
                const uchar *p = row + size_t(x) * 4;
                sum[0] += p[0], sum[1] += p[1], sum[2] += p[2], sum[3] += p[3];
            }
        }
        uchar *dst = out.scanLine(oy);
        for (int ox = 0; ox < w; ++ox) {
            const uint32_t count = uint32_t((std::min(ox * factor + factor, src.width()) - ox * factor) * (y1 - y0));
            for (int c = 0; c < 4; ++c)
                dst[ox * 4 + c] = uchar((sums[size_t(ox) * 4 + c] + count / 2) / count);
        }
    }
    return out;
}

} // namespace

QImage ScaleImageDown(const QImage &source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    const int factor = std::min(source.width() / (2 * width), source.height() / (2 * height));
    if (factor < 2)
        return ScaleImageLanczos3(source, width, height);
    const QImage::Format format =
        source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage src = source.format() == format ? source : source.convertToFormat(format);
    if (src.isNull())
        return {};
    const QImage reduced = AverageBlocks(src, factor);
    return reduced.isNull() ? QImage() : ScaleImageLanczos3(reduced, width, height);
}
