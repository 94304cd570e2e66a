/*
 * Renames the numbered page files of the book's page folders to a new page order, so a failure
 * leaves no folder half renamed. Each folder is first copied in full, with the new names, to a
 * sibling ending in .renumbered. Each live folder then becomes .previous and the fresh one takes
 * its name, and only then are the documents written. A failure undoes the swaps and deletes the
 * fresh folders. Only after success are the replaced files handed to BookRollback and the
 * .previous folders removed.
 */
#include "book/PageFileRenumbering.h"

#include "book/BookFolderWay.h"
#include "book/BookRollback.h"
#include "book/BookState.h"
#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/Folders.h"

#include <QDir>
#include <QDebug>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// Returns false so each error path can return it directly. The error text is optional.
bool failed(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

QString workFolder(const PageFolderNames &names, const char *suffix)
{
    // "/book/pages/" with ".renumbered" gives "/book/pages.renumbered/".
    return ExcludeTrailingSlash(names.Folder) + QLatin1String(suffix) + '/';
}

QString freshFolder(const PageFolderNames &names) { return workFolder(names, ".renumbered"); }
QString previousFolder(const PageFolderNames &names) { return workFolder(names, ".previous"); }

bool copyChecked(const FileCopier &copy, const QString &from, const QString &to, QString *errorText)
{
    QString why;
    if (!copy(from, to, &why))
        return failed(errorText, QStringLiteral("\"%1\" could not be copied to \"%2\". %3").arg(from, to, why).trimmed());
    const QFileInfo source(from), target(to);
    // A copy of another size than its source fails even when the copier reported success.
    if (!target.isFile() || target.size() != source.size())
        return failed(errorText, QStringLiteral("The copy \"%1\" of \"%2\" is incomplete.").arg(to, from));
    return true;
}

// The folder's new content in its fresh folder.
bool fillFresh(const PageFolderNames &names, const PageOrder &order, const FileCopier &copy, QString *errorText)
{
    const QString fresh = freshFolder(names);
    // Leftovers of an earlier run go first, so the fresh folder holds only this run's copies.
    RemoveEntry(fresh);
    if (!QDir().mkpath(fresh))
        return failed(errorText, QStringLiteral("Create directory error!\r\n\r\n\"%1\"").arg(fresh));
    const QFileInfoList entries =
        QDir(names.Folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // Subfolders are copied whole under their own names. A linked folder falls through to the
        // file branch.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!CopyFolder(entry.filePath(), fresh + name))
                return failed(errorText, QStringLiteral("\"%1\" could not be copied.").arg(entry.filePath()));
            continue;
        }
        const int page = PageFileNumber(name, names);
        // Files that are not page files keep their names.
        if (page == 0) {
            if (!copyChecked(copy, entry.filePath(), fresh + name, errorText))
                return false;
            continue;
        }
        const int now = NewPosition(order, page);
        // A page with no new position (0) is left out, so its file is gone once the fresh folder
        // is swapped in. Otherwise page5.jpg, now third, becomes page3.jpg with its own extension.
        if (now == 0)
            continue;
        const QString newName = names.Prefix + QString::number(now) + '.' + entry.suffix();
        if (!copyChecked(copy, entry.filePath(), fresh + newName, errorText))
            return false;
    }
    return true;
}

// Live folders to their previous names and the fresh ones in their place;
// swapped counts the folders done (undo takes them back).
bool swapIn(const std::vector<PageFolderNames> &folders, size_t &swapped, QString *errorText)
{
    // On failure, swapped stays at the failing folder's index. That folder is not counted because
    // swapIn has already put it back itself.
    for (swapped = 0; swapped < folders.size(); ++swapped) {
        const PageFolderNames &names = folders[swapped];
        const QString live = ExcludeTrailingSlash(names.Folder);
        const QString previous = ExcludeTrailingSlash(previousFolder(names));
        // A stale .previous folder would make the rename fail, so it is removed first.
        RemoveEntry(previous);
        if (!QDir().rename(live, previous))
            return failed(errorText, QStringLiteral("\"%1\" could not be renamed.").arg(live));
        // If the fresh folder cannot take the name, the live folder is renamed back at once, and
        // swapBack only needs the folders before it.
        if (!QDir().rename(ExcludeTrailingSlash(freshFolder(names)), live)) {
            QDir().rename(previous, live);
            return failed(errorText, QStringLiteral("\"%1\" could not be renamed.").arg(freshFolder(names)));
        }
    }
    return true;
}

