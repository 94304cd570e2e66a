/*
 * Builds a gallery's preview collage and the small picture of a gallery row. Pictures are read
 * with their stored orientation applied. RenderGalleryCollage stretches the first picture over the
 * canvas, then draws each framed print at the place GalleryPrintPlace gives, in the order
 * GalleryPrints gives. WriteGalleryCollage saves the canvas through SaveJpegImage. RowPictureFit
 * places a picture inside the 32 x 32 row square with its proportions kept.
 */
#include "pages/GalleryCollage.h"

#include "common/Formats.h"
#include "pages/JpegImage.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace {

// A print's width is the picture's aspect ratio times 200, while its height is always 180.
constexpr int kPrintHeight = 180;
constexpr int kPrintWidthScale = 200;
constexpr int kFrame = 10;
constexpr int kRowPicture = 32;

QImage ReadPicture(const QString &file)
{
    // An empty name gives a null image, which the collage treats as a missing picture.
    if (file.isEmpty())
        return {};
    QImageReader reader(file);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

GalleryPrint GalleryPrintPlace(QSize picture, int row)
{
    // Each row has its own offset; rows outside 0..3 take the nearest one.
    static constexpr QPoint offsets[] = {{0, 0}, {50, 60}, {-50, -20}, {60, -50}};
    const QPoint d = offsets[std::clamp(row, 0, 3)];
    const int w = picture.height() > 0
                      ? int(RoundHalfEven(double(picture.width()) / picture.height() * kPrintWidthScale))
                      : 0;
    // Example: a 640 x 480 picture in row 1 gives w = round(266.67) = 267, x = round(106.5) = 106
    // + 50 = 156, y = 140, so the print is (156, 140, 267, 180) and the frame is (146, 130, 287,
    // 200).
    const int x = int(RoundHalfEven((kGalleryCollageSize.width() - w) / 2.0)) + d.x();
    const int y = 80 + d.y();
    // The frame is 10 wide at the sides and top and 20 below the print.
    return {QRect(x - kFrame, y - kFrame, w + 2 * kFrame, kPrintHeight + 2 * kFrame), QRect(x, y, w, kPrintHeight)};
}

std::vector<std::pair<int, GalleryPrint>> GalleryPrints(const std::vector<QSize> &pictures)
{
    std::vector<std::pair<int, GalleryPrint>> prints;
    // The first picture's print comes last, so it lies on top; rows past the vector's end or with
    // an empty size are skipped.
    for (int row : {1, 2, 3, 0})
        if (row < int(pictures.size()) && !pictures[row].isEmpty())
            prints.emplace_back(row, GalleryPrintPlace(pictures[row], row));
    return prints;
}

QImage RenderGalleryCollage(const QStringList &files)
{
    std::vector<QImage> pictures;
    // files.value gives an empty name past the list's end, so fewer than four files leave those
    // rows null.
    for (int row = 0; row < 4; ++row)
        pictures.push_back(ReadPicture(files.value(row)));
    if (pictures[0].isNull())
        return {};
    QImage canvas(kGalleryCollageSize, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The background is stretched to 480 x 360 without keeping its proportions.
    painter.drawImage(canvas.rect(), pictures[0]);
    std::vector<QSize> sizes;
    for (const QImage &p : pictures)
        sizes.push_back(p.size());
    for (const auto &[row, print] : GalleryPrints(sizes)) {
        painter.fillRect(print.Frame, Qt::white);
        painter.drawImage(print.Print, pictures[row]);
    }
    painter.end();
    return canvas;
}

bool WriteGalleryCollage(const QStringList &files, const QString &target, QString *errorText)
{
    const QImage collage = RenderGalleryCollage(files);
    if (collage.isNull()) {
        if (errorText)
            *errorText = QStringLiteral("The first picture cannot be read: ") + files.value(0);
        return false;
    }
    TJpegOptions options;
    options.Quality = 76;
    options.Progressive = true;
    return SaveJpegImage(collage, target, options, errorText);
}

QRect RowPictureFit(QSize picture)
{
    if (picture.isEmpty())
        return {};
    const double w = picture.width(), h = picture.height();
    if (w > h) {
        // Example: a 100 x 50 picture gives height round(16.0) = 16 and top 8, i.e. (0, 8, 32,
        // 16); a square picture takes the other branch and fills (0, 0, 32, 32).
        const int height = int(RoundHalfEven(h * kRowPicture / w));
        return {0, int(RoundHalfEven((kRowPicture - height) / 2.0)), kRowPicture, height};
    }
    const int width = int(RoundHalfEven(w * kRowPicture / h));
    return {int(RoundHalfEven((kRowPicture - width) / 2.0)), 0, width, kRowPicture};
}

QImage GalleryRowPicture(const QString &file)
{
    QImage square(kRowPicture, kRowPicture, QImage::Format_RGB32);
    square.fill(Qt::white);
    const QImage picture = ReadPicture(file);
    if (!picture.isNull()) {
        QPainter painter(&square);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(RowPictureFit(picture.size()), picture);
    }
    return square;
}
