#include "ui/AddLinkFrm.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "ui/MediaDialogServices.h"
#include "ui/PlacedLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace {

constexpr int kWidth = 520;
constexpr int kFileFieldWidth = 389;
constexpr int kBrowseWidth = 30;
const QString kMessageHelp =
    QStringLiteral("Please input the message you want to display (HTML code/iFrame supported):");

// An opacity track bar with its percent label.
QSlider *OpacityBar(QWidget *parent, int y, QLabel **percent)
{
    auto *bar = new QSlider(Qt::Horizontal, parent);
    bar->setRange(0, 100);
    bar->setGeometry(80, y, 110, 22);
    *percent = PlacedLabel(QString(), parent, 196, y, 40);
    QObject::connect(bar, &QSlider::valueChanged, *percent,
                     [label = *percent](int v) { label->setText(QString::number(v) + "%"); });
    return bar;
}

} // namespace

TAddLinkForm::TAddLinkForm(const TLinkDialogValues &values, const TMediaStepContext &context,
                           const QString &programIni, QWidget *parent)
    : QDialog(parent), FValues(values), FContext(context), FProgramIni(programIni)
{
    setWindowTitle(QStringLiteral("Add Link"));
    FValues.Source.OpenedFileName = FValues.Source.FileName.toLower();  // the unchanged-video test
    BuildControls();
    LoadValues();
}

