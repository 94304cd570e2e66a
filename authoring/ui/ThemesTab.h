// The Themes tab of the settings dialog: the theme list, its preview and the
// theme commands (Save As, Delete, Edit, More Themes). The dialog owns the
// Appearance controls; the two exchange a theme's look through TThemeLook.
#pragma once

#include "book/ThemeCatalogue.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QComboBox;

// What a theme sets in the Appearance controls.
struct TThemeLook
{
    QColor Background;
    QColor Window;
    QString BackgroundImage;  // full path; empty for none
    bool Stretch = false;     // the background position becomes "Stretch"
};

class TThemesTab : public QWidget
{
    Q_OBJECT
public:
    explicit TThemesTab(const ThemeRoots &roots, QWidget *parent = nullptr);

    // Fills the list from the catalogue, anew on each call.
    void LoadThemeList();
    // Selects the book's stored theme without touching the Appearance
    // controls (only a user's choice does).
    void SelectTheme(int index);
    // The catalogue section the book stores once OK is pressed.
    int ThemeIndex() const;
    // An Appearance value changed: a "(Modified)" entry stands for the edits.
    void MarkThemeModified();
    void RefreshBackgroundPreview(const TThemeLook &look);
    // After OK: writes the edits of a "(Modified)" entry into a user theme.
    bool ApplyThemeEdits(const TThemeLook &look);

signals:
    // The user chose a theme: the dialog copies its look into the Appearance controls.
    void ThemeChosen(const TThemeLook &look);
    // Anything that enables Apply.
    void Changed();

private:
    ThemeRoots Roots;
    QComboBox *cbxThemes = nullptr;
};
