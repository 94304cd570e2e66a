/*
 * Finds, records and starts an outside app-building program through an INI-format registry file.
 * FindMobrixProgram reads the program's folder from one key and value, and SaveMobrixPath writes
 * that folder. StartMobrix runs the program with the output folder as its one argument, through a
 * launcher; DetachedLauncher provides one built on QProcess::startDetached.
 */
#include "publishing/MobrixHandoff.h"

#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

const QString kKey = QStringLiteral("Software\\Tarrowind Software\\Mobrix");
const QString kValue = QStringLiteral("MobrixInstallPath");

} // namespace

TProgramLauncher DetachedLauncher()
{
    return [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
}

QString FindMobrixProgram(const QString &registryFile)
{
    if (!QFileInfo::exists(registryFile))
        return QString();
    // The quotes are removed before the emptiness test, so a value made only of quotes and spaces
    // counts as none.
    QString folder = IniFile(registryFile).ReadString(kKey, kValue, QString()).remove(QLatin1Char('"'));
    if (folder.trimmed().isEmpty())
        return QString();
    const QString program = IncludeTrailingSlash(folder) + kMobrixProgramName;
    // A folder named like the program does not count; only a regular file is returned.
    return QFileInfo(program).isFile() ? program : QString();
}

bool SaveMobrixPath(const QString &ProgramFile, const QString &registryFile)
{
    const QFileInfo program(ProgramFile);
    if (!program.isFile() || !program.dir().exists())
        return false;
    // The stored folder is absolute and ends with a slash, so FindMobrixProgram can append the
    // program name to it directly.
    return IniFile(registryFile).WriteString(kKey, kValue, IncludeTrailingSlash(program.absolutePath()));
}

bool StartMobrix(const QString &Program, const QString &OutputFolder, const TProgramLauncher &launcher,
                 QString *error)
{
    if (!QFileInfo(Program).isFile()) {
        *error = QStringLiteral("The program %1 does not exist.").arg(Program);
        return false;
    }
    // The launcher's own result decides success, so a program that starts and then fails is still
    // reported as started.
    if (!launcher(Program, {OutputFolder})) {
        *error = QStringLiteral("The program %1 could not be started.").arg(Program);
        return false;
    }
    return true;
}
