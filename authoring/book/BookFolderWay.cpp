/*
 * Guards changes in a book folder against links. Each path is checked with LinkedFolderOnTheWay,
 * and the first blocked entry names the message. The book overload keeps only the paths under its
 * project folder before checking. The two list builders give the folders a page change or a
 * gallery-picture copy works in.
 */
#include "book/BookFolderWay.h"

#include "book/BookState.h"
#include "common/AppPaths.h"
#include "common/Folders.h"

#include <QFileInfo>

QString LinkedWayText(const QString &bookFolder, const QStringList &paths)
{
    for (const QString &path : paths) {
        const QString entry = LinkedFolderOnTheWay(bookFolder, path);
        if (entry.isEmpty())
            continue;
        // A symlink and any other non-folder entry get different wording.
        const QString what = QFileInfo(entry).isSymLink() ? QStringLiteral("is a link to another folder")
                                                          : QStringLiteral("is no folder of the book's own");
        return QStringLiteral("\"%1\" %2: nothing was changed.").arg(ExcludeTrailingSlash(entry), what);
    }
    return QString();
}

QString LinkedWayText(const BookState &book, const QStringList &paths)
{
    QStringList inBook;
    for (const QString &path : paths)
        if (path.startsWith(book.ProjectFolder()))
            inBook << path;
    return LinkedWayText(book.ProjectFolder(), inBook);
}

QStringList PageChangePaths(const BookState &book)
{
    const QString content = book.ProjectFolder() + QStringLiteral("content/");
    return {book.PagesFolder(), book.DesignFolder(), content + QStringLiteral("thumbs/"),
            content + QStringLiteral("vector/"), book.DataFolder()};
}

QStringList GalleryPicturePaths(const BookState &book, const QString &bookFolder)
{
    if (book.GalleryInfos().empty())
        return {};
    return {bookFolder + QStringLiteral("content/images/")};
}
