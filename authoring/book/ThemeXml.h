// A theme folder's theme.xml: what a theme looks like (colours, background
// picture, the pictures of the player's buttons), the writing of the
// Appearance values into a user theme and the replacement of button pictures.
//
// Documents are read and written through tinyxml2; a write changes only the
// attributes it names and keeps all other content. A bgImage, icon or dicon
// value is used only when it is a plain file name (no "/", "\", "." or
// ".."): themes come from archives, and these names pick files to show and
// to overwrite inside the theme folder.
#pragma once

#include "book/ThemeCatalogue.h"
#include "common/ConvertPublic.h"

#include <QHash>
#include <QString>

#include <vector>

// One picture of a player button: the element under leftmenu or bottommenu
// and its attribute ("icon", or "dicon" for the second picture of zoom,
// fullscreen and sound).
struct ThemeIconSlot
{
    const char *Menu;       // "leftmenu" or "bottommenu"
    const char *Element;
    const char *Attribute;  // "icon" or "dicon"
    const char *Hint;       // the button's name as the icon editor shows it
};

// The 30 button pictures in the icon editor's order (11 side-menu ones, then
// the bottom bar).
const std::vector<ThemeIconSlot> &ThemeIconSlots();
// "zoom" / "zoom.dicon": the key of a slot in ThemeDescription::Icons.
QString ThemeIconKey(const ThemeIconSlot &slot);

struct ThemeDescription
{
    bool Valid = false;         // the folder holds a theme.xml with a bookinfo root
    QString ThemeName;          // themeName
    TColor Background = 0;      // bgColor
    TColor Window = 0;          // windowColor
    QString BackgroundImage;    // full path of the bgImage file when it exists, else empty
    QString Position;           // bgPosition as written
    QHash<QString, QString> Icons;  // ThemeIconKey -> full path of an existing picture
};

// Reads themeFolder/theme.xml; Valid false when it is missing or unreadable.
ThemeDescription ReadThemeDescription(const QString &themeFolder);

// The themeName of bookinfo in the document; empty when there is none.
QString ReadThemeName(const QString &themeXml);

// A value that may name a file inside a theme folder.
bool IsPlainThemeFileName(const QString &value);

// The Appearance values a user theme takes on OK.
struct ThemeAppearance
{
    TColor Background = 0;
    TColor Window = 0;
    QString BackgroundImage;  // full path; empty for none
    int Position = -1;        // index of "Center", "Stretch", "Fit", "Fill", "Tile"; -1: left as it is
};

// bgColor, windowColor, bgImage (the picture copied into the folder unless
// it already is that folder's file) and bgPosition of themeFolder/theme.xml.
// False with the reason when the document is missing or cannot be written.
bool WriteThemeAppearance(const QString &themeFolder, const ThemeAppearance &look, QString *errorText = nullptr);

// After OK in the settings dialog. selectedName is the theme list's entry:
// an unsaved "<Base> (Modified...)" entry first becomes a user copy of Base;
// then a user theme takes the Appearance values. A built-in theme is never
// written. True when nothing needed writing or the write succeeded.
bool ApplyThemeEdits(const ThemeRoots &roots, const QString &selectedName, const ThemeAppearance &look,
                     QString *errorText = nullptr);

// Replaces button pictures of themeFolder: picked maps ThemeIconKey to the
// chosen picture file. Each slot whose element exists (side menu and bottom
// bar each on their own) and whose attribute is a plain file name gets a copy
// of the picked file under that name; the old file is replaced only once the
// copy is complete. False with the reasons when a slot was refused or a copy
// failed (the other slots are still stored).
bool SaveIcons(const QString &themeFolder, const QHash<QString, QString> &picked, QString *errorText = nullptr);

// The icon editor's OK for catalogue section index: a user theme gets the
// picked pictures in place and the result is 1; a built-in theme is never
// changed: a copy named "<Name> (Modified)" (or the next free " (Modified%d)")
// is made first and gets them, and the result is 2. *errorText tells what
// failed (a failed copy stores nothing).
int SaveThemeEdits(const ThemeRoots &roots, int index, const QHash<QString, QString> &picked,
                   QString *errorText = nullptr);
