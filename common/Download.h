// Fetching one web address into a file (libcurl): HTTP status checked,
// bounded waits, and no file left behind when the download fails.
#pragma once

#include <QString>

struct DownloadTimeouts
{
    int connectSeconds = 30;  // to reach the server
    int stallSeconds = 60;    // longest stretch without any data once connected
};

// Downloads URL (http, https or ftp; redirects followed) into FileName, which
// is replaced only when the whole transfer succeeded. On failure the result
// is False, ErrorText says why and no file is left at FileName (an old one is
// removed, as the download would have overwritten it):
//   "Please connect to internet!"  the transfer could not be set up
//   "Invalid URL!"                 no answer, refused, unknown host, or an
//                                  HTTP error status (404 and the like)
//   "Unknow Error!"                the transfer broke off or stalled
// A file that cannot be written gives the system's message.
[[nodiscard]] bool DownloadToFile(const QString &URL, const QString &FileName, QString *ErrorText = nullptr,
                                  const DownloadTimeouts &timeouts = DownloadTimeouts());
