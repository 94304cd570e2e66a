/*
 * Decides whether a file is still named by any page object and moves unused media out of the book
 * through its rollback. RecordFiles lists each record kind's file fields, adding the book's image
 * copy for pictures. BookUsesFile compares those fields with a file after making both absolute and
 * cleaned. SetAsideUnusedBookFile resolves links and accepts only plain files in content/ or
 * assets/ of the real book folder. EditBookMedia begins the rollback before an edit and restores
 * it when the edit reports no change and no rollback was pending before.
 */
#include "book/MediaUse.h"

#include "book/BookRollback.h"
#include "book/PageObjectXml.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString FullPath(const BookState &book, const QString &path)
{
    if (path.isEmpty())
        return QString();
    // Relative paths are joined to the project folder. cleanPath then drops "." and ".." parts, so
    // two spellings of one file compare equal.
    const QString full = QFileInfo(path).isAbsolute() ? path : book.ProjectFolder() + path;
    return QDir::cleanPath(full);
}

// Pictures from elsewhere: the book's copy of one is content/images/<name>.
void AddPicture(QStringList &files, const QString &picture)
{
    // The field is listed even when empty; BookUsesFile skips empty entries.
    files << picture;
    if (!picture.isEmpty())
        files << BookImageUrl(picture);
}

template <typename Records>
void AddFilesOf(QStringList &files, const Records &records)
{
    for (const auto &record : records)
        files << RecordFiles(*record);
}

QStringList AllRecordFiles(const BookState &book)
{
    QStringList files;
    AddFilesOf(files, book.AudioInfos());
    AddFilesOf(files, book.LinkInfos());
    AddFilesOf(files, book.VideoInfos());
    AddFilesOf(files, book.ButtonInfos());
    AddFilesOf(files, book.GalleryInfos());
    return files;
}

bool failed(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

} // namespace

QStringList RecordFiles(const TAudioInfo &audio) { return {audio.FileName}; }

QStringList RecordFiles(const TLinkInfo &link) { return {link.URL}; }

QStringList RecordFiles(const TVideoInfo &video) { return {video.URL, video.FileName, video.ThumbnialFileName}; }

QStringList RecordFiles(const TButtonInfo &button)
{
    QStringList files{button.FileName};
    AddPicture(files, button.IconFileName);
    return files;
}

QStringList RecordFiles(const TGalleryInfo &gallery)
{
    QStringList files;
    for (const QString &image : gallery.ImageFileName)
        AddPicture(files, image);
    files << gallery.ImageURL << gallery.ThumbnialFileName;
    return files;
}

bool BookUsesFile(const BookState &book, const QString &file)
{
    const QString wanted = FullPath(book, file);
    const QStringList named = AllRecordFiles(book);
    return std::any_of(named.begin(), named.end(),
                       [&](const QString &field) { return !field.isEmpty() && FullPath(book, field) == wanted; });
}

bool SetAsideUnusedBookFile(const BookState &book, const QString &file, QString *errorText)
{
    // Returns false without error text, so SetAsideUnusedBookFiles does not count it as a failure.
    if (file.isEmpty() || book.ProjectFolder().isEmpty())
        return false;
    const QString full = FullPath(book, file);
    const QFileInfo info(full);
    // Only a plain file whose real path lies in the book's own media
    // folders: a linked folder on the way leads out of the book.
    const QString realBook = QFileInfo(book.ProjectFolder()).canonicalFilePath();
    const QString real = info.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so a missing file or book folder
    // also stops here.
    if (realBook.isEmpty() || real.isEmpty() || !info.isFile() || info.isSymLink())
        return false;
    // The slash stops a sibling folder such as "/b/book2" from matching. e.g.
    // "/b/book/content/a.mp3" in book "/b/book" gives "content/a.mp3".
    const QString inBook = real.startsWith(realBook + QLatin1Char('/')) ? real.mid(realBook.size() + 1) : QString();
    if (!inBook.startsWith(QStringLiteral("content/")) && !inBook.startsWith(QStringLiteral("assets/")))
        return false;
    // Passed as a full path, so records naming the file by a relative or an absolute path both
    // match.
    if (BookUsesFile(book, full))
        return false;
    // The rollback knows the file by its path below the book folder.
    QString folder = book.ProjectFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString why;
    if (!BookRollback(book).SetAside(folder + inBook, &why))
        return failed(errorText, why);
    return true;
}

bool SetAsideUnusedBookFiles(const BookState &book, const QStringList &files, QString *errorText)
{
    bool ok = true;
    for (const QString &file : files) {
        QString why;
        // A file refused for a plain reason, such as lying outside the book or still being used,
        // gives no text and is not a failure.
        if (!SetAsideUnusedBookFile(book, file, &why) && !why.isEmpty()) {
            // Only the first failure's reason reaches errorText, though the remaining files are
            // still tried.
            if (ok)
                failed(errorText, why);
            ok = false;
        }
    }
    return ok;
}

bool EditBookMedia(const BookState &book, const std::function<bool()> &edit, QString *errorText)
{
    BookRollback rollback(book);
    // Read before Begin, so it tells whether a saved state existed before this edit.
    const bool keptBefore = rollback.Pending();
    if (!rollback.Begin(errorText))
        return false;
    if (edit())
        return true;
    // A state kept earlier belongs to other unsaved edits, so it is left alone.
    if (!keptBefore) {
        QString ignored;  // what a cancelled dialog left; nothing of the saved book
        (void)rollback.Restore(&ignored);
    }
    return false;
}
