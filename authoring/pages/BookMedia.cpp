/*
 * Brings sounds and videos into the book's media folder and inspects video files with ffprobe. A
 * sound is copied when its name ends in ".mp3" and otherwise goes through the caller's conversion
 * function, whose result counts only when it returns true and the target file exists.
 * MediaFrameSize reads SWF sizes through GetSwfSize and every other file from ffprobe's
 * "WIDTHxHEIGHT" line, while IsPlayableMp4 parses ffprobe's JSON to accept only H.264 video with
 * optional AAC sound. Each tool run uses an argument list and the same one-minute timeout.
 */
#include "pages/BookMedia.h"

#include "common/CopyFileOver.h"
#include "common/MediaTools.h"
#include "common/SwfFileInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Time limit passed to RunMediaTool for each ffprobe run, in milliseconds (one minute).
constexpr int kProbeTimeoutMs = 60000;

QString ChangeExtension(const QString &name, const QString &extension)
{
    // completeBaseName drops only the last suffix and the folder: "talks/a.b.wav" with ".mp3"
    // gives "a.b.mp3".
    return QFileInfo(name).completeBaseName() + extension;
}

} // namespace

TBookMediaResult ConvertIntoBook(const QString &projectFolder, TConversionKind kind, const QString &source,
                                 const MediaConvertFunction &convert)
{
    TBookMediaResult result;
    const bool audio = kind == TConversionKind::Audio;
    const QString folder = BookMediaFolder(projectFolder, audio ? TBookMediaKind::Audio : TBookMediaKind::Video);
    // When the folder cannot be made, result is returned as MakeBookMediaFolder left it.
    if (!MakeBookMediaFolder(folder, result))
        return result;
    // Only the source's file name is used: "/home/u/talk.wav" as Audio is wanted as "talk.mp3".
    const QString wanted = ChangeExtension(QFileInfo(source).fileName(), audio ? ".mp3" : ".mp4");
    if (IsSameFile(folder + wanted, source))
        return BookMediaPlaced(folder + wanted, wanted);  // already the book's own file
    // A converted file never equals its source: any file of that name is another's.
    const QString name = UnusedBookMediaName(folder, wanted);
    // The default result is returned when there is no function, it reports failure, or no regular
    // file appeared under the chosen name.
    if (!convert || !convert(kind, source, folder + name) || !QFileInfo(folder + name).isFile())
        return result;
    // The name actually written and the name first wanted are both passed on.
    return BookMediaPlaced(folder + name, wanted);
}

TBookMediaResult BringSoundIntoBook(const QString &projectFolder, const QString &source,
                                    const MediaConvertFunction &convert)
{
    // The extension alone decides, in any case ("Song.MP3" is copied); the content is not probed.
    if (QFileInfo(source).suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0)
        return CopyIntoBook(projectFolder, TBookMediaKind::Audio, source);
    return ConvertIntoBook(projectFolder, TConversionKind::Audio, source, convert);
}

QStringList ProbeFrameSizeArguments(const QString &file)
{
    // Only the first video stream is asked for; "csv=p=0:s=x" prints its width and height without
    // a section prefix, joined by "x".
    return {QStringLiteral("-v"),           QStringLiteral("error"),
            QStringLiteral("-select_streams"), QStringLiteral("v:0"),
            QStringLiteral("-show_entries"), QStringLiteral("stream=width,height"),
            QStringLiteral("-of"),           QStringLiteral("csv=p=0:s=x"),
            FfmpegFileArgument(file)};
}

std::optional<QSize> MediaFrameSize(const QString &file, const ConverterTools &tools)
{
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    // SWF movies are measured by GetSwfSize and never reach ffprobe.
    if (QFileInfo(file).suffix().compare(QLatin1String("swf"), Qt::CaseInsensitive) == 0) {
        int width = 0, height = 0;
        if (GetSwfSize(file, width, height) && width > 0 && height > 0)
            return QSize(width, height);
        return std::nullopt;
    }
    const QString program = ResolveToolProgram(tools.ffprobe);
    QByteArray output;
    // An unresolved ffprobe (empty program) or a failed or timed-out run gives nothing.
    if (program.isEmpty() || !RunMediaTool(program, ProbeFrameSizeArguments(file), kProbeTimeoutMs, &output))
        return std::nullopt;
    // The first line: "640x480" (more streams or side data may follow).
    static const QRegularExpression size(QStringLiteral("^(\\d+)x(\\d+)"));
    // The pattern is anchored at the start of the trimmed output, so "1920x1080\n..." yields 1920
    // and 1080.
    const QRegularExpressionMatch m = size.match(QString::fromUtf8(output).trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int width = m.captured(1).toInt(), height = m.captured(2).toInt();
    // toInt returns 0 for a number too large for int, so an overflowing width is rejected here
    // too.
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return QSize(width, height);
}

bool IsPlayableMp4(const QString &file, const ConverterTools &tools)
{
    // The name must end in ".mp4" (any case) before ffprobe is started.
    if (!QFileInfo(file).isFile() || QFileInfo(file).suffix().compare(QLatin1String("mp4"), Qt::CaseInsensitive) != 0)
        return false;
    const QString program = ResolveToolProgram(tools.ffprobe);
    QByteArray output;
    const QStringList arguments{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                QStringLiteral("format=format_name:stream=codec_type,codec_name"),
                                QStringLiteral("-of"), QStringLiteral("json"), FfmpegFileArgument(file)};
    if (program.isEmpty() || !RunMediaTool(program, arguments, kProbeTimeoutMs, &output))
        return false;
    const QJsonObject probe = QJsonDocument::fromJson(output).object();
    // format_name is a comma list such as "mov,mp4,m4a,3gp,3g2,mj2"; the file passes when "mp4" is
    // one entry.
    if (!probe.value(QStringLiteral("format")).toObject().value(QStringLiteral("format_name")).toString()
             .split(QLatin1Char(',')).contains(QStringLiteral("mp4")))
        return false;
    // Counts video streams; any video stream other than h264 or any audio stream other than aac
    // fails at once, and streams of other types are ignored.
    int pictures = 0;
    for (const QJsonValue &value : probe.value(QStringLiteral("streams")).toArray()) {
        const QString type = value.toObject().value(QStringLiteral("codec_type")).toString();
        const QString codec = value.toObject().value(QStringLiteral("codec_name")).toString();
        if (type == QLatin1String("video")) {
            if (codec != QLatin1String("h264"))
                return false;
            ++pictures;
        } else if (type == QLatin1String("audio") && codec != QLatin1String("aac")) {
            return false;
        }
    }
    // Exactly one video stream is needed: none or two fail, while sound is optional.
    return pictures == 1;
}
