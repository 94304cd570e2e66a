/*
 * Deletes the empty ".keep" files found anywhere below a folder, leaving links, files with content
 * and every folder in place.
 */
#include "publishing/KeepFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

void RemoveKeepFiles(const QString &folder)
{
    // Without FollowSymlinks the walk never enters a linked folder.
    QDirIterator it(folder, {QStringLiteral(".keep")}, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // A link named ".keep" is left alone even when it points at an empty file, and so is a
        // ".keep" file with content.
        if (!entry.isSymLink() && entry.isFile() && entry.size() == 0)
            QFile::remove(entry.filePath());
    }
}
