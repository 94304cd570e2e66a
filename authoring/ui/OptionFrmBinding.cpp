// Values between the settings model and the Settings dialog's controls: one
// table names the control of each key; the control's kind says how the
// value moves.
#include "ui/OptionFrm.h"

#include "common/ConvertPublic.h"
#include "ui/ColorSwatch.h"
#include "ui/RightBannerFrm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <utility>

namespace {

// The keys shown by one control each. The gutter shadow pair, the tab, the
// theme, the banner rows and GutterShadowState have code of their own.
const std::pair<const char *, const char *> kBindings[] = {
    {"ViewType", "cbxViewType"}, {"RightToLeft", "ckbRTL"}, {"BookSize", "tkbBookSize"},
    {"FlipSpeed", "tkbFlipSpeed"}, {"Thickness", "tkbThickness"}, {"AutoThickness", "cbxAutoThickness"},
    {"TooltipColor", "shpTooltipColor"}, {"TooltipTextColor", "shpTooltipTextColor"},
    {"ShowClicktoZoomTooltip", "cbxShowClicktoZoomTooltip"}, {"ShowClicktoFlipTooltip", "cbxShowClicktoFlipTooltip"},
    {"BookmarkWidth", "edtBookmarkWidth"}, {"BookmarkHeight", "edtBookmarkHeight"},
    {"BookmarkFontSize", "edtBookmarkFontSize"}, {"TableContentButton", "ckbTableContent"},
    {"ThumbnailViewButton", "ckbThumbnailView"}, {"AboutUsButton", "ckbAboutUs"}, {"Exit", "cbxExit"},
    {"ShareButton", "ckbShare"}, {"ShareSocialNetworkButton", "ckbShareSocialNetwork"}, {"PrintButton", "ckbPrint"},
    {"DownloadButton", "ckbDownload"}, {"DownloadExe", "ckbDownloadExe"}, {"DownloadZip", "ckbDownloadZip"},
    {"SaveAsPDFButton", "ckbSaveAsPDF"}, {"DownloadEntirePDF", "cbxDownloadEntirePDF"},
    {"PDFFileName", "edtPDFFileName"}, {"IssuesButton", "ckbIssues"}, {"SettingsButton", "ckbSettings"},
    {"BookmarkButton", "ckbBookmark"}, {"SearchButton", "ckbSearch"}, {"FullScreenButton", "ckbFullScreen"},
    {"InformationButton", "ckbInformation"}, {"Information", "edtInformation"}, {"AutoFlipButton", "ckbAutoFlip"},
    {"HighlightsButton", "ckbHighlights"}, {"NotesButton", "ckbNotes"}, {"HelpButton", "ckbHelp"},
    {"HelpURL", "edtHelpURL"}, {"ZoomButton", "ckbZoom"}, {"AudioOnOff", "ckbAudioOnOff"}, {"BackButton", "ckbBack"},
    {"ForwardButton", "ckbForward"}, {"ShowToolbarBackground", "ckbShowToolbarBackground"},
    {"AutoHideBottomToolbar", "ckbAutoHideBottomToolbar"}, {"ShowArrow", "cbxShowArrow"},
    {"PromptFullScreen", "ckbPromptFullScreen"}, {"HardCover", "ckbHardCover"},
    {"HorizontalToolbar", "cbxHorizontalToolbar"}, {"VerticalToolbar", "cbxVerticalToolbar"},
    {"DefaultZoomLevel", "cbxDefaultZoomLevel"}, {"ZoomNavigation", "cbxZoomNavigation"}, {"ZoomMode", "cbxZoomMode"},
    {"ClickToZoom", "cbxClickToZoom"}, {"ZoomInAfterLoaded", "ckbZoomInAfterLoaded"}, {"LimitTo100", "ckbLimitTo100"},
    {"ShowNavigatorWhenZoom", "ckbShowNavigator"}, {"ShowLeftToolbarWhenZoom", "ckbShowLeftToolbar"},
    {"ShowBottomToolbarWhenZoom", "ckbShowBottomToolbar"}, {"UseWheelToMovePage", "rbtWheelMovePage"},
    {"UseWheelToAdjustZoom", "rbtWheelAdjustZoom"}, {"WindowColor", "shpWindowColor"},
    {"BackgroundColor", "shpBackgroundColor"}, {"ShowBackgroundImage", "ckbBackgroundImage"},
    {"BackgroundImage", "edtBackgroundImage"}, {"BackgroundPosition", "cbxBackgroundPosition"},
    {"PasswordProtection", "cbxPasswordProtection"}, {"Password", "edtPassword"},
    {"GoogleAnalytics", "cbxGoogleAnalytics"}, {"AnalyticsUA", "edtAnalyticsUA"}, {"ImportLinks", "ckbImportLinks"},
    {"DefaultRolloverColor", "shpRolloverColor"}, {"DefaultRolloverOpacity", "tkbRolloverOpacity"},
    {"DefaultRolloutColor", "shpRolloutColor"}, {"DefaultRolloutOpacity", "tkbRolloutOpacity"},
    {"DefaultRolloverText", "edtRolloverText"}, {"ImportTable", "ckbImportTable"}, {"DPI", "edtDPI"},
    {"ImageQuality", "edtImageQuality"}, {"VectorOutput", "cbxVectorOutput"}, {"VectorProfile", "cbxVectorProfile"},
    {"PDFLayout", "cbxPDFLayout"}, {"TextDirection", "cbxTextDirection"}, {"BookAuthor", "edtBookAuthor"},
    {"CompanyName", "edtCompanyName"}, {"CompanyLogo", "edtCompanyLogo"}, {"CompanyURL", "edtCompanyURL"},
    {"CompanyAddress", "edtCompanyAddress"}, {"CompanyTel", "edtCompanyTel"}, {"CompanyEmail", "edtCompanyEmail"},
    {"ShowCopyrightInfo", "cbxShowCopyrightInfo"}, {"AboutUs", "mmoAboutUs"}, {"Language", "cbxLanguage"},
    {"GenerateSEFiles", "ckbGenerateSEFiles"}, {"ShowThumbnailBar", "cbxShowThumbnailBar"},
    {"StartPageNumber", "edtStartPageNumber"}, {"StartAutoFlip", "cbxStartAutoFlip"},
    {"AutoFlipSeconds", "edtAutoFlipSeconds"}, {"EnableFlippingSound", "ckbEnableFlippingSound"},
    {"EnableAudio", "ckbEnableAudio"}, {"EnableBackgroundMusic", "ckbBackgroundMusic"},
    {"BackgroundMusic", "edtBackgroundMusic"}, {"ShowLoadingImage", "ckbShowLoadingImage"},
    {"LoadingImage", "edtLoadingImage"}, {"ShowAdvertisingTopbar", "ckbShowAdvertisingTopbar"},
    {"TopBannerMode", "cbxTopBannerMode"}, {"TopBannerPosition", "cbxTopBannerPosition"}, {"ShowIntro", "ckbShowIntro"},
    {"IntroImage", "edtIntroImage"}, {"IntroURL", "edtIntroURL"}, {"DefaultIntro", "cbxDefaultIntro"},
    {"HideWhenOpened", "ckbHideWhenOpened"}, {"ShowBranding", "ckbShowBranding"}, {"LogoImage", "edtLogoImage"},
    {"LogoURL", "edtLogoURL"}, {"ShowRightBanner", "ckbShowRightBanner"}, {"RightBannerMode", "cbxRightBannerMode"},
    {"RightBannerPosition", "cbxRightBannerPosition"},
};

// The memo shows line breaks as "\n"; the stored text has CR LF.
QString memoText(const QString &stored)
{
    // E.g. stored "a\r\nb" becomes "a\nb"; a lone "\r" is left as it is.
    QString text = stored;
    text.replace("\r\n", "\n");
    return text;
}

QString storedText(const QString &memo)
{
    // Every "\n" becomes "\r\n", so storedText(memoText(x)) gives x back when x holds no lone "\r"
    // or "\n".
    QString text = memo;
    text.replace("\n", "\r\n");
    return text;
}

void fillGrid(QTableWidget *grid, const QList<BannerRow> &rows)
{
    // Clears the grid, then appends one row per banner in list order.
    grid->setRowCount(0);
    for (const BannerRow &banner : rows) {
        grid->insertRow(grid->rowCount());
        SetBannerGridRow(grid, grid->rowCount() - 1, banner);
    }
}

QList<BannerRow> gridRows(const QTableWidget *grid)
{
    // Reads every row top to bottom, the reverse of fillGrid.
    QList<BannerRow> rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << BannerGridRow(grid, r);
    return rows;
}

} // namespace

