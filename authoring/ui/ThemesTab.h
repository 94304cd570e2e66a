// The Themes tab of the settings dialog: the theme list, its preview and the
// theme commands (Save As, Delete, Edit, More Themes). The dialog owns the
// Appearance controls; the two exchange a theme's look through TThemeLook.
//
// Showing the tab or selecting the book's stored theme only draws the theme;
// the Appearance controls (and so the book's colours and background) change
// only when the user chooses a theme or a command selects a new one.
#pragma once

#include "book/ThemeCatalogue.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QInputDialog;
class QLabel;
class QPushButton;
class TThemePreviewView;

// What a theme sets in the Appearance controls.
struct TThemeLook
{
    QColor Background;
    QColor Window;
    QString BackgroundImage;  // full path; empty for none
    bool Stretch = false;     // the background position becomes "Stretch"
    // The background position list's entry ("Center", "Stretch", "Fit",
    // "Fill", "Tile"); -1 when none is chosen (then Stretch decides).
    int Position = -1;
};

class TThemesTab : public QWidget
{
    Q_OBJECT
public:
    explicit TThemesTab(const ThemeRoots &roots, QWidget *parent = nullptr);

    // Fills the list from the catalogue, anew on each call.
    void LoadThemeList();
    // Selects the book's stored theme without touching the Appearance
    // controls (only a user's choice does): the entry of that name when the
    // list has one (numbers shift when other themes are deleted), else the
    // catalogue section index.
    void SelectTheme(int index, const QString &name = {});
    // The catalogue section the book stores once OK is pressed.
    int ThemeIndex() const;
    // An Appearance value changed: a "(Modified)" entry stands for the edits.
    void MarkThemeModified();
    void RefreshBackgroundPreview(const TThemeLook &look);
    // After OK: writes the edits of a "(Modified)" entry into a user theme.
    bool ApplyThemeEdits(const TThemeLook &look);

    // The name the selected entry has (or gets on OK) in the catalogue: the
    // book stores it beside ThemeIndex (key ThemeName), so that deleting
    // other themes does not change the book's theme.
    QString ThemeName() const;
    // Shows catalogue section index in the preview; with applyLook the
    // theme's look also goes to the Appearance controls (ThemeChosen).
    void PreviewTheme(int index, bool applyLook);
    // The list holds an entry of exactly this text.
    bool ThemeInList(const QString &name) const;

    // What the commands ask, replaceable by tests: the new name for Save As
    // (empty = cancelled), the icon editor (1, 2 or 255) and the import
    // dialog (the imported theme's name or empty).
    std::function<QString(const QString &prompt)> AskThemeName;
    std::function<int(int index)> EditTheme;
    std::function<QString()> ImportTheme;

signals:
    // The user chose a theme: the dialog copies its look into the Appearance controls.
    void ThemeChosen(const TThemeLook &look);
    // Anything that enables Apply.
    void Changed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cbxThemesChange(int position);
    void btnEditThemeClick();
    void btnSaveAsClick();
    void btnDeleteClick();
    void btnMoreThemesClick();
    void selectLastAndPreview();
    // The catalogue section an entry stands for (a "(Modified)" entry: its base theme's).
    int sourceIndex() const;
    QString sourceName() const;

    ThemeRoots Roots;
    QComboBox *cbxThemes = nullptr;
    QPushButton *btnEditTheme = nullptr;
    QPushButton *btnSaveAs = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnMoreThemes = nullptr;
    TThemePreviewView *imgBackground = nullptr;
    QLabel *imgLeft[8] = {};
    QLabel *imgBottom[10] = {};
    QPoint FBottom2Pos, FBottom3Pos;  // designed places of imgBottom2 and imgBottom3
    bool FPreviewReady = false;
};

// The Save As question "New Theme Name": wide enough that a window manager
// shows its caption whole beside the title bar's buttons.
void PrepareThemeNameDialog(QInputDialog &dialog, const QString &prompt);
