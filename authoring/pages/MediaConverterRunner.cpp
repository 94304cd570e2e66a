/*
 * Converts one sound or video file in two steps. ffprobe reads the duration first, then ffmpeg
 * writes into a fresh hidden partial file beside the target, which is renamed to the target on
 * success. Each step runs through StartProcess, and its finished signal leads to FinishProbe or
 * FinishConversion according to m_stage. Any output restarts the single-shot stall timer. Fail and
 * End are the only ways out: they stop the process, remove the partial file, set Done and emit
 * Finished. Because Start only runs from Idle, a runner converts once.
 */
#include "pages/MediaConverterRunner.h"

#include "common/FileSystemPath.h"
#include "common/MediaTools.h"

#include "pages/ConverterProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace {

// Output and error rates of the converted files.
const char *const kVideoBitrate = "500k";
const char *const kFrameRate = "24000/1001";  // 23.976 frames per second
const char *const kAudioBitrate = "128k";
const char *const kSampleRate = "44100";

// Only the newest stderr bytes up to this count are kept for ErrorDetails.
const int kStderrTailBytes = 8192;
// The wait after a kill, so StopProcess cannot block forever.
const int kKillWaitMs = 5000;

QString ProgramLabel(const QString &program) { return QFileInfo(program).fileName(); }

// A fresh hidden name beside the target for the converter to write into.
QString NewPartialFileName(const QString &target)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For a target /books/song.mp3 this gives /books/.song.mp3.part- followed by a random
        // 32-bit number in hex.
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part-")
                             + QString::number(QRandomGenerator::global()->generate(), 16);
        if (!QFileInfo::exists(name))
            return name;
    }
    // The empty name, after 100 taken names, makes FinishProbe fail.
    return QString();
}

} // namespace

ConverterTools DefaultConverterTools()
{
    ConverterTools tools;
    const QString ffmpeg = qEnvironmentVariable("QUILLORA_FFMPEG");
    const QString ffprobe = qEnvironmentVariable("QUILLORA_FFPROBE");
    // An empty or unset variable keeps the default program name.
    if (!ffmpeg.isEmpty())
        tools.ffmpeg = ffmpeg;
    if (!ffprobe.isEmpty())
        tools.ffprobe = ffprobe;
    return tools;
}

QString ResolveConverterProgram(const QString &nameOrPath) { return ResolveToolProgram(nameOrPath); }

QStringList ProbeDurationArguments(const QString &source)
{
    // The protocol whitelist limits ffprobe to local files. The output format prints only the bare
    // number of seconds.
    return {QStringLiteral("-v"), QStringLiteral("error"),
            QStringLiteral("-protocol_whitelist"), QStringLiteral("file"),
            QStringLiteral("-show_entries"), QStringLiteral("format=duration"),
            QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1:nokey=1"),
            FfmpegFileArgument(source)};
}

QStringList ConvertArguments(TConversionKind kind, const QString &source, const QString &output)
{
    // "-progress pipe:1" sends key=value progress lines to stdout for ReadProgress. "-nostdin"
    // keeps ffmpeg from reading standard input. The whitelist limits input to local files.
    QStringList args = {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                        QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-nostats"),
                        QStringLiteral("-progress"), QStringLiteral("pipe:1"),
                        QStringLiteral("-protocol_whitelist"), QStringLiteral("file"),
                        QStringLiteral("-i"), FfmpegFileArgument(source)};
    if (kind == TConversionKind::Video) {
        // yuv420p and even sizes: what H.264 players accept and libx264 requires.
        args << QStringLiteral("-sn") << QStringLiteral("-dn")
             << QStringLiteral("-vf") << QStringLiteral("scale=trunc(iw/2)*2:trunc(ih/2)*2")
             << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p")
             << QStringLiteral("-b:v") << kVideoBitrate << QStringLiteral("-r") << kFrameRate
             << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a") << kAudioBitrate
             << QStringLiteral("-ar") << kSampleRate
             << QStringLiteral("-f") << QStringLiteral("mp4");
    } else {
        // -vn, -sn and -dn drop video, subtitle and data streams, so only the sound is encoded.
        args << QStringLiteral("-vn") << QStringLiteral("-sn") << QStringLiteral("-dn")
             << QStringLiteral("-c:a") << QStringLiteral("libmp3lame") << QStringLiteral("-b:a") << kAudioBitrate
             << QStringLiteral("-ar") << kSampleRate
             << QStringLiteral("-f") << QStringLiteral("mp3");
    }
    // "-n" makes ffmpeg refuse an existing output instead of overwriting it.
    args << QStringLiteral("-n") << FfmpegFileArgument(output);
    return args;
}

MediaConverterRunner::MediaConverterRunner(const ConverterTools &tools, QObject *parent)
    : QObject(parent), m_tools(tools)
{
    m_stallTimer.setSingleShot(true);
    m_stallTimer.setInterval(tools.stallTimeoutMs);
    connect(&m_stallTimer, &QTimer::timeout, this, &MediaConverterRunner::OnStalled);
}