void TOptionForm::ControlsFromModel()
{
    const BookSettings &s = FSettings;
    // Each control is found by object name and its Qt type picks how the value is set; the first
    // matching type wins, and a binding whose control is missing is skipped.
    for (const auto &[key, name] : kBindings) {
        QWidget *control = Control<QWidget>(name);
        if (!control)
            continue;
        // Used only for lists, where the key's kind says whether the list stores its text or its
        // index.
        const SettingKey *row = FindSettingKey(key);
        if (auto *box = qobject_cast<QComboBox *>(control)) {
            // A ListText value is matched by text: findText gives -1 for an unknown value, which
            // max turns into the first item.
            if (row->Kind == SettingKind::ListText)
                box->setCurrentIndex(std::max(0, box->findText(s.Text(key))));
            else
                box->setCurrentIndex(s.Int(key));
        } else if (auto *b = qobject_cast<QAbstractButton *>(control)) {
            // Check boxes and the two wheel radio buttons both take a bool.
            b->setChecked(s.Bool(key));
        } else if (auto *spinBox = qobject_cast<QSpinBox *>(control)) {
            spinBox->setValue(s.Int(key));
        } else if (auto *slider = qobject_cast<QSlider *>(control)) {
            slider->setValue(s.Int(key));
        } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
            line->setText(s.Text(key));
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
            // The stored CR LF breaks are shown as plain line breaks.
            memo->setPlainText(memoText(s.Text(key)));
        } else if (auto *colour = qobject_cast<TColorSwatch *>(control)) {
            colour->SetColor(TColor(s.Int(key)));
        }
    }
    // GutterShadowGrayed wins over GutterShadow: grayed shows the partial "some pages" state,
    // otherwise the box follows GutterShadow.
    ckbGutterShadow->setCheckState(s.Bool("GutterShadowGrayed") ? Qt::PartiallyChecked
                                   : s.Bool("GutterShadow")     ? Qt::Checked
                                                                : Qt::Unchecked);
    PageControl1->setCurrentIndex(s.Int("TabIndex"));
    fillGrid(grdTopBanner, s.Banners(BannerPlace::Top));
    fillGrid(grdRightBanner, s.Banners(BannerPlace::Right));
    // The theme is given both by index and by name.
    ThemesTab->SelectTheme(s.Int("Theme"), s.Text("ThemeName"));
}

