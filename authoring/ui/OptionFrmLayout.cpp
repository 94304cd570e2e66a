// The Settings dialog's controls, tab by tab. Every control that the code or
// the rule table reaches carries its object name.
#include "ui/OptionFrm.h"

#include "ui/ColorSwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Returns the same pointer with its own static type, so a new widget can be named inside an
// expression and still be stored in a typed member.
template <class T> T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// These makers create widgets without a parent; each one is reparented when its layout is
// installed on a widget.
QCheckBox *check(const QString &name, const QString &caption) { return named(new QCheckBox(caption), name); }
QLabel *label(const QString &name, const QString &caption) { return named(new QLabel(caption), name); }
QLineEdit *edit(const QString &name) { return named(new QLineEdit, name); }

// A label whose "&" letter moves the focus to buddy.
QLabel *buddyLabel(const QString &name, const QString &caption, QWidget *buddy)
{
    // Callers may pass an empty name, as the bookmark row does, and then the label has no object
    // name.
    QLabel *l = label(name, caption);
    l->setBuddy(buddy);
    return l;
}
QPushButton *button(const QString &name, const QString &caption) { return named(new QPushButton(caption), name); }

// Shows at least eight rows, or every entry when there are more: 3 entries give 8, 12 entries give
// 12. This way the full list opens without scrolling.
QComboBox *list(const QString &name, const QStringList &entries)
{
    auto *box = named(new QComboBox, name);
    box->addItems(entries);
    box->setMaxVisibleItems(std::max<int>(8, entries.size()));
    return box;
}

// The minimum is always 1, so none of these spin boxes can hold 0. Callers pass maxima from 50 up
// to 1000.
QSpinBox *spin(const QString &name, int max)
{
    auto *box = named(new QSpinBox, name);
    box->setRange(1, max);  // at most eight characters: the ranges need fewer
    return box;
}

QSlider *bar(const QString &name, int min, int max)
{
    auto *slider = named(new QSlider(Qt::Horizontal), name);
    slider->setRange(min, max);
    return slider;
}

// The fixed 40 by 20 size keeps every colour sample the same size, whichever row it sits in.
TColorSwatch *swatch(const QString &name)
{
    TColorSwatch *box = named(new TColorSwatch, name);
    box->setFixedSize(40, 20);
    return box;
}

// A row of widgets, left to right, with a stretch at the end.
QWidget *row(std::initializer_list<QWidget *> widgets)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    // Zero margins let a nested row line up with the labels of the form or grid that holds it.
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    layout->addStretch();
    return holder;
}

// A file edit with its "..." button.
QWidget *fileRow(const QString &editName, const QString &buttonName)
{
    // Unlike row(), there is no stretch here: the edit takes stretch factor 1, so it soaks up the
    // spare width beside the 30-pixel browse button. Only the holder is returned, so callers reach
    // the edit with findChild.
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit(editName), 1);
    auto *browse = button(buttonName, "...");
    browse->setFixedWidth(30);
    layout->addWidget(browse);
    return holder;
}

QWidget *colourRow(const QString &swatchName, const QString &buttonName, const QString &caption)
{
    return row({swatch(swatchName), button(buttonName, caption)});
}

// The caption may be empty; such groups sit under a check box that acts as their heading.
QGroupBox *group(const QString &name, const QString &caption, QLayout *layout)
{
    auto *box = named(new QGroupBox(caption), name);
    box->setLayout(layout);
    return box;
}

QWidget *page(std::initializer_list<QWidget *> widgets)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    // The closing stretch keeps the groups packed at the top of a tall tab.
    layout->addStretch();
    return holder;
}

} // namespace

