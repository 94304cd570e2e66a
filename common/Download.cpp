/*
 * Downloads one address with libcurl straight into a QSaveFile, which replaces FileName only when
 * commit succeeds after a complete transfer. libcurl is initialised once per process. Each call
 * makes its own easy handle, and CurlHandle owns it together with its header list. The curl result
 * is mapped onto three fixed messages, or onto the file's error text when writing failed, and
 * every failure removes FileName.
 */
#include "common/Download.h"

#include <QFile>
#include <QSaveFile>

#include <curl/curl.h>

#include <mutex>

namespace {

const char kNoConnection[] = "Please connect to internet!";
const char kInvalidUrl[] = "Invalid URL!";
const char kUnknownError[] = "Unknow Error!";

// The libcurl write callback: a return other than size*count makes curl stop with
// CURLE_WRITE_ERROR, which the caller reports with the file's error text.
size_t writeToFile(char *data, size_t size, size_t count, void *userData)
{
    auto *file = static_cast<QSaveFile *>(userData);
    const qint64 bytes = qint64(size * count);
    return file->write(data, bytes) == bytes ? size * count : 0;  // 0 stops the transfer
}

void ensureCurlInitialised()
{
    static std::once_flag once;
    // call_once runs curl_global_init a single time, even when several threads download at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Frees the handle and the header list on every return from DownloadToFile.
struct CurlHandle
{
    CURL *h = curl_easy_init();
    curl_slist *headers = nullptr;
    ~CurlHandle()
    {
        if (h)
            curl_easy_cleanup(h);
        curl_slist_free_all(headers);
    }
};

} // namespace

bool DownloadToFile(const QString &URL, const QString &FileName, QString *ErrorText, const DownloadTimeouts &timeouts)
{
    if (ErrorText)
        ErrorText->clear();
    // An old file goes whatever the outcome, as the download replaces it.
    auto fail = [&](const QString &text) {
        if (ErrorText)
            *ErrorText = text;
        // QSaveFile writes into its own temporary file, so what is removed here is an older file
        // at FileName.
        QFile::remove(FileName);
        return false;
    };

    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());

    ensureCurlInitialised();
    CurlHandle curl;
    if (!curl.h)
        return fail(QString::fromLatin1(kNoConnection));

    const QByteArray url = URL.trimmed().toUtf8();
    curl.headers = curl_slist_append(curl.headers, "Cache-Control: no-cache");
    curl.headers = curl_slist_append(curl.headers, "Pragma: no-cache");
    curl_easy_setopt(curl.h, CURLOPT_URL, url.constData());
    // The allowed protocols are limited both for the first request and for every redirect, so a
    // redirect cannot switch to another scheme.
    curl_easy_setopt(curl.h, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
    curl_easy_setopt(curl.h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp");
    curl_easy_setopt(curl.h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl.h, CURLOPT_USERAGENT, "Yahoo");
    curl_easy_setopt(curl.h, CURLOPT_HTTPHEADER, curl.headers);
    curl_easy_setopt(curl.h, CURLOPT_FAILONERROR, 1L);  // HTTP 400 and above is a failure
    // Time-outs then work without signals, which a program with several threads needs.
    curl_easy_setopt(curl.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.h, CURLOPT_CONNECTTIMEOUT, long(timeouts.connectSeconds));
    // Together with the next line, a transfer that receives less than one byte per second for
    // stallSeconds is aborted as CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(curl.h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.h, CURLOPT_LOW_SPEED_TIME, long(timeouts.stallSeconds));
    curl_easy_setopt(curl.h, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl.h, CURLOPT_WRITEDATA, &file);

    const CURLcode rc = curl_easy_perform(curl.h);
    switch (rc) {
    case CURLE_OK:
        break;
    case CURLE_WRITE_ERROR:
        return fail(file.errorString());
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_LOGIN_DENIED:
        return fail(QString::fromLatin1(kInvalidUrl));
    case CURLE_OPERATION_TIMEDOUT: {
        // A time-out before any answer means the address does not answer.
        long code = 0;
        // The response code stays 0 when no answer arrived at all.
        curl_easy_getinfo(curl.h, CURLINFO_RESPONSE_CODE, &code);
        return fail(QString::fromLatin1(code == 0 ? kInvalidUrl : kUnknownError));
    }
    default:
        return fail(QString::fromLatin1(kUnknownError));
    }
    // commit puts the finished temporary file in place of FileName; when it fails, the old file is
    // removed as for any other failure.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
