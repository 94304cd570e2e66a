// Runs the media converter (ffmpeg, with ffprobe for the duration) on one
// file: started with argument lists, followed through its progress output as
// it comes, ended on cancel or when it stops responding. The result is written
// under a temporary name beside the target and renamed over the target only
// when the converter succeeded, so a failed or cancelled run leaves no
// half-written target.
#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>

enum class TConversionKind { Video, Audio };  // Video: MP4 (H.264 + AAC); Audio: MP3

struct ConverterTools
{
    QString ffmpeg = QStringLiteral("ffmpeg");    // a program name looked up in PATH, or a path
    QString ffprobe = QStringLiteral("ffprobe");
    int stallTimeoutMs = 60000;                   // no output for this long: the converter is ended
};

// "ffmpeg" and "ffprobe" from PATH unless QUILLORA_FFMPEG / QUILLORA_FFPROBE name others.
ConverterTools DefaultConverterTools();

// The program to start: a name is looked up in PATH only (never the current
// folder), a path must be an executable file. Empty when there is none.
QString ResolveConverterProgram(const QString &nameOrPath);

// ffprobe arguments that print the source's duration in seconds.
QStringList ProbeDurationArguments(const QString &source);

// ffmpeg arguments that convert source into output (an MP4 or MP3 stream,
// whatever the output's extension) and write progress lines to stdout.
// Neither name can be taken as an option or a protocol, and ffmpeg never
// overwrites an existing output.
QStringList ConvertArguments(TConversionKind kind, const QString &source, const QString &output);

class MediaConverterRunner : public QObject
{
    Q_OBJECT
public:
    explicit MediaConverterRunner(const ConverterTools &tools, QObject *parent = nullptr);
    ~MediaConverterRunner() override;  // ends a running converter and removes its partial file

    // Starts the conversion; Finished is emitted once when it has ended in any way
    // (before Start returns when the source, the folder or the programs are missing).
    void Start(TConversionKind kind, const QString &source, const QString &target);
    // Ends the converter and removes the partial file at once; Finished follows.
    void Cancel();

    bool IsRunning() const { return m_stage == Stage::Probing || m_stage == Stage::Converting; }
    bool Succeeded() const { return m_stage == Stage::Done && m_errorText.isEmpty() && !m_cancelled; }
    bool Cancelled() const { return m_cancelled; }
    QString ErrorText() const { return m_errorText; }  // empty unless the conversion failed
    int Percent() const { return m_percent; }
    QString PartialFile() const { return m_partialFile; }  // the temporary output while running

signals:
    void ProgressChanged(int percent);
    void Finished();

private:
    enum class Stage { Idle, Probing, Converting, Done };

    void StartProcess(const QString &program, const QStringList &arguments);
    void StopProcess();
    void ReadProgress();
    void OnProcessFinished(int exitCode, QProcess::ExitStatus status);
    void OnProcessError(QProcess::ProcessError error);
    void OnStalled();
    void FinishProbe(int exitCode, QProcess::ExitStatus status);
    void FinishConversion(int exitCode, QProcess::ExitStatus status);
    void Fail(const QString &text);
    void End();
    void SetPercent(int percent);
    QString ErrorDetails() const;

    ConverterTools m_tools;
    QString m_ffmpeg;
    QString m_ffprobe;
    TConversionKind m_kind = TConversionKind::Video;
    QString m_source;
    QString m_target;
    QString m_partialFile;
    Stage m_stage = Stage::Idle;
    bool m_cancelled = false;
    QString m_errorText;
    int64_t m_durationUs = -1;
    int m_percent = 0;
    QPointer<QProcess> m_process;
    QByteArray m_stdoutLine;
    QByteArray m_stderrTail;
    QTimer m_stallTimer;
};