// Builds every tab at once, in the order they are shown. It also assigns PageControl1 and the six
// button members.
void TOptionForm::BuildTabs()
{
    setWindowTitle("Settings");
    resize(575, 542);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = named(new QTabWidget, "PageControl1");
    PageControl1->addTab(GeneralTab(), "General ");
    PageControl1->addTab(InputTab(), "Input");
    PageControl1->addTab(AdvancedTab(), "Advanced");
    PageControl1->addTab(NavigationTab(), "Navigation");
    PageControl1->addTab(ZoomTab(), "Zoom");
    PageControl1->addTab(AdvertisingTab(), "Advertising");
    PageControl1->addTab(ThemesTabPage(), "Themes");
    PageControl1->addTab(AboutUsTab(), "About Us");
    layout->addWidget(PageControl1);

    btnSaveTemplate = button("btnSaveTemplate", "Save as Template...");
    btnLoadTemplate = button("btnLoadTemplate", "Load Template...");
    btnRestoreDefault = button("btnRestoreDefault", "Restore Default Settings");
    btnOK = button("btnOK", "OK");
    // As the default button, OK is triggered by Enter from anywhere in the dialog.
    btnOK->setDefault(true);
    btnCancel = button("btnCancel", "Cancel");
    btnApply = button("btnApply", "&Apply");
    // Apply starts disabled.
    btnApply->setEnabled(false);
    // The template and restore buttons sit at the left; after the stretch, OK, Cancel and Apply
    // sit at the right.
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnSaveTemplate, btnLoadTemplate, btnRestoreDefault})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton *b : {btnOK, btnCancel, btnApply})
        buttons->addWidget(b);
    layout->addLayout(buttons);
}

QWidget *TOptionForm::GeneralTab()
{
    auto *book = new QFormLayout;
    // A string label made by addRow gets the field as its buddy but no object name. Rows whose
    // label must be reachable by name build it with label() or buddyLabel() instead.
    book->addRow("View Type:", list("cbxViewType", {"Page Flip", "Presentation (Single Page)"}));
    // Of this tab's check boxes, only this one is kept in a member and made tristate, so it can
    // also hold a partially checked state.
    ckbGutterShadow = check("ckbGutterShadow", "&Gutter Shadow");
    ckbGutterShadow->setTristate(true);
    book->addRow(row({check("ckbHardCover", "&Hard Cover"), ckbGutterShadow,
                      button("btnSetGutterShadow", "Set Gutter Shadow for each &Page")}));
    book->addRow(check("ckbRTL", "Read from &Right to Left (RTL)"));
    book->addRow(check("ckbPromptFullScreen", "Prompt for &Full-Screen mode when loading"));
    book->addRow(row({check("cbxStartAutoFlip", "Start Auto-Flip When Opened"), new QLabel("Auto Flip Seconds:"),
                      spin("edtAutoFlipSeconds", 100)}));
    // Slider ranges differ per setting: size runs 1 to 10, flip speed 1 to 100, thickness 1 to
    // 130.
    book->addRow("Book &Size:", bar("tkbBookSize", 1, 10));
    QSlider *flipSpeed = bar("tkbFlipSpeed", 1, 100);
    // The value label starts with empty text.
    book->addRow(row({buddyLabel("lblFlipSpeed", "Flip &Speed:", flipSpeed), flipSpeed,
                      label("lblFlipSpeedValue", QString())}));
    book->addRow(row({new QLabel("Thickness:"), label("lblThin", "Thin"), bar("tkbThickness", 1, 130),
                      label("lblThick", "Thick"), check("cbxAutoThickness", "Auto")}));
    book->addRow(row({new QLabel("Tooltip Color:"), colourRow("shpTooltipColor", "btnTooltipColor", "&Select"),
                      new QLabel("Tooltip Text Color:"),
                      colourRow("shpTooltipTextColor", "btnTooltipTextColor", "&Select")}));
    book->addRow(row({check("cbxShowClicktoZoomTooltip", "Show \"Click or Drag to Zoom\" Tooltip"),
                      check("cbxShowClicktoFlipTooltip", "Show \"Click to Flip\" Tooltip")}));

    auto *branding = new QFormLayout;
    // Branding and loading get untitled groups; the check box placed just above each group serves
    // as its heading.
    branding->addRow(label("lblLogoImage", "Logo:"), fileRow("edtLogoImage", "btnLogoImage"));
    branding->addRow(label("lblLogoURL", "URL:"), edit("edtLogoURL"));
    auto *loading = new QFormLayout;
    loading->addRow(label("lblLoadingImage", "Logo:"), fileRow("edtLoadingImage", "btnLoadingImage"));
    return page({group("grpBookSettings", "Book &Settings", book), check("ckbShowBranding", "Show &Branding Logo"),
                 group("grpBranding", QString(), branding), check("ckbShowLoadingImage", "Show Loading &Logo"),
                 group("grpLoading", QString(), loading)});
}

