/*
 * Runs the Settings dialog. The constructor builds the tabs, installs the colour and banner-entry
 * callbacks and wires the controls: changes enable Apply, rule-table controls re-run ApplyRules,
 * and Appearance controls also reach the theme preview. Loads, template loads and Restore Default
 * fill the model, then call ControlsFromModel, ApplyRules and UpdateValueLabels in that order.
 * Validation, saves and template saves first call ModelFromControls. FPreviewReady turns true only
 * in showEvent and is cleared while the code itself writes theme values, so preview and
 * "(Modified)" updates follow user edits only. ShowSettings loads the file, runs the dialog and
 * saves on OK.
 */
#include "ui/OptionFrm.h"

#include "book/ImportSettings.h"
#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "book/SettingsControlRules.h"
#include "book/SettingsPickers.h"
#include "book/SettingsTemplates.h"
#include "common/AppPaths.h"
#include "common/ConvertPublic.h"
#include "ui/ColorSwatch.h"
#include "ui/GutterShadowFrm.h"
#include "ui/ObjectControls.h"
#include "ui/RightBannerFrm.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The colour that the Default buttons of the window and background swatches put back.
const TColor kDefaultThemeColour = 4539717;  // #454545

// Check boxes whose click enables Apply; the others change values silently.
const char *const kApplyChecks[] = {
    "ckbGutterShadow", "ckbRTL", "ckbPromptFullScreen", "ckbHardCover", "cbxShowClicktoZoomTooltip",
    "cbxShowClicktoFlipTooltip", "ckbImportTable", "ckbImportLinks", "ckbGenerateSEFiles", "ckbEnableFlippingSound",
    "ckbEnableAudio", "ckbTableContent", "ckbThumbnailView", "ckbShare", "ckbShareSocialNetwork", "ckbPrint",
    "ckbSaveAsPDF", "ckbIssues", "ckbSettings", "ckbAboutUs", "cbxExit", "ckbAudioOnOff", "ckbBack", "ckbForward",
    "ckbZoom", "ckbAutoFlip", "ckbSearch", "ckbBookmark", "ckbNotes", "ckbHighlights", "ckbFullScreen",
    "cbxDownloadEntirePDF", "ckbDownload", "ckbDownloadExe", "ckbDownloadZip", "ckbHelp", "ckbInformation",
    "ckbShowToolbarBackground", "ckbAutoHideBottomToolbar", "cbxShowArrow", "ckbShowBranding", "ckbShowLoadingImage",
    "ckbShowIntro", "ckbShowAdvertisingTopbar", "ckbShowRightBanner", "ckbBackgroundImage",
};

// Edits whose typing does not enable Apply: a click into them does.
const QStringList kClickEdits = {"edtRolloverText", "edtBackgroundMusic"};

// The "..." buttons: the edit they fill and the picker they open.
struct FileButton
{
    // Object name of the "..." push button that ConnectEvents wires to PickInto.
    const char *Button;
    // Object name of the line edit that receives the picked path; PickInto also passes its current
    // text to the picker as the starting point.
    const char *Edit;
    // The kind of file the picker offers; it travels through PickInto as an int and is cast back
    // there.
    SettingsPicker Picker;
};
// ConnectEvents connects every entry, so a new picker needs only a row here, provided both named
// controls exist in the built tabs.
const FileButton kFileButtons[] = {
    {"btnLogoImage", "edtLogoImage", SettingsPicker::Image},
    {"btnLoadingImage", "edtLoadingImage", SettingsPicker::Image},
    {"btnIntroImage", "edtIntroImage", SettingsPicker::Image},
    {"btnCompanyLogo", "edtCompanyLogo", SettingsPicker::Image},
    {"btnBackgroundImage", "edtBackgroundImage", SettingsPicker::Image},
    {"btnPDFFileName", "edtPDFFileName", SettingsPicker::Pdf},
    {"btnBackgroundMusic", "edtBackgroundMusic", SettingsPicker::Audio},
};

