// An FTP session over an in-memory folder tree: it records every command in
// order ("CWD books", "MKD My_Book", "STOR index.html", "CDUP") and fails
// as a server would (CWD into a missing folder, MKD of one that exists).
#pragma once

#include "publishing/FtpSession.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <functional>

class FakeFtpSession : public FtpSession
{
public:
    // Every command in order, failed ones included; CONNECT, LIST and QUIT are logged as well.
    QStringList log;
    // Absolute folder paths with no trailing slash, except the root.
    QSet<QString> folders = {"/"};
    QMap<QString, QByteArray> files;   // absolute path -> content
    QString home = "/";
    bool refuseLogin = false;
    QString failStorOf;                // a file name whose STOR fails
    // Called only for commands that go through command, after the outcome is known; CONNECT, LIST
    // and QUIT do not call it.
    std::function<void(const QString &command)> onCommand;  // after each command

    bool Connect(const TFtpLogin &login, QString *error) override
    {
        lastLogin = login;
        // The login is recorded and logged even when it is refused.
        log << "CONNECT " + login.Host;
        if (refuseLogin) {
            *error = "530 Login incorrect.";
            return false;
        }
        m_connected = true;
        // Each connection starts in home.
        m_folder = home;
        return true;
    }
    bool Connected() const override { return m_connected; }
    bool Encrypted() const override { return false; }
    bool Pwd(QString *folder, QString *) override
    {
        *folder = m_folder;
        return true;
    }
    bool List(QStringList *lines, QString *) override
    {
        lines->clear();
        log << "LIST";
        // Lists only the direct subfolders of the current folder, never files, and the sort makes
        // the order independent of the QSet.
        for (const QString &f : folders)
            if (parentOf(f) == m_folder && f != "/")
                lines->append("drwxr-xr-x   2 user     group        4096 Dec 13 23:48 " + f.section('/', -1));
        lines->sort();
        return true;
    }
    bool Cwd(const QString &folder, QString *error) override
    {
        const QString target = resolve(folder);
        return command("CWD " + folder, folders.contains(target), error, [&] { m_folder = target; });
    }
    bool Cdup(QString *error) override
    {
        return command("CDUP", true, error, [&] { m_folder = parentOf(m_folder); });
    }
    bool Mkd(const QString &name, QString *error) override
    {
        const QString target = resolve(name);
        // MKD succeeds only for a new folder whose parent exists, so nested folders must be made
        // one at a time.
        return command("MKD " + name, !folders.contains(target) && folders.contains(parentOf(target)), error,
                       [&] { folders.insert(target); });
    }
    bool Stor(const QString &localFile, const QString &remoteName, QString *error) override
    {
        QFile f(localFile);
        // STOR fails on an abort request, on the name in failStorOf, or when the local file cannot
        // be opened; content is stored under its absolute path.
        const bool ok = AbortRequested() ? false : remoteName != failStorOf && f.open(QIODevice::ReadOnly);
        return command("STOR " + remoteName, ok, error, [&] { files[resolve(remoteName)] = f.readAll(); });
    }
    void Quit() override
    {
        log << "QUIT";
        m_connected = false;
    }

    TFtpLogin lastLogin;
    QString folder() const { return m_folder; }

private:
    // The command is logged before anything else and fails whenever not connected; apply runs only
    // on success.
    bool command(const QString &text, bool ok, QString *error, const std::function<void()> &apply)
    {
        log << text;
        if (!m_connected)
            ok = false;
        if (ok)
            apply();
        else if (error)
            *error = "550 " + text + " failed.";
        if (onCommand)
            onCommand(text);
        return ok;
    }
    QString resolve(const QString &name) const
    {
        if (name.startsWith('/'))
            return name;
        // Example: in /books, My_Book resolves to /books/My_Book; ".." is not resolved.
        return m_folder == "/" ? "/" + name : m_folder + "/" + name;
    }
    static QString parentOf(const QString &path)
    {
        const int slash = path.lastIndexOf('/');
        // Example: /books/My_Book gives /books; /books and / both give /.
        return slash <= 0 ? QString("/") : path.left(slash);
    }

    QString m_folder = "/";
    bool m_connected = false;
};
