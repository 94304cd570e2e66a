/*
 * Builds and runs the video dialog. RunVideoDialog makes the form and fills the edit and the boxes
 * from the record according to the mode, then runs it modally. On accept it hands the edit text,
 * the boxes and the address OK worked out to ApplyVideoDialog, then saves the boxes as defaults.
 * State gathers the widgets and fields into a TVideoDialogState, which both the help text
 * (VideoOkStep) and the OK check (VideoDialogOk) read. In online mode the edit takes an id, and
 * the side button opens the video's page instead of a file chooser.
 */
#include "ui/VideoPropertyFrm.h"

#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "pages/MediaFileFilters.h"
#include "ui/DialogRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace {

// Key handed to ChooseMediaFile for the last video path.
const QString kLastVideoPath = QStringLiteral("LastVideoPath");

// Says what OK will do with the file (VideoOkStep).
QString FileHelpText(const TVideoDialogState &state)
{
    // Each listed step has its own text; Convert breaks out to the text after the switch, as would
    // any step not listed.
    switch (VideoOkStep(state)) {
    case TVideoOkStep::KeepBookCopy:
        return QStringLiteral("This video is the book's own copy and stays as it is.");
    case TVideoOkStep::CopySwfMovie:
        return QStringLiteral("This video will be copied as it is: an SWF movie is not converted.");
    case TVideoOkStep::CopyOriginal:
        return QStringLiteral("This video will be copied as it is, in its original format. If you want it converted "
                              "to MP4 (H.264 + AAC) format, please uncheck \"Don't convert and use the original "
                              "format\" item below.");
    case TVideoOkStep::Convert: break;
    }
    return QStringLiteral("This video will be converted to MP4 (H.264 + AAC) format. If you want to keep the "
                          "original video, please check \"Don't convert and use the original format\" item below.");
}

QString OnlineHelpText()
{
    return QStringLiteral("Please input an 11-character YouTube video ID. You can find it in the URL of YouTube "
                          "videos. \r\nIt is the string of letters and numbers after \"v=\" in the address: in "
                          "https://www.youtube.com/watch?v=dQw4w9WgXcQ the ID is dQw4w9WgXcQ.");
}

} // namespace

TVideoPropertyForm::TVideoPropertyForm(TVideoDialogMode mode, const TMediaServices &services, QWidget *parent)
    : QDialog(parent), FMode(mode), FServices(services)
{
    setWindowTitle(QStringLiteral("Video Properties"));
    Label1 = new QLabel(QStringLiteral("File Name:"), this);
    edtFileName = new QLineEdit(this);
    btnSelectVideo = new QPushButton(QStringLiteral("..."), this);
    ckbAutoPlay = new QCheckBox(QStringLiteral("Auto Play"), this);
    ckbShowControl = new QCheckBox(QStringLiteral("Show Control"), this);
    ckbAutoRepeat = new QCheckBox(QStringLiteral("Auto Repeat"), this);
    ckbPause = new QCheckBox(QStringLiteral("Pause when flipping page"), this);
    Label2 = new QLabel(this);
    Label2->setWordWrap(true);
    cbxDontConvert = new QCheckBox(QStringLiteral("Don't convert and use the original format"), this);

    auto *grid = new QGridLayout(this);
    // With SetFixedSize the dialog takes the layout's size hint, so the rows hidden in online mode
    // shrink it instead of leaving gaps.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setColumnMinimumWidth(1, 370);
    grid->setColumnStretch(1, 1);
    // Both captions fit the one column, so that both uses keep one shape.
    Label1->setText(QStringLiteral("YouTube ID:"));
    // Label1 holds the online caption only long enough to measure it; the wider of the two
    // captions becomes its minimum width, so renaming it later in online mode does not move the
    // edit column.
    const int onlineWidth = Label1->sizeHint().width();
    Label1->setText(QStringLiteral("File Name:"));
    Label1->setMinimumWidth(std::max(onlineWidth, Label1->sizeHint().width()));
    grid->addWidget(Label1, 0, 0);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(edtFileName, 1);
    fileRow->addWidget(btnSelectVideo);
    grid->addLayout(fileRow, 0, 1);
    auto *boxes = new QHBoxLayout;
    for (QCheckBox *box : {ckbAutoPlay, ckbShowControl, ckbAutoRepeat})
        boxes->addWidget(box);
    boxes->addStretch();
    grid->addLayout(boxes, 1, 1);
    grid->addWidget(ckbPause, 2, 1);
    grid->addWidget(Label2, 3, 0, 1, 2);
    auto *lowRow = new QHBoxLayout;
    lowRow->addWidget(cbxDontConvert);
    grid->addLayout(lowRow, 4, 0, 1, 2);
    // OK and Cancel share the row of the convert box; only OK is connected here.
    const TOkCancelRow buttons = AddOkCancelButtons(this, lowRow);
    btnOK = buttons.OK;
    btnCancel = buttons.Cancel;
    connect(btnOK, &QPushButton::clicked, this, &TVideoPropertyForm::btnOKClick);
    connect(btnSelectVideo, &QPushButton::clicked, this, &TVideoPropertyForm::btnSelectVideoClick);
    // Defaults are loaded for every mode; SetBoxes in RunVideoDialog later overwrites them for an
    // edited record.
    LoadVideoDefaults();

    if (IsOnlineMode(mode)) {
        Label1->setText(QStringLiteral("YouTube ID:"));
        for (QWidget *w : std::initializer_list<QWidget *>{cbxDontConvert, ckbShowControl, ckbPause})
            w->hide();
        Label2->setText(OnlineHelpText());
        btnSelectVideo->setText(QStringLiteral("&Check"));
    } else {
        TellWhatOkDoes();
        connect(edtFileName, &QLineEdit::textChanged, this, &TVideoPropertyForm::TellWhatOkDoes);
        connect(cbxDontConvert, &QCheckBox::toggled, this, &TVideoPropertyForm::TellWhatOkDoes);
        // The "..." button is its text width plus 16 pixels, and at least 32.
        btnSelectVideo->setFixedWidth(std::max(32, btnSelectVideo->fontMetrics().horizontalAdvance("...") + 16));
    }
    FitToLayout(this);
}

