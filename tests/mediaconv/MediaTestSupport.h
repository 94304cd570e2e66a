// Clips made by ffmpeg's own test sources, stream facts read back with
// ffprobe, and fake converter scripts for the failure paths.
#pragma once

#include "pages/MediaConverterRunner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <ostream>
#include <csignal>
#include <sys/types.h>

#include "QtPrinters.h"

namespace mediatest {

// Runs a program to its end (bounded); true when it exited with 0.
inline bool RunTool(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The real converter run to its end, as the converter window runs it
// (without the window); true when it succeeded.
inline bool ConvertToEnd(TConversionKind kind, const QString &source, const QString &target)
{
    MediaConverterRunner runner(DefaultConverterTools());
    QSignalSpy finished(&runner, &MediaConverterRunner::Finished);
    runner.Start(kind, source, target);
    if (finished.isEmpty() && !finished.wait(120000))
        return false;
    return runner.Succeeded();
}

// A one-second test picture with a tone (MPEG-4 video, PCM sound in AVI).
inline bool MakeVideoClip(const QString &file, const QString &size = QStringLiteral("160x120"))
{
    return RunTool("ffmpeg", {"-nostdin", "-loglevel", "error", "-y",
                              "-f", "lavfi", "-i", "testsrc=duration=1:size=" + size + ":rate=10",
                              "-f", "lavfi", "-i", "sine=duration=1",
                              "-c:v", "mpeg4", "-c:a", "pcm_s16le", "-f", "avi", "file:" + file});
}

// A one-second MP4 of 176 x 144 with the given picture and sound codecs
// (ffmpeg encoder names; no sound when audioCodec is empty).
inline bool MakeMp4Clip(const QString &file, const QString &videoCodec, const QString &audioCodec)
{
    QStringList args{"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=duration=1:size=176x144:rate=10"};
    if (!audioCodec.isEmpty())
        args << "-f" << "lavfi" << "-i" << "sine=duration=1" << "-c:a" << audioCodec;
    args << "-c:v" << videoCodec << "-pix_fmt" << "yuv420p" << "-f" << "mp4" << "file:" + file;
    return RunTool("ffmpeg", args);
}

// A one-second tone as 22,050 Hz WAV.
inline bool MakeWavClip(const QString &file)
{
    return RunTool("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                              "sine=duration=1:sample_rate=22050", "-f", "wav", "file:" + file});
}

struct StreamFacts
{
    QString type;
    QString codec;
    QString pixelFormat;
    QString sampleRate;
    int width = 0;
    int height = 0;
};

inline QList<StreamFacts> ProbeStreams(const QString &file)
{
    QByteArray json;
    QList<StreamFacts> result;
    if (!RunTool("ffprobe", {"-v", "error", "-show_streams", "-of", "json", "file:" + file}, &json))
        return result;
    for (const QJsonValue &v : QJsonDocument::fromJson(json).object().value("streams").toArray()) {
        const QJsonObject s = v.toObject();
        result.append({s.value("codec_type").toString(), s.value("codec_name").toString(),
                       s.value("pix_fmt").toString(), s.value("sample_rate").toString(),
                       s.value("width").toInt(), s.value("height").toInt()});
    }
    return result;
}

// Writes an executable shell script: the body runs with $out set to the file
// the converter was asked to write (its last argument without "file:").
inline QString WriteFakeConverter(const QString &folder, const QString &name, const QString &body)
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    f.write("#!/bin/sh\nfor a; do out=\"$a\"; done\nout=\"${out#file:}\"\n");
    f.write(body.toUtf8());
    f.write("\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A fake ffprobe that reports the given duration.
inline QString WriteFakeProbe(const QString &folder, const QString &seconds = QStringLiteral("1.000000"))
{
    return WriteFakeConverter(folder, "fake-ffprobe", "echo " + seconds);
}

// The pid a fake converter wrote with `echo $$ > pidfile`; 0 when none.
inline pid_t ReadPid(const QString &pidFile)
{
    QFile f(pidFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<pid_t>(f.readAll().trimmed().toLongLong());
}

inline bool ProcessGone(pid_t pid) { return pid > 0 && ::kill(pid, 0) == -1 && errno == ESRCH; }

inline QByteArray ReadBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names in a folder, hidden ones too, sorted.
inline QStringList FolderEntries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

inline QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace mediatest
