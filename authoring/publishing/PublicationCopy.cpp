#include "publishing/PublicationCopy.h"

#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/FileSystemPath.h"
#include "common/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

bool CopyPublicationEntries(const QString &source, const QString &target, const QStringList &excluded,
                            QString *errorText, const std::function<bool()> &cancelled)
{
    const QDir from(source);
    if (!from.exists()) {
        *errorText = "The folder " + source + " is missing";
        return false;
    }
    const QString into = IncludeTrailingSlash(target);
    const QFileInfoList entries =
        from.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (cancelled && cancelled()) {
            errorText->clear();
            return false;
        }
        if (entry.isSymLink() || excluded.contains(entry.fileName()))
            continue;
        if (entry.isDir()) {
            QString reason;
            if (!CopyFolder(entry.filePath(), into, &reason)) {
                *errorText = "Cannot copy " + entry.filePath() + " into " + into + ": " + reason;
                return false;
            }
        } else if (!CopyFileOver(entry.filePath(), into + entry.fileName(), errorText)) {
            *errorText = "Cannot copy " + entry.filePath() + ": " + *errorText;
            return false;
        }
    }
    return true;
}

std::error_code RenameEntry(const QString &from, const QString &to)
{
    std::error_code failed;
    std::filesystem::rename(FileSystemPath(from), FileSystemPath(to), failed);
    return failed;
}

bool PlaceEntry(const QString &from, const QString &to, const TRenameEntry &rename, QString *errorText)
{
    const std::error_code failed = rename(from, to);
    if (!failed)
        return true;
    if (failed != std::errc::cross_device_link) {
        *errorText = QString::fromLocal8Bit(failed.message());
        return false;
    }
    const QFileInfo entry(from);
    if (entry.isDir() && !entry.isSymLink())
        return CopyFolder(from, to, errorText);
    return CopyFileOver(from, to, errorText);
}

bool LinkOrCopyEntry(const QString &from, const QString &to, QString *errorText,
                     const std::function<bool(const QFileInfo &entry)> &take)
{
    const QFileInfo entry(from);
    if (entry.isSymLink())
        return true;
    if (!entry.isDir()) {
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            return true;
        return CopyFileOver(from, to, errorText);
    }
    if (::mkdir(QFile::encodeName(to).constData(), 0777) != 0) {
        *errorText = "Create directory error!\r\n\r\n\"" + to + "\": " + SystemErrorText(errno);
        return false;
    }
    const QFileInfoList inside =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : inside)
        if ((!take || take(entry)) && !LinkOrCopyEntry(entry.filePath(), to + "/" + entry.fileName(), errorText, take))
            return false;
    return true;
}
