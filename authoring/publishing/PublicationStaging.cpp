#include "publishing/PublicationStaging.h"

#include "common/AppPaths.h"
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

// Whether the entry at path (a link itself) is this user's.
bool IsOwnEntry(const QString &path)
{
    return IsOwnedByThisUser(QFile::encodeName(path).toStdString());
}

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
    if (QFileInfo(folder).isAbsolute() && IsOwnEntry(folder) && lock.Acquire(folder, &busy, &reason))
        QDir().rmdir(folder);
}

// The mount of path (not followed when a link), by the kernel's mount id:
// two folders of one file system can still be two mounts (a bind mount).
bool MountOf(const QString &path, int *mountId, dev_t *device)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return false;
    *device = st.st_dev;
    *mountId = -1;
    struct
    {
        file_handle head;
        unsigned char bytes[MAX_HANDLE_SZ];
    } handle = {};
    handle.head.handle_bytes = MAX_HANDLE_SZ;
    int id = -1;
    if (::name_to_handle_at(AT_FDCWD, name.constData(), &handle.head, &id, 0) == 0)
        *mountId = id;
    return true;
}

bool OnOneMount(const QString &a, const QString &b)
{
    int mountA = -1, mountB = -1;
    dev_t deviceA = 0, deviceB = 0;
    if (!MountOf(a, &mountA, &deviceA) || !MountOf(b, &mountB, &deviceB) || deviceA != deviceB)
        return false;
    // A file system without handles tells no mount id: the device has to do.
    return mountA < 0 || mountB < 0 || mountA == mountB;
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
    const QString output = ExcludeTrailingSlash(outputFolder);
    const qint64 pid = QCoreApplication::applicationPid();
    QTemporaryFile record(GetTempFolder() + RunOwnedTemplate(kRecordPrefix, pid));
    record.setAutoRemove(false);
    if (!record.open()) {
        why = OpenError(record);
        return {};
    }
    const QFileInfo out(output);
    const QString staging = IncludeTrailingSlash(out.path()) + "." + out.fileName() + kStagingSuffix + "-" +
                            QString::number(pid) + "-" + record.fileName().right(6);
    // Recorded before it exists: a run killed at any moment leaves no folder
    // that a later run cannot find.
    const QByteArray place = (staging + "\n").toUtf8();
    const bool recorded = record.write(place) == place.size() && record.flush();
    record.close();
    if (!recorded) {
        why = OpenError(record);
        QFile::remove(record.fileName());
        return {};
    }
    // Only its maker works in it, also in a parent folder that all may write.
    if (::mkdir(QFile::encodeName(staging).constData(), 0700) != 0) {
        why = "a publication is made beside its output folder, in \"" + out.path() + "\", and moved into it: " +
              QString::fromLocal8Bit(std::generic_category().message(errno));
        QFile::remove(record.fileName());
        return {};
    }
    // The publication moves in by renames, which stay within one mount.
    if (!OnOneMount(staging, output)) {
        why = "\"" + output + "\" is the top folder of a drive (a mount point): a publication is made beside its "
              "output folder, on the same drive, and moved into it. Please choose a folder inside it.";
        RemoveStagingFolder(staging);
        return {};
    }
    return IncludeTrailingSlash(staging);
}

void RemoveStagingFolder(const QString &staging)
{
    RemoveFolder(staging);
    const QString record = RecordOf(staging);
    if (!record.isEmpty())
        QFile::remove(record);
}

bool IsOwnFolder(const QString &path)
{
    const QFileInfo info(ExcludeTrailingSlash(path));
    return info.isDir() && !info.isSymLink() && IsOwnEntry(info.filePath());
}

