// The FTP session over libcurl. libcurl has no stateful FTP client, so the
// session keeps one easy handle (its connection stays open between calls)
// and the server's current folder as the server last reported it: every call
// first enters that folder, then sends its own commands, and folder changes
// end with PWD so the server has the last word on where we are. Passive mode
// and binary transfers are libcurl's defaults for uploads; explicit TLS is
// used whenever the server offers it.
#include "publishing/FtpSession.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {

void ensureCurlInitialised()
{
    static std::once_flag once;
    // call_once runs curl_global_init a single time per process, even when sessions are made on
    // several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns the list of quoted commands for one transfer and frees it when perform returns, including
// on every early failure path.
struct SList
{
    curl_slist *list = nullptr;
    ~SList() { curl_slist_free_all(list); }
    void append(const QByteArray &line) { list = curl_slist_append(list, line.constData()); }
};

// A name or path that cannot smuggle a second command onto the control line.
bool safeArgument(const QString &text)
{
    for (QChar c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            return false;
    return true;
}

// The folder of a 257 reply: "/a ""b""" is the current directory.
bool folderOf257(const QString &line, QString *folder)
{
    if (!line.startsWith(QLatin1String("257")))
        return false;
    const int open = line.indexOf(QLatin1Char('"'));
    if (open < 0)
        return false;
    QString result;
    for (int i = open + 1; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('"')) {
            if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                result += QLatin1Char('"');
                ++i;
                continue;
            }
            *folder = result;
            return true;
        }
        result += line[i];
    }
    return false;
}

// An absolute remote path as an ftp:// URL path ("%2F" marks it absolute).
QByteArray urlPathOf(const QString &absolutePath)
{
    // Example: "/pub/my books" becomes "/%2Fpub/my%20books/". Empty parts are skipped, so repeated
    // slashes add nothing.
    QByteArray path = "/%2F";
    const QStringList parts = absolutePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        path += QUrl::toPercentEncoding(part) + '/';
    return path;
}

