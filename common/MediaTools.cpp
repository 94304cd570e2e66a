#include "common/MediaTools.h"

#include <QFileInfo>
#include <QStandardPaths>

QString FfmpegFileArgument(const QString &path)
{
    return QStringLiteral("file:") + QFileInfo(path).absoluteFilePath();
}

QString ResolveToolProgram(const QString &nameOrPath)
{
    if (nameOrPath.isEmpty())
        return QString();
    if (!nameOrPath.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(nameOrPath);
    const QFileInfo info(nameOrPath);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}
