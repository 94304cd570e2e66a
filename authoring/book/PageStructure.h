// Changing the book's pages as a whole: a new page order, or one page
// deleted. Both are one remap (book/PageRemap.h) applied to everything that
// names a page: the four page folders (renumbered safely,
// book/PageFileRenumbering.h), search.xml, contents.xml, bookmarks.xml and the
// page-object records. Every document is read before any file changes, so a
// document that cannot be read stops the change with the book as it was.
// pages.xml and the window's view are the caller's.
#pragma once

#include "book/PageFileRenumbering.h"
#include "book/PageRemap.h"

#include <QString>

class BookState;
class BookDocument;

// The documents a remap rewrites, in the book's data folder.
QString SearchXmlFile(const BookState &book);
QString ContentsXmlFile(const BookState &book);
QString BookmarksXmlFile(const BookState &book);

// Applies order (new page k is old page order[k-1]) to the book; records
// follow their pages when moveObjects (the bookmarks, contents and texts
// always do). The book then has as many pages as order names, and is
// changed. False, with the
// reason, when a folder it changes lies behind a link (book/BookFolderWay.h),
// a document cannot be read or a file cannot be renumbered or written:
// nothing changed then.
[[nodiscard]] bool RemapBookPages(BookDocument &book, const PageOrder &order, bool moveObjects, QString *errorText,
                                  FileCopier copy = {});

// Deletes page (1 to the page count): its files, text, bookmarks and records go,
// later pages move up by one, and contents entries of the page point to the
// page that takes its place.
[[nodiscard]] bool DeleteBookPage(BookDocument &book, int page, QString *errorText, FileCopier copy = {});
