// A folder tree as a sorted listing, each file with a hash of its bytes, so
// that two states of a book folder compare byte for byte in one assertion.
#pragma once

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

// "sub/" for a folder, "sub/file.jpg <sha1>" for a file; hidden entries too.
inline QStringList FolderListing(const QString &root)
{
    QStringList out;
    const QString base = root.endsWith('/') ? root : root + '/';
    QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = path.mid(base.size());
        if (it.fileInfo().isDir()) {
            out << rel + '/';
            continue;
        }
        QFile f(path);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        out << rel + ' ' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    }
    out.sort();
    return out;
}
