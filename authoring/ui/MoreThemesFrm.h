// The theme import dialog ("More Themes"): pick a theme archive and import it
// (book/ThemeImport.h). Only a successful import closes the dialog.
#pragma once

#include "book/ThemeCatalogue.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class TMoreThemesForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMoreThemesForm(const ThemeRoots &roots, QWidget *parent = nullptr);

    // The name of the theme the last successful import installed.
    QString ImportedName() const { return FImportedName; }
    QLineEdit *ThemeEdit() const { return edtTheme; }

    // "Import": true (and the dialog closes with OK) when the theme is installed.
    bool ImportTheme();

private:
    void btnSelectThemeClick();
    void btnDownloadThemeClick();

    ThemeRoots Roots;
    QLineEdit *edtTheme = nullptr;
    QString FImportedName;
};

// The imported theme's name; empty when nothing was imported.
QString ShowMoreThemes(const ThemeRoots &roots, QWidget *parent = nullptr);
