// The preview picture of an online video: the site's preview image of the
// video, with the player's control strip and play button drawn over it.
#pragma once

#include <QString>

// Where the preview images are fetched: [OnlineVideo] ThumbnailHost of the
// program settings file, a scheme and host ("https://img.youtube.com") to
// which "/vi/<id>/0.jpg" is added.
QString OnlineVideoThumbnailHost();

// The address of VideoId's preview image; the id is percent-encoded so that
// it stays one path segment whatever it holds.
QString OnlineVideoThumbnailUrl(const QString &VideoId);

// Downloads the preview image into ThumbFile and draws "images/youtube-control.bmp"
// (bottom left) and "images/youtube-play.bmp" (centred) of the program folder
// over it, saved as a progressive JPEG of quality 76. False when the download
// failed ("The preview picture could not be fetched from <address>.") or the
// image could not be read or written (then no file is left).
bool MakeOnlineVideoThumbnail(const QString &VideoId, const QString &ThumbFile, QString *errorText = nullptr);
