// The Settings dialog: the book's options on eight tabs, bound to the
// settings model (book/BookSettings.h). Loading and saving go through the
// model; the checks before a save are ValidateSettings
// (book/SettingsValidation.h) and the greying of dependent controls is the
// rule table of book/SettingsControlRules.h. OK and Apply both validate and
// save the settings file, then the program settings, then the theme edits.
#pragma once

#include "book/BookSettings.h"
#include "book/SettingsValidation.h"
#include "book/ThemeCatalogue.h"
#include "ui/ThemesTab.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableWidget;
class TColorSwatch;

// What the dialog needs of the main window.
struct TOptionContext
{
    QString ProjectFolder;   // the open book's folder, with a trailing "/"; empty without a book
    int PageCount = 0;       // pages of the open book
    QString ProgramIni;      // the program settings, saved with every OK and Apply
    QString PersonalFolder;  // where pickers open when nothing else is known
    ThemeRoots Themes;
};

class TOptionForm : public QDialog
{
    Q_OBJECT
public:
    explicit TOptionForm(const TOptionContext &context, QWidget *parent = nullptr);

    QString FSettingsFile;
    bool FPreviewReady = false;  // the theme preview and "(Modified)" marks run only when true

    // Controls from the model and back (the model keeps what has no control).
    bool LoadSettings(const QString &fileName);
    bool SaveSettings(const QString &fileName, QString *errorText = nullptr);

    // The settings file, the program settings, then the theme edits. False
    // when a file could not be written (the message is shown).
    bool SaveConfirmed();

    // Replaceable in tests: the colour dialog, and the banner entry dialog
    // (add: true for "&Add"); both return false when cancelled.
    std::function<bool(QColor &colour)> PickColour;
    std::function<bool(BannerRow &row, bool add)> EditBannerRow;

    QTabWidget *PageControl1 = nullptr;
    TThemesTab *ThemesTab = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr, *btnApply = nullptr;
    QPushButton *btnSaveTemplate = nullptr, *btnLoadTemplate = nullptr, *btnRestoreDefault = nullptr;
    QCheckBox *ckbGutterShadow = nullptr;
    QTableWidget *grdTopBanner = nullptr, *grdRightBanner = nullptr;

    void btnOKClick();
    void btnApplyClick();
    void btnSaveTemplateClick();
    void btnLoadTemplateClick();
    void btnRestoreDefaultClick();
    void btnSetGutterShadowClick();
    void AddBanner(QTableWidget *grid);
    void EditBanner(QTableWidget *grid);
    void DeleteBanner(QTableWidget *grid);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // OptionFrmLayout.cpp
    void BuildTabs();
    QWidget *GeneralTab();
    QWidget *InputTab();
    QWidget *AdvancedTab();
    QWidget *NavigationTab();
    QWidget *ZoomTab();
    QWidget *AdvertisingTab();
    QWidget *ThemesTabPage();
    QWidget *AboutUsTab();
    QWidget *BannerGroup(const QString &place, const QStringList &positions, QTableWidget *&grid);

    // OptionFrmBinding.cpp
    void ControlsFromModel();
    void ModelFromControls();

    // OptionFrm.cpp
    void ConnectEvents();
    void edtBookNameChange();  // a value changed: Apply is enabled
    void ApplyRules();
    void UpdateValueLabels();
    bool ValidateSettings();
    void PickInto(const QString &edit, int picker);
    void PickColourInto(TColorSwatch *swatch);
    void cbxDownloadEntirePDFClick();
    void ThemeChosen(const TThemeLook &look);
    void AppearanceChanged(bool refreshPreview);
    TThemeLook CurrentLook() const;
    void ShowError(const QString &text);

    template <class T> T *Control(const QString &name) const { return findChild<T *>(name); }

    TOptionContext FContext;
    BookSettings FSettings;
};

// Runs the dialog on settingsFile. True after OK once both files are saved;
// false after Cancel or a failed save. Nothing is written on Cancel besides
// what Apply and "Save as Template..." wrote.
bool ShowSettings(const QString &settingsFile, const TOptionContext &context, QWidget *parent = nullptr);
