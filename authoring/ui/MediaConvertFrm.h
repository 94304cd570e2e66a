// The "Video Converter" / "Audio Converter" window: shows the file being
// converted and a gauge while the media converter runs, and lets the user
// cancel. ConvertVideo and ConvertAudio wrap it.
#pragma once

#include "pages/MediaConverterRunner.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TVideoConverterForm : public QDialog
{
    Q_OBJECT
public:
    // Made for a video (codecs "H264" and "ACC"); an audio caller changes the codecs and texts.
    explicit TVideoConverterForm(const ConverterTools &tools = DefaultConverterTools(), QWidget *parent = nullptr);

    QString FSourceFile;
    QString FTargetFile;
    QString FVideoCodec;   // "H264" for a video, empty for a sound
    QString FAudioCodec;   // "ACC" for a video, "MP3" for a sound
    QString FResultText;   // "Aborted" after a cancel
    bool FCancelled = false;
    QString FErrorText;    // why the conversion failed; empty when it did not

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QProgressBar *FProgressBar = nullptr;
    QPushButton *btnCancel = nullptr;

    // Shows the source path in Label2.
    void ShowSource();
    // The converter while it runs (tests follow its process through it).
    const MediaConverterRunner &Runner() const { return m_runner; }

public slots:
    // Cancel, Escape and the close box: end the converter and close.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RunConversion();
    void btnCancelClick();
    void ConversionFinished();

    MediaConverterRunner m_runner;
    bool m_startPosted = false;
};

// Converts a video to MP4 (H.264 + AAC) / a sound to MP3 in the converter
// window. True only when the target was written (not empty) and the user did
// not cancel; a failure is told in a message box.
bool ConvertVideo(const QString &SourceFile, const QString &TargetFile);
bool ConvertAudio(const QString &SourceFile, const QString &TargetFile);

// The same with the converter programs given.
bool RunConverterForm(TConversionKind kind, const QString &SourceFile, const QString &TargetFile,
                      const ConverterTools &tools);
