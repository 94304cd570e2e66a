// Copying a book folder, or a publication, entry by entry into another
// folder, never through a symbolic link. Removing goes through RemoveEntry
// and RemoveFolder of common/Folders.h.
#pragma once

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

// Renames an entry (file, folder or link) as std::filesystem::rename does;
// the error says why not (std::errc::cross_device_link between two mounts).
using TRenameEntry = std::function<std::error_code(const QString &from, const QString &to)>;
std::error_code RenameEntry(const QString &from, const QString &to);

// Moves the entry from to the free path to with rename; where the move would
// cross mounts, copies it (from stays). False with the reason; a part of a
// copy may be left at to.
[[nodiscard]] bool PlaceEntry(const QString &from, const QString &to, const TRenameEntry &rename, QString *errorText);

// Makes to (which must not exist) a copy of the file or folder from whose
// files are hard links to from's where the file system allows them, so that
// it takes no room; else copies. Links inside from are left out, and so are
// the entries inside it for which take (when given) says false. False with
// the reason; a part of the copy may be left at to.
[[nodiscard]] bool LinkOrCopyEntry(const QString &from, const QString &to, QString *errorText,
                                   const std::function<bool(const QFileInfo &entry)> &take = {});