QWidget *TOptionForm::InputTab()
{
    auto *pdf = new QFormLayout;
    pdf->addRow("Rendering &Profile:", list("cbxVectorOutput", {"JPEG", "SWF (Vector Graphics)"}));
    QComboBox *vectorProfile = list("cbxVectorProfile", {"Default", "Optimal Vector"});
    // Built with buddyLabel rather than a string so the label carries the name lblVectorProfile
    // while &V still focuses the combo box.
    pdf->addRow(buddyLabel("lblVectorProfile", "&Vector Profile:", vectorProfile), vectorProfile);
    pdf->addRow("PDF Layout:", list("cbxPDFLayout", {"Auto Detect", "Single Page Spread", "Double Page Spread"}));
    pdf->addRow("Text Direction:", list("cbxTextDirection", {"LTR (Left-to-Right)", "RTL (Right-to-Left)"}));
    pdf->addRow("&DPI:", spin("edtDPI", 300));
    pdf->addRow("&Image Quality:", spin("edtImageQuality", 100));
    pdf->addRow(check("ckbImportTable", "Import Table of &Contents from PDF"));
    pdf->addRow(check("ckbImportLinks", "Import &Links from PDF"));

    auto *rollover = new QFormLayout;
    // Unlike the other sliders, the opacity sliders start at 0, so they cover 0 to 100. Their
    // value labels start as just "%".
    rollover->addRow(label("lblRolloverOpacity", "Opacity:"),
                     row({bar("tkbRolloverOpacity", 0, 100), label("lblRolloverOpacityValue", "%")}));
    rollover->addRow(label("lblRolloverColor", "Color:"), colourRow("shpRolloverColor", "btnRolloverColor", "&Select"));
    rollover->addRow(label("lblRolloverText", "Text:"), edit("edtRolloverText"));
    auto *rollout = new QFormLayout;
    rollout->addRow(label("lblRolloutOpacity", "Opacity:"),
                    row({bar("tkbRolloutOpacity", 0, 100), label("lblRolloutOpacityValue", "%")}));
    rollout->addRow(label("lblRolloutColor", "Color:"), colourRow("shpRolloutColor", "btnRolloutColor", "S&elect"));
    pdf->addRow(group("grpRollover", "Default Settings for Rollo&ver", rollover));
    pdf->addRow(group("grpRollout", "Default Settings for Roll&out", rollout));
    auto *note = new QLabel("Please click \"New\" button to re-load your PDF after making any changes in this section.");
    // Word wrap lets the long note break over several lines.
    note->setWordWrap(true);
    pdf->addRow(note);
    return page({group("grpPDFSettings", "PDF S&ettings ", pdf)});
}

QWidget *TOptionForm::AdvancedTab()
{
    auto *output = new QFormLayout;
    // The entries are those held by the Language setting, so the list offers exactly the values
    // that setting knows.
    output->addRow("Interface Language:", list("cbxLanguage", FindSettingKey("Language")->Entries));
    output->addRow("Start Page Number:", spin("edtStartPageNumber", 1000));
    output->addRow(check("ckbGenerateSEFiles", "Generate Files for Search Engine"));
    auto *password = new QFormLayout;
    password->addRow(label("lblPassword", "Password:"), edit("edtPassword"));
    auto *analytics = new QFormLayout;
    analytics->addRow(label("lblAnalyticsUA", "Analytics UA:"),
                      row({edit("edtAnalyticsUA"), label("lblAnalyticsHint", "(e.g. UA-1234567-8)")}));
    auto *audio = new QFormLayout;
    audio->addRow(check("ckbEnableFlippingSound", "Enable Flipping Sound"));
    audio->addRow(check("ckbEnableAudio", "Enable Audio"));
    audio->addRow(check("ckbBackgroundMusic", "Background Music:"), fileRow("edtBackgroundMusic", "btnBackgroundMusic"));
    auto *bookmark = new QHBoxLayout;
    // Each tuple gives a caption, a spin box name and its maximum: width and height run 1 to 300,
    // and font size 1 to 50.
    for (const auto &[caption, name, max] : {std::tuple{"&Width:", "edtBookmarkWidth", 300},
                                             std::tuple{"&Height:", "edtBookmarkHeight", 300},
                                             std::tuple{"&Font Size:", "edtBookmarkFontSize", 50}}) {
        QSpinBox *box = spin(name, max);
        // The label gets an empty object name; its "&" letter still moves the focus to the spin
        // box.
        bookmark->addWidget(buddyLabel(QString(), caption, box));
        bookmark->addWidget(box);
    }
    return page({group("grpOutput", "Output", output), check("cbxPasswordProtection", "Password Protection"),
                 group("grpPassword", QString(), password), check("cbxGoogleAnalytics", "Tracking with Google Analytics"),
                 group("grpAnalytics", QString(), analytics), group("grpAudio", "Audio", audio),
                 group("grpBookmark", "&Bookmark", bookmark)});
}