// The file test handed to ValidateSettings: an empty path counts as missing, and a folder at the
// path fails too because it is not a file.
bool existingFile(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

} // namespace

TOptionForm::TOptionForm(const TOptionContext &context, QWidget *parent)
    : QDialog(parent)
    , FContext(context)
{
    // Stays false through building and the first rules pass, so nothing there touches the theme
    // preview; showEvent turns it on.
    FPreviewReady = false;
    // The tabs must exist before the callbacks and connections, because ConnectEvents and the
    // rules look controls up by object name.
    BuildTabs();
    // A cancelled QColorDialog returns an invalid colour, which leaves colour untouched and
    // reports false to PickColourInto.
    PickColour = [this](QColor &colour) {
        const QColor picked = QColorDialog::getColor(colour, this);
        if (!picked.isValid())
            return false;
        colour = picked;
        return true;
    };
    // Add and edit share one signature: add opens AddBannerEntry, otherwise EditBannerEntry, both
    // given the program settings file and the personal folder.
    EditBannerRow = [this](BannerRow &row, bool add) {
        return add ? AddBannerEntry(row, FContext.ProgramIni, FContext.PersonalFolder, this)
                   : EditBannerEntry(row, FContext.ProgramIni, FContext.PersonalFolder, this);
    };
    ConnectEvents();
    // Run once here so the greying and the value labels match the controls' built-in values before
    // LoadSettings fills them.
    ApplyRules();
    UpdateValueLabels();
}

