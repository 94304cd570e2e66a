// The preview picture of a local video: one frame grabbed as a JPEG by
// ffmpeg, or the stock picture "images/video-thumb.jpg" of the program folder
// when ffmpeg is missing or cannot read the video.
#pragma once

#include <QString>
#include <QStringList>

struct VideoThumbnailTools
{
    QString ffmpeg;          // program name (looked up in PATH only) or path
    int timeoutMs = 60000;   // a converter that takes longer is ended
};

// ffmpeg from PATH unless QUILLORA_FFMPEG names another.
VideoThumbnailTools DefaultVideoThumbnailTools();

// ffmpeg arguments that write one representative frame of VideoFile as a
// JPEG into output. Neither name can be taken as an option or a protocol.
QStringList VideoThumbnailArguments(const QString &VideoFile, const QString &output);

// Writes the preview picture of VideoFile into ThumbFile (replacing it). A
// picture is always in place afterwards unless even the stock picture cannot
// be copied; the result says whether ThumbFile holds a picture.
bool MakeVideoThumbnail(const QString &VideoFile, const QString &ThumbFile,
                        const VideoThumbnailTools &tools = DefaultVideoThumbnailTools());