void TAddLinkForm::BuildControls()
{
    PlacedLabel(QStringLiteral("Link Type:"), this, 10, 12);
    cbxLinkType = new QComboBox(this);
    cbxLinkType->addItems(LinkTypeItems());
    cbxLinkType->setGeometry(120, 8, 250, 24);

    pnlUpper = new QWidget(this);
    pnlUpper->setGeometry(10, 40, kWidth - 20, 80);
    lblDestination = PlacedLabel(QString(), pnlUpper, 10, 10);
    edtURL = new QLineEdit(pnlUpper);
    edtPageNumber = new QSpinBox(pnlUpper);
    edtPageNumber->setRange(1, 99999);
    edtEmailAddress = new QLineEdit(pnlUpper);
    for (QWidget *w : {static_cast<QWidget *>(edtURL), static_cast<QWidget *>(edtPageNumber),
                       static_cast<QWidget *>(edtEmailAddress)})
        w->setGeometry(110, 6, 360, 24);
    edtPageNumber->setFixedWidth(100);
    lblTarget = PlacedLabel(QStringLiteral("Target:"), pnlUpper, 10, 42);
    cbxTarget = new QComboBox(pnlUpper);
    cbxTarget->addItems(LinkTargetItems());
    cbxTarget->setGeometry(110, 38, 120, 24);

    pnlSource = new QWidget(pnlUpper);
    pnlSource->setGeometry(0, 0, kWidth - 20, 223);
    lblHelp = new QLabel(pnlSource);
    lblHelp->setWordWrap(true);
    lblHelp->setGeometry(10, 2, kWidth - 40, 36);
    grpSource = new QGroupBox(pnlSource);
    grpSource->setGeometry(10, 44, kWidth - 40, 120);
    lblSourceType = PlacedLabel(QString(), grpSource, 10, 20, 150);
    cbxSourceType = new QComboBox(grpSource);
    cbxSourceType->setGeometry(170, 16, 150, 24);
    edtFileName = new QLineEdit(grpSource);
    edtFileName->setGeometry(10, 48, kFileFieldWidth, 24);
    btnBrowse = new QPushButton(QStringLiteral("..."), grpSource);
    btnBrowse->setGeometry(10 + kFileFieldWidth + 5, 48, kBrowseWidth, 24);
    lblHint = new QLabel(grpSource);
    lblHint->setWordWrap(true);
    lblHint->setGeometry(10, 76, kWidth - 60, 40);
    mmoMessage = new QPlainTextEdit(pnlSource);
    mmoMessage->setGeometry(grpSource->x(), grpSource->y() - 8, grpSource->width(), grpSource->height() - 20);
    pnlPopupSize = new QWidget(pnlSource);
    pnlPopupSize->setGeometry(10, mmoMessage->geometry().bottom() + 1 + 5, kWidth - 40, 26);
    PlacedLabel(QStringLiteral("Width:"), pnlPopupSize, 0, 3, 45);
    edtPopupWidth = new QSpinBox(pnlPopupSize);
    edtPopupWidth->setRange(1, 9999);
    edtPopupWidth->setGeometry(45, 0, 70, 24);
    PlacedLabel(QStringLiteral("Height:"), pnlPopupSize, 125, 3, 50);
    edtPopupHeight = new QSpinBox(pnlPopupSize);
    edtPopupHeight->setRange(1, 9999);
    edtPopupHeight->setGeometry(175, 0, 70, 24);
    ckbShowOnRollover = new QCheckBox(QStringLiteral("Show this message on rollover"), pnlPopupSize);
    ckbShowOnRollover->setGeometry(260, 2, 220, 22);
    pnlWindowColor = new QWidget(pnlSource);
    pnlWindowColor->setGeometry(10, 190, 300, 28);
    PlacedLabel(QStringLiteral("Window Color:"), pnlWindowColor, 0, 4, 100);
    shpWindowColor = new TColorSwatch(pnlWindowColor);
    shpWindowColor->setGeometry(105, 3, 40, 22);
    auto *btnWindowColor = new QPushButton(QStringLiteral("Select"), pnlWindowColor);
    btnWindowColor->setGeometry(152, 2, 70, 24);

    btnMoreSettings = new QPushButton(this);
    grpRollover = new QGroupBox(QStringLiteral("Rollover"), this);
    PlacedLabel(QStringLiteral("Opacity:"), grpRollover, 10, 22, 65);
    tbRolloverOpacity = OpacityBar(grpRollover, 22, &lblRolloverOpacity);
    PlacedLabel(QStringLiteral("Color:"), grpRollover, 10, 52, 65);
    shpRolloverColor = new TColorSwatch(grpRollover);
    shpRolloverColor->setGeometry(80, 52, 40, 22);
    auto *btnRolloverColor = new QPushButton(QStringLiteral("Select"), grpRollover);
    btnRolloverColor->setGeometry(126, 51, 70, 24);
    // The text takes the group's width beside its short label.
    PlacedLabel(QStringLiteral("Text:"), grpRollover, 10, 82, 36);
    edtRolloverText = new QLineEdit(grpRollover);
    edtRolloverText->setGeometry(48, 80, 187, 24);
    grpRollout = new QGroupBox(QStringLiteral("Rollout"), this);
    PlacedLabel(QStringLiteral("Opacity:"), grpRollout, 10, 22, 65);
    tbRolloutOpacity = OpacityBar(grpRollout, 22, &lblRolloutOpacity);
    PlacedLabel(QStringLiteral("Color:"), grpRollout, 10, 52, 65);
    shpRolloutColor = new TColorSwatch(grpRollout);
    shpRolloutColor->setGeometry(80, 52, 40, 22);
    auto *btnRolloutColor = new QPushButton(QStringLiteral("Select"), grpRollout);
    btnRolloutColor->setGeometry(126, 51, 70, 24);
    ckbClickSound = new QCheckBox(QStringLiteral("Enable Click Sound"), this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);

    connect(cbxLinkType, &QComboBox::currentIndexChanged, this, [this] { LinkTypeChanged(); });
    connect(cbxSourceType, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading)
            RefreshSource();
    });
    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connect(btnMoreSettings, &QPushButton::clicked, this, [this] { btnMoreSettingsClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (const auto &[swatch, button] : {std::pair{shpWindowColor, btnWindowColor}, {shpRolloverColor, btnRolloverColor},
                                         {shpRolloutColor, btnRolloutColor}}) {
        connect(swatch, &TColorSwatch::Clicked, this, [this, s = swatch] { s->Choose(ChooseColor); });
        connect(button, &QPushButton::clicked, this, [this, s = swatch] { s->Choose(ChooseColor); });
    }
}

void TAddLinkForm::LoadValues()
{
    FLoading = true;
    const TLinkDialogValues &v = FValues;
    cbxLinkType->setCurrentIndex(v.LinkPosition);
    cbxTarget->setCurrentIndex(v.TargetPosition);
    edtURL->setText(v.URL);
    edtPageNumber->setValue(v.PageNumber.toInt());
    edtEmailAddress->setText(v.EmailAddress);
    edtFileName->setText(v.Source.FileName);
    mmoMessage->setPlainText(v.Message);
    ckbShowOnRollover->setChecked(v.MessageOnRollover);
    tbRolloverOpacity->setValue(v.RolloverOpacity);
    lblRolloverOpacity->setText(QString::number(v.RolloverOpacity) + "%");
    tbRolloutOpacity->setValue(v.RolloutOpacity);
    lblRolloutOpacity->setText(QString::number(v.RolloutOpacity) + "%");
    shpRolloverColor->SetColor(v.RolloverColor);
    shpRolloutColor->SetColor(v.RolloutColor);
    shpWindowColor->SetColor(v.WindowColor);
    edtRolloverText->setText(v.RolloverText);
    edtRolloverText->setCursorPosition(0);  // a text longer than the field shows its start
    edtPopupWidth->setValue(v.PopupWidthEdit);
    edtPopupHeight->setValue(v.PopupHeightEdit);
    ckbClickSound->setChecked(v.ClickSound);
    FLoading = false;
    LinkTypeChanged();
    cbxSourceType->setCurrentIndex(ValidSourcePosition(
        LinkMediaKind(v.LinkPosition).value_or(TBookMediaKind::Audio), v.Source.SourcePosition));
    RefreshSource();
}

void TAddLinkForm::ReadValues()
{
    TLinkDialogValues &v = FValues;
    v.LinkPosition = cbxLinkType->currentIndex();
    v.TargetPosition = cbxTarget->currentIndex();
    v.URL = edtURL->text();
    v.PageNumber = edtPageNumber->cleanText();
    v.EmailAddress = edtEmailAddress->text();
    v.Source.FileName = edtFileName->text();
    v.Source.SourcePosition = std::max(0, cbxSourceType->currentIndex());
    v.Message = mmoMessage->toPlainText();
    v.MessageOnRollover = ckbShowOnRollover->isChecked();
    v.RolloverOpacity = tbRolloverOpacity->value();
    v.RolloutOpacity = tbRolloutOpacity->value();
    v.RolloverColor = shpRolloverColor->Color();
    v.RolloutColor = shpRolloutColor->Color();
    v.WindowColor = shpWindowColor->Color();
    v.RolloverText = edtRolloverText->text();
    v.PopupWidthEdit = edtPopupWidth->value();
    v.PopupHeightEdit = edtPopupHeight->value();
    v.ClickSound = ckbClickSound->isChecked();
}

void TAddLinkForm::LinkTypeChanged()
{
    if (FLoading)
        return;
    const int position = cbxLinkType->currentIndex();
    const TLinkLayout layout = LinkLayout(position);
    pnlUpper->setFixedHeight(layout.UpperHeight);
    lblDestination->setText(layout.DestinationLabel);
    lblDestination->setVisible(!layout.DestinationLabel.isEmpty());
    edtURL->setVisible(layout.Url);
    edtPageNumber->setVisible(layout.PageNumber);
    edtEmailAddress->setVisible(layout.EmailAddress);
    lblTarget->setVisible(layout.Target);
    cbxTarget->setVisible(layout.Target);
    pnlSource->setVisible(layout.SourcePanel);
    grpSource->setVisible(layout.SourceGroup);
    mmoMessage->setVisible(layout.Message);
    pnlPopupSize->setVisible(layout.Message);
    pnlWindowColor->setVisible(layout.WindowColor);
    LayoutMoreSettings();
    RefreshSource();
}

void TAddLinkForm::RefreshSource()
{
    const int position = cbxLinkType->currentIndex();
    const TBookMediaKind kind = LinkMediaKind(position).value_or(TBookMediaKind::Audio);
    const QStringList items = SourceItems(kind);
    int source = cbxSourceType->currentIndex();
    if (cbxSourceType->count() != items.size()) {
        FLoading = true;
        cbxSourceType->clear();
        cbxSourceType->addItems(items);
        cbxSourceType->setCurrentIndex(ValidSourcePosition(kind, source));
        FLoading = false;
    }
    source = std::max(0, cbxSourceType->currentIndex());
    const TSourceTexts texts = SourceTexts(kind, source, kFileFieldWidth, kBrowseWidth);
    lblSourceType->setText(texts.SourceLabel);
    lblHelp->setText(position == lpMessage ? kMessageHelp : texts.HelpLabel);
    lblHint->setText(texts.Hint);
    btnBrowse->setVisible(texts.BrowseVisible);
    edtFileName->setFixedWidth(texts.FileFieldWidth);
}

void TAddLinkForm::LayoutMoreSettings()
{
    const int buttonTop = pnlUpper->y() + pnlUpper->height() + 10;
    btnMoreSettings->setText(FMoreSettings ? QStringLiteral("- &More Settings") : QStringLiteral("+ &More Settings"));
    btnMoreSettings->setGeometry(10, buttonTop, 130, 26);
    grpRollover->setVisible(FMoreSettings);
    grpRollout->setVisible(FMoreSettings);
    int okTop = buttonTop;
    if (FMoreSettings) {
        const int groupTop = buttonTop + 26 + 10;
        grpRollover->setGeometry(10, groupTop, 245, 112);
        grpRollout->setGeometry(265, groupTop, 245, 112);
        ckbClickSound->setGeometry(10, grpRollout->geometry().bottom() + 1 + 9, 200, 22);
        okTop = grpRollover->geometry().bottom() + 1 + 8;
    } else {
        ckbClickSound->setGeometry(10, buttonTop + 200, 200, 22);  // below the dialog's edge
    }
    btnOK->setGeometry(kWidth - 180, okTop, 80, 26);
    btnCancel->setGeometry(kWidth - 90, okTop, 80, 26);
    // The caption bar takes the rest of the outer height (OK's bottom + 32).
    setFixedSize(kWidth, btnOK->geometry().bottom() + 1 + 8);
    const bool lifted = FMoreSettings && LinkLayout(cbxLinkType->currentIndex()).SourcePanel;
    if (FShownTop >= 0)
        move(x(), lifted ? FShownTop - 30 : FShownTop);
}

void TAddLinkForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (FShownTop < 0)
        FShownTop = y();
}