void TOptionForm::ConnectEvents()
{
    // Only these check boxes enable Apply on a click; clicked is not emitted by setChecked, so
    // ControlsFromModel does not trigger them.
    for (const char *name : kApplyChecks)
        if (auto *box = Control<QCheckBox>(name))
            connect(box, &QCheckBox::clicked, this, &TOptionForm::edtBookNameChange);
    // Every other line edit enables Apply through textChanged, which also fires on setText during
    // a load; showEvent disables Apply again once the dialog appears.
    for (QLineEdit *line : findChildren<QLineEdit *>()) {
        // findChildren also returns the line edit inside each spin box.
        if (qobject_cast<QAbstractSpinBox *>(line->parent()))
            continue;  // the spin box reports its own changes
        // These two get the event filter instead: eventFilter enables Apply on a mouse press in
        // them.
        if (kClickEdits.contains(line->objectName()))
            line->installEventFilter(this);
        else
            connect(line, &QLineEdit::textChanged, this, &TOptionForm::edtBookNameChange);
    }
    // valueChanged also fires when ControlsFromModel sets a value; showEvent clears Apply
    // afterwards.
    for (QSpinBox *box : findChildren<QSpinBox *>())
        connect(box, &QSpinBox::valueChanged, this, &TOptionForm::edtBookNameChange);
    // activated is emitted only for a user's choice, not for setCurrentIndex, so loading these two
    // lists does not enable Apply.
    connect(Control<QComboBox>("cbxLanguage"), &QComboBox::activated, this, &TOptionForm::edtBookNameChange);
    connect(Control<QComboBox>("cbxViewType"), &QComboBox::activated, this, &TOptionForm::edtBookNameChange);

    // Every control of the rule table re-runs the rules.
    for (const QString &name : RuleControlNames()) {
        // toggled and currentIndexChanged also fire on programmatic changes, so the rules follow
        // loads, and an uncheck done by ApplyRules re-enters it; a name that is neither a button
        // nor a list is not connected.
        if (auto *b = Control<QAbstractButton>(name))
            connect(b, &QAbstractButton::toggled, this, &TOptionForm::ApplyRules);
        else if (auto *box = Control<QComboBox>(name))
            connect(box, &QComboBox::currentIndexChanged, this, &TOptionForm::ApplyRules);
    }
    // Each move of these sliders rewrites the flip speed and opacity value labels.
    for (const char *name : {"tkbFlipSpeed", "tkbBookSize", "tkbRolloverOpacity", "tkbRolloutOpacity"})
        connect(Control<QSlider>(name), &QSlider::valueChanged, this, &TOptionForm::UpdateValueLabels);
    connect(Control<QCheckBox>("cbxDownloadEntirePDF"), &QCheckBox::clicked, this,
            &TOptionForm::cbxDownloadEntirePDFClick);

    // The FileButton entry is captured by value, so each lambda keeps its own edit name and
    // picker.
    for (const FileButton &f : kFileButtons)
        connect(Control<QPushButton>(f.Button), &QPushButton::clicked, this,
                [this, f] { PickInto(f.Edit, int(f.Picker)); });

    // Each swatch opens the colour picker both from its own click and from its button.
    const std::pair<const char *, const char *> swatches[] = {
        {"shpTooltipColor", "btnTooltipColor"}, {"shpTooltipTextColor", "btnTooltipTextColor"},
        {"shpRolloverColor", "btnRolloverColor"}, {"shpRolloutColor", "btnRolloutColor"},
        {"shpWindowColor", "btnWindowColor"}, {"shpBackgroundColor", "btnBackgroundColor"}};
    for (const auto &[swatchName, buttonName] : swatches) {
        auto *colour = Control<TColorSwatch>(swatchName);
        connect(colour, &TColorSwatch::Clicked, this, [this, colour] { PickColourInto(colour); });
        connect(Control<QPushButton>(buttonName), &QPushButton::clicked, this,
                [this, colour] { PickColourInto(colour); });
    }
    // The names are built from the shared part, e.g. "WindowColor" gives shpWindowColor and
    // btnDefaultWindowColor. The reset enables Apply but does not call AppearanceChanged, so the
    // preview and "(Modified)" mark stay as they were.
    for (const char *name : {"WindowColor", "BackgroundColor"}) {
        auto *colour = Control<TColorSwatch>(QStringLiteral("shp%1").arg(name));
        connect(Control<QPushButton>(QStringLiteral("btnDefault%1").arg(name)), &QPushButton::clicked, this,
                [this, colour] {
                    colour->SetColor(kDefaultThemeColour);
                    edtBookNameChange();
                });
    }

    // The Appearance values feed the theme preview and its "(Modified)" mark.
    connect(Control<QCheckBox>("ckbBackgroundImage"), &QCheckBox::clicked, this, [this] { AppearanceChanged(true); });
    // Toggling the image and changing its position repaint the preview (true); typing an image
    // path only marks the theme modified (false).
    connect(Control<QComboBox>("cbxBackgroundPosition"), &QComboBox::activated, this,
            [this] { AppearanceChanged(true); });
    connect(Control<QLineEdit>("edtBackgroundImage"), &QLineEdit::textEdited, this,
            [this] { AppearanceChanged(false); });
    // ThemeChosen copies the chosen theme's look into the Appearance controls.
    connect(ThemesTab, &TThemesTab::ThemeChosen, this, &TOptionForm::ThemeChosen);
    // Theme-tab changes enable Apply only after the dialog is shown and while no load or theme
    // copy is running.
    connect(ThemesTab, &TThemesTab::Changed, this, [this] {
        if (FPreviewReady)
            edtBookNameChange();
    });

    connect(Control<QPushButton>("btnSetGutterShadow"), &QPushButton::clicked, this,
            &TOptionForm::btnSetGutterShadowClick);
    // "Some pages" comes only from the page dialog; a click means all or none.
    connect(ckbGutterShadow, &QCheckBox::clicked, this, [this] {
        // A click on the tristate box can land on the partial state; it is turned into Checked, so
        // a click yields all pages or none.
        if (ckbGutterShadow->checkState() == Qt::PartiallyChecked)
            ckbGutterShadow->setCheckState(Qt::Checked);
    });
    // Both grids share one wiring; button names are built from the place, e.g. btnAddTopBanner or
    // btnDeleteRightBanner.
    for (QTableWidget *grid : {grdTopBanner, grdRightBanner}) {
        const QString place = grid == grdTopBanner ? "Top" : "Right";
        connect(Control<QPushButton>("btnAdd" + place + "Banner"), &QPushButton::clicked, this,
                [this, grid] { AddBanner(grid); });
        connect(Control<QPushButton>("btnEdit" + place + "Banner"), &QPushButton::clicked, this,
                [this, grid] { EditBanner(grid); });
        // A double click edits the current row, the same as the Edit button.
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid] { EditBanner(grid); });
        connect(Control<QPushButton>("btnDelete" + place + "Banner"), &QPushButton::clicked, this,
                [this, grid] { DeleteBanner(grid); });
    }

    connect(btnOK, &QPushButton::clicked, this, &TOptionForm::btnOKClick);
    // Cancel rejects without saving; what Apply or a template save already wrote stays written.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApply, &QPushButton::clicked, this, &TOptionForm::btnApplyClick);
    connect(btnSaveTemplate, &QPushButton::clicked, this, &TOptionForm::btnSaveTemplateClick);
    connect(btnLoadTemplate, &QPushButton::clicked, this, &TOptionForm::btnLoadTemplateClick);
    connect(btnRestoreDefault, &QPushButton::clicked, this, &TOptionForm::btnRestoreDefaultClick);
}

void TOptionForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Filling the controls before show enabled Apply through textChanged and valueChanged;
    // clearing it here makes Apply start disabled.
    btnApply->setEnabled(false);
    Control<QCheckBox>("cbxShowCopyrightInfo")
        ->setText("Show Copyright Information and Logo of Quillora on About Us dialog");
    // From here on Appearance and theme-tab changes update the preview and the modified mark.
    FPreviewReady = true;
}

bool TOptionForm::eventFilter(QObject *watched, QEvent *e)
{
    // Only the kClickEdits line edits carry this filter; the press is still passed on, so the edit
    // takes focus as usual.
    if (e->type() == QEvent::MouseButtonPress && qobject_cast<QLineEdit *>(watched))
        edtBookNameChange();
    return QDialog::eventFilter(watched, e);
}

// Every change path ends here; Apply is disabled again only by showEvent or a fully successful
// Apply.
void TOptionForm::edtBookNameChange() { btnApply->setEnabled(true); }

// Snapshots each rule control's checked state, list index and enabled state, lets
// ApplyControlRules work out the results in states, then writes them back only to the targets
// named by the rules.
void TOptionForm::ApplyRules()
{
    ControlStates states;
    const QStringList names = RuleControlNames();
    for (const QString &name : names) {
        QWidget *w = Control<QWidget>(name);
        // A name without a control is left out of states.
        if (!w)
            continue;
        // A partially checked box counts as unchecked here.
        ControlState state;
        if (auto *box = qobject_cast<QCheckBox *>(w))
            state.Checked = box->checkState() == Qt::Checked;
        else if (auto *list = qobject_cast<QComboBox *>(w))
            state.Index = list->currentIndex();
        state.Enabled = w->isEnabled();
        states.insert(name, state);
    }
    ApplyControlRules(states);
    for (const ControlRule &rule : SettingsControlRules()) {
        for (const QString &name : rule.Targets) {
            QWidget *w = Control<QWidget>(name);
            if (!w)
                continue;
            const ControlState &state = states[name];
            // Show rules set only visibility and leave enabled and checked alone.
            if (rule.Effect == RuleEffect::Show) {
                w->setVisible(state.Visible);
                continue;
            }
            w->setEnabled(state.Enabled);
            // An EnableOrUncheck target is also unchecked when its computed state is unchecked;
            // that uncheck fires toggled and can re-enter ApplyRules.
            if (rule.Effect == RuleEffect::EnableOrUncheck && !state.Checked)
                if (auto *box = qobject_cast<QCheckBox *>(w))
                    box->setChecked(false);
        }
    }
}

