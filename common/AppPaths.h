// Where the programs find their folders on Linux. Folders come back with a
// trailing "/" (the program's routines join names onto them directly).
#pragma once

#include <QString>

// Shipped files (template/, images/, data/, e-book templates, help): the folder
// named by QUILLORA_PROGRAM_FOLDER, else "programfiles" beside the program
// (build tree), else <prefix>/share/quillora beside an installed program.
QString ProgramFolder();

// Folder of the running program file itself.
QString ProgramFileFolder();

// The program settings file: $XDG_CONFIG_HOME/Quillora/Quillora.ini (its folder is created).
QString ProgramIniPath();

// The small INI file that stands for the registry keys the program writes.
QString RegistryIniPath();

// User themes and other program-folder writes: $XDG_DATA_HOME/Quillora/ (created).
QString UserDataFolder();

// The user's documents folder; empty when unknown.
QString GetPersonalFolder();

// The user's application data folder ($XDG_DATA_HOME).
QString GetAppDataFolder();

// The private per-user temporary folder (mode 0700) under $TMPDIR, else /tmp,
// by the rule of PrivateTempFolder: an existing folder of that name is used
// only when it is a real folder owned by this user; otherwise another name
// is taken, and when none can be had, a fresh folder of this run's own.
QString GetTempFolder();

// Appends "/" when missing (empty stays empty).
QString IncludeTrailingSlash(const QString &folder);
QString ExcludeTrailingSlash(const QString &folder);
