// The files of one book page made from a PDF page: the page picture, its copy
// in the design folder, the thumbnail and, with vector output, the SWF page.
// Runs on any thread; each thread brings its own backend.
#pragma once

#include "pages/PageRenderer.h"

#include <QString>

constexpr int kThumbnailDpi = 18;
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

QString PageFileName(const QString &folder, int bookPage);   // folder + "page%d.jpg"
QString ThumbFileName(const QString &folder, int bookPage);  // folder + "thumb%d.jpg"
QString SwfPageFileName(const QString &folder, int bookPage);  // folder + "page%d.swf"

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
