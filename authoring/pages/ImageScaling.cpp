#include "pages/ImageScaling.h"

#include "common/LanczosResampler.h"

#include <algorithm>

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

} // namespace

// The resampler's passes: rows first into a source-wide picture of the
// target's height, then the target itself.
int64_t ScaleImageLanczos3Bytes(QSize source, QSize target)
{
    return 4 * (int64_t(source.width()) * target.height() + int64_t(target.width()) * target.height());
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
