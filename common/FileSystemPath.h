// A Qt file name as a std::filesystem path, in the encoding the system's
// file calls take (QFile::encodeName), so names outside ASCII survive.
#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

inline std::filesystem::path FileSystemPath(const QString &name)
{
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}
