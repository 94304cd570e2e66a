// Folder walks of the shared routines: emptying, counting and copying whole
// folders. Walks never follow a symbolic link found inside a folder: a link
// is removed, counted or copied as the link it is.
#pragma once

#include <QString>

// Deletes every file and subfolder below Folder; Folder itself stays.
// A link inside Folder is deleted as a link, never the folder or file it
// points to. Failures to delete are ignored.
void ClearFolder(const QString &Folder);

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