MediaConverterRunner::~MediaConverterRunner()
{
    // StopProcess disconnects the process first, so no signal reaches the half-destroyed runner,
    // and Finished is not emitted here.
    StopProcess();
    if (!m_partialFile.isEmpty())
        QFile::remove(m_partialFile);
}

void MediaConverterRunner::Start(TConversionKind kind, const QString &source, const QString &target)
{
    // Once the stage has left Idle, further calls do nothing.
    if (m_stage != Stage::Idle)
        return;
    m_kind = kind;
    m_source = QFileInfo(source).absoluteFilePath();
    m_target = QFileInfo(target).absoluteFilePath();
    // The stage is set before the checks, so each failure below goes through Fail and emits
    // Finished before Start returns.
    m_stage = Stage::Probing;

    const QFileInfo sourceInfo(m_source);
    if (!sourceInfo.isFile() || !sourceInfo.isReadable()) {
        Fail(QStringLiteral("The file \"%1\" cannot be found or cannot be read.").arg(source));
        return;
    }
    const QFileInfo folder(QFileInfo(m_target).absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        Fail(QStringLiteral("The folder \"%1\" cannot be written to.").arg(QDir::toNativeSeparators(folder.filePath())));
        return;
    }
    m_ffmpeg = ResolveConverterProgram(m_tools.ffmpeg);
    m_ffprobe = ResolveConverterProgram(m_tools.ffprobe);
    // Reports the first program that is missing, ffmpeg before ffprobe, by the configured name.
    for (const auto &[resolved, wanted] : {std::pair(m_ffmpeg, m_tools.ffmpeg), std::pair(m_ffprobe, m_tools.ffprobe)}) {
        if (resolved.isEmpty()) {
            Fail(QStringLiteral("The media converter \"%1\" cannot be found. Please install ffmpeg.").arg(wanted));
            return;
        }
    }
    StartProcess(m_ffprobe, ProbeDurationArguments(m_source));
}

void MediaConverterRunner::Cancel()
{
    if (!IsRunning())
        return;
    // The flag is set before End so that Succeeded is false when Finished arrives.
    m_cancelled = true;
    End();
}

void MediaConverterRunner::StartProcess(const QString &program, const QStringList &arguments)
{
    m_stdoutLine.clear();
    m_stderrTail.clear();
    // The process is parented to the runner, and m_process becomes null when it is deleted.
    auto *process = new QProcess(this);
    m_process = process;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(process, &QProcess::readyReadStandardOutput, this, [this] {
        m_stallTimer.start();
        if (m_stage == Stage::Converting)
            ReadProgress();
    });
    connect(process, &QProcess::readyReadStandardError, this, [this] {
        m_stallTimer.start();
        m_stderrTail += m_process->readAllStandardError();
        if (m_stderrTail.size() > kStderrTailBytes)
            m_stderrTail = m_stderrTail.right(kStderrTailBytes);
    });
    // finished and errorOccurred are the only exits from a step. Stdout is parsed only while
    // converting, and the probe reads its output at the end.
    connect(process, &QProcess::finished, this, &MediaConverterRunner::OnProcessFinished);
    connect(process, &QProcess::errorOccurred, this, &MediaConverterRunner::OnProcessError);
    m_stallTimer.start();
    process->start(QIODevice::ReadOnly);
}

// Ends the running process (if any) without letting its signals reach us.
void MediaConverterRunner::StopProcess()
{
    m_stallTimer.stop();
    if (!m_process)
        return;
    QProcess *process = m_process;
    m_process = nullptr;
    // Disconnecting before the kill keeps the kill's own finished signal from entering
    // OnProcessFinished again.
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(kKillWaitMs);
    }
    // deleteLater is used because this may run inside one of the process's own signals.
    process->deleteLater();
}

void MediaConverterRunner::ReadProgress()
{
    if (!m_process)
        return;
    m_stdoutLine += m_process->readAllStandardOutput();
    int start = 0;
    // Complete lines are parsed and a trailing partial line is kept. For example, "a\nb\nc" parses
    // "a" and "b" and leaves "c" for the next read.
    for (int end = m_stdoutLine.indexOf('\n'); end >= 0; end = m_stdoutLine.indexOf('\n', start)) {
        const int percent = ProgressPercentFromLine(QString::fromUtf8(m_stdoutLine.mid(start, end - start)), m_durationUs);
        if (percent >= 0)
            SetPercent(percent);
        start = end + 1;
    }
    m_stdoutLine.remove(0, start);
}

void MediaConverterRunner::SetPercent(int percent)
{
    // Repeated values emit nothing, so ProgressChanged fires only on a change.
    if (percent == m_percent)
        return;
    m_percent = percent;
    emit ProgressChanged(percent);
}