QString joinRemote(const QString &folder, const QString &name)
{
    // Example: joining "/pub/" or "/pub" with "a" both give "/pub/a".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

class CurlFtpSession : public FtpSession
{
public:
    CurlFtpSession() { ensureCurlInitialised(); }
    ~CurlFtpSession() override { Quit(); }

    bool Connect(const TFtpLogin &login, QString *error) override
    {
        // Any earlier connection is closed first, so a failed Connect leaves the session
        // disconnected.
        Quit();
        QString host = login.Host.trimmed();
        // An empty host, a line break, or a '/', '@' or space would change the URL built below, so
        // such hosts are refused before anything is sent.
        if (host.isEmpty() || !safeArgument(host) || host.contains(QLatin1Char('/')) || host.contains(QLatin1Char('@'))
            || host.contains(QLatin1Char(' ')))
            return fail(error, QStringLiteral("The FTP host name is not valid."));
        if (login.Port < 1 || login.Port > 65535)
            return fail(error, QStringLiteral("The port number is not valid."));
        if (!safeArgument(login.UserName) || !safeArgument(login.Password))
            return fail(error, QStringLiteral("The user name or password holds a line break."));
        // toAce turns an international host name into its ASCII form and gives an empty result for
        // a name it cannot convert.
        host = QString::fromLatin1(QUrl::toAce(host));
        if (host.isEmpty())
            return fail(error, QStringLiteral("The FTP host name is not valid."));
        // A literal IPv6 address needs brackets in a URL, for example ::1 becomes [::1], so that
        // its colons are not read as the port separator.
        if (host.contains(QLatin1Char(':')))  // IPv6 address
            host = QLatin1Char('[') + host + QLatin1Char(']');
        m_base = QStringLiteral("ftp://%1:%2").arg(host).arg(login.Port).toUtf8();
        m_login = login;
        m_handle = curl_easy_init();
        if (!m_handle)
            return fail(error, QStringLiteral("The FTP client could not be set up."));

        // TLS when offered; a server whose certificate cannot be trusted is
        // spoken to in the clear as before, and Encrypted() says so.
        m_tls = true;
        m_certificateRefused = false;
        QString reason;
        // The URL "/" with no commands only logs in, because perform sets no body for it. This
        // first transfer is the test of whether the connection and the TLS attempt succeed.
        bool ok = perform(QByteArray("/"), {}, nullptr, &reason);
        // Only the TLS failures listed in isTlsFailure lead to a second, fresh handle without TLS.
        // m_certificateRefused then stays true for the life of this connection.
        if (!ok && isTlsFailure(m_lastCode)) {
            closeHandle();
            m_handle = curl_easy_init();
            m_tls = false;
            m_certificateRefused = true;
            ok = m_handle && perform(QByteArray("/"), {}, nullptr, &reason);
        }
        if (!ok) {
            closeHandle();
            return fail(error, reason);
        }
        // A TLS attempt that the server never accepts goes on in the clear, so encryption counts
        // only when the 234 reply was seen during the last login.
        m_encrypted = m_tls && m_sawAuthAccepted;
        const char *entry = nullptr;
        // The entry path is the folder the server put the login in. Without one, the root folder
        // is assumed.
        if (curl_easy_getinfo(m_handle, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && *entry)
            m_folder = QString::fromUtf8(entry);
        else
            m_folder = QStringLiteral("/");
        m_connected = true;
        return true;
    }

    bool Connected() const override { return m_connected; }
    bool Encrypted() const override { return m_connected && m_encrypted; }
    bool CertificateRefused() const override { return m_connected && m_certificateRefused; }

    bool Pwd(QString *folder, QString *error) override
    {
        if (!ready(error))
            return false;
        *folder = m_folder;
        return true;
    }

    bool List(QStringList *lines, QString *error) override
    {
        lines->clear();
        if (!ready(error))
            return false;
        QByteArray body;
        // Listing runs against the folder last reported by the server. No extra CWD is sent,
        // because the path in the URL names that folder.
        if (!perform(urlPathOf(m_folder), {}, &body, error))
            return false;
        for (const QByteArray &line : body.split('\n')) {
            // Example: a body "a\r\nb\r\n" gives the lines "a" and "b". The carriage returns are
            // dropped, and so is the empty piece after the last newline.
            const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
            if (!trimmed.isEmpty())
                lines->append(QString::fromUtf8(trimmed));
        }
        return true;
    }

    bool Cwd(const QString &folder, QString *error) override
    {
        return changeFolder("CWD " + folder.toUtf8(), folder, error);
    }

    bool Cdup(QString *error) override { return changeFolder("CDUP", QString(), error); }

    bool Mkd(const QString &name, QString *error) override
    {
        if (!ready(error))
            return false;
        if (!safeArgument(name) || name.isEmpty())
            return fail(error, QStringLiteral("The folder name is not valid."));
        // The server is first put back into the known folder, because libcurl may have changed
        // folders during earlier transfers on the same connection. m_folder itself does not change
        // here.
        return perform("/", {"CWD " + m_folder.toUtf8(), "MKD " + name.toUtf8()}, nullptr, error);
    }

    bool Stor(const QString &localFile, const QString &remoteName, QString *error) override
    {
        if (!ready(error))
            return false;
        // A name with '/' would store the file outside the current folder, so only a bare file
        // name is taken.
        if (!safeArgument(remoteName) || remoteName.isEmpty() || remoteName.contains(QLatin1Char('/')))
            return fail(error, QStringLiteral("The file name is not valid: %1").arg(remoteName));
        QFile file(localFile);
        if (!file.open(QIODevice::ReadOnly))
            return fail(error, file.errorString());
        QByteArray path = urlPathOf(m_folder);
        path += QUrl::toPercentEncoding(remoteName);
        // m_upload is set only while this transfer runs. onRead reads through it, and it is
        // cleared before the local QFile goes out of scope.
        m_upload = &file;
        // Passing the file size, even 0, turns perform into an upload.
        const bool ok = perform(path, {}, nullptr, error, file.size());
        m_upload = nullptr;
        return ok;
    }

    void Quit() override
    {
        closeHandle();
        m_connected = false;
        m_encrypted = false;
    }

private:
    static bool fail(QString *error, const QString &text)
    {
        if (error)
            *error = text;
        return false;
    }

    static bool isTlsFailure(CURLcode code)
    {
        // These codes come from the TLS handshake or certificate check. Connect retries without
        // TLS only on them; any other failure ends the connect.
        return code == CURLE_SSL_CONNECT_ERROR || code == CURLE_PEER_FAILED_VERIFICATION
            || code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_CACERT_BADFILE;
    }

    bool ready(QString *error) const
    {
        if (!m_connected || !m_handle)
            return fail(error, QStringLiteral("Not connected."));
        // A pending abort stops the call before anything is sent to the server.
        if (AbortRequested())
            return fail(error, QStringLiteral("Aborted by user."));
        return true;
    }

    void closeHandle()
    {
        if (m_handle)
            curl_easy_cleanup(m_handle);  // sends QUIT on an open connection
        m_handle = nullptr;
    }

    bool changeFolder(const QByteArray &command, const QString &argument, QString *error)
    {
        if (!ready(error))
            return false;
        if (!safeArgument(argument))
            return fail(error, QStringLiteral("The folder name is not valid."));
        // The quoted commands first enter the known folder, then run the change, then ask PWD.
        // Because of that order, m_folder is always taken from what the server reports, not
        // computed here.
        if (!perform("/", {"CWD " + m_folder.toUtf8(), command, "PWD"}, nullptr, error))
            return false;
        // The PWD reply is the last 257 line.
        for (auto it = m_replies.crbegin(); it != m_replies.crend(); ++it)
            if (folderOf257(*it, &m_folder))
                return true;
        return fail(error, QStringLiteral("The server did not say which folder it is in."));
    }

    // One libcurl transfer on the kept connection: the commands run after the
    // login, then the URL path is listed (ends in "/"), stored (upload set)
    // or, for "/" alone, nothing more happens.
    bool perform(const QByteArray &urlPath, const QList<QByteArray> &commands, QByteArray *body, QString *error,
                 qint64 uploadSize = -1)
    {
        // curl_easy_reset clears every option, so all of them are set again below on every call;
        // the open connection is kept.
        curl_easy_reset(m_handle);  // keeps the open connection
        m_replies.clear();
        // m_replies and the 234 flag describe only this transfer afterwards, which Connect and
        // changeFolder depend on.
        m_sawAuthAccepted = false;
        const QByteArray url = m_base + urlPath;
        const QByteArray user = m_login.UserName.toUtf8();
        const QByteArray password = m_login.Password.toUtf8();
        SList quote;
        for (const QByteArray &c : commands)
            quote.append(c);
        char errorBuffer[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(m_handle, CURLOPT_URL, url.constData());
        curl_easy_setopt(m_handle, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(m_handle, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(m_handle, CURLOPT_PASSWORD, password.constData());
        // CURLUSESSL_TRY asks for TLS but goes on in the clear when the server does not offer it.
        curl_easy_setopt(m_handle, CURLOPT_USE_SSL, long(m_tls ? CURLUSESSL_TRY : CURLUSESSL_NONE));
        // Single-CWD mode enters the folder of the URL path with one CWD of the whole path instead
        // of one per part.
        curl_easy_setopt(m_handle, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        // No signals are used for timeouts, which libcurl needs when the session runs outside the
        // main thread.
        curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(m_handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
        // A transfer that stays under 1 byte per second for 60 seconds is ended, so a stalled
        // server cannot hold the session forever.
        curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_TIME, 60L);
        curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(m_handle, CURLOPT_HEADERFUNCTION, &CurlFtpSession::onReply);
        curl_easy_setopt(m_handle, CURLOPT_HEADERDATA, this);
        // Progress reports must be on for onProgress to run, and onProgress is what lets an abort
        // stop a transfer that is waiting on the server.
        curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, &CurlFtpSession::onProgress);
        curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, this);
        if (quote.list)
            curl_easy_setopt(m_handle, CURLOPT_QUOTE, quote.list);
        if (uploadSize >= 0) {
            curl_easy_setopt(m_handle, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(m_handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(uploadSize));
            curl_easy_setopt(m_handle, CURLOPT_READFUNCTION, &CurlFtpSession::onRead);
            curl_easy_setopt(m_handle, CURLOPT_READDATA, this);
        } else if (body) {
            curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &CurlFtpSession::onWrite);
            curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, body);
        } else {
            // With neither upload nor body, nothing is transferred after the login and the quoted
            // commands.
            curl_easy_setopt(m_handle, CURLOPT_NOBODY, 1L);
        }
        m_lastCode = curl_easy_perform(m_handle);
        if (m_lastCode == CURLE_OK)
            return true;
        // Both onProgress and onRead ending the transfer lead here, so either one gives the same
        // message.
        if (m_lastCode == CURLE_ABORTED_BY_CALLBACK)
            return fail(error, QStringLiteral("Aborted by user."));
        // The message is libcurl's own text, or its generic text for the code, followed by the
        // last reply starting with 4 or 5; a 550 reply, for example, is appended in parentheses.
        QString text = QString::fromUtf8(errorBuffer).trimmed();
        if (text.isEmpty())
            text = QString::fromUtf8(curl_easy_strerror(m_lastCode));
        // The server's own words say most: the last failure reply.
        for (auto it = m_replies.crbegin(); it != m_replies.crend(); ++it)
            if (!it->isEmpty() && (it->at(0) == QLatin1Char('4') || it->at(0) == QLatin1Char('5'))) {
                text += QStringLiteral(" (") + *it + QLatin1Char(')');
                break;
            }
        return fail(error, text);
    }

    static size_t onReply(char *data, size_t size, size_t count, void *self)
    {
        auto *session = static_cast<CurlFtpSession *>(self);
        const QString line = QString::fromUtf8(data, qsizetype(size * count)).trimmed();
        // 234 is the server's acceptance of the request for TLS.
        if (line.startsWith(QLatin1String("234")))
            session->m_sawAuthAccepted = true;
        session->m_replies.append(line);
        // Returning the full length tells libcurl the whole reply line was taken; any other value
        // would end the transfer.
        return size * count;
    }

    static size_t onWrite(char *data, size_t size, size_t count, void *body)
    {
        static_cast<QByteArray *>(body)->append(data, qsizetype(size * count));
        return size * count;
    }

    static size_t onRead(char *buffer, size_t size, size_t count, void *self)
    {
        auto *session = static_cast<CurlFtpSession *>(self);
        if (session->AbortRequested())
            return CURL_READFUNC_ABORT;
        const qint64 read = session->m_upload->read(buffer, qint64(size * count));
        // A read of 0 at the end of the file ends the upload, and a read error aborts it.
        return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
    }

    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        // Any non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
        return static_cast<CurlFtpSession *>(self)->AbortRequested() ? 1 : 0;
    }

    CURL *m_handle = nullptr;
    // Scheme, host and port only; every call appends its own path.
    QByteArray m_base;
    TFtpLogin m_login;
    // The server's current folder as the last PWD reply or the login entry path gave it.
    QString m_folder;
    QStringList m_replies;
    QFile *m_upload = nullptr;
    // Result of the last perform, which Connect reads to tell a TLS failure from other failures.
    CURLcode m_lastCode = CURLE_OK;
    bool m_connected = false;
    // Whether perform asks for TLS; it is cleared only by the retry in Connect.
    bool m_tls = true;
    bool m_encrypted = false;
    bool m_certificateRefused = false;
    bool m_sawAuthAccepted = false;
};

} // namespace

std::unique_ptr<FtpSession> MakeCurlFtpSession()
{
    // The session class has internal linkage, so other code gets it only through this factory, as
    // an FtpSession.
    return std::make_unique<CurlFtpSession>();
}
