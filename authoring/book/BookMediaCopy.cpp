/*
 * Places media files into the book. BookMediaFolder picks the folder and MakeBookMediaFolder
 * creates it. FreeBookMediaName picks a name that is free or already holds the same file, and
 * CopyIntoBook copies the file and builds the result with BookMediaPlaced. The choice of name goes
 * through FirstFreeName: it tries the wanted name, then numbered ones, and a reuse test decides
 * whether an existing file may stand.
 */
#include "book/BookMediaCopy.h"

#include "common/CopyFileOver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

bool SameBytes(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    // Sizes are compared first, so files of different lengths are never read. A file that cannot
    // be opened counts as different.
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        // 64 KiB at a time. When b holds fewer bytes, its read comes back shorter and the chunks
        // differ.
        const QByteArray chunk = fa.read(1 << 16);
        if (chunk != fb.read(chunk.size()))
            return false;
    }
    return true;
}

// The first of wantedName, "base-1.ext", "base-2.ext", ... in folder that
// names no file, or a file that reuse accepts.
QString FirstFreeName(const QString &folder, const QString &wantedName, const std::function<bool(const QString &)> &reuse)
{
    const QFileInfo name(wantedName);
    // suffix and completeBaseName split at the last dot: "song.live.mp3" goes on as
    // "song.live-1.mp3", and "readme" without an extension as "readme-1".
    const QString extension = name.suffix().isEmpty() ? QString() : "." + name.suffix();
    QString candidate = wantedName;
    // There is no upper bound: the loop ends only when a name is free or reuse accepts it.
    for (int n = 1;; ++n) {
        const QString path = QDir(folder).filePath(candidate);
        if (!QFileInfo::exists(path) || reuse(path))
            return candidate;
        candidate = QStringLiteral("%1-%2%3").arg(name.completeBaseName()).arg(n).arg(extension);
    }
}

} // namespace

QString BookMediaFolder(const QString &projectFolder, TBookMediaKind kind)
{
    const QString book = projectFolder.endsWith('/') ? projectFolder : projectFolder + '/';
    switch (kind) {
    case TBookMediaKind::Audio: return book + QStringLiteral("content/audios/");
    case TBookMediaKind::Video: return book + QStringLiteral("content/videos/");
    // Image and any other value fall through to the images folder.
    case TBookMediaKind::Image: break;
    }
    return book + QStringLiteral("content/images/");
}

QString FreeBookMediaName(const QString &folder, const QString &wantedName, const QString &source)
{
    return FirstFreeName(folder, wantedName,
                         [&source](const QString &path) { return IsSameFile(path, source) || SameBytes(path, source); });
}

QString UnusedBookMediaName(const QString &folder, const QString &wantedName)
{
    return FirstFreeName(folder, wantedName, [](const QString &) { return false; });
}

bool MakeBookMediaFolder(const QString &folder, TBookMediaResult &result)
{
    if (QDir().mkpath(folder))
        return true;
    result.ErrorText = QStringLiteral("Create directory error!\r\n\r\n\"%1\"").arg(folder);
    return false;
}

TBookMediaResult BookMediaPlaced(const QString &file, const QString &wantedName)
{
    TBookMediaResult result;
    result.Ok = true;
    result.File = file;
    // Example: "a.mp3" placed as "a-1.mp3" gives Renamed true. The same name gives false.
    result.Renamed = QFileInfo(file).fileName() != wantedName;
    return result;
}

TBookMediaResult CopyIntoBook(const QString &projectFolder, TBookMediaKind kind, const QString &source)
{
    TBookMediaResult result;
    const QString folder = BookMediaFolder(projectFolder, kind);
    if (!MakeBookMediaFolder(folder, result))
        return result;
    const QString wanted = QFileInfo(source).fileName();
    const QString target = folder + FreeBookMediaName(folder, wanted, source);
    // On failure Ok stays false and CopyFileOver has filled ErrorText.
    if (!CopyFileOver(source, target, &result.ErrorText))
        return result;
    return BookMediaPlaced(target, wanted);
}