void MediaConverterRunner::OnProcessFinished(int exitCode, QProcess::ExitStatus status)
{
    m_stallTimer.stop();
    // Picks up the stderr that is still unread when the process ends.
    if (m_stderrTail.size() < kStderrTailBytes && m_process)
        m_stderrTail += m_process->readAllStandardError();
    if (m_stage == Stage::Probing)
        FinishProbe(exitCode, status);
    else if (m_stage == Stage::Converting)
        FinishConversion(exitCode, status);
}

void MediaConverterRunner::OnProcessError(QProcess::ProcessError error)
{
    // Other errors are followed by finished(); a failed start is not.
    if (error != QProcess::FailedToStart)
        return;
    // Reads the program before Fail, because Fail's StopProcess clears m_process.
    const QString program = m_process ? m_process->program() : QString();
    Fail(QStringLiteral("The media converter \"%1\" could not be started.").arg(ProgramLabel(program)));
}

void MediaConverterRunner::OnStalled()
{
    const QString program = m_process ? ProgramLabel(m_process->program()) : QString();
    Fail(QStringLiteral("The media converter \"%1\" stopped responding while converting \"%2\" and was ended.")
             .arg(program, m_source));
}

void MediaConverterRunner::FinishProbe(int exitCode, QProcess::ExitStatus status)
{
    // A crash or a nonzero exit of ffprobe means the source is not a readable media file.
    if (status != QProcess::NormalExit || exitCode != 0) {
        Fail(QStringLiteral("\"%1\" cannot be read as a sound or video file.%2").arg(m_source, ErrorDetails()));
        return;
    }
    // The output is read before StopProcess, which drops the process. A duration that cannot be
    // parsed is left to ProgressPercentFromLine.
    m_durationUs = ParseProbeDuration(QString::fromUtf8(m_process->readAllStandardOutput()));
    StopProcess();

    m_partialFile = NewPartialFileName(m_target);
    if (m_partialFile.isEmpty()) {
        Fail(QStringLiteral("No temporary file name is free beside \"%1\".").arg(m_target));
        return;
    }
    m_stage = Stage::Converting;
    // Emits 0 before ffmpeg starts, since m_percent also starts at 0 and would otherwise emit
    // nothing.
    SetPercent(0);
    StartProcess(m_ffmpeg, ConvertArguments(m_kind, m_source, m_partialFile));
}

void MediaConverterRunner::FinishConversion(int exitCode, QProcess::ExitStatus status)
{
    // Parses the last progress lines before the exit status is judged.
    ReadProgress();
    if (status != QProcess::NormalExit) {
        Fail(QStringLiteral("The media converter stopped unexpectedly while converting \"%1\".%2").arg(m_source, ErrorDetails()));
        return;
    }
    if (exitCode != 0) {
        Fail(QStringLiteral("\"%1\" could not be converted (the media converter ended with code %2).%3")
                 .arg(m_source).arg(exitCode).arg(ErrorDetails()));
        return;
    }
    // A missing or empty partial file counts as failure even after a zero exit code.
    if (QFileInfo(m_partialFile).size() <= 0) {
        Fail(QStringLiteral("The media converter wrote nothing for \"%1\".%2").arg(m_source, ErrorDetails()));
        return;
    }
    std::error_code ec;
    // The rename goes through std::filesystem so the error text comes from the system.
    std::filesystem::rename(FileSystemPath(m_partialFile), FileSystemPath(m_target), ec);
    if (ec) {
        Fail(QStringLiteral("The converted file could not be saved as \"%1\": %2")
                 .arg(m_target, QString::fromLocal8Bit(ec.message().c_str())));
        return;
    }
    // Clearing the name keeps End from removing the file that now carries the target name.
    m_partialFile.clear();
    SetPercent(100);
    End();
}

QString MediaConverterRunner::ErrorDetails() const
{
    // The converter's last few lines of complaint, enough to tell what went wrong.
    QStringList lines = QString::fromUtf8(m_stderrTail).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    if (lines.isEmpty())
        return QString();
    // Keeps the last four non-empty trimmed lines, after a blank line that sets them apart from
    // the message.
    return QStringLiteral("\n\n") + lines.mid(qMax(0, int(lines.size()) - 4)).join(QLatin1Char('\n'));
}

void MediaConverterRunner::Fail(const QString &text)
{
    // After Done, a later error keeps the first result and does not emit Finished a second time.
    if (m_stage == Stage::Done)
        return;
    m_errorText = text;
    End();
}

void MediaConverterRunner::End()
{
    StopProcess();
    if (!m_partialFile.isEmpty()) {
        QFile::remove(m_partialFile);
        m_partialFile.clear();
    }
    // Done is set before Finished, so handlers see IsRunning false and can read the result.
    m_stage = Stage::Done;
    emit Finished();
}
