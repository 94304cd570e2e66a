// Handing a publication to the Mobrix app builder, an outside program found
// through the registry file (common/AppPaths.h RegistryIniPath): the value
// MobrixInstallPath of [Software\Tarrowind Software\Mobrix] names its folder.
// Lookups only read the file; the program is started with the output folder
// as its one argument, and only when it exists.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The program file inside the folder that the registry value names.
inline const QString kMobrixProgramName = QStringLiteral("Mobrix");

// Starts a program with arguments, detached; false when it could not start.
using TProgramLauncher = std::function<bool(const QString &program, const QStringList &arguments)>;
TProgramLauncher DetachedLauncher();

// The full path of the program, or empty. Double quotes in the stored folder
// are dropped and a missing "/" is added.
QString FindMobrixProgram(const QString &registryFile);

// Records the folder of ProgramFile when the file and its folder exist.
bool SaveMobrixPath(const QString &ProgramFile, const QString &registryFile);

// Starts Program on OutputFolder. False with the reason when the program file
// is missing or does not start.
bool StartMobrix(const QString &Program, const QString &OutputFolder, const TProgramLauncher &launcher,
                 QString *error);