void TOptionForm::ModelFromControls()
{
    BookSettings &s = FSettings;
    // The same table and type tests as ControlsFromModel, with each value written back; keys
    // without a control keep their model values.
    for (const auto &[key, name] : kBindings) {
        QWidget *control = Control<QWidget>(name);
        if (!control)
            continue;
        const SettingKey *row = FindSettingKey(key);
        if (auto *box = qobject_cast<QComboBox *>(control)) {
            // ListText lists store the shown text; others store the index, e.g. the third item
            // stores 2.
            if (row->Kind == SettingKind::ListText)
                s.SetText(key, box->currentText());
            else
                s.SetInt(key, box->currentIndex());
        } else if (auto *b = qobject_cast<QAbstractButton *>(control)) {
            s.SetBool(key, b->isChecked());
        } else if (auto *spinBox = qobject_cast<QSpinBox *>(control)) {
            s.SetInt(key, spinBox->value());
        } else if (auto *slider = qobject_cast<QSlider *>(control)) {
            s.SetInt(key, slider->value());
        } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
            s.SetText(key, line->text());
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
            // Line breaks are stored as CR LF again.
            s.SetText(key, storedText(memo->toPlainText()));
        } else if (auto *colour = qobject_cast<TColorSwatch *>(control)) {
            // The swatch's colour value is stored as an int, the form ControlsFromModel reads
            // back.
            s.SetInt(key, int(colour->Color()));
        }
    }
    // The tristate box splits into two keys: Checked sets GutterShadow, PartiallyChecked sets
    // GutterShadowGrayed, Unchecked clears both, so at most one is true.
    s.SetBool("GutterShadow", ckbGutterShadow->checkState() == Qt::Checked);
    s.SetBool("GutterShadowGrayed", ckbGutterShadow->checkState() == Qt::PartiallyChecked);
    s.SetInt("TabIndex", PageControl1->currentIndex());
    // Each banner list is replaced whole by the grid's rows, so deleted rows leave the model too.
    s.Banners(BannerPlace::Top) = gridRows(grdTopBanner);
    s.Banners(BannerPlace::Right) = gridRows(grdRightBanner);
    // Taken from the themes tab; SaveConfirmed applies the theme edits after both files are
    // written.
    s.SetInt("Theme", ThemesTab->ThemeIndex());
    s.SetText("ThemeName", ThemesTab->ThemeName());
}