void TVideoPropertyForm::LoadVideoDefaults()
{
    // The :: prefix calls the free function; without it the name would resolve to this member and
    // recurse.
    const TVideoDefaults d = ::LoadVideoDefaults(ProgramIniPath());
    ckbAutoPlay->setChecked(d.AutoPlay);
    ckbShowControl->setChecked(d.ShowControl);
    ckbAutoRepeat->setChecked(d.AutoRepeat);
    ckbPause->setChecked(d.PauseWhenFlip);
    cbxDontConvert->setChecked(d.DontConvert);
}

void TVideoPropertyForm::SaveVideoDefaults() { ::SaveVideoDefaults(ProgramIniPath(), Boxes()); }

TVideoDefaults TVideoPropertyForm::Boxes() const
{
    // Braces fill TVideoDefaults in member order: AutoPlay, ShowControl, AutoRepeat,
    // PauseWhenFlip, DontConvert, matching LoadVideoDefaults.
    return {ckbAutoPlay->isChecked(), ckbShowControl->isChecked(), ckbAutoRepeat->isChecked(), ckbPause->isChecked(),
            cbxDontConvert->isChecked()};
}

void TVideoPropertyForm::SetBoxes(const TVideoInfo &video)
{
    ckbAutoPlay->setChecked(video.AutoPlay);
    ckbShowControl->setChecked(video.ShowControl);
    ckbAutoRepeat->setChecked(video.AutoRepeat);
    // The pause box is hidden in online mode, so the record's value is skipped there and the
    // loaded default stays.
    if (!IsOnlineMode(FMode))
        ckbPause->setChecked(video.PauseWhenFlip);
}

void TVideoPropertyForm::showEvent(QShowEvent *event)
{
    // Runs on each show, after RunVideoDialog has set the edit's text, so FInitialFile holds the
    // text the dialog opened with, which State passes on as InitialFile.
    FInitialFile = edtFileName->text();
    TellWhatOkDoes();
    QDialog::showEvent(event);
}

TVideoDialogState TVideoPropertyForm::State() const
{
    TVideoDialogState state;
    state.Mode = FMode;
    state.FileText = edtFileName->text();
    state.InitialFile = FInitialFile;
    state.CurrentURL = FCurrentURL;
    state.TargetFolder = FTargetFolder;
    state.Boxes = Boxes();
    state.Caption = windowTitle();
    return state;
}

