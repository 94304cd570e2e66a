// The theme catalogue (images/theme/theme.ini) and where theme folders lie.
//
// Built-in themes and their catalogue ship in the program folder, which is
// read-only once installed. Themes the user makes and the catalogue once it
// is edited live in the user's data folder ($XDG_DATA_HOME/Quillora/); the
// edited catalogue starts as a copy of the shipped one and appends the user's
// themes after the built-in ones, so these keep their numbers.
//
// A catalogue Path is relative to an "images/" folder. It is outside input
// (themes are imported from archives), so it is resolved only to a folder
// below that root's "theme/" folder: never through "..", from "/", or
// through a link that leads elsewhere.
#pragma once

#include <QString>

#include <optional>

struct ThemeRoots
{
    QString ProgramImages;  // <program folder>images/: the shipped catalogue and the built-in themes
    QString UserImages;     // <user data folder>images/: the edited catalogue and the user's themes

    // The running program's two folders.
    static ThemeRoots Default();
};

// One section "Theme<n>" of the catalogue.
struct ThemeEntry
{
    QString Name;
    QString Path;
    bool EnableChange = false;  // a user theme: its folder is in UserImages
};

// The catalogue to read: the user's edited copy when there is one, else the shipped one.
QString ThemeCatalogueFile(const ThemeRoots &roots);

// The catalogue to write: the user's copy, made from the shipped one when it
// does not exist yet. Empty, with the reason, when it cannot be made.
QString EditableThemeCatalogue(const ThemeRoots &roots, QString *errorText = nullptr);

// Section Theme<index> of the catalogue; nothing when index is outside
// 0 .. Count - 1.
std::optional<ThemeEntry> ReadThemeEntry(const QString &catalogue, int index);

// The folder of a theme, with a trailing "/" and links resolved: a user
// theme's below UserImages/theme/, a built-in one's below
// ProgramImages/theme/. Empty when the folder does not exist or the Path is
// empty, absolute, holds a "." or ".." step, or leads outside that folder.
QString ThemeFolder(const ThemeRoots &roots, const ThemeEntry &entry);
