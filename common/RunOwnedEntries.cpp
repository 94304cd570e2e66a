#include "common/RunOwnedEntries.h"

#include "common/Folders.h"
#include "common/ProcessEnded.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString RunOwnedTemplate(const QString &prefix, qint64 pid)
{
    return prefix + "-" + QString::number(pid) + "-XXXXXX";
}

void SweepEntriesOfEndedRuns(const QString &folder, const QString &prefix, const QStringList &suffixes)
{
    QStringList endings;
    for (const QString &suffix : suffixes)
        endings << QRegularExpression::escape(suffix);
    const QRegularExpression name("^" + QRegularExpression::escape(prefix) + "-([0-9]{1,10})-[A-Za-z0-9]{6}(" +
                                  endings.join('|') + ")?$");
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        if (!match.hasMatch() || !ProcessHasEnded(match.captured(1).toLongLong()))
            continue;
        if (entry.isDir() && !entry.isSymLink()) {
            ClearFolder(entry.filePath());
            QDir().rmdir(entry.filePath());
        } else {
            QFile::remove(entry.filePath());
        }
    }
}
