#include "book/MediaUse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

QString FullPath(const BookState &book, const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString full = QFileInfo(path).isAbsolute() ? path : book.ProjectFolder() + path;
    return QDir::cleanPath(full);
}

// Calls f with every text of the book's records that may name a file.
void ForEachFileField(const BookState &book, const std::function<void(const QString &)> &f)
{
    for (const auto &audio : book.AudioInfos())
        f(audio->FileName);
    for (const auto &link : book.LinkInfos())
        f(link->URL);
    for (const auto &video : book.VideoInfos()) {
        f(video->URL);
        f(video->FileName);
        f(video->ThumbnialFileName);
    }
    for (const auto &button : book.ButtonInfos()) {
        f(button->FileName);
        f(button->IconFileName);
    }
    for (const auto &gallery : book.GalleryInfos()) {
        for (const QString &image : gallery->ImageFileName)
            f(image);
        for (const QString &url : gallery->ImageURL)
            f(url);
        f(gallery->ThumbnialFileName);
    }
}

} // namespace

bool BookUsesFile(const BookState &book, const QString &file)
{
    const QString wanted = FullPath(book, file);
    bool used = false;
    ForEachFileField(book, [&](const QString &field) {
        if (!used && !field.isEmpty() && FullPath(book, field) == wanted)
            used = true;
    });
    return used;
}

bool RemoveUnusedBookFile(const BookState &book, const QString &file)
{
    if (file.isEmpty() || book.ProjectFolder().isEmpty())
        return false;
    const QString full = FullPath(book, file);
    const QString folder = QDir::cleanPath(book.ProjectFolder()) + QLatin1Char('/');
    const bool inMediaFolder = full.startsWith(folder + QStringLiteral("content/")) ||
                               full.startsWith(folder + QStringLiteral("assets/"));
    // Only a plain file of the book's own folders; a link is never followed out.
    const QFileInfo info(full);
    if (!inMediaFolder || !info.isFile() || info.isSymLink() || BookUsesFile(book, full))
        return false;
    return QFile::remove(full);
}
