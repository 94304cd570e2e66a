// The environment of a program started by a test: a private home with its
// own config, data, runtime and temporary folders, and no screen.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

// Makes root's config, data, tmp and runtime (this user only) folders.
inline QProcessEnvironment PrivateHomeEnvironment(const QString &root)
{
    for (const char *sub : {"config", "data", "tmp", "runtime"})
        QDir(root).mkpath(sub);
    QFile(root + "/runtime").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", root);
    env.insert("XDG_CONFIG_HOME", root + "/config");
    env.insert("XDG_DATA_HOME", root + "/data");
    env.insert("XDG_RUNTIME_DIR", root + "/runtime");
    env.insert("TMPDIR", root + "/tmp");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}
