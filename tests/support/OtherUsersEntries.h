// Entries that every owner check takes for another user's while the object
// lives: a test run by any user plays another user's files this way, where
// only root could give them away. The entries are known by device and inode,
// so a link counts as itself, and an entry made anew later is not among them.
#pragma once

#include "common/PrivateRunFolders.h"

#include <QFile>
#include <QString>

#include <set>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

class OtherUsersEntries
{
public:
    OtherUsersEntries()
    {
        SetEntryOwnerForTests([this](const struct stat &entry) {
            return m_theirs.count({entry.st_dev, entry.st_ino}) ? ::geteuid() + 1 : entry.st_uid;
        });
    }
    ~OtherUsersEntries() { SetEntryOwnerForTests({}); }
    OtherUsersEntries(const OtherUsersEntries &) = delete;
    OtherUsersEntries &operator=(const OtherUsersEntries &) = delete;

    // The entry at path (a link itself) is another user's from now on.
    bool Give(const QString &path)
    {
        struct stat st {};
        QByteArray name = QFile::encodeName(path);
        while (name.size() > 1 && name.endsWith('/'))
            name.chop(1);
        if (::lstat(name.constData(), &st) != 0)
            return false;
        m_theirs.insert({st.st_dev, st.st_ino});
        return true;
    }

private:
    std::set<std::pair<dev_t, ino_t>> m_theirs;
};
