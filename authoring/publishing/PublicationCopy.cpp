/*
 * Copies and moves the entries of a publication between folders. CopyPublicationEntries copies the
 * top level of one folder into another. RenameEntry moves one entry between two folder handles.
 * PlaceEntry tries that move first and, only when source and target are on different devices,
 * copies the entry into a private folder beside the target and renames it from there.
 * LinkOrCopyEntry rebuilds a tree using hard links where it can and copies where it cannot.
 */
#include "publishing/PublicationCopy.h"

#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
        // A cancel returns false with an empty errorText, which is how the caller tells it apart
        // from a failure.
        if (cancelled && cancelled()) {
            errorText->clear();
            return false;
        }
        // Links are skipped, not followed; excluded names are matched against top-level entry
        // names only.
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

std::error_code RenameEntry(const TEntryPlace &from, const TEntryPlace &to)
{
    return MoveEntryBetween(from.Folder, from.Name, to.Folder, to.Name);
}

bool PlaceEntry(const TEntryPlace &from, const TEntryPlace &to, const TRenameEntry &rename, bool *copied,
                QString *errorText)
{
    *copied = false;
    const std::error_code failed = rename(from, to);
    if (!failed)
        return true;
    // Only a cross-device failure falls back to copying; any other error is returned with the
    // system's message.
    if (failed != std::errc::cross_device_link) {
        *errorText = QString::fromLocal8Bit(failed.message());
        return false;
    }
    // The copy is made inside a folder of its own beside the place, which
    // nobody else may write, and renamed into place whole; what a failed
    // copy left goes with that folder. Both folders are reached through
    // their handles, whatever their paths name by now.
    QTemporaryDir holder(to.Folder.Path() + "/.quillora-copy-XXXXXX");
    if (!holder.isValid()) {
        *errorText = holder.errorString();
        return false;
    }
    const QString source = from.Folder.Path() + "/" + from.Name;
    const QString copy = holder.path() + "/" + to.Name;
    // Whether to copy as a folder is decided from the entry's identity, read through the source
    // handle.
    const bool folder = from.Folder.EntryIdentity(from.Name).IsFolder();
    if (!(folder ? CopyFolder(source, copy, errorText) : CopyFileOver(source, copy, errorText)))
        return false;
    // The holder is reached as a handle below to.Folder, so the final rename stays inside that
    // folder and on one device.
    const TFolderHandle inside = to.Folder.Down(QFileInfo(holder.path()).fileName());
    if (const std::error_code moved = MoveEntryBetween(inside, to.Name, to.Folder, to.Name)) {
        *errorText = QString::fromLocal8Bit(moved.message());
        return false;
    }
    *copied = true;
    return true;
}

bool LinkOrCopyEntry(const QString &from, const QString &to, QString *errorText,
                     const std::function<bool(const QFileInfo &entry)> &take)
{
    const QFileInfo entry(from);
    // A link is left out, and this counts as success.
    if (entry.isSymLink())
        return true;
    if (!entry.isDir()) {
        // When hard linking fails, for example across devices or onto an existing name, the file
        // is copied instead.
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            return true;
        return CopyFileOver(from, to, errorText);
    }
    // mkdir fails when the target already exists, so the target tree must not be there yet.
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
