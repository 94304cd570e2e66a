// The Flash Player trust file: a list of local folders whose content may
// play as trusted, one per line, kept under the user's data folder.
#pragma once

#include <QString>

// GetAppDataFolder() + "Macromedia/Flash Player/#Security/FlashPlayerTrust/".
QString FlashTrustFolder();

// The trust file of this program: FlashTrustFolder() + the program file's
// name without extension + "PubFolder.cfg".
QString FlashTrustFileName();

// Every publication adds its output folder and nothing ever removes one
// (most are gone again long after), so the file keeps at most this many:
// the newest, the oldest lines giving way.
inline constexpr int kMaxFlashTrustFolders = 1000;

// Adds Folder as the last line of the trust file unless a line already
// equals it without regard to case; the oldest lines go beyond
// kMaxFlashTrustFolders. False with *errorText when the trust folder cannot
// be created ("Create directory error!", CR LF twice, the folder in double
// quotes) or the file cannot be written.
bool AddFlashTrustFolder(const QString &Folder, QString *errorText = nullptr);
