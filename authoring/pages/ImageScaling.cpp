#include "pages/ImageScaling.h"

#include "common/LanczosResampler.h"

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
