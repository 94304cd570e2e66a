/*
 * Builds and runs the "Edit Picture File" dialog: one file field with its browse button and OK /
 * Cancel in a fixed-size column at least 430 pixels wide. OK checks the typed path, copies the
 * file into the book as an image, and closes only when a book file name comes back.
 * ShowEditPicture then hands that name to the caller. Browse goes through ChooseMediaFile under
 * the LastPicturePath key, starting from the field's text.
 */
#include "ui/EditPictureFrm.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "pages/BookMedia.h"
#include "pages/MediaFileFilters.h"
#include "pages/MediaServices.h"
#include "ui/DialogRows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TEditPictureForm::TEditPictureForm(const QString &projectFolder, QWidget *parent)
    : QDialog(parent), FBookFolder(projectFolder)
{
    setWindowTitle(QStringLiteral("Edit Picture File"));
    auto *column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addStrut(430);
    const TFileFieldRow file = AddFileFieldRow(this, QStringLiteral("Picture File Name:"), column);
    Label1 = file.Label;
    edtPictureFileName = file.Edit;
    btnBrowse = file.Browse;
    column->addSpacing(8);
    auto *okRow = new QHBoxLayout;
    column->addLayout(okRow);
    const TOkCancelRow buttons = AddOkCancelButtons(this, okRow);
    btnOK = buttons.OK;
    btnCancel = buttons.Cancel;
    connect(btnOK, &QPushButton::clicked, this, &TEditPictureForm::btnOKClick);
    connect(btnBrowse, &QPushButton::clicked, this, &TEditPictureForm::btnBrowseClick);
}

void TEditPictureForm::btnOKClick()
{
    const QString file = edtPictureFileName->text();
    if (!CheckPictureFile(file)) {
        // The field takes the focus so that the path can be corrected.
        edtPictureFileName->setFocus();
        return;
    }
    // A failure keeps the dialog open.
    FBookFile = BookFileOrTell(CopyIntoBook(FBookFolder, TBookMediaKind::Image, file), ApplicationTitle());
    // An empty name means the copy failed; the dialog stays open.
    if (FBookFile.isEmpty())
        return;
    accept();
}

void TEditPictureForm::btnBrowseClick()
{
    const QString chosen = ChooseMediaFile(QStringLiteral("Select Image File"), QStringLiteral("LastPicturePath"),
                                           ImageDialogFilter(), edtPictureFileName->text());
    // A cancelled choice, or one that is no file, leaves the field as it was.
    if (QFileInfo(chosen).isFile())
        edtPictureFileName->setText(chosen);
}

bool ShowEditPicture(QString &fileName, const QString &projectFolder)
{
    TEditPictureForm form(projectFolder, QApplication::activeWindow());
    form.edtPictureFileName->setText(fileName);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The caller's name becomes the book copy's, not the chosen source path.
    fileName = form.FBookFile;
    return true;
}
