// Folders opened without following links, and the moves and removals made
// relative to them. A path is looked up anew at every call, so a folder on
// it that another user swaps for a link between a check and the act leads
// the act elsewhere; an opened folder stays the folder it was, whatever its
// path names by then.
#pragma once

#include <QString>
#include <QStringList>

#include <system_error>

// What stands at a name: its device, inode and kind (the S_IFMT bits of its
// mode; 0 when nothing stands there), with its birth time where the file
// system keeps one and, for all but folders, its last change of content
// (nanoseconds), as an inode number that was freed is soon given to a new
// entry. Two names with one identity name one entry; a name whose identity
// changed names another entry, or one whose content was written since. A
// rename keeps an entry's identity.
struct TEntryIdentity
{
    quint64 Device = 0;
    quint64 Inode = 0;
    quint32 Type = 0;
    qint64 Born = 0;      // 0: not known
    qint64 Modified = 0;  // 0 for folders, whose content is their entries

    bool Exists() const { return Type != 0; }
    bool IsFolder() const;
    friend bool operator==(const TEntryIdentity &, const TEntryIdentity &) = default;
};

class TFolderHandle
{
public:
    TFolderHandle() = default;
    ~TFolderHandle();
    TFolderHandle(TFolderHandle &&other) noexcept;
    TFolderHandle &operator=(TFolderHandle &&other) noexcept;
    TFolderHandle(const TFolderHandle &) = delete;
    TFolderHandle &operator=(const TFolderHandle &) = delete;

    // The folder at path (a trailing "/" is ignored); not open when a link
    // stands there. The folders that lead to it are taken as path names them.
    static TFolderHandle Open(const QString &path);

    // The folder at relative below this one ("a/b"), each part opened from
    // the one before without following links: not open when a part is a
    // link, no folder, missing, or "." or "..".
    TFolderHandle Down(const QString &relative) const;

    // The folder name in this one, made with mode first when nothing stands there.
    TFolderHandle MakeDown(const QString &name, unsigned mode) const;

    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }

    // Of the folder itself, and of the entry name in it (a link itself).
    TEntryIdentity Identity() const;
    TEntryIdentity EntryIdentity(const QString &name) const;

    // The names of the entries in the folder, "." and ".." left out.
    QStringList EntryNames() const;

    // A path that reaches this very folder, whatever names it by now, for
    // routines that take paths: "/proc/self/fd/<n>".
    QString Path() const;

    // Writes the file name whole: under a fresh name first, synced, then
    // renamed over what stands at name (a link there is replaced, never
    // followed), so that a file found at name is complete. False with the
    // system's reason.
    [[nodiscard]] bool WriteFile(const QString &name, const QByteArray &bytes, unsigned mode, QString *reason) const;

    // Puts the folder's renames and removals on disk.
    void Sync() const;

    // Removes the entry name: a folder with all it holds, where links are
    // removed as links. True when nothing stands there any more.
    bool RemoveEntry(const QString &name) const;

private:
    explicit TFolderHandle(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

// Moves the entry name of from to toName in to, never over an entry that
// stands there (std::errc::file_exists then); the system's error otherwise
// (std::errc::cross_device_link between two mounts).
std::error_code MoveEntryBetween(const TFolderHandle &from, const QString &name, const TFolderHandle &to,
                                 const QString &toName);
