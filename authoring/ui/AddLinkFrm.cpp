/*
 * Builds and runs the link property dialog. The constructor creates every widget once. LoadValues
 * copies a TLinkDialogValues into the widgets, and ReadValues copies them back when OK is clicked,
 * before the values go to CheckLinkInput and AcceptLink. The link type combo decides which widgets
 * show, through LinkLayout, and through RefreshSource it decides which source kinds and texts the
 * source group offers. FLoading is set while widgets are filled by code, so their change signals
 * do not act on half-loaded state. ShowAddLink and ShowEditLink both start from LoadLinkSettings
 * on the program ini; the edit path then lays the record over those values.
 */
#include "ui/AddLinkFrm.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "ui/MediaDialogServices.h"
#include "ui/DialogRows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace {

// The file field's width as the source texts measure it, beside its "..." button.
constexpr int kFileFieldWidth = 389;
// Used both as the browse button's fixed width and as an input to SourceTexts, so the measured
// texts and the real button agree.
constexpr int kBrowseWidth = 30;
// Shown in place of the source help text when the link type is lpMessage (see RefreshSource).
const QString kMessageHelp =
    QStringLiteral("Please input the message you want to display (HTML code/iFrame supported):");

// A row of widgets laid out in a box of its own, without margins.
QWidget *RowPanel(QWidget *parent, QHBoxLayout **row)
{
    // The row is a widget rather than a bare layout, so the caller can hide the whole row at once
    // with setVisible, as LinkTypeChanged does for the popup size and window colour rows.
    auto *panel = new QWidget(parent);
    *row = new QHBoxLayout(panel);
    (*row)->setContentsMargins(0, 0, 0, 0);
    return panel;
}

// An opacity track bar with its percent label, after its caption in grid row.
QSlider *OpacityBar(QWidget *parent, QGridLayout *grid, int row, QLabel **percent)
{
    auto *bar = new QSlider(Qt::Horizontal, parent);
    // The range is 0 to 100, so the slider value is the percent the label shows.
    bar->setRange(0, 100);
    *percent = new QLabel(parent);
    (*percent)->setMinimumWidth((*percent)->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    // The label is updated only when the value changes. LoadValues therefore sets the text itself,
    // because setValue with the slider's current value (for example 0) emits nothing.
    QObject::connect(bar, &QSlider::valueChanged, *percent,
                     [label = *percent](int v) { label->setText(QString::number(v) + "%"); });
    grid->addWidget(new QLabel(QStringLiteral("Opacity:"), parent), row, 0);
    auto *line = new QHBoxLayout;
    line->addWidget(bar, 1);
    line->addWidget(*percent);
    grid->addLayout(line, row, 1);
    return bar;
}

// A colour swatch and its "Select" button after its caption in grid row.
QPushButton *ColorLine(QWidget *parent, QGridLayout *grid, int row, TColorSwatch **swatch)
{
    grid->addWidget(new QLabel(QStringLiteral("Color:"), parent), row, 0);
    auto *line = new QHBoxLayout;
    // AddColorSwatch puts the swatch and its button into line, hands the swatch back through
    // swatch, and returns the button that is wired up in BuildControls.
    QPushButton *select = AddColorSwatch(parent, line, swatch);
    line->addStretch();
    grid->addLayout(line, row, 1);
    return select;
}

} // namespace

TAddLinkForm::TAddLinkForm(const TLinkDialogValues &values, const TMediaStepContext &context,
                           const QString &programIni, QWidget *parent)
    : QDialog(parent), FValues(values), FContext(context), FProgramIni(programIni)
{
    setWindowTitle(QStringLiteral("Add Link"));
    FValues.Source.OpenedFileName = FValues.Source.FileName.toLower();  // the unchanged-video test
    // The widgets must exist before LoadValues fills them, and the type-dependent layout is
    // applied only at the end of LoadValues.
    BuildControls();
    LoadValues();
}

