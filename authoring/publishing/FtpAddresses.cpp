/*
 * Text helpers for the FTP dialogs and the upload; none of them touches the network. CleanFtpHost
 * and FtpPortOf turn typed fields into login values, ValidateFtpFields checks them, and
 * WebDomainOf gives MakePublicationPath the site name to drop from the remote path.
 */
#include "publishing/FtpAddresses.h"

#include "publishing/FtpSession.h"

#include <QUrl>

QString CleanFtpHost(const QString &host)
{
    QString result = host;
    if (result.endsWith(QLatin1Char('/')))
        result.chop(1);
    if (result.startsWith(QLatin1String("ftp://")))
        result.remove(0, 6);
    return result;
}

int FtpPortOf(const QString &port)
{
    bool ok = false;
    const int value = port.toInt(&ok);
    return ok && value >= 1 && value <= 65535 ? value : 0;
}

TFtpFieldCheck ValidateFtpFields(const TFtpAccount &a)
{
    // Only the first failing field is reported; a passing account returns the default check, with
    // field None and an empty message.
    if (a.HostAddress.isEmpty())
        return {TFtpField::Host, QStringLiteral("Please enter Host Address.")};
    if (FtpPortOf(a.Port) == 0)
        return {TFtpField::Port, QStringLiteral("Please enter Port number.")};
    if (a.UserName.isEmpty())
        return {TFtpField::UserName, QStringLiteral("Please enter User Name.")};
    if (a.Password.isEmpty())
        return {TFtpField::Password, QStringLiteral("Please enter Password.")};
    return {};
}

QString FolderNameFromListing(const QString &line)
{
    QString name = line;
    // Each pass drops everything up to the next blank and trims, which removes one field; the
    // trimming also swallows the runs of blanks that align the LIST columns.
    for (int i = 0; i < 8; ++i) {
        const int blank = name.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            name = name.mid(blank).trimmed();
    }
    return name;
}

QString WebDomainOf(const QString &httpAddress)
{
    const QString text = httpAddress.trimmed();
    const QUrl url(text.contains(QLatin1String("://")) ? text : QStringLiteral("http://") + text);
    QString host = url.host().toLower();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host.contains(QLatin1Char('.')) ? host : QString();
}

QString MakePublicationPath(const QString &httpAddress, const QString &remoteFolder, const QString &remoteBookFolder)
{
    if (httpAddress.isEmpty())
        return QString();
    const QString folder = QString(remoteFolder).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString domain = WebDomainOf(httpAddress);
    const QString host = QUrl(httpAddress.contains(QLatin1String("://")) ? httpAddress
                                                                         : QStringLiteral("http://") + httpAddress)
                             .host();
    static const QStringList webRoots = {QStringLiteral("public_html"), QStringLiteral("httpdocs"),
                                         QStringLiteral("httpsdocs")};
    QStringList kept;
    for (const QString &segment : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const bool site = !domain.isEmpty()
            && (segment.compare(domain, Qt::CaseInsensitive) == 0 || segment.compare(host, Qt::CaseInsensitive) == 0);
        if (!site && !webRoots.contains(segment))
            kept.append(segment);
    }
    kept.append(remoteBookFolder);
    QString address = httpAddress;
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address + QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

QString FtpSecurityNote(const FtpSession &session)
{
    // Encryption is checked first, so CertificateRefused only chooses between the two plain-text
    // notes.
    if (session.Encrypted())
        return QStringLiteral("The connection is encrypted.");
    if (session.CertificateRefused())
        return QStringLiteral("The connection is not encrypted: the server's certificate could not be verified, so "
                              "your password and files travel as plain text.");
    return QStringLiteral("The connection is not encrypted: the server does not offer it, so your password and "
                          "files travel as plain text.");
}