QWidget *TOptionForm::NavigationTab()
{
    auto *layoutGroup = new QGridLayout;
    // Full-width check boxes span both grid columns. The two toolbar rows put a label in column 0
    // and its combo box in column 1.
    layoutGroup->addWidget(check("cbxShowThumbnailBar", "Show Thumbnail Bar on Bottom"), 0, 0, 1, 2);
    layoutGroup->addWidget(check("ckbShowToolbarBackground", "Display Background of Horizontal Toolbar"), 1, 0, 1, 2);
    layoutGroup->addWidget(check("ckbAutoHideBottomToolbar", "Auto Hide Toolbar on Full-Screen Mode"), 2, 0, 1, 2);
    layoutGroup->addWidget(new QLabel("Show Horizontal Toolbar on:"), 3, 0);
    layoutGroup->addWidget(list("cbxHorizontalToolbar", {"Bottom", "Top", "None"}), 3, 1);
    layoutGroup->addWidget(new QLabel("Show Vertical Toolbar on:"), 4, 0);
    layoutGroup->addWidget(list("cbxVerticalToolbar", {"Left", "None"}), 4, 1);
    layoutGroup->addWidget(check("cbxShowArrow", "Show Arrows beside the Book to Flip Page"), 5, 0, 1, 2);

    // Each pair is an object name and a caption. The boxes are laid out four per row in table
    // order.
    static const std::pair<const char *, const char *> buttons[] = {
        {"ckbTableContent", "Table of Contents"}, {"ckbThumbnailView", "Thumbnail View"},
        {"ckbShare", "Share this Book"}, {"ckbShareSocialNetwork", "Share on Social Networks"},
        {"ckbPrint", "Print"}, {"ckbSaveAsPDF", "Save as PDF"}, {"ckbIssues", "Archive Library"},
        {"ckbSettings", "Settings"}, {"ckbAboutUs", "About Us"}, {"cbxExit", "Exit"},
        {"ckbAudioOnOff", "Audio On/Off"}, {"ckbBack", "Back"}, {"ckbForward", "Forward"},
        {"ckbZoom", "Zoom"}, {"ckbAutoFlip", "Auto Flip"}, {"ckbSearch", "Search"}, {"ckbBookmark", "Bookmark"},
        {"ckbNotes", "Notes"}, {"ckbHighlights", "Highlights"}, {"ckbFullScreen", "Full Screen"},
    };
    auto *show = new QGridLayout;
    int i = 0;
    for (const auto &[name, caption] : buttons) {
        // Entry i goes to row i / 4, column i % 4. For example, entry 5, "Save as PDF", lands in
        // row 1, column 1.
        show->addWidget(check(name, caption), i / 4, i % 4);
        ++i;
    }
    // This rounds up to the first free row: 20 entries give (20 + 3) / 4 = 5, and 21 would give 6.
    int line = (i + 3) / 4;
    show->addWidget(check("cbxDownloadEntirePDF", "Download Entire PDF file (Only works online)"), line++, 0, 1, 4);
    show->addWidget(fileRow("edtPDFFileName", "btnPDFFileName"), line++, 0, 1, 4);
    show->addWidget(row({check("ckbDownload", "Download Offline Version"),
                         check("ckbDownloadExe", "Download Offline Version as Linux Program"),
                         check("ckbDownloadZip", "Download Offline Version in ZIP format")}),
                    line++, 0, 1, 4);
    // Help and Information put the check box in column 0 and its edit across columns 1 to 3. The
    // increment sits on the edit so that both land on one row.
    show->addWidget(check("ckbHelp", "Help"), line, 0);
    show->addWidget(edit("edtHelpURL"), line++, 1, 1, 3);
    show->addWidget(check("ckbInformation", "Information"), line, 0);
    show->addWidget(edit("edtInformation"), line++, 1, 1, 3);
    return page({group("grpLayout", "Layout", layoutGroup), group("grpShowButtons", "&Show Buttons", show)});
}

