#include "publishing/PublicationStaging.h"

#include "common/AppPaths.h"
#include "common/FileSystemPath.h"
#include "common/PrivateRunFolders.h"
#include "common/RunOwnedEntries.h"
#include "publishing/PublicationCommit.h"
#include "publishing/PublicationCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *kStagingSuffix = ".quillora-publishing";
// Records of staging folders, "publishing-<pid>-<token>" in the private
// temporary folder; the folders' names end in the same "-<pid>-<token>".
constexpr const char *kRecordPrefix = "publishing";
// The line of an earlier version's record that names an output folder its run
// made (runs record those now with TMadeFolders).
constexpr const char *kCreatedMark = "created ";

QString RecordOf(const QString &staging)
{
    static const QRegularExpression tail("-([0-9]{1,10})-([A-Za-z0-9]{6})$");
    const QRegularExpressionMatch match = tail.match(QFileInfo(ExcludeTrailingSlash(staging)).fileName());
    if (!match.hasMatch())
        return {};
    return GetTempFolder() + kRecordPrefix + "-" + match.captured(1) + "-" + match.captured(2);
}

} // namespace

TOutputFolderLock::~TOutputFolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TOutputFolderLock::Acquire(const QString &folder, bool *busy, QString *errorText)
{
    *busy = false;
    const QByteArray path = QFile::encodeName(ExcludeTrailingSlash(folder));
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *errorText = QString::fromLocal8Bit(std::generic_category().message(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        *busy = error == EWOULDBLOCK;
        return !*busy;
    }
    // The run that held the lock may have removed the folder (and another
    // made it again) between the open and the lock: this lock guards nothing.
    struct stat locked = {}, named = {};
    if (::fstat(fd, &locked) != 0 || ::stat(path.constData(), &named) != 0 || locked.st_dev != named.st_dev ||
        locked.st_ino != named.st_ino) {
        ::close(fd);
        *busy = true;
        return false;
    }
    m_fd = fd;
    return true;
}

namespace {

// Removes an output folder an ended run made, when it is still empty; under
// its lock, so that a run publishing into it now keeps it.
void RemoveLeftOutputFolder(const QString &folder)
{
    TOutputFolderLock lock;
    bool busy = false;
    QString reason;
    if (QFileInfo(folder).isAbsolute() && lock.Acquire(folder, &busy, &reason))
        QDir().rmdir(folder);
}

QString OpenError(const QFileDevice &file)
{
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

} // namespace

QString MakeStagingFolder(const QString &outputFolder, QString *reason)
{
    QString ignored;
    QString &why = reason ? *reason : ignored;
    const QString output = IncludeTrailingSlash(outputFolder);
    const qint64 pid = QCoreApplication::applicationPid();
    QTemporaryFile record(GetTempFolder() + RunOwnedTemplate(kRecordPrefix, pid));
    record.setAutoRemove(false);
    if (!record.open()) {
        why = OpenError(record);
        return {};
    }
    const QString tail = QString(kStagingSuffix) + "-" + QString::number(pid) + "-" + record.fileName().right(6);
    const QFileInfo out(ExcludeTrailingSlash(output));
    const QString beside = IncludeTrailingSlash(out.path()) + "." + out.fileName() + tail;
    const QString inside = output + tail;
    // Both places are recorded before either exists: a run killed at any
    // moment leaves no folder that a later run cannot find.
    const QByteArray places = (beside + "\n" + inside + "\n").toUtf8();
    const bool recorded = record.write(places) == places.size() && record.flush();
    record.close();
    if (!recorded) {
        why = OpenError(record);
        QFile::remove(record.fileName());
        return {};
    }
    if (QDir().mkdir(beside)) {
        // The entries move from the staging folder into the output folder
        // only within one mount: the empty folder tries the way first.
        std::error_code failed;
        std::filesystem::rename(FileSystemPath(beside), FileSystemPath(inside), failed);
        if (!failed) {
            std::filesystem::rename(FileSystemPath(inside), FileSystemPath(beside), failed);
            return IncludeTrailingSlash(failed ? inside : beside);
        }
        QDir().rmdir(beside);
    }
    if (::mkdir(QFile::encodeName(inside).constData(), 0777) == 0)
        return IncludeTrailingSlash(inside);
    why = QString::fromLocal8Bit(std::generic_category().message(errno));
    QFile::remove(record.fileName());
    return {};
}

void RemoveStagingFolder(const QString &staging)
{
    RemoveFolder(staging);
    const QString record = RecordOf(staging);
    if (!record.isEmpty())
        QFile::remove(record);
}

void SweepEndedStagingFolders(const QString &outputFolder)
{
    // Commits into this folder that a run did not end: whichever run made
    // them has ended, as this one holds the folder's lock.
    const bool committed = FinishInterruptedCommitsInto(outputFolder);
    static const QRegularExpression recordName("^publishing-([0-9]{1,10})-([A-Za-z0-9]{6})$");
    const QFileInfoList records = QDir(GetTempFolder()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    // Runs of other PID namespaces hold their run folders: their pids tell nothing here.
    const std::set<long long> live = LiveRunIds(QFile::encodeName(ExcludeTrailingSlash(GetTempFolder())).toStdString());
    for (const QFileInfo &record : records) {
        const QRegularExpressionMatch match = recordName.match(record.fileName());
        if (!match.hasMatch() || record.isSymLink() || !RunHasEnded(match.captured(1).toLongLong(), live))
            continue;
        // Only folders named as this record's run named them are removed.
        const QString tail = QString(kStagingSuffix) + "-" + match.captured(1) + "-" + match.captured(2);
        QFile file(record.filePath());
        bool unfinished = false;
        if (file.open(QIODevice::ReadOnly)) {
            const QStringList places = QString::fromUtf8(file.read(64 * 1024)).split('\n', Qt::SkipEmptyParts);
            for (const QString &place : places) {
                const QFileInfo staging(place);
                if (place.startsWith(kCreatedMark))
                    RemoveLeftOutputFolder(place.mid(QString(kCreatedMark).size()));
                else if (!staging.isAbsolute() || !staging.fileName().startsWith('.') || !staging.fileName().endsWith(tail))
                    continue;
                else if (FinishInterruptedCommit(place, outputFolder))
                    RemoveFolder(place);
                else
                    unfinished = true;  // kept, with its record, for a later run
            }
            file.close();
        }
        if (!unfinished)
            QFile::remove(record.filePath());
    }
    // Folders whose record went (a temporary folder emptied at a restart);
    // none while a commit into the folder is still to be finished.
    if (!committed)
        return;
    const QString output = ExcludeTrailingSlash(outputFolder);
    const QFileInfo out(output);
    SweepEntriesOfEndedRuns(out.path(), "." + out.fileName() + kStagingSuffix);
    SweepEntriesOfEndedRuns(output, kStagingSuffix);
    // Earlier versions staged under fixed names.
    RemoveFolder(IncludeTrailingSlash(out.path()) + "." + out.fileName() + kStagingSuffix);
    RemoveFolder(output + "/" + kStagingSuffix);
}

bool IsStagingFolderName(const QString &name)
{
    static const QRegularExpression staging("^\\.quillora-publishing(-[0-9]{1,10}-[A-Za-z0-9]{6})?$");
    return staging.match(name).hasMatch();
}
