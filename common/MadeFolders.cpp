#include "common/MadeFolders.h"

#include "common/AppPaths.h"
#include "common/Folders.h"
#include "common/PrivateRunFolders.h"
#include "common/RunOwnedEntries.h"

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

// Records "made-folders-<pid>-XXXXXX": one folder a line, outermost first.
constexpr const char *kRecordPrefix = "made-folders";

QByteArray PathOf(const QString &folder)
{
    return QFile::encodeName(ExcludeTrailingSlash(folder));
}

// Whether folder holds nothing but what the run of pid left under names
// that carry its pid ("...-<pid>-XXXXXX"), which the sweeps of those
// entries remove later.
bool HoldsOnlyLeftoversOf(const QString &folder, const QString &pid)
{
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QRegularExpression left("-" + pid + "-[A-Za-z0-9]{6}$");
    for (const QString &name : names)
        if (!left.match(name).hasMatch())
            return false;
    return !names.isEmpty();
}

// Removes folder when it is an empty folder of this user's that no run
// holds the lock of. False while a run holds it, or while it holds only
// leftovers of the run of pid that made it: it is to be tried again.
bool RemoveWhenEmpty(const QString &folder, const QString &pid)
{
    if (!QFileInfo(folder).isAbsolute())
        return true;
    const int fd = ::open(PathOf(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return true;
    struct stat st = {};
    bool free = true;
    if (::fstat(fd, &st) == 0 && IsOwnedByThisUser(st)) {
        free = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        // rmdir fails while the folder holds anything.
        if (free && ::rmdir(PathOf(folder).constData()) != 0)
            free = !HoldsOnlyLeftoversOf(folder, pid);
    }
    ::close(fd);
    return free;
}

bool IsEntry(const QString &path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

} // namespace

TMadeFolders::~TMadeFolders()
{
    if (!m_record.isEmpty())
        QFile::remove(m_record);
}

bool TMadeFolders::Make(const QString &folder, QString *errorText)
{
    QStringList missing;
    for (QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); !IsEntry(path);
         path = QFileInfo(path).path())
        missing.prepend(path);
    if (missing.isEmpty())
        return MakeFolderPath(folder, errorText);  // an existing folder, or why it is none
    // Recorded before any is made: a kill between the two leaves no folder
    // that a later run does not know of.
    QTemporaryFile record(GetTempFolder() + RunOwnedTemplate(kRecordPrefix, QCoreApplication::applicationPid()));
    record.setAutoRemove(false);
    const QByteArray lines = ((m_folders + missing).join('\n') + "\n").toUtf8();
    if (!record.open() || record.write(lines) != lines.size() || !record.flush()) {
        *errorText = record.errorString();
        if (!record.fileName().isEmpty())
            QFile::remove(record.fileName());
        return false;
    }
    record.close();
    if (!m_record.isEmpty())
        QFile::remove(m_record);
    m_record = record.fileName();
    for (const QString &path : std::as_const(missing)) {
        if (::mkdir(PathOf(path).constData(), 0777) == 0) {
            m_folders << path;
            continue;
        }
        const int error = errno;
        if (error == EEXIST && QFileInfo(path).isDir())
            continue;  // another run made it meanwhile: it is not ours
        *errorText = QString::fromLocal8Bit(std::generic_category().message(error));
        RemoveEmpty();
        return false;
    }
    return true;
}

bool TMadeFolders::Made(const QString &folder) const
{
    return m_folders.contains(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
}

void TMadeFolders::RemoveEmpty()
{
    for (qsizetype i = m_folders.size() - 1; i >= 0; --i)
        if (QDir().rmdir(m_folders[i]))
            m_folders.removeAt(i);
}

void SweepFoldersOfEndedRuns()
{
    const QString temp = GetTempFolder();
    static const QRegularExpression recordName(QStringLiteral("^%1-([0-9]{1,10})-[A-Za-z0-9]{6}$").arg(kRecordPrefix));
    const std::set<long long> live = LiveRunIds(PathOf(temp).toStdString());
    const QFileInfoList records = QDir(temp).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &record : records) {
        const QRegularExpressionMatch match = recordName.match(record.fileName());
        if (!match.hasMatch() || record.isSymLink() || !RunHasEnded(match.captured(1).toLongLong(), live))
            continue;
        QFile file(record.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList folders = QString::fromUtf8(file.read(1024 * 1024)).split('\n', Qt::SkipEmptyParts);
        file.close();
        bool kept = false;
        for (qsizetype i = folders.size() - 1; i >= 0; --i)
            kept = !RemoveWhenEmpty(folders[i], match.captured(1)) || kept;
        if (!kept)
            QFile::remove(record.filePath());
    }
}
