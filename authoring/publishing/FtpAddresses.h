// The texts around an FTP upload: the host as typed, the field checks, the
// folder names of a LIST reply and the web address of an uploaded book.
#pragma once

#include "publishing/FtpAccounts.h"

#include <QString>

// The host as typed without one trailing "/" and a leading "ftp://".
QString CleanFtpHost(const QString &host);

// The port field as a number; 0 when it is empty, no integer, or outside 1 to 65535.
int FtpPortOf(const QString &port);

enum class TFtpField { None, Host, Port, UserName, Password };

struct TFtpFieldCheck
{
    TFtpField Field = TFtpField::None;  // the field to focus
    QString Message;                    // empty when the fields pass
};

// The checks of the account and upload dialogs, in their order: host, port,
// user name, password. Label, web address and remote folder are free.
TFtpFieldCheck ValidateFtpFields(const TFtpAccount &account);

// The name at the end of a Unix-style LIST line: the first eight
// blank-separated fields dropped, blanks inside the name kept.
QString FolderNameFromListing(const QString &line);

// The site's domain in a web address with or without scheme: its host name
// without a leading "www." ("http://www.example.org/x" -> "example.org");
// empty when the address has no host with a dot.
QString WebDomainOf(const QString &httpAddress);

// The web address of a book uploaded into RemoteBookFolder below
// RemoteFolder: path segments that name the site and the usual web roots
// (public_html, httpdocs, httpsdocs) are dropped. Empty when HttpAddress is.
QString MakePublicationPath(const QString &httpAddress, const QString &remoteFolder, const QString &remoteBookFolder);

class FtpSession;
// What the dialogs say about a connected session's encryption.
QString FtpSecurityNote(const FtpSession &session);
