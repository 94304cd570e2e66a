/*
 * Reads each listed file into memory when constructed, and on Restore writes those bytes back or
 * removes files that had been absent. Each file gets an entry marked absent, held or unreadable.
 * Unreadable files are skipped when restoring.
 */
#include "common/FileSnapshot.h"

#include "common/Formats.h"

#include <QFile>
#include <QFileInfo>

TFileSnapshot::TFileSnapshot(const QStringList &files)
{
    for (const QString &file : files) {
        if (!QFileInfo::exists(file)) {
            m_entries.push_back({file, State::Absent, {}});
            continue;
        }
        bool ok = false;
        QByteArray bytes = ReadBytesFile(file, &ok);
        m_entries.push_back({file, ok ? State::Held : State::Unreadable, std::move(bytes)});
    }
}

bool TFileSnapshot::Restore(QString *errorText) const
{
    bool allBack = true;
    // Keeps the reason of the first failure only, but the loop goes on, so one failure does not
    // stop the remaining files from being put back.
    auto failed = [&](const QString &why) {
        if (allBack && errorText)
            *errorText = why;
        allBack = false;
    };
    for (const Entry &e : m_entries) {
        switch (e.Kind) {
        case State::Absent:
            if (QFileInfo::exists(e.File) && !QFile::remove(e.File))
                failed(QStringLiteral("%1 cannot be removed").arg(e.File));
            break;
        case State::Held: {
            QString why;
            if (!WriteBytesFile(e.File, e.Bytes, &why))
                failed(QStringLiteral("%1: %2").arg(e.File, why));
            break;
        }
        case State::Unreadable:
            break;
        }
    }
    return allBack;
}