namespace {

// Goes through the records of runs that have ended: finishes or rolls back
// the commits their staging folders hold, removes those folders and the
// output folders they made and left empty, then the records. lockedOutput
// is the output folder whose lock the caller holds, or empty.
void SweepRecordsOfEndedRuns(const QString &lockedOutput)
{
    static const QRegularExpression recordName("^publishing-([0-9]{1,10})-([A-Za-z0-9]{6})$");
    const QString temp = GetTempFolder();
    // Only a folder this user made private holds records of this user's runs.
    if (!IsPrivateFolder(QFile::encodeName(ExcludeTrailingSlash(temp)).toStdString()))
        return;
    const QFileInfoList records = QDir(temp).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    // Runs of other PID namespaces hold their run folders: their pids tell nothing here.
    const std::set<long long> live = LiveRunIds(QFile::encodeName(ExcludeTrailingSlash(temp)).toStdString());
    for (const QFileInfo &record : records) {
        const QRegularExpressionMatch match = recordName.match(record.fileName());
        if (!match.hasMatch() || record.isSymLink() || !IsOwnEntry(record.filePath()) ||
            !RunHasEnded(match.captured(1).toLongLong(), live))
            continue;
        // Only folders named as this record's run named them are removed.
        const QString tail = QString(kStagingSuffix) + "-" + match.captured(1) + "-" + match.captured(2);
        QFile file(record.filePath());
        bool unfinished = false;
        if (file.open(QIODevice::ReadOnly)) {
            const QStringList places = QString::fromUtf8(file.read(64 * 1024)).split('\n', Qt::SkipEmptyParts);
            for (const QString &line : places) {
                const QString place = ExcludeTrailingSlash(line);
                const QFileInfo staging(place);
                if (place.startsWith(kCreatedMark))
                    RemoveLeftOutputFolder(place.mid(QString(kCreatedMark).size()));
                else if (!staging.isAbsolute() || !staging.fileName().startsWith('.') ||
                         !staging.fileName().endsWith(tail) || !IsOwnFolder(place))
                    continue;
                else if (FinishInterruptedCommit(place, lockedOutput))
                    RemoveFolder(place);
                else
                    unfinished = true;  // kept, with its record, for a later run
            }
            file.close();
        }
        if (!unfinished)
            QFile::remove(record.filePath());
    }
}

// Removes a staging folder of a fixed name, found by that name alone, when
// it is this user's and holds nothing.
void RemoveEmptyStagingFolder(const QString &folder)
{
    if (IsOwnFolder(folder))
        QDir().rmdir(folder);
}

} // namespace

void FinishCommitsOfEndedRuns()
{
    SweepRecordsOfEndedRuns(QString());
}

void FinishCommitsInto(const QString &outputFolder)
{
    TOutputFolderLock lock;
    bool busy = false;
    QString reason;
    if (QFileInfo(ExcludeTrailingSlash(outputFolder)).isDir() && lock.Acquire(outputFolder, &busy, &reason))
        FinishCommitsUnderLock(outputFolder);
}

bool FinishCommitsUnderLock(const QString &outputFolder)
{
    // Commits into this folder that a run did not end: whichever run made
    // them has ended, as this one holds the folder's lock.
    const bool committed = FinishInterruptedCommitsInto(outputFolder);
    SweepRecordsOfEndedRuns(outputFolder);
    return committed;
}

void SweepEndedStagingFolders(const QString &outputFolder)
{
    // Folders whose record went (a temporary folder emptied at a restart);
    // none while a commit into the folder is still to be finished.
    if (!FinishCommitsUnderLock(outputFolder))
        return;
    const QString output = ExcludeTrailingSlash(outputFolder);
    const QFileInfo out(output);
    SweepEntriesOfEndedRuns(out.path(), "." + out.fileName() + kStagingSuffix);
    SweepEntriesOfEndedRuns(output, kStagingSuffix);
    // Earlier versions staged under fixed names.
    RemoveEmptyStagingFolder(IncludeTrailingSlash(out.path()) + "." + out.fileName() + kStagingSuffix);
    RemoveEmptyStagingFolder(output + "/" + kStagingSuffix);
}

bool IsStagingFolderName(const QString &name)
{
    static const QRegularExpression staging("^\\.quillora-publishing(-[0-9]{1,10}-[A-Za-z0-9]{6})?$");
    return staging.match(name).hasMatch();
}