// E.g. tkbRolloverOpacity at 40 shows "40%" in lblRolloverOpacityValue; the flip speed label shows
// the bare number.
void TOptionForm::UpdateValueLabels()
{
    Control<QLabel>("lblFlipSpeedValue")->setText(QString::number(Control<QSlider>("tkbFlipSpeed")->value()));
    for (const char *name : {"Rollover", "Rollout"})
        Control<QLabel>(QStringLiteral("lbl%1OpacityValue").arg(name))
            ->setText(QString::number(Control<QSlider>(QStringLiteral("tkb%1Opacity").arg(name))->value()) + "%");
}

bool TOptionForm::LoadSettings(const QString &fileName)
{
    // The theme list is loaded before ControlsFromModel so SelectTheme can find the stored theme.
    ThemesTab->LoadThemeList();
    FSettings.LoadBook(fileName);
    // The previous value is restored rather than set true, so a load before the dialog is shown
    // still leaves it false.
    const bool ready = FPreviewReady;
    FPreviewReady = false;  // loading is no theme edit
    ControlsFromModel();
    ApplyRules();
    UpdateValueLabels();
    FPreviewReady = ready;
    // Returns true in every case.
    return true;
}

bool TOptionForm::SaveSettings(const QString &fileName, QString *errorText)
{
    // Controls go into the model first; the model keeps the keys that have no control, so they are
    // written back unchanged.
    ModelFromControls();
    return FSettings.SaveBook(fileName, FContext.ProjectFolder, errorText);
}

