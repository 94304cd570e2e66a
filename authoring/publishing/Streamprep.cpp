/*
 * Runs ffmpeg over each MP4 of a folder through a launcher the caller passes in, which is
 * RunProcessToEnd in the program. PrepareMp4Videos builds the arguments with FaststartArguments
 * and hands them to the launcher. It renames the hidden prepared file over the original only when
 * the run succeeded and wrote a non-empty file.
 */
#include "publishing/Streamprep.h"

#include "common/AppPaths.h"
#include "common/FileSystemPath.h"
#include "common/MediaTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <filesystem>

bool RunProcessToEnd(const QString &program, const QStringList &arguments, const std::function<bool()> &cancelled,
                     QString *errorText)
{
    // A tool that cannot be resolved fails before any process starts, with "<program> is not
    // installed".
    const QString resolved = ResolveToolProgram(program);
    if (resolved.isEmpty()) {
        *errorText = program + " is not installed";
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(resolved, arguments);
    if (!process.waitForStarted()) {
        *errorText = program + ": " + process.errorString();
        return false;
    }
    // Waits in 100 ms steps so cancelled() is asked between waits. A process that has already
    // ended leaves the loop even when the wait timed out.
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (cancelled && cancelled()) {
            process.kill();
            process.waitForFinished();
            // The empty reason is what tells PrepareMp4Videos that this false came from a cancel
            // and not from a failure.
            errorText->clear();
            return false;
        }
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *errorText = program + " failed: " + QString::fromUtf8(process.readAll()).trimmed().right(300);
        return false;
    }
    return true;
}

QStringList FaststartArguments(const QString &video, const QString &preparedFile)
{
    return {"-nostdin", "-v", "error", "-y", "-i", FfmpegFileArgument(video), "-map", "0", "-c", "copy",
            "-movflags", "+faststart", "-f", "mp4", FfmpegFileArgument(preparedFile)};
}

TStreamprepResult PrepareMp4Videos(const QString &videosFolder, const TProcessLauncher &launch,
                                   const std::function<bool()> &cancelled)
{
    TStreamprepResult result;
    const QString folder = IncludeTrailingSlash(videosFolder);
    // Sorted by name so the videos are handled in a fixed order. Hidden files are listed too,
    // while symlinks and names without the mp4 extension are skipped.
    for (const QFileInfo &video : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (video.isSymLink() || video.suffix().toLower() != "mp4")
            continue;
        if (cancelled && cancelled()) {
            result.Cancelled = true;
            break;
        }
        // The leading dot and the ".faststart.mp4" ending keep the copy apart from the video:
        // "intro.mp4" gets ".intro.faststart.mp4" in the same folder, so the rename stays on one
        // file system.
        const QString prepared = folder + "." + video.completeBaseName() + ".faststart.mp4";
        QString error;
        if (launch("ffmpeg", FaststartArguments(video.filePath(), prepared), cancelled, &error) &&
            QFileInfo(prepared).size() > 0) {
            // rename replaces the video in one step: it is never missing.
            std::error_code failed;
            std::filesystem::rename(FileSystemPath(prepared),
                                    FileSystemPath(video.filePath()), failed);
            if (!failed)
                ++result.Prepared;
            else
                result.Failures << video.fileName() + ": cannot replace the video";
        } else if (error.isEmpty() && cancelled && cancelled()) {
            result.Cancelled = true;
        } else {
            result.Failures << video.fileName() + ": " + error;
        }
        // Removed in every case. After a successful rename that name no longer exists.
        QFile::remove(prepared);
        if (result.Cancelled)
            break;
    }
    return result;
}