QWidget *TOptionForm::ZoomTab()
{
    auto *zoom = new QFormLayout;
    // Each combo box takes its entries from the setting key of the matching name.
    zoom->addRow("Default Zoom Magnification:", list("cbxDefaultZoomLevel", FindSettingKey("DefaultZoomLevel")->Entries));
    zoom->addRow("Click to Zoom:", list("cbxClickToZoom", FindSettingKey("ClickToZoom")->Entries));
    zoom->addRow("Navigation:", list("cbxZoomNavigation", FindSettingKey("ZoomNavigation")->Entries));
    zoom->addRow("Zoom in/out buttons:", list("cbxZoomMode", FindSettingKey("ZoomMode")->Entries));
    zoom->addRow(check("ckbZoomInAfterLoaded", "Zoom &In After Loaded"));
    zoom->addRow(check("ckbLimitTo100", "Limit To 100% Zoom"));
    auto *when = new QVBoxLayout;
    // The two radio buttons end up as the only radio buttons under the same group box, so
    // auto-exclusivity lets just one be checked. Neither starts checked.
    when->addWidget(named(new QRadioButton("Use Mouse Wheel to Move Page"), "rbtWheelMovePage"));
    when->addWidget(named(new QRadioButton("Use Mouse Wheel to Adjust Zoom Level"), "rbtWheelAdjustZoom"));
    when->addWidget(check("ckbShowNavigator", "Show Navigator"));
    when->addWidget(check("ckbShowLeftToolbar", "Show Left Toolbar"));
    when->addWidget(check("ckbShowBottomToolbar", "Show Top/Bottom Toolbar"));
    return page({group("grpZoomOptions", "&Zoom Options", zoom), group("grpWhenZoom", "When Zoom in", when)});
}

// Names every control from place: with "Top" they become cbxTopBannerMode, grdTopBanner,
// btnAddTopBanner and so on. The new table is also handed back through grid so the caller can
// store it in a member.
QWidget *TOptionForm::BannerGroup(const QString &place, const QStringList &positions, QTableWidget *&grid)
{
    auto *layout = new QGridLayout;
    layout->addWidget(label("lbl" + place + "BannerMode", "Mode:"), 0, 0);
    layout->addWidget(list("cbx" + place + "BannerMode", {"Tile", "Slideshow"}), 0, 1);
    layout->addWidget(label("lbl" + place + "BannerPosition", "Position:"), 0, 2);
    layout->addWidget(list("cbx" + place + "BannerPosition", positions), 0, 3);
    grid = named(new QTableWidget(0, 5), "grd" + place + "Banner");
    grid->setHorizontalHeaderLabels({"Image File", "URL", "Duration", "Width", "Height"});
    // Width and Height stay in the table as hidden columns 3 and 4; only file, URL and duration
    // are shown.
    grid->setColumnHidden(3, true);
    grid->setColumnHidden(4, true);
    // The table is read-only, with one whole row selected at a time, so Edit and Delete act on a
    // single banner and changes go through the buttons.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setMinimumHeight(70);
    // The table spans grid rows 1 to 3 and columns 0 to 3, and the Add, Edit and Delete buttons
    // stack beside it in column 4.
    layout->addWidget(grid, 1, 0, 3, 4);
    layout->addWidget(button("btnAdd" + place + "Banner", "&Add"), 1, 4);
    layout->addWidget(button("btnEdit" + place + "Banner", "&Edit"), 2, 4);
    layout->addWidget(button("btnDelete" + place + "Banner", "&Delete"), 3, 4);
    // This group box gets neither a caption nor an object name; the check box placed above it in
    // the tab acts as its heading.
    auto *box = new QGroupBox;
    box->setLayout(layout);
    return box;
}

