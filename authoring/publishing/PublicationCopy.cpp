#include "publishing/PublicationCopy.h"

#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

void RemoveFolder(const QString &folder)
{
    const QFileInfo info(ExcludeTrailingSlash(folder));
    if (info.isSymLink()) {
        QFile::remove(info.filePath());
        return;
    }
    if (!info.isDir())
        return;
    ClearFolder(info.filePath());
    QDir().rmdir(info.filePath());
}
