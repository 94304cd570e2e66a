// A book folder can come from anyone (an archive, a shared drive) with a
// link where the book keeps a folder of its own. What lies behind such a
// link is not the book's: a change that would write, move or delete there
// stops before it starts, with a message that names the link.
#pragma once

#include <QString>
#include <QStringList>

class BookState;

// The message that stops a change of paths (below bookFolder; a path ending
// in "/" is a folder the change works inside) because an entry on the way
// from bookFolder to one of them is a link or no folder; empty when every
// way is clear.
QString LinkedWayText(const QString &bookFolder, const QStringList &paths);

// LinkedWayText from the book's folder for those of paths that lie in it:
// the writers of the book's documents also write into other folders (a
// publication's), which are no business of the book's.
QString LinkedWayText(const BookState &book, const QStringList &paths);

// What a change of the book's pages works in: the four page folders, and
// the data folder, whose page list, texts, contents and links follow the pages.
QStringList PageChangePaths(const BookState &book);

// Where the writers of the page-object documents copy the book's gallery
// pictures in the book folder bookFolder: none when it has no galleries.
QStringList GalleryPicturePaths(const BookState &book, const QString &bookFolder);
