#include "ui/ButtonPropertyFrm.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "ui/MediaDialogServices.h"
#include "ui/PlacedLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr int kWidth = 480;
constexpr int kFileFieldWidth = 403;
constexpr int kBrowseWidth = 30;
constexpr int kPanelHeight = 150;

QWidget *Panel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setGeometry(10, 53, kWidth - 20, kPanelHeight);
    return panel;
}

} // namespace

TButtonPropertyForm::TButtonPropertyForm(const TButtonDialogValues &values, const TMediaStepContext &context,
                                         const QString &programIni, QWidget *parent)
    : QDialog(parent), FValues(values), FContext(context), FProgramIni(programIni)
{
    setWindowTitle(QStringLiteral("Add Button to Page"));
    FValues.Source.OpenedFileName = FValues.Source.FileName.toLower();  // the unchanged-video test
    BuildControls();
    LoadValues();
}

void TButtonPropertyForm::BuildControls()
{
    PlacedLabel(QStringLiteral("Select the action when the button is pressed:"), this, 10, 6, 300);
    cbxButtonType = new QComboBox(this);
    cbxButtonType->addItems(ButtonActionItems());
    cbxButtonType->setGeometry(10, 26, 250, 24);

    pnlFile = Panel(this);
    lblHelp = new QLabel(pnlFile);
    lblHelp->setWordWrap(true);
    lblHelp->setGeometry(0, 0, kWidth - 20, 36);
    lblSourceType = PlacedLabel(QString(), pnlFile, 0, 44, 150);
    cbxSourceType = new QComboBox(pnlFile);
    cbxSourceType->setGeometry(160, 40, 150, 24);
    edtFileName = new QLineEdit(pnlFile);
    edtFileName->setGeometry(0, 72, kFileFieldWidth, 24);
    btnBrowse = new QPushButton(QStringLiteral("..."), pnlFile);
    btnBrowse->setGeometry(kFileFieldWidth + 5, 72, kBrowseWidth, 24);
    lblHint = new QLabel(pnlFile);
    lblHint->setWordWrap(true);
    lblHint->setGeometry(0, 100, kWidth - 20, 40);

    pnlMessage = Panel(this);
    PlacedLabel(QStringLiteral("Please input the message you want to display (HTML code/iFrame supported): "),
                pnlMessage, 0, 0, kWidth - 20);
    mmoMessage = new QPlainTextEdit(pnlMessage);
    mmoMessage->setGeometry(0, 22, kWidth - 20, 90);
    PlacedLabel(QStringLiteral("Width:"), pnlMessage, 0, 122, 45);
    edtPopupWidth = new QSpinBox(pnlMessage);
    edtPopupWidth->setRange(1, 9999);
    edtPopupWidth->setGeometry(45, 119, 70, 24);
    PlacedLabel(QStringLiteral("Height:"), pnlMessage, 125, 122, 50);
    edtPopupHeight = new QSpinBox(pnlMessage);
    edtPopupHeight->setRange(1, 9999);
    edtPopupHeight->setGeometry(175, 119, 70, 24);
    ckbShowOnRollover = new QCheckBox(QStringLiteral("Show this message on rollover"), pnlMessage);
    ckbShowOnRollover->setGeometry(255, 120, 210, 22);

    pnlLink = Panel(this);
    lblLink = PlacedLabel(QString(), pnlLink, 0, 4, 100);
    edtURL = new QLineEdit(pnlLink);
    edtPageNumber = new QSpinBox(pnlLink);
    edtPageNumber->setRange(1, 99999);
    edtEmailAddress = new QLineEdit(pnlLink);
    for (QWidget *w : {static_cast<QWidget *>(edtURL), static_cast<QWidget *>(edtPageNumber),
                       static_cast<QWidget *>(edtEmailAddress)})
        w->setGeometry(105, 0, kWidth - 130, 24);
    edtPageNumber->setFixedWidth(100);
    lblLinkHelp = new QLabel(pnlLink);
    lblLinkHelp->setWordWrap(true);
    lblLinkHelp->setGeometry(0, 30, kWidth - 20, 36);
    lblTarget = PlacedLabel(QStringLiteral("Target:"), pnlLink, 0, 76, 100);
    cbxTarget = new QComboBox(pnlLink);
    cbxTarget->addItems({QStringLiteral("_self"), QStringLiteral("_blank")});
    cbxTarget->setGeometry(105, 72, 120, 24);

    const int lower = 53 + kPanelHeight + 8;
    PlacedLabel(QStringLiteral("Rollover Effect:"), this, 10, lower + 4, 110);
    cbxWhenRollover = new QComboBox(this);
    cbxWhenRollover->addItems(ButtonRolloverItems());
    cbxWhenRollover->setGeometry(125, lower, 120, 24);
    ckbCustomIcon = new QCheckBox(QStringLiteral("Custom Icon"), this);
    ckbCustomIcon->setGeometry(10, lower + 32, 120, 22);
    PlacedLabel(QStringLiteral("Icon Image:"), this, 10, lower + 60, 110);
    edtIconFile = new QLineEdit(this);
    edtIconFile->setGeometry(125, lower + 58, kWidth - 175, 24);
    btnIconBrowse = new QPushButton(QStringLiteral("..."), this);
    btnIconBrowse->setGeometry(kWidth - 45, lower + 58, kBrowseWidth, 24);
    PlacedLabel(QStringLiteral("Rollover Text:"), this, 10, lower + 92, 110);
    edtRolloverText = new QLineEdit(this);
    edtRolloverText->setGeometry(125, lower + 90, kWidth - 140, 24);
    pnlWindowColor = new QWidget(this);
    pnlWindowColor->setGeometry(10, lower + 122, 300, 28);
    PlacedLabel(QStringLiteral("Window Color:"), pnlWindowColor, 0, 4, 110);
    shpWindowColor = new TColorSwatch(pnlWindowColor);
    shpWindowColor->setGeometry(115, 3, 40, 22);
    auto *btnWindowColor = new QPushButton(QStringLiteral("Select"), pnlWindowColor);
    btnWindowColor->setGeometry(162, 2, 70, 24);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnOK->setGeometry(kWidth - 180, lower + 160, 80, 26);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setGeometry(kWidth - 90, lower + 160, 80, 26);
    setFixedSize(kWidth, lower + 196);

    connect(cbxButtonType, &QComboBox::currentIndexChanged, this, [this] { LayoutAction(); });
    connect(cbxSourceType, &QComboBox::currentIndexChanged, this, [this] { LayoutAction(); });
    connect(ckbCustomIcon, &QCheckBox::toggled, this, [this](bool on) {
        edtIconFile->setEnabled(on);
        btnIconBrowse->setEnabled(on);
    });
    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connect(btnIconBrowse, &QPushButton::clicked, this, [this] { btnIconBrowseClick(); });
    connect(shpWindowColor, &TColorSwatch::Clicked, this, [this] { shpWindowColor->Choose(ChooseColor); });
    connect(btnWindowColor, &QPushButton::clicked, this, [this] { shpWindowColor->Choose(ChooseColor); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TButtonPropertyForm::LoadValues()
{
    FLoading = true;
    const TButtonDialogValues &v = FValues;
    cbxButtonType->setCurrentIndex(v.ActionPosition);
    edtURL->setText(v.URL);
    edtPageNumber->setValue(v.PageNumber);
    edtEmailAddress->setText(v.EmailAddress);
    edtFileName->setText(v.Source.FileName);
    mmoMessage->setPlainText(v.Message);
    ckbShowOnRollover->setChecked(v.MessageOnRollover);
    edtPopupWidth->setValue(v.PopupWidthEdit);
    edtPopupHeight->setValue(v.PopupHeightEdit);
    cbxWhenRollover->setCurrentIndex(v.RolloverEffect);
    cbxTarget->setCurrentIndex(v.TargetPosition);  // -1: none selected
    ckbCustomIcon->setChecked(v.CustomIcon);
    edtIconFile->setEnabled(v.CustomIcon);
    btnIconBrowse->setEnabled(v.CustomIcon);
    edtIconFile->setText(v.IconFileName);
    edtRolloverText->setText(v.RolloverText);
    edtRolloverText->setCursorPosition(0);  // a text longer than the field shows its start
    shpWindowColor->SetColor(v.WindowColor);
    cbxSourceType->addItems(SourceItems(ButtonMediaKind(v.ActionPosition).value_or(TBookMediaKind::Audio)));
    cbxSourceType->setCurrentIndex(v.Source.SourcePosition);
    FLoading = false;
    LayoutAction();
}

void TButtonPropertyForm::ReadValues()
{
    TButtonDialogValues &v = FValues;
    v.ActionPosition = cbxButtonType->currentIndex();
    v.URL = edtURL->text();
    v.PageNumber = edtPageNumber->value();
    v.EmailAddress = edtEmailAddress->text();
    v.Source.FileName = edtFileName->text();
    v.Source.SourcePosition = std::max(0, cbxSourceType->currentIndex());
    v.Message = mmoMessage->toPlainText();
    v.MessageOnRollover = ckbShowOnRollover->isChecked();
    v.PopupWidthEdit = edtPopupWidth->value();
    v.PopupHeightEdit = edtPopupHeight->value();
    v.RolloverEffect = cbxWhenRollover->currentIndex();
    v.TargetPosition = cbxTarget->currentIndex();
    v.CustomIcon = ckbCustomIcon->isChecked();
    v.IconFileName = edtIconFile->text();
    v.RolloverText = edtRolloverText->text();
    v.WindowColor = shpWindowColor->Color();
}

void TButtonPropertyForm::LayoutAction()
{
    if (FLoading)
        return;
    const int position = cbxButtonType->currentIndex();
    const TButtonLayout layout = ButtonLayout(position);
    const TBookMediaKind kind = ButtonMediaKind(position).value_or(TBookMediaKind::Audio);
    const QStringList items = SourceItems(kind);
    if (cbxSourceType->count() != items.size()) {
        FLoading = true;
        const int source = cbxSourceType->currentIndex();
        cbxSourceType->clear();
        cbxSourceType->addItems(items);
        cbxSourceType->setCurrentIndex(ValidSourcePosition(kind, source));
        FLoading = false;
    }
    const TSourceTexts texts = SourceTexts(kind, std::max(0, cbxSourceType->currentIndex()), kFileFieldWidth, kBrowseWidth);
    lblSourceType->setText(texts.SourceLabel);
    lblHelp->setText(texts.HelpLabel);
    lblHint->setText(texts.Hint);
    btnBrowse->setVisible(texts.BrowseVisible);
    edtFileName->setFixedWidth(texts.FileFieldWidth);

    pnlFile->setVisible(layout.FilePanel);
    pnlMessage->setVisible(layout.MessagePanel);
    pnlLink->setVisible(layout.LinkPanel);
    pnlWindowColor->setVisible(layout.WindowColor);
    lblTarget->setVisible(layout.Target);
    cbxTarget->setVisible(layout.Target);
    lblLink->setText(layout.LinkLabel);
    lblLinkHelp->setText(layout.LinkHelp);
    edtURL->setVisible(position == bpLink);
    edtPageNumber->setVisible(position == bpPage);
    edtEmailAddress->setVisible(position == bpEmail);
    if (position == bpLink && edtURL->text().isEmpty())
        edtURL->setText(QStringLiteral("http://"));
    if (position == bpEmail && edtEmailAddress->text().isEmpty())
        edtEmailAddress->setText(QStringLiteral("mailto:"));
}

void TButtonPropertyForm::btnBrowseClick()
{
    const TBookMediaKind kind = ButtonMediaKind(cbxButtonType->currentIndex()).value_or(TBookMediaKind::Audio);
    const QString file = PickFile(MediaDialogTitle(kind), MediaDialogFilter(kind), edtFileName->text(), FProgramIni,
                                  QStringLiteral("LastAudioPath"), {QStringLiteral("LastPDFPath")});
    if (file.isEmpty())
        return;
    edtFileName->setText(file);
    if (edtRolloverText->text().isEmpty())
        edtRolloverText->setText(QFileInfo(file).fileName());
}

void TButtonPropertyForm::btnIconBrowseClick()
{
    const QString file = PickFile(QStringLiteral("Select Image File"), ImageDialogFilter(), edtIconFile->text(),
                                  FProgramIni, QStringLiteral("LastIconPath"),
                                  {QStringLiteral("LastAudioPath"), QStringLiteral("LastPDFPath")});
    if (!file.isEmpty())
        edtIconFile->setText(file);
}

QWidget *TButtonPropertyForm::FieldWidget(TDialogField field) const
{
    switch (field) {
    case TDialogField::URL: return edtURL;
    case TDialogField::EmailAddress: return edtEmailAddress;
    case TDialogField::Message: return mmoMessage;
    case TDialogField::IconFileName: return edtIconFile;
    default: break;
    }
    return edtFileName;
}

void TButtonPropertyForm::btnOKClick()
{
    ReadValues();
    if (const std::optional<TInputProblem> problem = CheckButtonInput(FValues, ApplicationTitle())) {
        TellInputProblem(*problem, FieldWidget(problem->Field));
        return;
    }
    IniFile ini(FProgramIni);
    const bool close = AcceptButton(FValues, FContext, ini);
    edtFileName->setText(FValues.Source.FileName);  // a book copy that got another name
    if (close)
        accept();
}

namespace {

bool RunButtonForm(const TButtonDialogValues &values, TButtonInfo &button, const QString &projectFolder)
{
    TButtonPropertyForm form(values, WindowMediaContext(projectFolder, QStringLiteral("Add Button to Page")),
                             ProgramIniPath(), QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    StoreButtonRecord(form.Values(), ProgramFolder(), button);
    CopyButtonIconIntoBook(projectFolder, button);
    return true;
}

} // namespace

bool ShowAddButton(TButtonInfo &button, const QString &projectFolder)
{
    return RunButtonForm(LoadButtonSettings(IniFile(ProgramIniPath())), button, projectFolder);
}

bool ShowEditButton(TButtonInfo &button, const QString &projectFolder)
{
    TButtonDialogValues values;
    LoadButtonRecord(values, button);
    return RunButtonForm(values, button, projectFolder);
}
