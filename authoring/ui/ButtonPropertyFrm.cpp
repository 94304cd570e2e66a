/*
 * Builds and runs the button property dialog. The constructor creates every control once, and
 * LoadValues copies a TButtonDialogValues into them. LayoutAction then shows only the panel and
 * fields the chosen action needs, and runs again whenever the action or source type changes. On
 * OK, ReadValues copies the controls back into FValues, CheckButtonInput may report one problem,
 * and AcceptButton decides whether the dialog closes. FLoading is the shared guard that keeps
 * LayoutAction from running while combo boxes are being filled. ShowAddButton and ShowEditButton
 * differ only in where the first values come from; both run through RunButtonForm.
 */
#include "ui/ButtonPropertyFrm.h"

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
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The file field's width as the source texts measure it, beside its "..." button.
constexpr int kFileFieldWidth = 403;
// Fixed width of both "..." buttons; it is also handed to SourceTexts together with
// kFileFieldWidth.
constexpr int kBrowseWidth = 30;

} // namespace

// FValues is copied before the controls exist; LoadValues needs the controls that BuildControls
// creates, so these two calls must stay in this order.
TButtonPropertyForm::TButtonPropertyForm(const TButtonDialogValues &values, const TMediaStepContext &context,
                                         const QString &programIni, QWidget *parent)
    : QDialog(parent), FValues(values), FContext(context), FProgramIni(programIni)
{
    setWindowTitle(QStringLiteral("Add Button to Page"));
    FValues.Source.OpenedFileName = FValues.Source.FileName.toLower();  // the unchanged-video test
    BuildControls();
    LoadValues();
}

