// The icon editor ("Edit Theme"): a theme drawn on a mock-up of the player;
// a click on a button picture picks a PNG file for it. Nothing is written
// before OK; OK stores the picked pictures in a user theme, or in a new
// "(Modified)" copy of a built-in theme (book/ThemeXml.h: SaveThemeEdits).
#pragma once

#include "book/ThemeCatalogue.h"

#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QString>

#include <vector>

class QToolButton;
class TThemePreviewView;

class TEditThemeForm : public QDialog
{
    Q_OBJECT
public:
    TEditThemeForm(const ThemeRoots &roots, int themeIndex, QWidget *parent = nullptr);

    // 1: a user theme was saved in place, 2: a modified copy was made, 255: cancelled.
    int Result() const { return FResult; }
    // The picture of a slot (ThemeIconKey: "toc", "zoom.dicon", ...).
    QToolButton *Picture(const QString &key) const;
    // The files picked so far, by slot key.
    const QHash<QString, QString> &PickedIcons() const { return FPicked; }

    void accept() override;
    void reject() override;

private:
    void LoadThemePreview();
    void PickIconFile(size_t slot);

    ThemeRoots Roots;
    int FThemeIndex = 0;
    QString FThemeName;
    QString FThemeFolder;
    QString FThemeXml;
    bool FChangeable = false;
    TThemePreviewView *imgBackground = nullptr;
    std::vector<QToolButton *> FPictures;  // in ThemeIconSlots() order
    QPoint FPrevPagePos, FNextPagePos;
    QHash<QString, QString> FPicked;
    int FResult = 255;
};

// Shows the editor for catalogue section themeIndex; its result (1, 2 or 255).
int ShowEditTheme(const ThemeRoots &roots, int themeIndex, QWidget *parent = nullptr);
