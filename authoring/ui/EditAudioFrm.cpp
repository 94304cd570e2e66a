/*
 * Builds and runs the "Edit Audio File" dialog: a file field with its browse button, two play
 * switches and OK / Cancel in a fixed-size column. ShowEditAudio fills the controls from the
 * record, runs the dialog modally and, only when it is accepted, copies FBookFile and the two
 * check states back. OK checks the typed path, then brings the sound into the book through
 * FConvert, and closes only when a book file name comes back. Browse starts in the current file's
 * folder or the remembered LastProjectPath, and stores the chosen file's folder back in the
 * program ini.
 */
#include "ui/EditAudioFrm.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "pages/MediaFileFilters.h"
#include "pages/MediaServices.h"
#include "ui/DialogRows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TEditAudioForm::TEditAudioForm(const QString &projectFolder, MediaConvertFunction convert, QWidget *parent)
    : QDialog(parent), FBookFolder(projectFolder), FConvert(std::move(convert))
{
    setWindowTitle(QStringLiteral("Edit Audio File"));
    auto *column = new QVBoxLayout(this);
    // SetFixedSize makes the dialog take its layout's size and not be resized; the 430-pixel strut
    // keeps the column, and with it the file field, at least that wide.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addStrut(430);
    const TFileFieldRow file = AddFileFieldRow(this, QStringLiteral("&Audio File Name:"), column);
    Label1 = file.Label;
    edtAudioFileName = file.Edit;
    btnBrowse = file.Browse;
    ckbRepeat = new QCheckBox(QStringLiteral("&Auto Repeat"), this);
    ckbControlBar = new QCheckBox(QStringLiteral("&Control Bar"), this);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(ckbRepeat);
    boxes->addSpacing(16);
    boxes->addWidget(ckbControlBar);
    boxes->addStretch();
    column->addLayout(boxes);
    column->addSpacing(8);
    auto *okRow = new QHBoxLayout;
    column->addLayout(okRow);
    const TOkCancelRow buttons = AddOkCancelButtons(this, okRow);
    btnOK = buttons.OK;
    btnClose = buttons.Cancel;
    // Only OK and Browse are connected here; Cancel already rejects the dialog through
    // AddOkCancelButtons, while OK's click is left to the caller.
    connect(btnOK, &QPushButton::clicked, this, &TEditAudioForm::btnOKClick);
    connect(btnBrowse, &QPushButton::clicked, this, &TEditAudioForm::btnBrowseClick);
}

bool TEditAudioForm::ValidateAudioFile()
{
    if (CheckAudioFile(edtAudioFileName->text()))
        return true;
    // The field takes the focus so that the user can correct the path at once.
    edtAudioFileName->setFocus();
    return false;
}

void TEditAudioForm::btnOKClick()
{
    if (!ValidateAudioFile())
        return;
    // A failure keeps the dialog open.
    FBookFile =
        BookFileOrTell(BringSoundIntoBook(FBookFolder, edtAudioFileName->text(), FConvert), ApplicationTitle());
    // An empty result means the copy or conversion failed; the dialog stays open.
    if (FBookFile.isEmpty())
        return;
    accept();
}

void TEditAudioForm::btnBrowseClick()
{
    const QString programIni = ProgramIniPath();
    const QString current = edtAudioFileName->text();
    // For example, "C:/music/a.wav" gives "C:/music"; an empty field falls back to the ini's
    // Main/LastProjectPath, and then to the personal folder.
    QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    if (folder.isEmpty()) {
        folder = IniFile(programIni).ReadString(QStringLiteral("Main"), QStringLiteral("LastProjectPath"), QString());
        if (folder.isEmpty())
            folder = GetPersonalFolder();
    }
    const QStringList chosen =
        prompter().OpenFiles(QString(), folder, PickerFilter(MediaDialogFilter(TBookMediaKind::Audio)), false);
    // The picker is asked for a single file (the last argument is false), so only the first entry
    // counts; a cancel gives an empty list.
    if (chosen.isEmpty() || !QFileInfo(chosen.first()).isFile())
        return;
    edtAudioFileName->setText(chosen.first());
    // The folder is written under the same key that was read above, with a trailing slash, so the
    // next browse starts there.
    IniFile(programIni).WriteString(QStringLiteral("Main"), QStringLiteral("LastProjectPath"),
                                    IncludeTrailingSlash(QFileInfo(chosen.first()).absolutePath()));
}

bool ShowEditAudio(TAudioInfo &audio, const QString &projectFolder, const MediaConvertFunction &convert)
{
    TEditAudioForm form(projectFolder, convert, QApplication::activeWindow());
    form.edtAudioFileName->setText(audio.FileName);
    form.ckbRepeat->setChecked(audio.AutoRepeat);
    form.ckbControlBar->setChecked(audio.ShowControl);
    if (form.exec() != QDialog::Accepted)
        return false;
    // FileName becomes the book's copy, not the path that was typed.
    audio.FileName = form.FBookFile;
    audio.AutoRepeat = form.ckbRepeat->isChecked();
    audio.ShowControl = form.ckbControlBar->isChecked();
    return true;
}
