#include "pages/ImageScaling.h"

#include "common/LanczosResampler.h"

#include <algorithm>
#include <cstdint>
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

int ReductionFactor(QSize source, int width, int height)
{
    return std::min(source.width() / (2 * width), source.height() / (2 * height));
}

// An RGB888 picture reduced by a whole factor into RGB32, each pixel the
// average of its factor x factor block (the blocks of the last row and column
// as far as the picture reaches): one row of sums at a time, so the picture
// is never converted whole.
QImage AverageBlocksRgb888(const QImage &source, int factor)
{
    const int sw = source.width(), sh = source.height();
    const int w = (sw + factor - 1) / factor, h = (sh + factor - 1) / factor;
    QImage out(w, h, QImage::Format_RGB32);
    if (out.isNull())
        return {};
    std::vector<uint64_t> sums(size_t(w) * 3);
    for (int by = 0; by < h; ++by) {
        std::fill(sums.begin(), sums.end(), 0);
        const int top = by * factor, bottom = std::min(top + factor, sh);
        for (int y = top; y < bottom; ++y) {
            const uchar *px = source.constScanLine(y);
            for (int bx = 0; bx < w; ++bx) {
                uint64_t *sum = &sums[size_t(bx) * 3];
                const int columns = std::min(factor, sw - bx * factor);
                for (int x = 0; x < columns; ++x, px += 3) {
                    sum[0] += px[0];
                    sum[1] += px[1];
                    sum[2] += px[2];
                }
            }
        }
        QRgb *row = reinterpret_cast<QRgb *>(out.scanLine(by));
        for (int bx = 0; bx < w; ++bx) {
            const uint64_t n = uint64_t(std::min(factor, sw - bx * factor)) * uint64_t(bottom - top);
            const uint64_t *sum = &sums[size_t(bx) * 3];
            row[bx] = qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n));
        }
    }
    return out;
}

} // namespace

// The resampler's output and the one source-wide row it passes through.
int64_t ScaleImageLanczos3Bytes(QSize source, QSize target)
{
    return 4 * (int64_t(source.width()) + int64_t(target.width()) * target.height());
}

int64_t ScaleImageDownBytes(QSize source, QSize target)
{
    if (source.isEmpty() || target.isEmpty())
        return 0;
    const int factor = ReductionFactor(source, target.width(), target.height());
    if (factor < 2)
        return ScaleImageLanczos3Bytes(source, target);
    const QSize reduced((source.width() + factor - 1) / factor, (source.height() + factor - 1) / factor);
    return 4 * int64_t(reduced.width()) * reduced.height() + ScaleImageLanczos3Bytes(reduced, target);
}

QImage ScaleImageDown(const QImage &source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    const int factor = ReductionFactor(source.size(), width, height);
    if (factor < 2)
        return ScaleImageLanczos3(source, width, height);
    if (source.format() == QImage::Format_RGB888) {  // as the page rasteriser draws
        const QImage reduced = AverageBlocksRgb888(source, factor);
        return reduced.isNull() ? QImage() : ScaleImageLanczos3(reduced, width, height);
    }
    const QImage::Format format =
        source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage src = source.format() == format ? source : source.convertToFormat(format);
    if (src.isNull())
        return {};
    // Qt's smooth scaling averages areas, and fast: right for a reduction
    // by a whole factor, which the Lanczos-3 pass then finishes.
    const QImage reduced = src.scaled((src.width() + factor - 1) / factor, (src.height() + factor - 1) / factor,
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return reduced.isNull() ? QImage() : ScaleImageLanczos3(reduced, width, height);
}
