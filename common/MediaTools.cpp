/*
 * Helpers for starting the external media tools. A tool named bare or by path becomes a program
 * path through ResolveToolProgram, ffmpeg file arguments become absolute "file:" paths, and
 * RunMediaTool starts the program with no input and waits for it under a timeout. Success means a
 * normal exit with code 0.
 */
#include "common/MediaTools.h"

#include <QFileInfo>
#include <QProcess>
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

bool RunMediaTool(const QString &program, const QStringList &arguments, int timeoutMs, QByteArray *stdoutText)
{
    QProcess process;
    // When stdout is wanted, stderr is discarded so it cannot mix into the returned text;
    // otherwise both streams share one channel that is never read.
    if (stdoutText)
        process.setStandardErrorFile(QProcess::nullDevice());
    else
        process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return false;
    // Each wait gets its own timeoutMs, so a run can take about twice timeoutMs, plus up to five
    // seconds after a kill.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    if (stdoutText)
        *stdoutText = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
