// Folder walks of the shared routines: emptying, counting, copying and
// removing whole folders. Walks never follow a symbolic link found inside a
// folder: a link is removed, counted or copied as the link it is. Nothing is
// ever removed through a link, whether at the top or below it.
#pragma once

#include <QString>

// Deletes every file and subfolder below Folder; Folder itself stays.
// A link inside Folder is deleted as a link, never the folder or file it
// points to; a Folder that is itself a link is left as it is, and so is what
// it points to. Failures to delete are ignored.
void ClearFolder(const QString &Folder);

// Removes a file, a link (the link itself, never what it points to) or a
// folder with everything below it. A trailing "/" is ignored, so a link to a
// folder named "link/" is still removed as the link. True when nothing is
// left at path (also when nothing was there). An empty path and the root
// folder are refused (false).
bool RemoveEntry(const QString &path);

// RemoveEntry for a folder or a link; a plain file at folder stays.
bool RemoveFolder(const QString &folder);

// Whether path is a folder itself, not a link to one (a trailing "/" is
// ignored). The folders a run walks into to move or delete what it finds
// there must be: a link leads to files that are not the run's.
bool IsRealFolder(const QString &path);

// Whether path (below folder) is reached through a link: a folder between
// folder and path's last part is a link, or no folder, or a "." or ".."
// part, or path does not lie below folder at all. A path ending in "/" names
// a folder to work inside, so its last part is on the way too. Folders still
// missing on the way count as fine (they are made when needed).
bool LinkOnTheWay(const QString &folder, const QString &path);

// The entry that makes LinkOnTheWay true (the link, the file, the "." or
// ".." part, or path itself when it does not lie below folder); empty when
// the way is clear.
QString LinkedFolderOnTheWay(const QString &folder, const QString &path);

// Number of files (not folders) below Folder, recursively; 0 for a missing
// folder. Links to folders are neither walked nor counted.
int CountFolderFiles(const QString &Folder);

// Copies the folder Source with its contents, as the shell's copy does:
// when Destination is an existing folder, Source lands inside it under its
// own name (merged into what is there, files overwritten); otherwise
// Destination is created as the copy. Trailing "/" of both paths are ignored.
// False when Source is no folder, when the copy would land inside Source, or
// when any copy fails; then *errorText, when given, says why (the system's
// reason for a failed copy, such as a full disk).
[[nodiscard]] bool CopyFolder(const QString &Source, const QString &Destination, QString *errorText = nullptr);

// Makes Folder with its parents (an existing folder counts as made). False
// with the system's reason ("Permission denied") in *errorText when given.
[[nodiscard]] bool MakeFolderPath(const QString &Folder, QString *errorText = nullptr);
