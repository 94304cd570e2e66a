/*
 * Downloads a video's preview image from the host in the program settings, paints it onto a white
 * RGB32 canvas with the control strip and play button bitmaps over it, and writes the result back
 * over the downloaded file as a JPEG. Every failure goes through one path: the thumbnail file is
 * removed and the message is passed out through errorText when one is given.
 */
#include "pages/OnlineVideoThumbnail.h"

#include "common/AppPaths.h"
#include "common/Download.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "common/JpegWriter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QUrl>

namespace {

constexpr int kThumbQuality = 76;
constexpr int kThumbSmoothing = 10;  // light input smoothing ("smoothing on")

} // namespace

QString OnlineVideoThumbnailHost()
{
    QString host = IniFile(ProgramIniPath())
                       .ReadString(QStringLiteral("OnlineVideo"), QStringLiteral("ThumbnailHost"),
                                   QStringLiteral("https://img.youtube.com"))
                       .trimmed();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

QString OnlineVideoThumbnailUrl(const QString &VideoId)
{
    return OnlineVideoThumbnailHost() + QStringLiteral("/vi/")
           + QString::fromLatin1(QUrl::toPercentEncoding(VideoId)) + QStringLiteral("/0.jpg");
}

bool MakeOnlineVideoThumbnail(const QString &VideoId, const QString &ThumbFile, QString *errorText)
{
    QString error;
    // Removing ThumbFile here means neither a partial download nor an unreadable image is left
    // behind as a thumbnail.
    auto fail = [&](const QString &text) {
        QFile::remove(ThumbFile);
        if (errorText)
            *errorText = text;
        return false;
    };
    // The id was accepted before: a failed download is the site's or the
    // network's doing, whatever the download calls it.
    const QString url = OnlineVideoThumbnailUrl(VideoId);
    if (!DownloadToFile(url, ThumbFile, &error))
        return fail(QStringLiteral("The preview picture could not be fetched from %1.").arg(url));

    const QImage picture(ThumbFile, "JPEG");
    if (picture.isNull())
        return fail(QStringLiteral("The preview picture of the video cannot be read."));
    QImage bitmap(picture.size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        painter.drawImage(bitmap.rect(), picture);
        const QImage control(ProgramFolder() + QStringLiteral("images/youtube-control.bmp"));
        // A missing overlay bitmap is skipped, and the picture is still written without it.
        if (!control.isNull())
            painter.drawImage(0, bitmap.height() - control.height(), control);
        const QImage play(ProgramFolder() + QStringLiteral("images/youtube-play.bmp"));
        if (!play.isNull())
            painter.drawImage(int(RoundHalfEven((bitmap.width() - play.width()) / 2.0)),
                              int(RoundHalfEven((bitmap.height() - play.height()) / 2.0)), play);
    }
    TJpegOptions options;
    options.Quality = kThumbQuality;
    options.Progressive = true;
    options.Smoothing = kThumbSmoothing;
    // Overwrites the downloaded file. Rgb32 matches the canvas's Format_RGB32, and bytesPerLine
    // gives the row stride.
    if (!WriteJpegFile(ThumbFile, bitmap.constBits(), bitmap.width(), bitmap.height(), int(bitmap.bytesPerLine()),
                       TPixelLayout::Rgb32, options, &error))
        return fail(error);
    return true;
}
