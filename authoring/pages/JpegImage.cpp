#include "pages/JpegImage.h"

#include "common/Formats.h"

#include <QPainter>

namespace {

// An RGB32 picture that the writer takes as it stands.
QImage OpaqueRgb32(const QImage &image)
{
    if (image.format() == QImage::Format_RGB32)
        return image;
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return {};
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

} // namespace

bool EncodeJpegImage(const QImage &image, const TJpegOptions &options, QByteArray &out, QString *error)
{
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("Empty picture");
        return false;
    }
    if (image.format() == QImage::Format_RGB888)  // as the page rasteriser draws
        return EncodeJpeg(image.constBits(), image.width(), image.height(), int(image.bytesPerLine()),
                          TPixelLayout::Rgb888, options, out, error);
    const QImage rgb = OpaqueRgb32(image);
    if (rgb.isNull()) {
        if (error)
            *error = QStringLiteral("No memory for a %1 x %2 picture").arg(image.width()).arg(image.height());
        return false;
    }
    return EncodeJpeg(rgb.constBits(), rgb.width(), rgb.height(), int(rgb.bytesPerLine()), TPixelLayout::Rgb32,
                      options, out, error);
}

bool SaveJpegImage(const QImage &image, const QString &fileName, const TJpegOptions &options, QString *error)
{
    QByteArray bytes;
    if (!EncodeJpegImage(image, options, bytes, error))
        return false;
    return WriteBytesFile(fileName, bytes, error);
}