void TOptionForm::ShowError(const QString &text)
{
    prompter().MessageBox(text, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
}

// Stops at the first failure and shows its message: the settings file, then the program settings,
// then the theme edits with the current look.
bool TOptionForm::SaveConfirmed()
{
    QString error;
    if (!SaveSettings(FSettingsFile, &error)) {
        ShowError(error);
        return false;
    }
    // Paths are compared in absolute form, so when both name one file it is written once, by
    // SaveBook.
    const bool sameFile = QFileInfo(FContext.ProgramIni).absoluteFilePath() == QFileInfo(FSettingsFile).absoluteFilePath();
    if (!sameFile && !FSettings.Save(FContext.ProgramIni, &error)) {
        ShowError(error);
        return false;
    }
    ThemesTab->ApplyThemeEdits(CurrentLook());
    return true;
}

bool TOptionForm::ValidateSettings()
{
    ModelFromControls();
    // The leading :: calls the free function of SettingsValidation.h, not this member; it gets the
    // model just filled from the controls.
    const std::optional<SettingsProblem> problem = ::ValidateSettings(FSettings, existingFile);
    if (!problem)
        return true;
    // On a problem the dialog switches to the problem's tab, warns, and focuses the named control
    // when it exists.
    PageControl1->setCurrentIndex(int(problem->Tab));
    prompter().MessageBox(problem->Message, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Warning);
    if (QWidget *control = Control<QWidget>(problem->Control))
        control->setFocus();
    return false;
}

void TOptionForm::btnOKClick()
{
    // OK only validates; the save runs in ShowSettings once exec returns Accepted.
    if (ValidateSettings())
        accept();
}

// Apply checks what OK checks, so Apply then Cancel cannot keep settings
// that OK would refuse; it also makes a modified theme, so the stored theme
// number names a theme that exists.
void TOptionForm::btnApplyClick()
{
    if (!ValidateSettings())
        return;
    // Apply is disabled only after a full save; after a failure it stays enabled so it can be
    // tried again.
    if (SaveConfirmed())
        btnApply->setEnabled(false);
}

void TOptionForm::btnSaveTemplateClick()
{
    QString error;
    ModelFromControls();
    // A message appears only when the save fails with error text; a false result with no text
    // shows nothing.
    if (!SaveSettingsTemplate(FSettings, FContext.ProgramIni, FContext.PersonalFolder, &error) && !error.isEmpty())
        ShowError(error);
}

void TOptionForm::btnLoadTemplateClick()
{
    // The model is filled from the screen first, so the template load starts from what is shown; a
    // false result leaves the controls as they are.
    ModelFromControls();
    if (!LoadSettingsTemplate(FSettings, FContext.ProgramIni, FContext.PersonalFolder))
        return;
    ControlsFromModel();
    ApplyRules();
    UpdateValueLabels();
    edtBookNameChange();
}

void TOptionForm::btnRestoreDefaultClick()
{
    ModelFromControls();
    // GutterShadowState is kept across RestoreDefaults and put back, so the per-page choice
    // survives a reset.
    const QString gutterPages = FSettings.Text("GutterShadowState");
    FSettings.RestoreDefaults();
    FSettings.SetText("GutterShadowState", gutterPages);  // the book's pages, not an option
    // The theme list is reloaded before the controls are filled, as in LoadSettings.
    ThemesTab->LoadThemeList();
    ControlsFromModel();
    ApplyRules();
    UpdateValueLabels();
    edtBookNameChange();
}

void TOptionForm::PickInto(const QString &editName, int picker)
{
    auto *line = Control<QLineEdit>(editName);
    // The picker starts at the edit's current text; an empty result, e.g. a cancel, leaves the
    // edit unchanged.
    const QString picked = PickSettingsFile(SettingsPicker(picker), line->text(), FContext.ProgramIni,
                                            FContext.PersonalFolder);
    if (picked.isEmpty())
        return;
    // setText fires textChanged, which enables Apply; only the background image also repaints the
    // preview.
    line->setText(picked);
    if (editName == "edtBackgroundImage")
        AppearanceChanged(true);
}

void TOptionForm::PickColourInto(TColorSwatch *swatch)
{
    QColor colour = ColorOfValue(swatch->Color());
    if (!PickColour(colour))
        return;
    swatch->SetColor(ValueOfColor(colour));
    edtBookNameChange();
    // The window colour only marks the theme modified; the background colour also repaints the
    // preview.
    if (swatch->objectName() == "shpWindowColor")
        AppearanceChanged(false);
    else if (swatch->objectName() == "shpBackgroundColor")
        AppearanceChanged(true);
}

void TOptionForm::cbxDownloadEntirePDFClick()
{
    auto *line = Control<QLineEdit>("edtPDFFileName");
    // Acts only when the box is now checked and no PDF name is set, so a name already typed is
    // never replaced.
    if (!Control<QCheckBox>("cbxDownloadEntirePDF")->isChecked() || !line->text().isEmpty())
        return;
    QString last;
    // Fills the name that LoadLastSourceFileName reads for the settings file.
    LoadLastSourceFileName(FSettingsFile, last);
    line->setText(last);
}

TThemeLook TOptionForm::CurrentLook() const
{
    TThemeLook look;
    look.Background = ColorOfValue(Control<TColorSwatch>("shpBackgroundColor")->Color());
    look.Window = ColorOfValue(Control<TColorSwatch>("shpWindowColor")->Color());
    // BackgroundImage stays empty when the image box is off, so a typed path without the box is
    // not part of the look.
    if (Control<QCheckBox>("ckbBackgroundImage")->isChecked())
        look.BackgroundImage = Control<QLineEdit>("edtBackgroundImage")->text();
    // Stretch is true only for list index 1; Position keeps the raw index.
    look.Stretch = Control<QComboBox>("cbxBackgroundPosition")->currentIndex() == 1;
    look.Position = Control<QComboBox>("cbxBackgroundPosition")->currentIndex();
    return look;
}

void TOptionForm::AppearanceChanged(bool refreshPreview)
{
    edtBookNameChange();
    // Apply is enabled even before the dialog is shown; the preview and the modified mark wait for
    // FPreviewReady.
    if (!FPreviewReady)
        return;
    if (refreshPreview)
        ThemesTab->RefreshBackgroundPreview(CurrentLook());
    ThemesTab->MarkThemeModified();
}

void TOptionForm::ThemeChosen(const TThemeLook &look)
{
    const bool ready = FPreviewReady;
    // While the look is copied in, theme-tab Changed signals do not enable Apply and the chosen
    // theme is not marked modified.
    FPreviewReady = false;  // the theme's own look is no edit of it
    Control<TColorSwatch>("shpBackgroundColor")->SetColor(ValueOfColor(look.Background));
    Control<TColorSwatch>("shpWindowColor")->SetColor(ValueOfColor(look.Window));
    Control<QCheckBox>("ckbBackgroundImage")->setChecked(!look.BackgroundImage.isEmpty());
    Control<QLineEdit>("edtBackgroundImage")->setText(look.BackgroundImage);
    // A Position of 0 or more is used as is; a negative one falls back to index 1 only for a theme
    // with an image and Stretch, otherwise the list keeps its index.
    if (look.Position >= 0)
        Control<QComboBox>("cbxBackgroundPosition")->setCurrentIndex(look.Position);
    else if (!look.BackgroundImage.isEmpty() && look.Stretch)
        Control<QComboBox>("cbxBackgroundPosition")->setCurrentIndex(1);
    FPreviewReady = ready;
    // Apply is enabled once, after FPreviewReady is restored.
    edtBookNameChange();
}

void TOptionForm::btnSetGutterShadowClick()
{
    // Without pages there is nothing to choose from, so the page dialog is not opened.
    if (FContext.PageCount <= 0) {
        prompter().MessageBox("Please click \"Add PDF\" button to load PDF or images first.", ApplicationTitle(),
                              TMsgButtons::Ok, TMsgIcon::Warning);
        return;
    }
    ModelFromControls();
    QString state = FSettings.Text("GutterShadowState");
    // The page dialog gets the box and a copy of GutterShadowState; the model takes the new state
    // only when the dialog returns true.
    if (!ShowGutterShadowPages(ckbGutterShadow, state, FContext.ProjectFolder + "data/search.xml",
                               FContext.PageCount, this))
        return;
    FSettings.SetText("GutterShadowState", state);
    edtBookNameChange();
}

void TOptionForm::AddBanner(QTableWidget *grid)
{
    BannerRow row;
    // A new entry starts with a URL prefix and a duration of 5; a confirmed row is appended at the
    // end of the grid.
    row.URL = "http://www.";
    row.Duration = "5";
    if (!EditBannerRow(row, true))
        return;
    grid->insertRow(grid->rowCount());
    SetBannerGridRow(grid, grid->rowCount() - 1, row);
    edtBookNameChange();
}

void TOptionForm::EditBanner(QTableWidget *grid)
{
    const int r = grid->currentRow();
    // -1 means no current row, so nothing opens.
    if (r < 0)
        return;
    BannerRow row = BannerGridRow(grid, r);
    // Width and Height are cleared before the dialog so it measures the banner again.
    row.Width.clear();  // measured anew
    row.Height.clear();
    if (!EditBannerRow(row, false))
        return;
    SetBannerGridRow(grid, r, row);
    grid->setFocus();
    edtBookNameChange();
}

void TOptionForm::DeleteBanner(QTableWidget *grid)
{
    const int r = grid->currentRow();
    // Deletes the current row without asking; -1 means no row is selected.
    if (r < 0)
        return;
    grid->removeRow(r);
    edtBookNameChange();
}

bool ShowSettings(const QString &settingsFile, const TOptionContext &context, QWidget *parent)
{
    TOptionForm form(context, parent);
    // Set before LoadSettings because SaveConfirmed and the PDF name fill-in read it.
    form.FSettingsFile = settingsFile;
    form.LoadSettings(settingsFile);
    if (form.exec() != QDialog::Accepted)
        return false;
    // OK accepts only after validation, so this save runs on checked values; its result becomes
    // the return value.
    return form.SaveConfirmed();
}