void TAddLinkForm::BuildControls()
{
    auto *column = new QVBoxLayout(this);
    // With SetFixedSize the dialog always takes its layout's size hint, so hiding panels shrinks
    // the window. The strut keeps the column at least 500 pixels wide.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(0);
    column->addStrut(500);
    auto *typeRow = new QHBoxLayout;
    auto *typeLabel = new QLabel(QStringLiteral("Link Type:"), this);
    typeLabel->setMinimumWidth(100);
    typeRow->addWidget(typeLabel);
    cbxLinkType = new QComboBox(this);
    cbxLinkType->addItems(LinkTypeItems());
    cbxLinkType->setMinimumWidth(250);
    typeRow->addWidget(cbxLinkType);
    typeRow->addStretch();
    column->addLayout(typeRow);
    column->addSpacing(8);

    // The destination of a web, page or mail link, or the source panel of the others.
    pnlUpper = new QWidget(this);
    auto *upper = new QVBoxLayout(pnlUpper);
    upper->setContentsMargins(0, 0, 0, 0);
    auto *destination = new QGridLayout;
    destination->setContentsMargins(10, 6, 10, 0);
    lblDestination = new QLabel(pnlUpper);
    lblDestination->setMinimumWidth(90);
    edtURL = new QLineEdit(pnlUpper);
    edtPageNumber = new QSpinBox(pnlUpper);
    // A stored page text that is not a number converts to 0 in LoadValues, and this range clamps
    // it to 1.
    edtPageNumber->setRange(1, 99999);
    SetWidthAtLeast(edtPageNumber, 100);
    edtEmailAddress = new QLineEdit(pnlUpper);
    auto *field = new QHBoxLayout;
    field->addWidget(edtURL);
    // The URL, page and e-mail fields share one row. LinkTypeChanged shows only those the link
    // layout asks for, so they never crowd each other.
    field->addWidget(edtPageNumber, 0, Qt::AlignLeft);
    field->addWidget(edtEmailAddress);
    destination->addWidget(lblDestination, 0, 0);
    destination->addLayout(field, 0, 1);
    lblTarget = new QLabel(QStringLiteral("Target:"), pnlUpper);
    cbxTarget = new QComboBox(pnlUpper);
    cbxTarget->addItems(LinkTargetItems());
    cbxTarget->setMinimumWidth(120);
    destination->addWidget(lblTarget, 1, 0);
    destination->addWidget(cbxTarget, 1, 1, Qt::AlignLeft);
    destination->setColumnStretch(1, 1);
    upper->addLayout(destination);

    // The source panel sits inside the upper panel, so a type with a destination and a type with a
    // source both use the same area under the type combo.
    pnlSource = new QWidget(pnlUpper);
    auto *source = new QVBoxLayout(pnlSource);
    source->setContentsMargins(10, 2, 10, 0);
    lblHelp = WrappedLabel(pnlSource);
    source->addWidget(lblHelp);
    grpSource = new QGroupBox(pnlSource);
    auto *group = new QVBoxLayout(grpSource);
    lblSourceType = new QLabel(grpSource);
    lblSourceType->setMinimumWidth(150);
    cbxSourceType = new QComboBox(grpSource);
    cbxSourceType->setMinimumWidth(150);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(lblSourceType);
    sourceRow->addWidget(cbxSourceType);
    sourceRow->addStretch();
    group->addLayout(sourceRow);
    edtFileName = new QLineEdit(grpSource);
    btnBrowse = new QPushButton(QStringLiteral("..."), grpSource);
    btnBrowse->setFixedWidth(kBrowseWidth);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(edtFileName, 1);
    fileRow->addWidget(btnBrowse);
    fileRow->addStretch();
    group->addLayout(fileRow);
    lblHint = WrappedLabel(grpSource);
    group->addWidget(lblHint);
    source->addWidget(grpSource);
    // The message takes the source group's place.
    mmoMessage = new QPlainTextEdit(pnlSource);
    mmoMessage->setMinimumHeight(100);
    source->addWidget(mmoMessage);
    QHBoxLayout *sizeRow = nullptr;
    // RowPanel returns the panel and hands back its row layout, which AddPopupSizeRow fills.
    pnlPopupSize = RowPanel(pnlSource, &sizeRow);
    const TPopupSizeRow popup = AddPopupSizeRow(pnlPopupSize, sizeRow);
    edtPopupWidth = popup.Width;
    edtPopupHeight = popup.Height;
    ckbShowOnRollover = popup.OnRollover;
    source->addWidget(pnlPopupSize);
    QHBoxLayout *windowColor = nullptr;
    pnlWindowColor = RowPanel(pnlSource, &windowColor);
    windowColor->addWidget(new QLabel(QStringLiteral("Window Color:"), pnlWindowColor));
    QPushButton *btnWindowColor = AddColorSwatch(pnlWindowColor, windowColor, &shpWindowColor);
    windowColor->addStretch();
    source->addWidget(pnlWindowColor);
    source->addStretch();
    upper->addWidget(pnlSource);
    upper->addStretch();
    column->addWidget(pnlUpper);
    column->addSpacing(10);

    // "More Settings": its button, the two groups under it, then the click sound
    // beside OK and Cancel, which take the button's row while the part is closed.
    btnMoreSettings = new QPushButton(this);
    btnMoreSettings->setMinimumWidth(130);
    FMoreRow = new QHBoxLayout;
    FMoreRow->addWidget(btnMoreSettings);
    // OK and Cancel start on the "More Settings" button's row because the part starts closed.
    // LayoutMoreSettings moves them between this row and FSoundRow.
    const TOkCancelRow buttons = AddOkCancelButtons(this, FMoreRow);
    btnOK = buttons.OK;
    btnCancel = buttons.Cancel;
    column->addLayout(FMoreRow);
    // Both gaps start at zero height; LayoutMoreSettings sets them to 10 and 8 while the part is
    // open.
    FMoreGap = new QSpacerItem(0, 0);
    column->addSpacerItem(FMoreGap);
    auto *groups = new QHBoxLayout;
    groups->setSpacing(10);
    grpRollover = new QGroupBox(QStringLiteral("Rollover"), this);
    auto *rollover = new QGridLayout(grpRollover);
    tbRolloverOpacity = OpacityBar(grpRollover, rollover, 0, &lblRolloverOpacity);
    QPushButton *btnRolloverColor = ColorLine(grpRollover, rollover, 1, &shpRolloverColor);
    rollover->addWidget(new QLabel(QStringLiteral("Text:"), grpRollover), 2, 0);
    edtRolloverText = new QLineEdit(grpRollover);
    // The usual text is read whole.
    edtRolloverText->setMinimumWidth(
        edtRolloverText->fontMetrics().horizontalAdvance(QStringLiteral("Click for more information")) + 12);
    rollover->addWidget(edtRolloverText, 2, 1);
    grpRollout = new QGroupBox(QStringLiteral("Rollout"), this);
    auto *rollout = new QGridLayout(grpRollout);
    tbRolloutOpacity = OpacityBar(grpRollout, rollout, 0, &lblRolloutOpacity);
    QPushButton *btnRolloutColor = ColorLine(grpRollout, rollout, 1, &shpRolloutColor);
    // The empty third row takes the stretch, so the two rollout rows stay at the top beside the
    // rollover group's three rows.
    rollout->setRowStretch(2, 1);
    groups->addWidget(grpRollover, 1);
    groups->addWidget(grpRollout, 1);
    column->addLayout(groups);
    FOkGap = new QSpacerItem(0, 0);
    column->addSpacerItem(FOkGap);
    FSoundRow = new QHBoxLayout;
    ckbClickSound = new QCheckBox(QStringLiteral("Enable Click Sound"), this);
    FSoundRow->addWidget(ckbClickSound);
    FSoundRow->addStretch();
    column->addLayout(FSoundRow);

    // LinkTypeChanged returns at once while FLoading is set, so the programmatic index change in
    // LoadValues does nothing here.
    connect(cbxLinkType, &QComboBox::currentIndexChanged, this, [this] { LinkTypeChanged(); });
    // RefreshSource refills this combo with FLoading set, so the guard keeps the refill from
    // calling RefreshSource again.
    connect(cbxSourceType, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading)
            RefreshSource();
    });
    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connect(btnMoreSettings, &QPushButton::clicked, this, [this] { btnMoreSettingsClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // The same chooser is connected to both each swatch and its button. ChooseColor is read when
    // the click happens, so a chooser assigned to the member after construction still takes
    // effect.
    for (const auto &[swatch, button] : {std::pair{shpWindowColor, btnWindowColor}, {shpRolloverColor, btnRolloverColor},
                                         {shpRolloutColor, btnRolloutColor}}) {
        connect(swatch, &TColorSwatch::Clicked, this, [this, s = swatch] { s->Choose(ChooseColor); });
        connect(button, &QPushButton::clicked, this, [this, s = swatch] { s->Choose(ChooseColor); });
    }
}

void TAddLinkForm::LoadValues()
{
    // Without this, setting the type combo below would run LinkTypeChanged and RefreshSource
    // against widgets that are not filled yet.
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
    // The text is set directly because setValue does not emit when the value is unchanged, which
    // would leave the label empty.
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
    // This runs once for the loaded type after FLoading is cleared. Through RefreshSource it fills
    // the source combo, and only then can the stored source position be selected.
    LinkTypeChanged();
    // ValidSourcePosition fits the stored position to the kind's list. Link types without a media
    // kind fall back to Audio, as in RefreshSource.
    cbxSourceType->setCurrentIndex(ValidSourcePosition(
        LinkMediaKind(v.LinkPosition).value_or(TBookMediaKind::Audio), v.Source.SourcePosition));
    // Setting an index equal to the current one emits no signal, so the source texts are refreshed
    // here in every case.
    RefreshSource();
}

void TAddLinkForm::ReadValues()
{
    TLinkDialogValues &v = FValues;
    v.LinkPosition = cbxLinkType->currentIndex();
    v.TargetPosition = cbxTarget->currentIndex();
    v.URL = edtURL->text();
    // cleanText is the number without any prefix or suffix, kept as text in the values.
    v.PageNumber = edtPageNumber->cleanText();
    v.EmailAddress = edtEmailAddress->text();
    v.Source.FileName = edtFileName->text();
    // An empty combo reports -1, which is stored as 0.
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
    pnlUpper->setMinimumHeight(layout.UpperHeight);
    lblDestination->setText(layout.DestinationLabel);
    // An empty caption hides the label altogether instead of leaving a blank column.
    lblDestination->setVisible(!layout.DestinationLabel.isEmpty());
    edtURL->setVisible(layout.Url);
    edtPageNumber->setVisible(layout.PageNumber);
    edtEmailAddress->setVisible(layout.EmailAddress);
    lblTarget->setVisible(layout.Target);
    cbxTarget->setVisible(layout.Target);
    pnlSource->setVisible(layout.SourcePanel);
    grpSource->setVisible(layout.SourceGroup);
    mmoMessage->setVisible(layout.Message);
    // The popup size row belongs to the message, so it shows and hides together with it.
    pnlPopupSize->setVisible(layout.Message);
    pnlWindowColor->setVisible(layout.WindowColor);
    // The window lift in LayoutMoreSettings depends on whether the new type has a source panel, so
    // the layout is redone on every type change.
    LayoutMoreSettings();
    RefreshSource();
}

void TAddLinkForm::RefreshSource()
{
    const int position = cbxLinkType->currentIndex();
    // The fallback to Audio makes sure every type has a source list, even a type whose source
    // panel is hidden.
    const TBookMediaKind kind = LinkMediaKind(position).value_or(TBookMediaKind::Audio);
    const QStringList items = SourceItems(kind);
    int source = cbxSourceType->currentIndex();
    // The combo is refilled only when the new list has a different length, and the old position is
    // carried over through ValidSourcePosition. FLoading keeps clear() and addItems from starting
    // another refresh.
    if (cbxSourceType->count() != items.size()) {
        FLoading = true;
        cbxSourceType->clear();
        cbxSourceType->addItems(items);
        cbxSourceType->setCurrentIndex(ValidSourcePosition(kind, source));
        FLoading = false;
    }
    // After a refill the current index can be -1, and that is treated as the first source.
    source = std::max(0, cbxSourceType->currentIndex());
    const TSourceTexts texts = SourceTexts(kind, source, kFileFieldWidth, kBrowseWidth);
    lblSourceType->setText(texts.SourceLabel);
    lblHelp->setText(position == lpMessage ? kMessageHelp : texts.HelpLabel);
    lblHint->setText(texts.Hint);
    btnBrowse->setVisible(texts.BrowseVisible);
    SetSourceFieldWidth(edtFileName, source, texts);
    // The labels and field width just changed, so the fixed-size dialog is fitted again.
    FitToLayout(this);
}

void TAddLinkForm::LayoutMoreSettings()
{
    // The "&" makes M the button's mnemonic, and the sign shows whether clicking will open or
    // close the part.
    btnMoreSettings->setText(FMoreSettings ? QStringLiteral("- &More Settings") : QStringLiteral("+ &More Settings"));
    grpRollover->setVisible(FMoreSettings);
    grpRollout->setVisible(FMoreSettings);
    ckbClickSound->setVisible(FMoreSettings);
    // Open: the groups 10 pixels below the button, OK and Cancel 8 below them.
    FMoreGap->changeSize(0, FMoreSettings ? 10 : 0);
    FOkGap->changeSize(0, FMoreSettings ? 8 : 0);
    // Each button is removed from both rows and then added to the target row. Removing from a row
    // that does not hold it does nothing, so repeated toggles never add a button twice.
    QHBoxLayout *okRow = FMoreSettings ? FSoundRow : FMoreRow;
    for (QPushButton *button : {btnOK, btnCancel}) {
        FMoreRow->removeWidget(button);
        FSoundRow->removeWidget(button);
        okRow->addWidget(button);
    }
    // The size settles before the move, so the move applies to the dialog's final size.
    FitToLayout(this);
    // For example, if the dialog was first shown at y=200, opening the part on a type with a
    // source panel moves it to 170, and closing it returns it to 200. Before the first show
    // FShownTop is -1, so nothing moves.
    const bool lifted = FMoreSettings && LinkLayout(cbxLinkType->currentIndex()).SourcePanel;
    if (FShownTop >= 0)
        move(x(), lifted ? FShownTop - 30 : FShownTop);
}

void TAddLinkForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only the first show records the top, so later lifts are measured from where the dialog first
    // appeared.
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
    // The picker starts from the field's current text and gets the program ini and two path keys.
    // An empty result, such as a cancelled picker, leaves the field unchanged.
    const QString file = PickFile(MediaDialogTitle(kind), MediaDialogFilter(kind), edtFileName->text(), FProgramIni,
                                  QStringLiteral("LastAudioPath"), {QStringLiteral("LastPDFPath")});
    if (!file.isEmpty())
        edtFileName->setText(file);
}

