// A one-byte file at path, its folders made first: a file that only has to exist.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

inline bool TouchFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}
