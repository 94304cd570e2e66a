// A gallery's preview collage: 480 x 360, the first picture stretched over
// the whole, then the second, third, fourth and the first again drawn as
// framed prints 180 high (a white frame 10 wide, 20 below), each covering
// the ones before. Saved as a progressive JPEG of quality 76. Also the
// 32 x 32 picture of a gallery list row.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

inline constexpr QSize kGalleryCollageSize{480, 360};

// One framed print: the white frame and the rectangle the picture is
// stretched into (right and bottom edges exclusive).
struct GalleryPrint
{
    QRect Frame;
    QRect Print;
};

// The print of a W x H picture at the place of row (0..3) of the gallery:
// w = round(W / H x 200), x = round((480 - w) / 2) + dx, y = 80 + dy; halves round to even.
GalleryPrint GalleryPrintPlace(QSize picture, int row);

// The prints in drawing order for the first four rows' picture sizes (an
// empty size stands for a missing picture and gets no print): rows 2, 3, 4, then 1.
std::vector<std::pair<int, GalleryPrint>> GalleryPrints(const std::vector<QSize> &pictures);

// The collage of the pictures of the first four rows; null when the first
// one cannot be read. Pictures that cannot be read are left out.
QImage RenderGalleryCollage(const QStringList &files);

// Renders the collage and saves it as a progressive JPEG of quality 76.
// False with the reason when the first picture cannot be read or the file
// cannot be written.
bool WriteGalleryCollage(const QStringList &files, const QString &target, QString *errorText);

// Where a W x H picture goes in a 32 x 32 row picture: scaled to fit with its
// proportions kept, centred (halves to even).
QRect RowPictureFit(QSize picture);

// The white 32 x 32 row picture of the file (white alone when it cannot be read).
QImage GalleryRowPicture(const QString &file);
