/*
 * Mirrors the local publication folder on the server through one FtpSession, depth-first, and
 * counts files for the progress event. Run counts the files, enters or makes the remote folder,
 * makes the book folder and hands over to UploadFolder. UploadFolder enters each remote folder,
 * stores its files, recurses into subfolders and steps back with CDUP. The shared abort flag is
 * checked between steps and is also raised by a failed store.
 */
#include "publishing/FtpUpload.h"

#include "common/ConvertPublic.h"
#include "common/Folders.h"
#include "publishing/PublishPipeline.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kAborted = QStringLiteral("Upload aborted by user!");

} // namespace

TFtpUpload::TFtpUpload(FtpSession &session, std::atomic<bool> &aborted, TFtpUploadEvents events)
    : m_session(session), m_aborted(aborted), m_events(std::move(events))
{
}

void TFtpUpload::status(const QString &text) const
{
    if (m_events.Status)
        m_events.Status(text);
}

bool TFtpUpload::EnterOrMake(const QString &folder, QString *error)
{
    // The text of a failed Cwd is dropped when MKD and a second CWD succeed; only a failure of
    // those two is reported.
    if (m_session.Cwd(folder, error))
        return true;
    QString why;
    if (!m_session.Mkd(folder, &why) || !m_session.Cwd(folder, &why)) {
        *error = why;
        return false;
    }
    return true;
}

bool TFtpUpload::MakeBookFolder(const QString &title, QString *created, QString *error)
{
    const QString name = MakeValidFileName(title);
    // Six names are tried: the bare name, then name1 to name5. Any MKD failure counts as a taken
    // name, and an abort stops the tries at once.
    for (int n = 0; n <= 5; ++n) {
        const QString candidate = n == 0 ? name : name + QString::number(n);
        if (m_session.Mkd(candidate, error)) {
            *created = candidate;
            return true;
        }
        if (m_aborted)
            return false;
    }
    *error = QStringLiteral("The remote folder already holds %1 and %2 to %3, or no folder can be made there (%4). "
                            "Please remove or rename one of them, or choose another remote folder.")
                 .arg(name, name + "1", name + "5", *error);
    return false;
}

TFtpUploadResult TFtpUpload::Run(const QString &OutputFolder, const QString &BookTitle, const QString &RemoteFolder)
{
    TFtpUploadResult result;
    m_done = 0;
    m_publication = IncludeTrailingSlash(OutputFolder);
    // The publication list is not sent, so it is left out of the total when it lies in the top
    // folder.
    m_total = CountFolderFiles(OutputFolder) - (QFileInfo(m_publication + kPublicationListName).isFile() ? 1 : 0);
    if (m_events.Progress)
        m_events.Progress(0, m_total);
    if (m_aborted) {
        status(kAborted);
        result.Outcome = TFtpUploadOutcome::Aborted;
        return result;
    }
    QString remote = QString(RemoteFolder).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes become slashes and one trailing slash is dropped, but a lone "/" stays:
    // "\books\" gives "/books".
    if (remote.endsWith(QLatin1Char('/')) && remote.size() > 1)
        remote.chop(1);
    QString error;
    if (!remote.isEmpty() && !EnterOrMake(remote, &error)) {
        result.ErrorText = QStringLiteral("The remote folder %1 cannot be opened or made: %2").arg(remote, error);
        // A call broken off by the abort flag fails too, so the flag, not the error, decides
        // between Aborted and Failed.
        result.Outcome = m_aborted ? TFtpUploadOutcome::Aborted : TFtpUploadOutcome::Failed;
        return result;
    }
    if (!MakeBookFolder(BookTitle, &result.RemoteBookFolder, &error)) {
        result.ErrorText = error;
        result.Outcome = m_aborted ? TFtpUploadOutcome::Aborted : TFtpUploadOutcome::Failed;
        return result;
    }
    const bool walked = UploadFolder(IncludeTrailingSlash(OutputFolder), result.RemoteBookFolder, &error);
    if (m_aborted || !walked) {
        result.ErrorText = error;
        result.Outcome = m_aborted ? TFtpUploadOutcome::Aborted : TFtpUploadOutcome::Failed;
        return result;
    }
    status(QStringLiteral("Upload finished!"));
    if (m_events.Progress)
        m_events.Progress(0, m_total);
    result.Outcome = TFtpUploadOutcome::Finished;
    return result;
}

bool TFtpUpload::UploadFolder(const QString &LocalFolder, const QString &RemoteName, QString *error)
{
    if (!EnterOrMake(RemoteName, error)) {
        *error = QStringLiteral("The remote folder %1 cannot be opened or made: %2").arg(RemoteName, *error);
        return false;
    }
    const QFileInfoList entries = QDir(LocalFolder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsLast);
    for (const QFileInfo &entry : entries) {
        // The comparison with m_publication means only the top folder's list is skipped; a file of
        // that name in a subfolder is sent.
        if (LocalFolder == m_publication && entry.fileName() == kPublicationListName)
            continue;  // the author's record of the folder, not part of the book
        if (entry.isDir()) {
            if (entry.isSymLink())
                continue;  // as the file count: links to folders are not walked
            if (!m_aborted) {
                QString dropped;
                // A failed MKD is ignored; the EnterOrMake of the recursive call then decides
                // whether the folder can be entered.
                m_session.Mkd(entry.fileName(), &dropped);  // it may be there already
                if (!UploadFolder(LocalFolder + entry.fileName() + QLatin1Char('/'), entry.fileName(), error))
                    return false;
            }
        } else {
            status(QStringLiteral("Uploading file: ") + entry.fileName() + QStringLiteral("..."));
            // A failed store raises the shared abort flag to end the walk, and Run then reports
            // Aborted with this failure text. A store broken off by an abort leaves the text
            // empty. The file counts as done either way.
            if (!m_aborted && !m_session.Stor(entry.filePath(), entry.fileName(), error)) {
                if (!m_aborted)
                    *error = QStringLiteral("Fail to upload.\r\n\r\n%1").arg(*error);
                else
                    error->clear();
                m_aborted = true;
            }
            ++m_done;
            if (m_events.Progress)
                m_events.Progress(m_done, m_total);
        }
        if (m_aborted) {
            status(kAborted);
            return false;
        }
    }
    QString why;
    // Each level ends one folder deeper than it started, so CDUP must succeed for the next
    // sibling's relative CWD to land in the right place.
    if (!m_session.Cdup(&why)) {
        *error = QStringLiteral("The server did not go back to the parent folder: %1").arg(why);
        return false;
    }
    return true;
}
