// Installing a theme delivered as a ZIP archive: the archive is unpacked into
// a private work folder of its own, checked (theme.xml, a usable and new
// themeName, at least 32 files) and copied into a new user theme folder.
//
// The archive is outside input: it is unpacked with UnzipToFolder (entries
// that are absolute, hold ".." or are links refuse the whole archive), only
// when its directory states at most kMaxThemeArchiveEntries entries and
// kMaxThemeUnpackedBytes in all, and the themeName must be a usable folder
// name. The theme's folder is always a new one: a name that differs from an
// installed one only in case gets a numbered folder. The work folder is
// removed after every attempt.
#pragma once

#include "book/ThemeCatalogue.h"

#include <QString>

inline constexpr qint64 kMaxThemeArchiveEntries = 2000;
inline constexpr qint64 kMaxThemeUnpackedBytes = qint64(64) << 20;
inline constexpr int kMinThemeFiles = 32;

struct ThemeImportResult
{
    bool Imported = false;
    QString Name;       // themeName of the archive once it was read
    QString Message;    // the warning to show the user; empty when none
    QString ErrorText;  // what went wrong, for the log
};

ThemeImportResult ImportTheme(const ThemeRoots &roots, const QString &archive);

// Where the theme pickers (archive, button picture) open: [Main] LastPath of
// programIni, else LastProjectPath, else personalFolder (a remembered folder
// that is gone is skipped).
QString ThemePickerStartFolder(const QString &programIni, const QString &personalFolder);
// Remembers the folder of a picked file as [Main] LastPath.
void RememberThemePickerFolder(const QString &programIni, const QString &pickedFile);
