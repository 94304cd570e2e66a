// Page pictures read at a size that fits: a JPEG file is decoded by libjpeg
// at one of the scales 1/8, 2/8 ... 8/8, so that a poster-size page picture
// never has to be held whole to be shown or scaled down.
#pragma once

#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <cstdint>

// The most pixels of a page picture the window holds to show it (64 MB, a
// page of 26 x 26 inches at 150 dpi): a larger one is shown from a reduced
// decoding.
constexpr int64_t kShownPagePixels = 16'000'000;

// How a picture file is read: its own size and the size it is decoded at.
struct TPagePictureScale
{
    QSize Full;
    QSize Decoded;
    // The most bytes reading holds: the decoded picture and, for a file of
    // several scans (progressive), the coefficients of the whole picture.
    int64_t Bytes = 0;
};

// The smallest scale whose width reaches minWidth (the whole picture when
// none does), stepped down further while the decoded picture would pass
// maxPixels. Only the file's header is read; Full is empty when the file
// is no picture, Decoded empty when even the smallest scale passes maxPixels.
TPagePictureScale ChoosePagePictureScale(const QString &file, int minWidth, int64_t maxPixels);

// The picture decoded at ChoosePagePictureScale's size, as RGB32. Null with
// the reason in error when it cannot be read within maxPixels.
QImage ReadPagePicture(const QString &file, int minWidth, int64_t maxPixels, QString *error = nullptr);

// Lets reader allocate a picture of size (Qt's default limit refuses pictures
// of about 33 megapixels and more, far below a page's limit), for a size the
// caller has checked.
void AllowPictureOfSize(QImageReader &reader, QSize size);

// "" when the picture's header gives a size within a page's limit
// (kMaxPagePixels) or no size at all; otherwise the error box's text, which
// gives the picture's size.
QString PictureTooLargeText(const QString &file);
