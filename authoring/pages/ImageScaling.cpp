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
    // Qt's smooth scaling averages areas, and fast: right for a reduction
    // by a whole factor, which the Lanczos-3 pass then finishes.
    const QImage reduced = src.scaled((src.width() + factor - 1) / factor, (src.height() + factor - 1) / factor,
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return reduced.isNull() ? QImage() : ScaleImageLanczos3(reduced, width, height);
}
