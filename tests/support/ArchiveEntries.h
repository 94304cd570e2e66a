// The entry names of a ZIP archive, sorted, read with minizip (the suite
// links PkgConfig::MINIZIP). Empty when the archive cannot be opened.
#pragma once

#include <QFile>
#include <QStringList>

#include <unzip.h>

inline QStringList ArchiveEntryNames(const QString &archive)
{
    QStringList names;
    unzFile uf = unzOpen64(QFile::encodeName(archive).constData());
    if (!uf)
        return names;
    for (int rc = unzGoToFirstFile(uf); rc == UNZ_OK; rc = unzGoToNextFile(uf)) {
        char name[512] = {};
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(uf, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
        names << QString::fromUtf8(name);
    }
    unzClose(uf);
    names.sort();
    return names;
}