QWidget *TOptionForm::AdvertisingTab()
{
    auto *intro = new QFormLayout;
    QWidget *introFile = fileRow("edtIntroImage", "btnIntroImage");
    intro->addRow(buddyLabel("lblIntroImage", "&Introduction Image File:", introFile->findChild<QLineEdit *>()),
                  introFile);
    intro->addRow(label("lblIntroURL", "URL:"), edit("edtIntroURL"));
    intro->addRow(row({check("cbxDefaultIntro", "Use Default Intro Page"),
                       check("ckbHideWhenOpened", "Hide When Book Opened")}));
    // Each BannerGroup call also assigns grdTopBanner or grdRightBanner while the tab list is
    // built.
    return page({check("ckbShowIntro", "Show &Introduction Page / Side Advertising Banner "),
                 group("grpIntro", QString(), intro),
                 check("ckbShowAdvertisingTopbar", "Show &Advertising Banner on Top"),
                 BannerGroup("Top", {"Left", "Center", "Right"}, grdTopBanner),
                 check("ckbShowRightBanner", "Show &Advertising Banner on Right"),
                 BannerGroup("Right", {"Top", "Middle", "Bottom"}, grdRightBanner)});
}

QWidget *TOptionForm::ThemesTabPage()
{
    // The themes panel is built from FContext.Themes and kept in the ThemesTab member.
    ThemesTab = named(new TThemesTab(FContext.Themes), "ThemesTab");
    auto *appearance = new QGridLayout;
    appearance->addWidget(new QLabel("Window Color:"), 0, 0);
    // These rows add a Default button, so they are built with row() rather than colourRow().
    appearance->addWidget(row({swatch("shpWindowColor"), button("btnWindowColor", "&Select"),
                               button("btnDefaultWindowColor", "&Default")}),
                          0, 1);
    appearance->addWidget(new QLabel("Background Color:"), 1, 0);
    appearance->addWidget(row({swatch("shpBackgroundColor"), button("btnBackgroundColor", "&Select"),
                               button("btnDefaultBackgroundColor", "&Default")}),
                          1, 1);
    appearance->addWidget(check("ckbBackgroundImage", "Image &Background:"), 2, 0);
    appearance->addWidget(fileRow("edtBackgroundImage", "btnBackgroundImage"), 2, 1);
    appearance->addWidget(label("lblBackgroundPosition", "Position:"), 3, 0);
    appearance->addWidget(list("cbxBackgroundPositon", FindSettingKey("BackgroundPosition")->Entries), 3, 1);
    return page({ThemesTab, group("grpAppearance", "Appearance", appearance)});
}

QWidget *TOptionForm::AboutUsTab()
{
    auto *about = new QFormLayout;
    about->addRow("Book Author:", edit("edtBookAuthor"));
    about->addRow("Company Name:", edit("edtCompanyName"));
    about->addRow("Company Tel:", edit("edtCompanyTel"));
    about->addRow("Company Logo:", fileRow("edtCompanyLogo", "btnCompanyLogo"));
    about->addRow("Company URL:", edit("edtCompanyURL"));
    about->addRow("Company Address:", edit("edtCompanyAddress"));
    about->addRow("Company Email:", edit("edtCompanyEmail"));
    about->addRow(new QLabel("Description of You or This Book:"));
    about->addRow(named(new QPlainTextEdit, "mmoAboutUs"));
    // The box is ticked and explicitly hidden, so it stays out of view when the dialog is shown.
    // It can still be read and set through its object name.
    auto *copyright = check("cbxShowCopyrightInfo", QString());
    copyright->setChecked(true);
    copyright->setVisible(false);
    about->addRow(copyright);
    return page({group("grpAboutUs", "About Us", about)});
}