void swapBack(const std::vector<PageFolderNames> &folders, size_t swapped)
{
    for (size_t i = 0; i < swapped; ++i) {
        const PageFolderNames &names = folders[i];
        const QString live = ExcludeTrailingSlash(names.Folder);
        // The fresh content goes back under .renumbered, where discardFresh deletes it, and
        // .previous becomes live again. The results of these renames are not checked.
        QDir().rename(live, ExcludeTrailingSlash(freshFolder(names)));
        QDir().rename(ExcludeTrailingSlash(previousFolder(names)), live);
    }
}

} // namespace

std::vector<PageFolderNames> BookPageFolders(const BookState &book)
{
    // Pages take jpg or swf in the first three folders; thumbnails take only jpg, under the prefix
    // "thumb".
    const QStringList both{QStringLiteral("jpg"), QStringLiteral("swf")};
    return {
        {book.PagesFolder(), QStringLiteral("page"), both},
        {book.ProjectFolder() + QStringLiteral("content/vector/"), QStringLiteral("page"), both},
        {book.DesignFolder(), QStringLiteral("page"), both},
        {book.ProjectFolder() + QStringLiteral("content/thumbs/"), QStringLiteral("thumb"), {QStringLiteral("jpg")}},
    };
}

int PageFileNumber(const QString &fileName, const PageFolderNames &names)
{
    // With prefix "page": "page12.jpg" gives 12, while "page.jpg", "page012.jpg" and "page12.png"
    // give 0.
    const int dot = fileName.lastIndexOf('.');
    if (dot < 0 || !fileName.startsWith(names.Prefix) || !names.Extensions.contains(fileName.mid(dot + 1)))
        return 0;
    const QString digits = fileName.mid(names.Prefix.size(), dot - names.Prefix.size());
    // Leading zeros are refused, so each number has one name. Nine digits at most keeps toInt
    // within int range.
    if (digits.isEmpty() || digits.size() > 9 || digits.startsWith('0'))
        return 0;
    // Only ASCII digits pass, so signs or other digits never reach toInt.
    for (const QChar c : digits)
        if (c < '0' || c > '9')
            return 0;
    return digits.toInt();
}

bool RenumberPageFiles(const BookState &book, const std::vector<PageFolderNames> &allFolders, const PageOrder &order,
                       const std::function<bool(QString *)> &writeDocuments, QString *errorText, FileCopier copy)
{
    // Without a copier the plain file copy is used.
    if (!copy)
        copy = CopyFileOver;
    std::vector<PageFolderNames> folders;
    for (const PageFolderNames &names : allFolders) {
        // Behind a link its files would be set aside from, and it swapped
        // out of, a folder that is not the book's.
        const QString linked = LinkedWayText(book.ProjectFolder(), {names.Folder});
        // Renumbering stops before anything is touched when any folder lies behind a link.
        if (!linked.isEmpty())
            return failed(errorText, linked);
        // Folders that do not exist are skipped.
        if (QFileInfo(names.Folder).isDir())
            folders.push_back(names);
    }

    // The saved state is taken before anything is made beside the folders.
    BookRollback rollback(book);
    // If the rollback cannot begin, nothing has been made yet.
    if (!rollback.Begin(errorText))
        return false;

    auto discardFresh = [&] {
        for (const PageFolderNames &names : folders)
            RemoveEntry(freshFolder(names));
    };
    // All folders are filled before any is swapped, so a failed copy leaves every live folder
    // untouched.
    for (const PageFolderNames &names : folders) {
        if (!fillFresh(names, order, copy, errorText)) {
            discardFresh();
            return false;
        }
    }
    size_t swapped = 0;
    if (!swapIn(folders, swapped, errorText)) {
        swapBack(folders, swapped);
        discardFresh();
        return false;
    }
    // The documents are written with the new files in place; if writing fails, every folder is
    // swapped back.
    if (writeDocuments && !writeDocuments(errorText)) {
        swapBack(folders, folders.size());
        discardFresh();
        return false;
    }
    // The files replaced: aside for the rollback of a saved book, else gone.
    for (const PageFolderNames &names : folders) {
        const QString previous = previousFolder(names);
        // A file at .previous/sub/page3.jpg is set aside as coming from Folder + sub/page3.jpg.
        QDirIterator it(previous, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QString why;
            if (!rollback.SetAsideFrom(file, names.Folder + file.mid(previous.size()), &why))
                qWarning().noquote() << why;
        }
        // The previous folder goes whether or not all its files were set aside.
        RemoveEntry(previous);
    }
    return true;
}