void TAddLinkForm::btnMoreSettingsClick()
{
    FMoreSettings = !FMoreSettings;
    LayoutMoreSettings();
}

void TAddLinkForm::btnBrowseClick()
{
    const TBookMediaKind kind = LinkMediaKind(cbxLinkType->currentIndex()).value_or(TBookMediaKind::Audio);
    const QString file = PickFile(MediaDialogTitle(kind), MediaDialogFilter(kind), edtFileName->text(), FProgramIni,
                                  QStringLiteral("LastAudioPath"), {QStringLiteral("LastPDFPath")});
    if (!file.isEmpty())
        edtFileName->setText(file);
}

QWidget *TAddLinkForm::FieldWidget(TDialogField field) const
{
    switch (field) {
    case TDialogField::URL: return edtURL;
    case TDialogField::PageNumber: return edtPageNumber;
    case TDialogField::EmailAddress: return edtEmailAddress;
    case TDialogField::Message: return mmoMessage;
    default: break;
    }
    return edtFileName;
}

void TAddLinkForm::btnOKClick()
{
    ReadValues();
    if (const std::optional<TInputProblem> problem = CheckLinkInput(FValues, ApplicationTitle())) {
        TellInputProblem(*problem, FieldWidget(problem->Field));
        return;
    }
    IniFile ini(FProgramIni);
    const bool close = AcceptLink(FValues, FContext, ini);
    edtFileName->setText(FValues.Source.FileName);  // a book copy that got another name
    if (close)
        accept();
}

namespace {

bool RunLinkForm(TLinkDialogValues values, TLinkInfo &link, const QString &projectFolder)
{
    TAddLinkForm form(values, WindowMediaContext(projectFolder, QStringLiteral("Add Link")), ProgramIniPath(),
                      QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    StoreLinkRecord(form.Values(), link);
    return true;
}

} // namespace

bool ShowAddLink(TLinkInfo &link, const QString &projectFolder)
{
    if (!RunLinkForm(LoadLinkSettings(IniFile(ProgramIniPath())), link, projectFolder))
        return false;
    link.PageNumber = -1;
    return true;
}

bool ShowEditLink(TLinkInfo &link, const QString &projectFolder)
{
    TLinkDialogValues values = LoadLinkSettings(IniFile(ProgramIniPath()));
    LoadLinkRecord(values, link);
    return RunLinkForm(values, link, projectFolder);
}
