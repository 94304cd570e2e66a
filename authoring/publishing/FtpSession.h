// One FTP conversation with a server: log in, then walk and fill its folders
// (PWD, LIST, CWD, CDUP, MKD, binary STOR) until Quit. Every call that can
// fail returns false with the reason in *error; none throws. The libcurl
// session (publishing/CurlFtpSession.h) is the real one; tests record calls
// with a fake.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

struct TFtpLogin
{
    QString Host;      // bare host name (see CleanFtpHost)
    int Port = 21;
    QString UserName;
    QString Password;
};

class FtpSession
{
public:
    virtual ~FtpSession() = default;

    // Logs in (a session still open is ended first). False when the server
    // cannot be reached or refuses the login.
    virtual bool Connect(const TFtpLogin &login, QString *error) = 0;
    virtual bool Connected() const = 0;
    // True when the conversation runs over TLS.
    virtual bool Encrypted() const = 0;
    // True when the server offered TLS with a certificate that could not be
    // verified, so the session went on without it.
    virtual bool CertificateRefused() const { return false; }
    // The current remote folder.
    virtual bool Pwd(QString *folder, QString *error) = 0;
    // The detailed listing of the current folder, one line each.
    virtual bool List(QStringList *lines, QString *error) = 0;
    // Folder is a name in the current folder or an absolute path.
    virtual bool Cwd(const QString &folder, QString *error) = 0;
    virtual bool Cdup(QString *error) = 0;
    virtual bool Mkd(const QString &name, QString *error) = 0;
    // Stores the local file under RemoteName in the current folder (replaced, not appended).
    virtual bool Stor(const QString &localFile, const QString &remoteName, QString *error) = 0;
    // Ends the conversation; the session may connect again.
    virtual void Quit() = 0;

    // While *flag is set, a running call breaks off and later calls fail.
    void SetAbortFlag(const std::atomic<bool> *flag) { m_abort = flag; }

protected:
    bool AbortRequested() const { return m_abort && m_abort->load(); }

private:
    const std::atomic<bool> *m_abort = nullptr;
};

using FtpSessionFactory = std::function<std::unique_ptr<FtpSession>()>;

// The libcurl session.
std::unique_ptr<FtpSession> MakeCurlFtpSession();
