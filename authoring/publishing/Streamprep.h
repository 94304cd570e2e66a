// Streaming preparation of the publication's MP4 videos: ffmpeg copies each
// video with its index (moov) moved before the media data (-movflags
// +faststart) into a new file, which then replaces the video. Each run ends
// before the next starts, and the stage ends before anything later reads
// the videos.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Runs program with arguments to its end: true when it exited with 0, else
// false with the reason. cancelled (may be empty) is asked while it runs; a
// cancel stops the process and gives false with an empty reason.
using TProcessLauncher = std::function<bool(const QString &program, const QStringList &arguments,
                                            const std::function<bool()> &cancelled, QString *errorText)>;

// The launcher the program uses: QProcess with an argument list.
bool RunProcessToEnd(const QString &program, const QStringList &arguments, const std::function<bool()> &cancelled,
                     QString *errorText);

// ffmpeg's arguments for one video: stream copy, index first, mp4 output.
QStringList FaststartArguments(const QString &video, const QString &preparedFile);

struct TStreamprepResult
{
    int Prepared = 0;
    bool Cancelled = false;
    QStringList Failures;  // one line per video that stays as it was
};

// Every file of videosFolder whose extension is ".mp4" in any case. A video
// whose run fails stays as it was; no prepared file is left behind.
TStreamprepResult PrepareMp4Videos(const QString &videosFolder, const TProcessLauncher &launch,
                                   const std::function<bool()> &cancelled);
