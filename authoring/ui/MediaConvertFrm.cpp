/*
 * Runs one media conversion in a modal window that shows the source file, a gauge and a Cancel
 * button. RunConverterForm builds the form, switches it to audio when asked, and runs it with
 * exec(). The first showEvent posts RunConversion, which starts MediaConverterRunner; the runner's
 * ProgressChanged drives the gauge and its Finished ends the dialog with accept or Rejected.
 * FCancelled is shared by the cancel paths, the start and the finish handler, so a cancel before
 * or during the run leaves the result "Aborted" and a late Finished is ignored.
 */
#include "ui/MediaConvertFrm.h"

#include "book/Prompter.h"
#include "ui/DialogRows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TVideoConverterForm::TVideoConverterForm(const ConverterTools &tools, QWidget *parent)
    : QDialog(parent), m_runner(tools)
{
    setWindowTitle(QStringLiteral("Video Converter"));
    auto *column = new QVBoxLayout(this);
    // SetFixedSize keeps the window at its layout's size hint, and the 435-pixel strut gives the
    // column that minimum width.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(16, 12, 16, 12);
    column->addStrut(435);
    Label1 = new QLabel(QStringLiteral("Converting video to MP4 (H.264 + AAC), please wait..."), this);
    column->addWidget(Label1);
    Label2 = new QLabel(this);
    // The file's name is shortened to the row, never widens the window.
    Label2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(Label2);

    auto *bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FProgressBar = new QProgressBar(bevel);
    FProgressBar->setRange(0, 100);
    FProgressBar->setValue(0);
    FProgressBar->setAlignment(Qt::AlignCenter);
    FProgressBar->setStyleSheet(QStringLiteral(
        "QProgressBar { background: #FFFBF0; border: none; color: black; }"
        "QProgressBar::chunk { background: #000080; }"));
    auto *inside = new QVBoxLayout(bevel);
    inside->setContentsMargins(2, 2, 2, 2);
    inside->addWidget(FProgressBar);
    column->addWidget(bevel);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(btnCancel, &QPushButton::clicked, this, &TVideoConverterForm::btnCancelClick);
    auto *cancelRow = new QHBoxLayout;
    cancelRow->addStretch();
    cancelRow->addWidget(btnCancel);
    column->addSpacing(4);
    column->addLayout(cancelRow);
    FitToLayout(this);

    // FormCreate: a video until the caller says otherwise.
    FVideoCodec = QStringLiteral("H264");
    FAudioCodec = QStringLiteral("ACC");

    // The runner's progress goes straight to the gauge, whose range is set to 0..100 above.
    connect(&m_runner, &MediaConverterRunner::ProgressChanged, FProgressBar, &QProgressBar::setValue);
    connect(&m_runner, &MediaConverterRunner::Finished, this, &TVideoConverterForm::ConversionFinished);
}

void TVideoConverterForm::ShowSource()
{
    Label2->setText(Label2->fontMetrics().elidedText(FSourceFile, Qt::ElideMiddle, Label2->width()));
}

void TVideoConverterForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag keeps a second show of the window from starting a second conversion.
    if (!m_startPosted) {
        m_startPosted = true;
        // The conversion starts once the window is on screen.
        QMetaObject::invokeMethod(this, &TVideoConverterForm::RunConversion, Qt::QueuedConnection);
    }
}

void TVideoConverterForm::RunConversion()
{
    // A cancel can land between the posted start and this call; then nothing is started and the
    // result is marked as aborted.
    if (FCancelled) {
        FResultText = QStringLiteral("Aborted");
        return;
    }
    FProgressBar->setValue(0);
    // Only whether FVideoCodec is empty picks the kind; RunConverterForm clears it for audio.
    const TConversionKind kind = FVideoCodec.isEmpty() ? TConversionKind::Audio : TConversionKind::Video;
    m_runner.Start(kind, FSourceFile, FTargetFile);
}

void TVideoConverterForm::ConversionFinished()
{
    // After a cancel the runner may still report Finished; the dialog is already rejected, so the
    // result is left alone.
    if (FCancelled)
        return;
    if (m_runner.Succeeded()) {
        FProgressBar->setValue(100);
        accept();
    } else {
        FErrorText = m_runner.ErrorText();
        done(QDialog::Rejected);
    }
}

void TVideoConverterForm::btnCancelClick()
{
    FCancelled = true;
    // close() on a shown dialog goes through QDialog's close handling into reject(), which also
    // stops the runner.
    close();
}

void TVideoConverterForm::reject()
{
    FCancelled = true;
    FResultText = QStringLiteral("Aborted");
    m_runner.Cancel();
    QDialog::reject();
}

bool RunConverterForm(TConversionKind kind, const QString &SourceFile, const QString &TargetFile,
                      const ConverterTools &tools)
{
    TVideoConverterForm form(tools, QApplication::activeWindow());
    if (kind == TConversionKind::Audio) {
        form.setWindowTitle(QStringLiteral("Audio Converter"));
        form.Label1->setText(QStringLiteral("Converting your WAV to MP3 format, please wait..."));
        form.FVideoCodec.clear();
        form.FAudioCodec = QStringLiteral("MP3");
    }
    form.FSourceFile = SourceFile;
    form.FTargetFile = TargetFile;
    form.ShowSource();
    // Both the Accepted code and the absence of the "Aborted" mark are needed, so a run cancelled
    // by any path counts as failed.
    const bool ok = form.exec() == QDialog::Accepted && form.FResultText != QLatin1String("Aborted");
    if (!form.FErrorText.isEmpty())
        prompter().MessageBox(form.FErrorText, form.windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    // A target that is missing or empty also counts as failure, since QFileInfo reports size 0 for
    // both.
    return ok && QFileInfo(TargetFile).size() > 0;
}

bool ConvertVideo(const QString &SourceFile, const QString &TargetFile)
{
    return RunConverterForm(TConversionKind::Video, SourceFile, TargetFile, DefaultConverterTools());
}

bool ConvertAudio(const QString &SourceFile, const QString &TargetFile)
{
    return RunConverterForm(TConversionKind::Audio, SourceFile, TargetFile, DefaultConverterTools());
}
