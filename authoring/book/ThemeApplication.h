// Applying a theme to a book: the theme folder is copied into the book's
// content/images/theme/ and the tool-bar buttons of the bookinfo.xml tree
// point at its icons ("content/images/theme/<icon>").
//
// The book's theme folder is replaced whole or not at all: the theme is
// copied into a fresh folder beside it, which takes its place only when every
// file came. Links inside a theme folder are not copied, and an icon value
// that is absolute or climbs out with ".." is treated as missing, so a theme
// never makes the book refer to files outside it.
#pragma once

#include "book/ThemeCatalogue.h"

#include <QString>

namespace tinyxml2 {
class XMLDocument;
}

struct ThemeContext
{
    QString ProjectFolder;  // the book folder; the theme goes to content/images/theme/ below it
    ThemeRoots Roots;       // where the catalogue and the theme folders are
};

// Theme 0 is no theme: the book's theme folder is emptied and the icons stay
// as they are. Another number is a catalogue section: its folder replaces the
// book's theme folder, then bgPosition, showTabBackground, iconSameSize and
// each button's icon (and dicon) that the document has are taken from the
// theme's theme.xml; a button the theme lacks is skipped, an icon attribute it
// lacks is removed, and the four page buttons are appended when missing.
// Returns themeIndex once the theme folder is in the book. 0, with the
// reason, when the number is no catalogue section, the theme folder is
// missing or unsafe, or a copy failed: the book's theme folder then stays as
// it was and the icons are taken from the theme.xml it holds, so the book
// keeps the look it had.
int ApplyTheme(tinyxml2::XMLDocument &doc, int themeIndex, const ThemeContext &context,
               QString *errorText = nullptr);
