// The data of the open book. Logic functions take this struct (not the
// window), so every algorithm runs without a window. The project file and
// folders, the book's settings, the page-object lists, the page count and
// the changed mark are written only by the book document
// (book/BookDocument.h), which tells its observers; everything else reads
// them here.
#pragma once

#include "book/PageObjects.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

template <typename T>
using RecordList = std::vector<std::unique_ptr<T>>;

// The page objects of a book, one list a kind. Only the book document hands
// them out to be added to, removed from, reordered or cleared.
struct PageObjectRecords
{
    RecordList<TAudioInfo> FAudioInfos;
    RecordList<TLinkInfo> FLinkInfos;
    RecordList<TVideoInfo> FVideoInfos;
    RecordList<TButtonInfo> FButtonInfos;
    RecordList<TGalleryInfo> FGalleryInfos;
};

class BookState
{
public:
    const QString &ProjectFile() const { return FProjectFile; }
    const QString &ProjectFolder() const { return FProjectFolder; }
    const QString &PagesFolder() const { return FPagesFolder; }
    const QString &DesignFolder() const { return FDesignFolder; }
    const QString &DataFolder() const { return FDataFolder; }
    const QString &StartPage() const { return FStartPage; }
    const QString &LastSourceFile() const { return FLastSourceFile; }
    const QString &BookName() const { return FBookName; }
    // The lists are fixed; a record found in them may be edited in place,
    // followed by the document's ObjectsEdited.
    const PageObjectRecords &Objects() const { return FObjects; }
    const RecordList<TAudioInfo> &AudioInfos() const { return FObjects.FAudioInfos; }
    const RecordList<TLinkInfo> &LinkInfos() const { return FObjects.FLinkInfos; }
    const RecordList<TVideoInfo> &VideoInfos() const { return FObjects.FVideoInfos; }
    const RecordList<TButtonInfo> &ButtonInfos() const { return FObjects.FButtonInfos; }
    const RecordList<TGalleryInfo> &GalleryInfos() const { return FObjects.FGalleryInfos; }
    int PageCount() const { return FPageCount; }
    bool Modified() const { return FProjectModified; }

private:
    friend class BookDocument;

    QString FProjectFile;        // empty while the book is untitled
    QString FProjectFolder;      // book folder, trailing "/"
    QString FPagesFolder;        // FProjectFolder + "content/pages/"
    QString FDesignFolder;       // FProjectFolder + "content/design/"
    QString FDataFolder;         // FProjectFolder + "data/"
    QString FStartPage = QStringLiteral("1");
    QString FLastSourceFile;
    // The name an import gave the untitled book: the first PDF's title, else
    // the file name of its first source; an opened book's is the title it
    // was saved with. Empty until then and after Close.
    QString FBookName;
    PageObjectRecords FObjects;
    int FPageCount = 0;
    bool FProjectModified = false;
};
