// Copying a book folder, or a publication, entry by entry into another
// folder, never through a symbolic link. Removing goes through RemoveEntry
// and RemoveFolder of common/Folders.h.
#pragma once

#include "common/FolderHandle.h"
#include "common/Folders.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>
#include <system_error>

// Copies every top-level entry of source into target (which must exist):
// folders with CopyFolder, files over the file of the same name. Entries
// named in excluded and symbolic links are left out. Stops at the first
// failed copy: false with the reason. cancelled (may be empty) is asked
// between entries; a cancel ends the walk with false and an empty reason.
[[nodiscard]] bool CopyPublicationEntries(const QString &source, const QString &target, const QStringList &excluded,
                                          QString *errorText, const std::function<bool()> &cancelled = {});

// An entry by its name in an opened folder, with the path that named it
// (for messages, and for tests that pick one move).
struct TEntryPlace
{
    const TFolderHandle &Folder;
    QString Name;
    QString Path;
};

// Moves an entry (file, folder or link) from one opened folder to another,
// never over an entry that stands at to; the error says why not
// (std::errc::cross_device_link between two mounts).
using TRenameEntry = std::function<std::error_code(const TEntryPlace &from, const TEntryPlace &to)>;
std::error_code RenameEntry(const TEntryPlace &from, const TEntryPlace &to);

// Moves the entry from to the free place to with rename; where the move
// would cross mounts, copies it (from stays; *copied is set). False with
// the reason; nothing is left at to then.
[[nodiscard]] bool PlaceEntry(const TEntryPlace &from, const TEntryPlace &to, const TRenameEntry &rename,
                              bool *copied, QString *errorText);

// Makes to (which must not exist) a copy of the file or folder from whose
// files are hard links to from's where the file system allows them, so that
// it takes no room; else copies. Links inside from are left out, and so are
// the entries inside it for which take (when given) says false. False with
// the reason; a part of the copy may be left at to.
[[nodiscard]] bool LinkOrCopyEntry(const QString &from, const QString &to, QString *errorText,
                                   const std::function<bool(const QFileInfo &entry)> &take = {});
