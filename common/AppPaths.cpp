/*
 * Works out the folders the programs use on Linux: shipped files, the running program's own
 * folder, per-user settings, data and documents folders, and the temporary folder. Every folder
 * routine returns its path with a trailing slash through IncludeTrailingSlash, so callers append
 * names directly. The settings and user-data routines also create their folder before returning
 * it. The temporary folder comes from PrivateTempFolder.
 */
#include "common/AppPaths.h"

#include "common/PrivateRunFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>


QString IncludeTrailingSlash(const QString &folder)
{
    // An empty folder stays empty, so an unknown location never turns into the root "/".
    if (folder.isEmpty() || folder.endsWith('/'))
        return folder;
    return folder + '/';
}

QString ExcludeTrailingSlash(const QString &folder)
{
    QString f = folder;
    // The size check keeps a lone "/" intact: "///" becomes "/" and not an empty string.
    while (f.size() > 1 && f.endsWith('/'))
        f.chop(1);
    return f;
}

QString ProgramFileFolder()
{
    // applicationDirPath needs an application object; without one, the /proc/self/exe link of the
    // Linux process names the running file.
    if (QCoreApplication::instance())
        return IncludeTrailingSlash(QCoreApplication::applicationDirPath());
    return IncludeTrailingSlash(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath());
}

QString ProgramFolder()
{
    // The environment variable overrides the search beside the program; a relative value is
    // resolved against the current directory.
    const QByteArray env = qgetenv("QUILLORA_PROGRAM_FOLDER");
    if (!env.isEmpty())
        return IncludeTrailingSlash(QDir(QString::fromLocal8Bit(env)).absolutePath());
    const QString exeDir = ProgramFileFolder();
    if (QFileInfo(exeDir + "programfiles").isDir())
        return exeDir + "programfiles/";
    return IncludeTrailingSlash(QDir(exeDir + "../share/quillora").absolutePath());
}

static QString ensureFolder(const QString &folder)
{
    // The mkpath result is not checked, so the path comes back even when the folder could not be
    // made.
    QDir().mkpath(folder);
    return IncludeTrailingSlash(folder);
}

QString ProgramIniPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return ensureFolder(config + "/Quillora") + "Quillora.ini";
}

QString RegistryIniPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return ensureFolder(config + "/Quillora") + "registry.ini";
}

QString UserDataFolder()
{
    return ensureFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillora");
}

QString GetPersonalFolder()
{
    return IncludeTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString GetAppDataFolder()
{
    return IncludeTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString GetTempFolder()
{
    const std::string folder = PrivateTempFolder();
    // Where not even a fresh folder can be made, nothing can be written in
    // the system's folder either; nothing is swept there (it is not private).
    if (folder.empty())
        return IncludeTrailingSlash(QDir::tempPath());
    return QFile::decodeName(QByteArray::fromStdString(folder)) + '/';
}
