#include "common/Folders.h"

#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/FileSystemPath.h"

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool isDotName(const fs::path &p)
{
    const QString name = QFile::decodeName(p.filename().c_str()).trimmed();
    return name == QLatin1String(".") || name == QLatin1String("..");
}

// Calls visit with every entry of folder; a folder that cannot be read, or a
// read error part way, ends the walk quietly.
template <typename Visit>
void forEachEntry(const fs::path &folder, Visit visit)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const fs::path entry = it->path();
        if (!isDotName(entry))
            visit(entry);
    }
}

void clearBelow(const fs::path &folder)
{
    forEachEntry(folder, [](const fs::path &entry) {
        std::error_code ignored;
        // symlink_status: a link is looked at itself, never at its target.
        if (fs::is_directory(fs::symlink_status(entry, ignored)))
            clearBelow(entry);
        fs::remove(entry, ignored);
    });
}

int countBelow(const fs::path &folder)
{
    int count = 0;
    forEachEntry(folder, [&count](const fs::path &entry) {
        std::error_code ignored;
        const fs::file_status own = fs::symlink_status(entry, ignored);
        if (fs::is_directory(own))
            count += countBelow(entry);
        else if (!fs::is_symlink(own) || !fs::is_directory(fs::status(entry, ignored)))
            ++count;
    });
    return count;
}

// True when inner is folder or lies below it (both made absolute and normal).
bool isSameOrBelow(const fs::path &inner, const fs::path &folder)
{
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    const fs::path b = fs::weakly_canonical(folder, ec);
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty())
            continue;  // a trailing separator of the folder
        if (ai == a.end() || *ai != *bi)
            return false;
    }
    return true;
}

} // namespace

void ClearFolder(const QString &Folder)
{
    if (Folder.isEmpty() || !IsRealFolder(Folder))
        return;
    clearBelow(FileSystemPath(IncludeTrailingSlash(Folder)));
}

bool RemoveEntry(const QString &path)
{
    // Without the trailing "/" the system looks at a link, not through it.
    const QString name = ExcludeTrailingSlash(path);
    if (name.isEmpty() || name == QLatin1String("/"))
        return false;  // a path put together from an empty folder name
    const fs::path entry = FileSystemPath(name);
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(entry, ec);
    if (own.type() == fs::file_type::not_found)
        return true;
    if (ec)
        return false;
    if (fs::is_directory(own))
        clearBelow(entry);
    return fs::remove(entry, ec) && !ec;
}

bool RemoveFolder(const QString &folder)
{
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(FileSystemPath(ExcludeTrailingSlash(folder)), ec)))
        return false;
    return RemoveEntry(folder);
}

bool IsRealFolder(const QString &path)
{
    const QString name = ExcludeTrailingSlash(path);
    std::error_code ec;
    return !name.isEmpty() && fs::is_directory(fs::symlink_status(FileSystemPath(name), ec));
}

int CountFolderFiles(const QString &Folder)
{
    if (Folder.isEmpty())
        return 0;
    return countBelow(FileSystemPath(IncludeTrailingSlash(Folder)));
}

namespace {

// The entries of from into the folder to, below from's own level links
// copied as links. Files go through CopyFileOver, which names the file and
// the system's reason when the disk is full (a library copy tells a short
// copy as an input/output error).
bool copyEntries(const fs::path &from, const fs::path &to, QString *why)
{
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = to / it->path().filename();
        const fs::file_status status = it->symlink_status(ec);
        if (ec)
            break;
        if (fs::is_directory(status)) {
            fs::create_directories(target, ec);
            if (ec)
                break;
            if (!copyEntries(it->path(), target, why))
                return false;
        } else if (fs::is_regular_file(status)) {
            if (!CopyFileOver(QFile::decodeName(it->path().c_str()), QFile::decodeName(target.c_str()), why))
                return false;
        } else {
            fs::copy(it->path(), target, fs::copy_options::copy_symlinks | fs::copy_options::overwrite_existing, ec);
            if (ec)
                break;
        }
    }
    if (ec)
        *why = QString::fromLocal8Bit(ec.message().c_str());
    return !ec;
}

} // namespace

bool CopyFolder(const QString &Source, const QString &Destination, QString *errorText)
{
    auto fail = [errorText](const QString &why) {
        if (errorText)
            *errorText = why;
        return false;
    };
    auto systemReason = [](const std::error_code &ec) { return QString::fromLocal8Bit(ec.message().c_str()); };
    const QString src = ExcludeTrailingSlash(Source);
    const QString dst = ExcludeTrailingSlash(Destination);
    if (src.isEmpty() || dst.isEmpty())
        return fail(QStringLiteral("no folder was named"));
    try {
        const fs::path from = FileSystemPath(src);
        fs::path to = FileSystemPath(dst);
        if (!fs::is_directory(from))
            return fail(QStringLiteral("\"%1\" is no folder").arg(src));
        if (fs::is_directory(to))
            to /= from.filename();
        if (isSameOrBelow(to, from))
            return fail(QStringLiteral("the copy would land inside \"%1\"").arg(src));  // without end
        std::error_code ec;
        fs::create_directories(to, ec);
        if (ec)
            return fail(systemReason(ec));
        // The top level is walked here so that a Source given as a link to a
        // folder copies that folder's contents; below it links stay links.
        QString why;
        if (!copyEntries(from, to, &why))
            return fail(why);
        return true;
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
}

bool MakeFolderPath(const QString &Folder, QString *errorText)
{
    std::error_code failed;
    std::filesystem::create_directories(FileSystemPath(ExcludeTrailingSlash(Folder)), failed);
    if (!failed)
        return true;
    if (errorText)
        *errorText = QString::fromLocal8Bit(failed.message());
    return false;
}

namespace {

// Walks from folder down to path; false with the entry that breaks the way
// in *at (see LinkedFolderOnTheWay).
bool wayIsClear(const QString &folder, const QString &path, QString *at)
{
    const QString base = IncludeTrailingSlash(folder);
    if (base.isEmpty() || !path.startsWith(base)) {
        *at = path.isEmpty() ? base : path;
        return false;
    }
    QStringList parts = path.mid(base.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The last part of a file is not walked into; a folder's is.
    if (!parts.isEmpty() && !path.endsWith(QLatin1Char('/')))
        parts.removeLast();
    QString walked = ExcludeTrailingSlash(base);
    for (const QString &part : parts) {
        walked += QLatin1Char('/') + part;
        if (part == QLatin1String("..") || part == QLatin1String(".")) {
            *at = walked;
            return false;
        }
        std::error_code ec;
        const fs::file_status own = fs::symlink_status(FileSystemPath(walked), ec);
        if (own.type() == fs::file_type::not_found)
            return true;
        if (!fs::is_directory(own)) {
            *at = walked;
            return false;
        }
    }
    return true;
}

} // namespace

QString LinkedFolderOnTheWay(const QString &folder, const QString &path)
{
    QString at;
    return wayIsClear(folder, path, &at) ? QString() : at;
}

bool LinkOnTheWay(const QString &folder, const QString &path)
{
    QString at;
    return !wayIsClear(folder, path, &at);
}
