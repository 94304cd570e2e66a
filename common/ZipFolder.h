// Standard ZIP archives of a whole folder (minizip): entries carry paths
// relative to the zipped folder and extraction recreates the subfolders.
#pragma once

#include <QString>

#include <functional>

// Writes every file below Folder into a new archive ArchiveName (replacing
// one that is there), stored with paths relative to Folder ("sub/a.txt").
// Symbolic links are left out (never followed out of the folder). True when at least one file was zipped;
// an empty folder gives False and no archive. On a failure no archive is
// left, the result is False and *errorText holds the message the caller
// shows in its "Error" box (this library shows nothing itself).
[[nodiscard]] bool ZipFolder(const QString &Folder, const QString &ArchiveName, QString *errorText = nullptr);

// Extracts every entry of ArchiveName into DestFolder (created when
// missing), recreating subfolders, overwriting files of the same name and
// keeping the entries' modification times and permission bits. The archive
// is refused as a whole, before anything is written, when an entry is
// absolute, holds "..", or is a symbolic link; extraction also stops at a
// link already inside DestFolder. Nothing is ever written outside DestFolder,
// and on a failure what this call created is removed again.
// True when at least one file was extracted; else False with *errorText.
// cancelled (may be empty) is asked between entries and between the blocks
// of one; when it says yes the extraction stops, is undone and says so.
[[nodiscard]] bool UnzipToFolder(const QString &ArchiveName, const QString &DestFolder, QString *errorText = nullptr,
                                 const std::function<bool()> &cancelled = {});

// The number of entries of ArchiveName and the sum of their stated unpacked
// sizes (extraction writes no more than an entry states), read from the
// archive's directory without unpacking; False when it is no readable ZIP.
[[nodiscard]] bool ZipArchiveTotals(const QString &ArchiveName, qint64 *entryCount, qint64 *unpackedBytes);
