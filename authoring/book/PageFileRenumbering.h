// Renumbering the page files of a book without ever losing one. Each page
// folder's new content is first copied into a fresh folder beside it and
// checked; only when every folder is complete are the folders swapped, and
// the documents written; a failure at any step before the end puts every
// folder back, so the book stays as it was.
//
// Page files are "<prefix><N>.<ext>": page<N>.jpg and page<N>.swf in the
// pages, vector and design folders (each page keeps its own kind), and
// thumb<N>.jpg in the thumbnail folder. A page file whose page is not in the
// order is left out; every other file of a folder is kept as it is. Replaced
// files of a saved book go to its rollback area (book/BookRollback.h).
#pragma once

#include "book/PageRemap.h"

#include <QString>
#include <QStringList>

#include <functional>

class BookState;

struct PageFolderNames
{
    QString Folder;          // trailing "/"
    QString Prefix;          // "page" or "thumb"
    QStringList Extensions;  // "jpg", "swf"
};

// The four page folders of the book: pages, vector pages, design pictures and
// thumbnails (a folder that does not exist is passed over).
std::vector<PageFolderNames> BookPageFolders(const BookState &book);

// The page number of a page file name ("page12.swf" -> 12 with prefix "page"
// and "swf" among the extensions); 0 for any other name.
int PageFileNumber(const QString &fileName, const PageFolderNames &names);

using FileCopier = std::function<bool(const QString &from, const QString &to, QString *errorText)>;

// Renumbers the page files of every folder by order (new page k is old page
// order[k-1]); then writeDocuments runs (the book's documents in their new
// form). False, with the reason, when a folder lies behind a link
// (book/BookFolderWay.h; nothing is done then), or when a copy, a check, a
// swap or writeDocuments fails: the folders are then as they were (writeDocuments
// must itself leave the documents as they were when it fails). copy, when
// given, replaces the file copy (tests make one fail).
[[nodiscard]] bool RenumberPageFiles(const BookState &book, const std::vector<PageFolderNames> &folders,
                                     const PageOrder &order, const std::function<bool(QString *)> &writeDocuments,
                                     QString *errorText, FileCopier copy = {});
