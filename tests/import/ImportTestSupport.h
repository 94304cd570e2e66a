// Shared pieces of the import tests: a book in a temporary folder, small
// source files made by the test, and what a completion handler told its
// observers.
#pragma once

#include "book/BookDocument.h"
#include "pages/ImportCompletion.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace importtest {

// A book folder with its data folder, untitled (the settings come from the
// program settings file of the test's private config home).
struct TempBook
{
    QTemporaryDir dir;
    BookDocument book;

    TempBook();
    QString path(const QString &relative) const { return book.ProjectFolder() + relative; }
    bool exists(const QString &relative) const;
    QSize pictureSize(const QString &relative) const;
};

// What the completion's signals would have the window do.
struct WindowCalls
{
    std::vector<bool> showBook;   // pagesArrived (reload)
    int pagesXml = 0;             // pagesArrived
    int hideProgress = 0;         // importEnded without pages
    std::vector<bool> modified;   // bookChanged
    void Attach(TImportCompletion &completion);
};

// A picture of the given size with a few colours.
QImage TestPicture(int width, int height);
bool WriteTestJpeg(const QString &fileName, int width, int height);
bool WriteTestPng(const QString &fileName, int width, int height);
// Pictures of one colour, written a row at a time: a poster-size file costs
// the test little memory (an RGB JPEG by the program's JPEG writer, an RGB
// PNG of 8 bits a channel).
bool WriteUniformJpeg(const QString &fileName, int width, int height);
bool WriteUniformPng(const QString &fileName, int width, int height);
// A one-frame SWF movie of the given size holding one JPEG picture.
bool WriteTestSwf(const QString &fileName, int width, int height);
// Writes design pictures page<first>.jpg .. page<last>.jpg (tiny files).
void WriteDesignPages(const BookState &book, int first, int last);

// Copies a corpus PDF into folder; the copy's path.
QString CopyCorpusPdf(const QString &relative, const QString &folder);

} // namespace importtest
