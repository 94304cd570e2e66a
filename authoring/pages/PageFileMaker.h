// The files of one book page made from a PDF page: the page picture, its copy
// in the design folder, the thumbnail and, with vector output, the SWF page.
// Runs on any thread; each thread brings its own backend.
#pragma once

#include "pages/PageRenderer.h"

#include <QSize>
#include <QString>

#include <cstdint>

constexpr int kThumbnailDpi = 18;
// A picture page's thumbnail is this wide, and at most twice that high for
// tall, narrow pictures.
constexpr int kThumbnailMaxWidth = 200;
constexpr int kThumbnailMaxHeight = 2 * kThumbnailMaxWidth;
// A PDF page's thumbnail is the page at kThumbnailDpi within this box: every
// ordinary page size keeps that size (a ledger or A3 page on its side is 306
// or 298 pixels wide, standing 306 or 298 high), a poster-size page does not
// make a poster-size thumbnail.
constexpr int kPageThumbnailMaxSide = 320;
// The largest page picture drawn. Far above any real page at an import's dpi
// (a 20 x 20 inch page at 300 dpi is 36 megapixels), and small enough that a
// few of them fit in memory at once whatever size a PDF claims for a page.
constexpr int64_t kMaxPagePixels = 100'000'000;
constexpr int kThumbnailQuality = 60;

struct TPageFileSettings
{
    QString PagesFolder;   // each with a trailing "/"
    QString DesignFolder;
    QString ThumbsFolder;
    QString VectorFolder;
    int Dpi = 150;
    int Quality = 76;      // JPEG quality of the page pictures
    bool VectorOutput = false;
    bool VectorProfile = false;  // kept for the caller; the SWF page is the same either way
};

// Pixels of a length in points at dpi: Round(dpi x points / 72), halves to even.
int PointsToPixels(double points, double dpi);

// The size a page is drawn at and the dpi that gives it: the page at dpi, or,
// when that picture would pass kMaxPagePixels or the longest side of a JPEG
// file, the largest picture of the page's shape within both (at least one
// pixel each way). Size is empty for a page without a size.
struct TPagePicture
{
    double Dpi = 0;
    QSize Size;
};
TPagePicture FitPagePicture(const QSizeF &points, double dpi);

// A thumbnail of width x height pixels, made smaller in proportion when it
// would not fit a box of maxWidth x maxHeight (at least one pixel each way).
// Empty for a size that is not positive.
QSize WithinThumbnailBox(double width, double height, int maxWidth, int maxHeight);
// The thumbnail of a page of size points: the page at kThumbnailDpi within
// the page thumbnail box.
QSize PageThumbnailSize(const QSizeF &points);

QString PageFileName(const QString &folder, int bookPage);   // folder + "page%d.jpg"
QString ThumbFileName(const QString &folder, int bookPage);  // folder + "thumb%d.jpg"
QString SwfPageFileName(const QString &folder, int bookPage);  // folder + "page%d.swf"

// The most bytes that making the files of a page of size points holds at
// once: its drawing (with the rasteriser's coverage plane), the encoding of
// the page picture, the halves of a split page, the thumbnail and the SWF
// page. Render threads take this much of the picture memory budget per page.
int64_t PageFilesMemory(const QSizeF &size, const TPageFileSettings &settings, bool split);

// Page `page` of the backend (size in points) as book page bookPage.
bool MakePageFiles(IPageRenderBackend &backend, int page, const QSizeF &size, int bookPage,
                   const TPageFileSettings &settings, QString *error = nullptr);

// A wide page split in halves: book pages leftBookPage and leftBookPage + 1.
bool MakeSpreadFiles(IPageRenderBackend &backend, int page, const QSizeF &size, int leftBookPage,
                     const TPageFileSettings &settings, QString *error = nullptr);

// Removes every file that the two makers write for bookPage.
void RemovePageFiles(int bookPage, const TPageFileSettings &settings);

// Creates the four folders that the makers write into when missing.
bool CreatePageFolders(const TPageFileSettings &settings);
