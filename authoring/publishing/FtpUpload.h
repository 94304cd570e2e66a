// Sends a publication folder by FTP into a new folder named after the book:
// into the remote folder (made when missing), then a folder made from the
// title (with "1" to "5" appended while the name is taken), then every file
// and subfolder but the publication's list (kPublicationListName), which is
// the author's. Runs on any thread: the session must be connected and is
// used by this object alone while Run works; the events are called from the
// thread that runs it. Setting the abort flag stops the walk (a running STOR
// breaks off); the caller then ends the session.
#pragma once

#include "publishing/FtpSession.h"

#include <QString>

#include <atomic>
#include <functional>

struct TFtpUploadEvents
{
    std::function<void(const QString &text)> Status;       // "Uploading file: ..."
    std::function<void(int done, int total)> Progress;    // files sent of all files
};

enum class TFtpUploadOutcome { Finished, Aborted, Failed };

struct TFtpUploadResult
{
    TFtpUploadOutcome Outcome = TFtpUploadOutcome::Failed;
    QString RemoteBookFolder;  // the folder made for the book
    QString ErrorText;         // why it failed, or why a file could not be stored
};

class TFtpUpload
{
public:
    TFtpUpload(FtpSession &session, std::atomic<bool> &aborted, TFtpUploadEvents events);

    // OutputFolder: the publication; RemoteFolder: the remote folder field as typed.
    TFtpUploadResult Run(const QString &OutputFolder, const QString &BookTitle, const QString &RemoteFolder);

private:
    bool EnterOrMake(const QString &folder, QString *error);
    bool MakeBookFolder(const QString &title, QString *created, QString *error);
    // False when the walk ended early (abort or an error in *error).
    bool UploadFolder(const QString &LocalFolder, const QString &RemoteName, QString *error);
    void status(const QString &text) const;

    FtpSession &m_session;
    std::atomic<bool> &m_aborted;
    TFtpUploadEvents m_events;
    QString m_publication;  // the folder Run sends, trailing "/"
    int m_done = 0;
    int m_total = 0;
};
