// The contents of some files as they are now, to be put back later: a file
// that was there gets its old bytes again, one that was not is removed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class TFileSnapshot
{
public:
    explicit TFileSnapshot(const QStringList &files);

    // False with the first reason when a file could not be put back; a file
    // that could not be read when the snapshot was taken is left alone.
    [[nodiscard]] bool Restore(QString *errorText = nullptr) const;

private:
    enum class State { Absent, Held, Unreadable };
    struct Entry
    {
        QString File;
        State Kind;
        QByteArray Bytes;
    };
    std::vector<Entry> m_entries;
};