// Creates every control and wires the signals but sets no values. The file, message and link
// panels are all added to one column, and LayoutAction later hides all but one of them.
void TButtonPropertyForm::BuildControls()
{
    auto *column = new QVBoxLayout(this);
    // With a fixed-size constraint the dialog takes its layout's size hint, so hiding or showing a
    // panel resizes the window.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(10, 6, 10, 10);
    // Keeps the column at least 460 pixels wide whichever panel is shown.
    column->addStrut(460);
    column->addWidget(new QLabel(QStringLiteral("Select the action when the button is pressed:"), this));
    cbxButtonType = new QComboBox(this);
    cbxButtonType->addItems(ButtonActionItems());
    cbxButtonType->setMinimumWidth(250);
    column->addWidget(cbxButtonType, 0, Qt::AlignLeft);

    // One of the three panels shows at a time, in a place of one height.
    auto *panels = new QWidget(this);
    panels->setMinimumHeight(150);
    auto *panelColumn = new QVBoxLayout(panels);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(panels);

    pnlFile = new QWidget(panels);
    auto *file = new QVBoxLayout(pnlFile);
    file->setContentsMargins(0, 0, 0, 0);
    // Its text, like lblSourceType, lblHint and the browse button's visibility, comes from
    // SourceTexts in LayoutAction.
    lblHelp = WrappedLabel(pnlFile);
    file->addWidget(lblHelp);
    lblSourceType = new QLabel(pnlFile);
    cbxSourceType = new QComboBox(pnlFile);
    cbxSourceType->setMinimumWidth(150);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(lblSourceType);
    sourceRow->addWidget(cbxSourceType);
    sourceRow->addStretch();
    file->addLayout(sourceRow);
    edtFileName = new QLineEdit(pnlFile);
    btnBrowse = new QPushButton(QStringLiteral("..."), pnlFile);
    btnBrowse->setFixedWidth(kBrowseWidth);
    auto *fileRow = new QHBoxLayout;
    // The edit takes the row's spare width; for a YouTube source SetSourceFieldWidth fixes its
    // width and the trailing stretch takes the rest.
    fileRow->addWidget(edtFileName, 1);
    fileRow->addWidget(btnBrowse);
    fileRow->addStretch();
    file->addLayout(fileRow);
    lblHint = WrappedLabel(pnlFile);
    file->addWidget(lblHint);
    panelColumn->addWidget(pnlFile);

    pnlMessage = new QWidget(panels);
    auto *message = new QVBoxLayout(pnlMessage);
    message->setContentsMargins(0, 0, 0, 0);
    message->addWidget(WrappedLabel(
        pnlMessage, QStringLiteral("Please input the message you want to display (HTML code/iFrame supported): ")));
    mmoMessage = new QPlainTextEdit(pnlMessage);
    mmoMessage->setFixedHeight(90);
    message->addWidget(mmoMessage);
    auto *sizeRow = new QHBoxLayout;
    // AddPopupSizeRow creates the width and height spin boxes (1 to 9999) and the rollover check
    // box into sizeRow; they are kept here so that LoadValues and ReadValues can reach them.
    const TPopupSizeRow popup = AddPopupSizeRow(pnlMessage, sizeRow);
    edtPopupWidth = popup.Width;
    edtPopupHeight = popup.Height;
    ckbShowOnRollover = popup.OnRollover;
    message->addLayout(sizeRow);
    panelColumn->addWidget(pnlMessage);

    pnlLink = new QWidget(panels);
    auto *link = new QGridLayout(pnlLink);
    link->setContentsMargins(0, 0, 0, 0);
    lblLink = new QLabel(pnlLink);
    edtURL = new QLineEdit(pnlLink);
    edtPageNumber = new QSpinBox(pnlLink);
    // Page numbers from 1 to 99999; a stored value outside this range is clamped by the spin box.
    edtPageNumber->setRange(1, 99999);
    // Fixes the width at 100 or at the spin box's own minimum hint, whichever is larger.
    SetWidthAtLeast(edtPageNumber, 100);
    edtEmailAddress = new QLineEdit(pnlLink);
    auto *destination = new QHBoxLayout;
    destination->addWidget(edtURL);
    destination->addWidget(edtPageNumber, 0, Qt::AlignLeft);
    destination->addWidget(edtEmailAddress);
    link->addWidget(lblLink, 0, 0);
    link->addLayout(destination, 0, 1);
    lblLinkHelp = WrappedLabel(pnlLink);
    link->addWidget(lblLinkHelp, 1, 0, 1, 2);
    lblTarget = new QLabel(QStringLiteral("Target:"), pnlLink);
    cbxTarget = new QComboBox(pnlLink);
    // Only these two targets exist; LoadValues may still set index -1, which leaves nothing
    // selected.
    cbxTarget->addItems({QStringLiteral("_self"), QStringLiteral("_blank")});
    cbxTarget->setMinimumWidth(120);
    link->addWidget(lblTarget, 2, 0);
    link->addWidget(cbxTarget, 2, 1, Qt::AlignLeft);
    link->setColumnStretch(1, 1);
    panelColumn->addWidget(pnlLink);
    panelColumn->addStretch();

    column->addSpacing(8);
    auto *lower = new QGridLayout;
    lower->addWidget(new QLabel(QStringLiteral("Rollover Effect:"), this), 0, 0);
    cbxWhenRollover = new QComboBox(this);
    cbxWhenRollover->addItems(ButtonRolloverItems());
    cbxWhenRollover->setMinimumWidth(120);
    lower->addWidget(cbxWhenRollover, 0, 1, Qt::AlignLeft);
    ckbCustomIcon = new QCheckBox(QStringLiteral("Custom Icon"), this);
    lower->addWidget(ckbCustomIcon, 1, 0, 1, 2);
    lower->addWidget(new QLabel(QStringLiteral("Icon Image:"), this), 2, 0);
    edtIconFile = new QLineEdit(this);
    btnIconBrowse = new QPushButton(QStringLiteral("..."), this);
    btnIconBrowse->setFixedWidth(kBrowseWidth);
    auto *iconRow = new QHBoxLayout;
    iconRow->addWidget(edtIconFile);
    iconRow->addWidget(btnIconBrowse);
    lower->addLayout(iconRow, 2, 1);
    lower->addWidget(new QLabel(QStringLiteral("Rollover Text:"), this), 3, 0);
    edtRolloverText = new QLineEdit(this);
    lower->addWidget(edtRolloverText, 3, 1);
    pnlWindowColor = new QWidget(this);
    auto *windowColor = new QHBoxLayout(pnlWindowColor);
    windowColor->setContentsMargins(0, 0, 0, 0);
    windowColor->addWidget(new QLabel(QStringLiteral("Window Color:"), pnlWindowColor));
    // AddColorSwatch stores the new swatch through the out-parameter and returns its "Select"
    // button; both are connected below to the same Choose call.
    QPushButton *btnWindowColor = AddColorSwatch(pnlWindowColor, windowColor, &shpWindowColor);
    windowColor->addStretch();
    lower->addWidget(pnlWindowColor, 4, 0, 1, 2);
    lower->setColumnStretch(1, 1);
    column->addLayout(lower);

    column->addSpacing(8);
    auto *okRow = new QHBoxLayout;
    const TOkCancelRow buttons = AddOkCancelButtons(this, okRow);
    btnOK = buttons.OK;
    btnCancel = buttons.Cancel;
    column->addLayout(okRow);

    // Both combo boxes lead to LayoutAction. While LoadValues fills them, or while LayoutAction
    // refills the source list, FLoading makes these calls return at once.
    connect(cbxButtonType, &QComboBox::currentIndexChanged, this, [this] { LayoutAction(); });
    connect(cbxSourceType, &QComboBox::currentIndexChanged, this, [this] { LayoutAction(); });
    // The icon field and its button follow the check box. LoadValues also sets them directly,
    // because setChecked emits toggled only when the state really changes.
    connect(ckbCustomIcon, &QCheckBox::toggled, this, [this](bool on) {
        edtIconFile->setEnabled(on);
        btnIconBrowse->setEnabled(on);
    });
    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connect(btnIconBrowse, &QPushButton::clicked, this, [this] { btnIconBrowseClick(); });
    // The lambda reads ChooseColor at click time, so replacing that member after construction
    // still takes effect.
    connect(shpWindowColor, &TColorSwatch::Clicked, this, [this] { shpWindowColor->Choose(ChooseColor); });
    connect(btnWindowColor, &QPushButton::clicked, this, [this] { shpWindowColor->Choose(ChooseColor); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

// Sets FLoading for the whole fill so that each setCurrentIndex does not lay out half-filled
// controls; a single LayoutAction at the end shows the right panel.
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
    // Fills the source list for the loaded action's media kind; an action without a media kind
    // gets the audio list. The index is set only after the items exist.
    cbxSourceType->addItems(SourceItems(ButtonMediaKind(v.ActionPosition).value_or(TBookMediaKind::Audio)));
    cbxSourceType->setCurrentIndex(v.Source.SourcePosition);
    FLoading = false;
    LayoutAction();
}

// Reads every control, visible or not, so values typed into a hidden panel are kept in FValues.
void TButtonPropertyForm::ReadValues()
{
    TButtonDialogValues &v = FValues;
    v.ActionPosition = cbxButtonType->currentIndex();
    v.URL = edtURL->text();
    v.PageNumber = edtPageNumber->value();
    v.EmailAddress = edtEmailAddress->text();
    v.Source.FileName = edtFileName->text();
    // An empty selection (-1) is stored as the first source; TargetPosition below keeps -1.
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

// Shows what the current action needs: the source list and its texts, then the panels, labels and
// destination field, then a new fit of the dialog.
void TButtonPropertyForm::LayoutAction()
{
    if (FLoading)
        return;
    const int position = cbxButtonType->currentIndex();
    const TButtonLayout layout = ButtonLayout(position);
    const TBookMediaKind kind = ButtonMediaKind(position).value_or(TBookMediaKind::Audio);
    const QStringList items = SourceItems(kind);
    // Refills only when the number of items differs, so switching between two kinds whose lists
    // have the same length keeps the present items and selection.
    if (cbxSourceType->count() != items.size()) {
        // clear and addItems emit currentIndexChanged; FLoading stops those signals from
        // re-entering LayoutAction.
        FLoading = true;
        // Read before clear, which resets the index to -1; ValidSourcePosition maps the old choice
        // onto the new kind's list.
        const int source = cbxSourceType->currentIndex();
        cbxSourceType->clear();
        cbxSourceType->addItems(items);
        cbxSourceType->setCurrentIndex(ValidSourcePosition(kind, source));
        FLoading = false;
    }
    // max(0, ...) turns an empty selection into the first source, so SourceTexts always gets a
    // valid position.
    const TSourceTexts texts = SourceTexts(kind, std::max(0, cbxSourceType->currentIndex()), kFileFieldWidth, kBrowseWidth);
    lblSourceType->setText(texts.SourceLabel);
    lblHelp->setText(texts.HelpLabel);
    lblHint->setText(texts.Hint);
    btnBrowse->setVisible(texts.BrowseVisible);
    SetSourceFieldWidth(edtFileName, cbxSourceType->currentIndex(), texts);

    pnlFile->setVisible(layout.FilePanel);
    pnlMessage->setVisible(layout.MessagePanel);
    pnlLink->setVisible(layout.LinkPanel);
    pnlWindowColor->setVisible(layout.WindowColor);
    lblTarget->setVisible(layout.Target);
    cbxTarget->setVisible(layout.Target);
    lblLink->setText(layout.LinkLabel);
    lblLinkHelp->setText(layout.LinkHelp);
    // Exactly one destination field shows for the link, page and email actions; for any other
    // action the link panel is hidden anyway.
    edtURL->setVisible(position == bpLink);
    edtPageNumber->setVisible(position == bpPage);
    edtEmailAddress->setVisible(position == bpEmail);
    // A prefix is put in only when the field is empty, so a typed address survives switching
    // actions back and forth.
    if (position == bpLink && edtURL->text().isEmpty())
        edtURL->setText(QStringLiteral("http://"));
    if (position == bpEmail && edtEmailAddress->text().isEmpty())
        edtEmailAddress->setText(QStringLiteral("mailto:"));
    // Hidden and shown panels change the needed size; FitToLayout makes the layouts measure again
    // so the fixed-size dialog fits.
    FitToLayout(this);
}

// An empty result from PickFile leaves both fields unchanged. The rollover text is filled only
// while it is empty; for example, picking /media/song.mp3 with no rollover text sets it to
// song.mp3.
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

// Image picker for the custom icon, with its own remembered-path key; an empty result keeps the
// field as it was.
void TButtonPropertyForm::btnIconBrowseClick()
{
    const QString file = PickFile(QStringLiteral("Select Image File"), ImageDialogFilter(), edtIconFile->text(),
                                  FProgramIni, QStringLiteral("LastIconPath"),
                                  {QStringLiteral("LastAudioPath"), QStringLiteral("LastPDFPath")});
    if (!file.isEmpty())
        edtIconFile->setText(file);
}

// Maps the field that a problem names to the control to point at. Any field not listed, including
// the source fields, falls back to the file name edit.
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

// The controls are read first so the check sees what is on screen. When there is a problem, the
// dialog stays open and FValues keeps the values just read.
void TButtonPropertyForm::btnOKClick()
{
    ReadValues();
    if (const std::optional<TInputProblem> problem = CheckButtonInput(FValues, ApplicationTitle())) {
        TellInputProblem(*problem, FieldWidget(problem->Field));
        return;
    }
    // The program settings file is opened on each OK and handed to AcceptButton.
    IniFile ini(FProgramIni);
    const bool close = AcceptButton(FValues, FContext, ini);
    edtFileName->setText(FValues.Source.FileName);  // a book copy that got another name
    // The file field was updated above even when AcceptButton keeps the dialog open, so the next
    // OK works with the new name.
    if (close)
        accept();
}

namespace {

// Runs the dialog modally over the active window. Only when it is accepted is the record written
// and its icon copied; Cancel leaves the button unchanged.
bool RunButtonForm(const TButtonDialogValues &values, TButtonInfo &button, const QString &projectFolder)
{
    TButtonPropertyForm form(values, WindowMediaContext(projectFolder, QStringLiteral("Add Button to Page")),
                             ProgramIniPath(), QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    StoreButtonRecord(form.Values(), ProgramFolder(), button);
    // Runs after StoreButtonRecord, so it works on the record as just filled from the dialog.
    CopyButtonIconIntoBook(projectFolder, button);
    return true;
}

} // namespace

// A new button starts from the values that LoadButtonSettings reads from the program settings
// file.
bool ShowAddButton(TButtonInfo &button, const QString &projectFolder)
{
    return RunButtonForm(LoadButtonSettings(IniFile(ProgramIniPath())), button, projectFolder);
}

// An existing button starts from its own record, read into default-constructed values.
bool ShowEditButton(TButtonInfo &button, const QString &projectFolder)
{
    TButtonDialogValues values;
    LoadButtonRecord(values, button);
    return RunButtonForm(values, button, projectFolder);
}
