// Changing the theme catalogue: looking themes up by name, appending and
// deleting sections, and the commands that make user themes (Save As, the
// modified copy of a built-in theme) or delete them.
//
// Every write goes to the user's catalogue (EditableThemeCatalogue) and every
// new or deleted folder lies below the user's themes folder
// (ThemeRoots::UserImages + "theme/"). Theme names become folder names, so a
// name that is empty, "." or "..", or holds "/", "\" or a control character
// is refused. A new theme is copied into a folder that did not exist before;
// a copy that fails removes that folder again and registers nothing. Copies
// skip links, so a theme never brings in a file from outside its folder.
#pragma once

#include "book/ThemeCatalogue.h"

#include <QString>

#include <functional>
#include <vector>

// Sections 0 .. Count-1 in order, unnamed ones included.
std::vector<ThemeEntry> ReadThemeCatalogue(const ThemeRoots &roots);

// The first section whose Name equals name exactly; -1 when none.
int FindTheme(const ThemeRoots &roots, const QString &name);
// Path of the first section of that name; empty when none.
QString GetThemePath(const ThemeRoots &roots, const QString &name);
bool ThemeExists(const ThemeRoots &roots, const QString &name);
// The first section of that name is a user theme; false when there is none.
bool IsThemeChangeable(const ThemeRoots &roots, const QString &name);

// The section a book's stored theme stands for: the section named storedName
// when the catalogue has one (numbers move when other themes are deleted),
// else storedIndex.
int ResolveThemeIndex(const ThemeRoots &roots, int storedIndex, const QString &storedName);

// A name that can be a theme's folder name (see above).
bool IsUsableThemeName(const QString &name);

// base + " (Modified)", or base + " (Modified1)", " (Modified2)", ... the
// first that taken refuses.
QString NextModifiedName(const QString &base, const std::function<bool(const QString &)> &taken);

// Appends a section (Count + 1); its index, or -1 with the reason.
int AppendThemeEntry(const ThemeRoots &roots, const ThemeEntry &entry, QString *errorText = nullptr);
// Erases the last section named name and moves each later section down by
// one number; Count - 1. False when there is none or the write fails.
bool RemoveThemeEntry(const ThemeRoots &roots, const QString &name, QString *errorText = nullptr);

// Copies the regular files and folders of source into target (an existing
// folder, both with a trailing "/"), overwriting files; links and other
// special entries are left out. Stops at the first failure. *copied counts
// the entries copied at the top level.
bool CopyThemeFiles(const QString &source, const QString &target, QString *errorText = nullptr, int *copied = nullptr);

// Save As: the folder of sourceName is copied into
// UserImages/theme/<newName in lower case>[n]/ (n = 1, 2, ... when the name
// is taken) and registered as a user theme named newName. The new section's
// index, or -1 with the reason (nothing registered, no folder left).
int CopyThemeAs(const ThemeRoots &roots, const QString &sourceName, const QString &newName,
                QString *errorText = nullptr);

// The modified copy of a theme: its folder is copied into the user folder of
// its Path followed by the first free number n and registered as newName
// with Path = Path + n. The new index, or -1 with the reason.
int MakeModifiedCopy(const ThemeRoots &roots, const QString &baseName, const QString &newName,
                     QString *errorText = nullptr);

// Deletes a user theme: its catalogue section (later ones move down) and its
// folder. False for a built-in or unknown theme (nothing changes) or when the
// catalogue cannot be written.
bool DeleteUserTheme(const ThemeRoots &roots, const QString &name, QString *errorText = nullptr);

// Installs a finished theme folder (an unpacked archive) as the user theme
// name: copied into UserImages/theme/<name in lower case>[n]/ and registered.
// The new index, or -1 with the reason.
int InstallUserTheme(const ThemeRoots &roots, const QString &sourceFolder, const QString &name,
                     QString *errorText = nullptr);
