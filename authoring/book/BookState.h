// The data of the open book. Logic functions take this struct (not the
// window), so every algorithm runs without a window. The page count and the
// changed mark are written only by the book document (book/BookDocument.h),
// which tells its observers; everything else reads them here.
#pragma once

#include "book/PageObjects.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

template <typename T>
using RecordList = std::vector<std::unique_ptr<T>>;

class BookState
{
public:
    QString FProjectFile;        // empty while the book is untitled
    QString FProjectFolder;      // book folder, trailing "/"
    QString FPagesFolder;        // FProjectFolder + "content/pages/"
    QString FDesignFolder;       // FProjectFolder + "content/design/"
    QString FDataFolder;         // FProjectFolder + "data/"
    QString FStartPage = QStringLiteral("1");
    QString FLastSourceFile;
    // The name an import gave the untitled book: the first PDF's title, else
    // the file name of its first source. Empty until then and after Close.
    QString FBookName;

    RecordList<TAudioInfo> FAudioInfos;
    RecordList<TLinkInfo> FLinkInfos;
    RecordList<TVideoInfo> FVideoInfos;
    RecordList<TButtonInfo> FButtonInfos;
    RecordList<TGalleryInfo> FGalleryInfos;

    // Sets FProjectFolder and the three folders derived from it.
    void SetProjectFolder(const QString &folder)
    {
        FProjectFolder = folder.endsWith('/') ? folder : folder + '/';
        FPagesFolder = FProjectFolder + "content/pages/";
        FDesignFolder = FProjectFolder + "content/design/";
        FDataFolder = FProjectFolder + "data/";
    }

    int PageCount() const { return FPageCount; }
    bool Modified() const { return FProjectModified; }

private:
    friend class BookDocument;

    int FPageCount = 0;
    bool FProjectModified = false;
};
