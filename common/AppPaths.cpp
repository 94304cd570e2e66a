#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

QString IncludeTrailingSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith('/'))
        return folder;
    return folder + '/';
}

QString ExcludeTrailingSlash(const QString &folder)
{
    QString f = folder;
    while (f.size() > 1 && f.endsWith('/'))
        f.chop(1);
    return f;
}

QString ProgramFileFolder()
{
    if (QCoreApplication::instance())
        return IncludeTrailingSlash(QCoreApplication::applicationDirPath());
    return IncludeTrailingSlash(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath());
}

QString ProgramFolder()
{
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

// True when path is a real folder (not a link) owned by us, made private.
static bool usablePrivateFolder(const QString &path)
{
    const QByteArray p = QFile::encodeName(path);
    if (mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && chmod(p.constData(), 0700) != 0)
        return false;
    return true;
}

QString GetTempFolder()
{
    QString base = QString::fromLocal8Bit(qgetenv("TMPDIR"));
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QStringLiteral("/tmp");
    const QString stem = ExcludeTrailingSlash(base) + "/quillora-" + QString::number(geteuid());
    if (usablePrivateFolder(stem))
        return stem + '/';
    for (int i = 1; i < 100; ++i) {
        const QString candidate = stem + "-" + QString::number(i);
        if (usablePrivateFolder(candidate))
            return candidate + '/';
    }
    return IncludeTrailingSlash(QDir::tempPath());
}
