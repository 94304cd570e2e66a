/*
 * Turns a QImage into JPEG bytes or a JPEG file through EncodeJpeg. EncodeJpegImage brings the
 * picture to RGB888 or opaque RGB32, and EncodeJpegColumns passes EncodeJpeg a pointer into the
 * pixel rows together with the row stride. SaveJpegImage encodes first and only then writes, so a
 * failed encoding writes no file.
 */
#include "pages/JpegImage.h"

#include "common/Formats.h"

#include <QPainter>

namespace {

// An RGB32 picture that the writer takes as it stands.
QImage OpaqueRgb32(const QImage &image)
{
    if (image.format() == QImage::Format_RGB32)
        return image;
    // A picture without alpha is converted directly. Only one with an alpha channel is painted
    // onto a white canvas, so its transparent parts come out white.
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    // A null canvas means the allocation failed. EncodeJpegImage reports the empty result as a
    // memory problem.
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
    // RGB888 as the page rasteriser draws it; anything else as opaque RGB32.
    const QImage rgb = image.format() == QImage::Format_RGB888 ? image : OpaqueRgb32(image);
    if (rgb.isNull()) {
        if (error)
            *error = QStringLiteral("No memory for a %1 x %2 picture").arg(image.width()).arg(image.height());
        return false;
    }
    return EncodeJpegColumns(rgb, 0, rgb.width(), rgb.height(), options, out, error);
}

bool EncodeJpegColumns(const QImage &image, int left, int width, int height, const TJpegOptions &options,
                       QByteArray &out, QString *error)
{
    const TPixelLayout layout = image.format() == QImage::Format_RGB888 ? TPixelLayout::Rgb888 : TPixelLayout::Rgb32;
    // The start pointer skips left pixels of depth/8 bytes each; for example, left 10 in RGB32 is
    // 40 bytes. Nothing here checks that the columns and rows lie inside the picture.
    return EncodeJpeg(image.constBits() + size_t(left) * size_t(image.depth() / 8), width, height,
                      int(image.bytesPerLine()), layout, options, out, error);
}

bool SaveJpegImage(const QImage &image, const QString &fileName, const TJpegOptions &options, QString *error)
{
    QByteArray bytes;
    if (!EncodeJpegImage(image, options, bytes, error))
        return false;
    return WriteBytesFile(fileName, bytes, error);
}