QWidget *TAddLinkForm::FieldWidget(TDialogField field) const
{
    // Every field without a widget of its own here, such as the source file, is reported against
    // the file name field.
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
    // The check must see what the widgets show now, not the values loaded at the start.
    ReadValues();
    if (const std::optional<TInputProblem> problem = CheckLinkInput(FValues, ApplicationTitle())) {
        // The problem is reported against its field's widget and the dialog stays open.
        TellInputProblem(*problem, FieldWidget(problem->Field));
        return;
    }
    IniFile ini(FProgramIni);
    // AcceptLink can return false and keep the dialog open. The file name is written back in
    // either case.
    const bool close = AcceptLink(FValues, FContext, ini);
    edtFileName->setText(FValues.Source.FileName);  // a book copy that got another name
    if (close)
        accept();
}

namespace {

bool RunLinkForm(TLinkDialogValues values, TLinkInfo &link, const QString &projectFolder)
{
    // The form gets its media context from the project folder. On Cancel the record is left
    // untouched.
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
    // The record's fields are laid over the saved settings, so anything LoadLinkRecord does not
    // set keeps its settings value.
    TLinkDialogValues values = LoadLinkSettings(IniFile(ProgramIniPath()));
    LoadLinkRecord(values, link);
    return RunLinkForm(values, link, projectFolder);
}
