#include "common/VideoThumbnail.h"

#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/MediaTools.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

VideoThumbnailTools DefaultVideoThumbnailTools()
{
    VideoThumbnailTools tools;
    tools.ffmpeg = qEnvironmentVariable("QUILLORA_FFMPEG", QStringLiteral("ffmpeg"));
    return tools;
}

QStringList VideoThumbnailArguments(const QString &VideoFile, const QString &output)
{
    // The thumbnail filter picks the most typical frame of the first 50,
    // which avoids the black first frame of many videos.
    return {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
            QStringLiteral("error"),    QStringLiteral("-y"),           QStringLiteral("-i"),
            FfmpegFileArgument(VideoFile), QStringLiteral("-map"),       QStringLiteral("0:v:0"),
            QStringLiteral("-vf"),      QStringLiteral("thumbnail=50"), QStringLiteral("-frames:v"),
            QStringLiteral("1"),        QStringLiteral("-q:v"),         QStringLiteral("3"),
            QStringLiteral("-f"),       QStringLiteral("image2"),       QStringLiteral("-c:v"),
            QStringLiteral("mjpeg"),    FfmpegFileArgument(output)};
}

bool MakeVideoThumbnail(const QString &VideoFile, const QString &ThumbFile, const VideoThumbnailTools &tools)
{
    const QString target = QFileInfo(ThumbFile).absoluteFilePath();
    // The frame is written under a temporary name, so neither a converter that
    // fails half way nor an older picture of that name can pass for this one.
    QFile::remove(target);
    const QString program = ResolveToolProgram(tools.ffmpeg);
    if (!program.isEmpty() && QFileInfo(VideoFile).isFile()) {
        QTemporaryFile frame(QFileInfo(target).absolutePath() + "/.thumb-XXXXXX.jpg");
        if (frame.open()) {
            frame.close();
            if (RunMediaTool(program, VideoThumbnailArguments(VideoFile, frame.fileName()), tools.timeoutMs)
                && QFileInfo(frame.fileName()).size() > 0 && frame.rename(target)) {
                frame.setAutoRemove(false);
                GiveNewFileMode(target);
                return true;
            }
        }
    }
    return QFile::copy(ProgramFolder() + QStringLiteral("images/video-thumb.jpg"), target);
}
