/*
 * Edits one right-banner row: the image file, the link, the display seconds, and the picture's
 * width and height. The dialog starts from a BannerRow. OK checks that the file exists, has a
 * picture name and has a readable size, stores that size and accepts. Row then builds the edited
 * row. AddBannerEntry and EditBannerEntry both run this same dialog and write the row back only on
 * OK. SetBannerGridRow and BannerGridRow move a row to and from five table columns in the order of
 * Row's fields.
 */
#include "ui/RightBannerFrm.h"

#include "book/MakerInfo.h"
#include "book/PictureSize.h"
#include "book/Prompter.h"
#include "book/SettingsFileTypes.h"
#include "book/SettingsPickers.h"
#include "book/SettingsValidation.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

TRightBannerForm::TRightBannerForm(const BannerRow &row, const QString &programIni, const QString &personalFolder,
                                   QWidget *parent)
    : QDialog(parent)
    , FWidth(row.Width)
    , FHeight(row.Height)
    , FProgramIni(programIni)
    , FPersonalFolder(personalFolder)
{
    setWindowTitle("Right Banner");
    resize(463, 160);
    // The widgets are made without a parent; the layout installed on the dialog reparents them to
    // it.
    edtPictureFileName = new QLineEdit(row.ImageFile);
    edtPictureFileName->setObjectName("edtPictureFileName");
    btnBrowse = new QPushButton("...");
    btnBrowse->setObjectName("btnBrowse");
    btnBrowse->setFixedWidth(30);
    edtURL = new QLineEdit(row.URL);
    edtURL->setObjectName("edtURL");
    edtDuration = new QSpinBox;
    edtDuration->setObjectName("edtDuration");
    edtDuration->setRange(1, 100);
    bool ok = false;
    const int seconds = row.Duration.toInt(&ok);
    // Duration is stored as text. Anything that is not an integer, such as an empty text or "5s",
    // starts at 5 seconds, and the spin box clamps a number outside 1..100.
    edtDuration->setValue(ok ? seconds : 5);

    auto *form = new QFormLayout;
    auto *file = new QHBoxLayout;
    file->addWidget(edtPictureFileName, 1);
    file->addWidget(btnBrowse);
    form->addRow("Image File:", file);
    form->addRow("URL:", edtURL);
    auto *duration = new QHBoxLayout;
    duration->addWidget(edtDuration);
    duration->addWidget(new QLabel("Seconds"));
    duration->addStretch();
    form->addRow("Duration:", duration);
    btnOK = new QPushButton("OK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Cancel");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(btnBrowse, &QPushButton::clicked, this, &TRightBannerForm::btnBrowseClick);
    connect(btnOK, &QPushButton::clicked, this, &TRightBannerForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

BannerRow TRightBannerForm::Row() const
{
    // Duration goes back as text. Width and height are the ones btnOKClick read from the picture.
    return {edtPictureFileName->text(), edtURL->text(), QString::number(edtDuration->value()), FWidth, FHeight};
}

bool TRightBannerForm::Refuse(const QString &text)
{
    // Refuse always returns false. Its callers return right after it, which keeps the dialog open
    // with the keyboard in the file field.
    prompter().MessageBox(text, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Warning);
    edtPictureFileName->setFocus();
    return false;
}

void TRightBannerForm::btnOKClick()
{
    const QString file = edtPictureFileName->text();
    // The checks run in order, and the first one that fails warns and stops.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        Refuse(FileNotFoundMessage("This ", file));
        return;
    }
    if (!IsPictureFileName(file)) {
        Refuse(NotAnImageMessage("This ", file));
        return;
    }
    int width = 0, height = 0;
    QString error;
    // ReadPictureSize fills error on failure, and that text is shown as it is.
    if (!ReadPictureSize(file, width, height, &error)) {
        Refuse(error);
        return;
    }
    // The measured size replaces the row's width and height as text.
    FWidth = QString::number(width);
    FHeight = QString::number(height);
    accept();
}

void TRightBannerForm::btnBrowseClick()
{
    const QString picked =
        PickSettingsFile(SettingsPicker::BannerImage, edtPictureFileName->text(), FProgramIni, FPersonalFolder);
    // An empty pick means the picker was cancelled, so the field keeps its text.
    if (!picked.isEmpty())
        edtPictureFileName->setText(picked);
}

namespace {

bool runBannerEntry(BannerRow &row, const QString &programIni, const QString &personalFolder, QWidget *parent)
{
    TRightBannerForm form(row, programIni, personalFolder, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The row is written back only on OK; Cancel leaves the caller's row untouched.
    row = form.Row();
    return true;
}

} // namespace

bool AddBannerEntry(BannerRow &row, const QString &programIni, const QString &personalFolder, QWidget *parent)
{
    return runBannerEntry(row, programIni, personalFolder, parent);
}

bool EditBannerEntry(BannerRow &row, const QString &programIni, const QString &personalFolder, QWidget *parent)
{
    return runBannerEntry(row, programIni, personalFolder, parent);
}

void SetBannerGridRow(QTableWidget *grid, int row, const BannerRow &banner)
{
    const QString cells[] = {banner.ImageFile, banner.URL, banner.Duration, banner.Width, banner.Height};
    // Columns 0 to 4 hold the image, URL, duration, width and height. Each setItem gives the table
    // a new item, replacing any old one in that cell.
    for (int c = 0; c < 5; ++c)
        grid->setItem(row, c, new QTableWidgetItem(cells[c]));
}

BannerRow BannerGridRow(const QTableWidget *grid, int row)
{
    // A missing cell reads as an empty string, so a partly filled row still yields a BannerRow.
    auto cell = [&](int c) { return grid->item(row, c) ? grid->item(row, c)->text() : QString(); };
    return {cell(0), cell(1), cell(2), cell(3), cell(4)};
}