void TVideoPropertyForm::TellWhatOkDoes()
{
    // Online mode keeps the fixed id help set in the constructor.
    if (!IsOnlineMode(FMode))
        Label2->setText(FileHelpText(State()));
}

void TVideoPropertyForm::btnSelectVideoClick()
{
    if (IsOnlineMode(FMode)) {
        // Only an id goes into the address.
        if (CheckOnlineVideoId(edtFileName->text(), windowTitle()))
            prompter().OpenUrl(QUrl(OnlineVideoPageUrl(edtFileName->text())));
        else
            edtFileName->setFocus();
        return;
    }
    const QString chosen = ChooseMediaFile(QStringLiteral("Select Video File"), kLastVideoPath,
                                           MediaDialogFilter(TBookMediaKind::Video), edtFileName->text());
    // An empty result (the chooser was cancelled) leaves the edit unchanged.
    if (!chosen.isEmpty())
        edtFileName->setText(chosen);
}

void TVideoPropertyForm::btnOKClick()
{
    const TVideoOkResult result = VideoDialogOk(State(), FServices);
    // FocusEdit and Close are read separately: a failed check can focus the edit and keep the
    // dialog open, while success closes it.
    if (result.FocusEdit)
        edtFileName->setFocus();
    if (!result.Close)
        return;
    // Kept for RunVideoDialog, which reads FURL after exec returns.
    FURL = result.URL;
    accept();
}

namespace {

bool RunVideoDialog(TVideoDialogMode mode, TVideoInfo &video, const QString &targetFolder,
                    const TMediaServices &services)
{
    TVideoPropertyForm form(mode, services, QApplication::activeWindow());
    // The folder gets a trailing slash before VideoDialogFileText and State see it.
    form.FTargetFolder = IncludeTrailingSlash(targetFolder);
    form.FCurrentURL = video.URL;
    switch (mode) {
    case TVideoDialogMode::AddFile: form.setWindowTitle(QStringLiteral("Add Video")); break;
    case TVideoDialogMode::EditFile:
        // An edited record without a file name is titled "Add Video", but its boxes and text are
        // still filled.
        if (video.FileName.isEmpty())
            form.setWindowTitle(QStringLiteral("Add Video"));
        form.SetBoxes(video);
        form.edtFileName->setText(VideoDialogFileText(video, form.FTargetFolder));
        break;
    case TVideoDialogMode::AddOnline: form.setWindowTitle(QStringLiteral("Add YouTube Video")); break;
    case TVideoDialogMode::EditOnline:
        form.setWindowTitle(QStringLiteral("YouTube Video"));
        form.SetBoxes(video);
        form.edtFileName->setText(video.FileName);
        break;
    }
    // An online add starts from the id the record already has; a file add starts with an empty
    // edit.
    if (mode == TVideoDialogMode::AddOnline)
        form.edtFileName->setText(video.FileName);
    if (form.exec() != QDialog::Accepted)
        return false;
    // Only mode, edit text and boxes go into this state; the address OK worked out goes separately
    // in the third argument.
    TVideoDialogState state;
    state.Mode = mode;
    state.FileText = form.edtFileName->text();
    state.Boxes = form.Boxes();
    ApplyVideoDialog(video, state, {true, form.FURL, false});
    // Defaults are saved only after OK; Cancel returns before this.
    form.SaveVideoDefaults();
    return true;
}

} // namespace

bool ShowAddVideo(TVideoInfo &video, const QString &targetFolder, const TMediaServices &services)
{
    return RunVideoDialog(TVideoDialogMode::AddFile, video, targetFolder, services);
}

bool ShowEditVideo(TVideoInfo &video, const QString &targetFolder, const TMediaServices &services)
{
    return RunVideoDialog(TVideoDialogMode::EditFile, video, targetFolder, services);
}

bool ShowAddYouTubeVideo(TVideoInfo &video)
{
    // Online uses take no target folder and default-constructed services.
    return RunVideoDialog(TVideoDialogMode::AddOnline, video, QString(), {});
}

bool ShowEditYouTubeVideo(TVideoInfo &video)
{
    return RunVideoDialog(TVideoDialogMode::EditOnline, video, QString(), {});
}
