/*
 * Decides which gallery pictures already lie directly in the book's image folder and copies the
 * others in, rewriting each record to name the copy. The save step first checks whether any
 * gallery names an outside picture whose file exists. Only then does it start the book's rollback
 * and copy, gallery by gallery.
 */
#include "book/GalleryPictures.h"

#include "book/BookDocument.h"
#include "book/BookMediaCopy.h"
#include "book/BookRollback.h"
#include "book/PageObjectSections.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

bool IsBookPicture(const QString &projectFolder, const QString &picture)
{
    // A relative path never counts as the book's own picture.
    if (picture.isEmpty() || projectFolder.isEmpty() || QDir::isRelativePath(picture))
        return false;
    const QString images = QDir::cleanPath(BookMediaFolder(projectFolder, TBookMediaKind::Image));
    // cleanPath drops a trailing separator, so the folder equals the path part of a file directly
    // in it. A file in a subfolder of it does not match.
    return QFileInfo(QDir::cleanPath(picture)).path() == images;
}

QString EarlierBookCopy(const QString &projectFolder, const QString &picture)
{
    return BookMediaFolder(projectFolder, TBookMediaKind::Image) + StoredPathName(picture);
}

namespace {

// A picture from elsewhere whose file is there.
bool IsPictureToCopy(const QString &projectFolder, const QString &picture)
{
    return !IsBookPicture(projectFolder, picture) && QFileInfo(picture).isFile();
}

} // namespace

bool CopyGalleryPicturesIntoBook(const QString &projectFolder, TGalleryInfo &gallery, QString *errorText)
{
    for (QString &picture : gallery.ImageFileName) {
        if (!IsPictureToCopy(projectFolder, picture))
            continue;
        const TBookMediaResult copy = CopyIntoBook(projectFolder, TBookMediaKind::Image, picture);
        if (!copy.Ok) {
            if (errorText)
                *errorText = copy.ErrorText;
            return false;
        }
        // From here on the record names a file in the book's image folder, so a later save finds
        // nothing to copy for it.
        picture = copy.File;
    }
    return true;
}

bool CopyGalleryPicturesAtSave(BookDocument &book, QString *errorText)
{
    const QString folder = book.ProjectFolder();
    auto &galleries = book.EditObjects().FGalleryInfos;
    // The check comes before the rollback, so a save with nothing to copy starts no rollback at
    // all.
    const bool anyToCopy = std::any_of(galleries.begin(), galleries.end(), [&](const auto &gallery) {
        const QStringList &pictures = gallery->ImageFileName;
        return std::any_of(pictures.begin(), pictures.end(),
                           [&](const QString &picture) { return IsPictureToCopy(folder, picture); });
    });
    if (!anyToCopy)
        return true;
    if (!BookRollback(book).Begin(errorText))
        return false;
    for (const auto &gallery : galleries)
        if (!CopyGalleryPicturesIntoBook(folder, *gallery, errorText))
            return false;
    return true;
}
