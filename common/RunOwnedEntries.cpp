#include "common/RunOwnedEntries.h"

#include "common/AppPaths.h"
#include "common/Folders.h"
#include "common/PrivateRunFolders.h"
#include "common/ProcessEnded.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void RemoveEntry(const QFileInfo &entry)
{
    if (entry.isDir() && !entry.isSymLink()) {
        ClearFolder(entry.filePath());
        QDir().rmdir(entry.filePath());
    } else {
        QFile::remove(entry.filePath());
    }
}

QFileInfoList EntriesOf(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

std::string PathOf(const QString &path)
{
    return QFile::encodeName(ExcludeTrailingSlash(path)).toStdString();
}

// The run folders this process made, each with the lock that marks it live
// for as long as the process runs; removed when it ends normally. A kill
// leaves them to the sweep of a later run.
class MadeRunFolders
{
public:
    ~MadeRunFolders() { RemoveAll(); }

    void RemoveAll()
    {
        for (const Claim &claim : m_claims) {
            // Only the folder the lock still holds: one of this name made
            // anew since is another run's.
            if (!claim.lock.Holds(PathOf(claim.folder)))
                continue;
            RemoveEntry(claim.folder);
        }
    }

    struct Claim
    {
        QString temp;
        QString folder;
        RunLock lock;
    };

    // The claim for the temporary folder temp; *first true when there was none.
    Claim &For(const QString &temp, bool *first)
    {
        for (Claim &claim : m_claims)
            if (claim.temp == temp) {
                *first = false;
                return claim;
            }
        *first = true;
        m_claims.push_back({temp, QString(), RunLock()});
        return m_claims.back();
    }

    std::mutex mutex;

private:
    std::deque<Claim> m_claims;
};

MadeRunFolders &Made()
{
    static MadeRunFolders made;
    return made;
}

// Makes (or takes over from an ended run) folder and holds its lock: false
// when another live run holds it.
bool ClaimRunFolder(const QString &folder, RunLock *lock)
{
    const std::string path = PathOf(folder);
    // A sweep may remove the folder between its making and the lock: again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (lock->Hold(path, true))
            return true;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0)
            return false;
    }
    return false;
}

} // namespace

QString RunOwnedTemplate(const QString &prefix, qint64 pid)
{
    // No entry of this run is named before the run is marked live.
    if (pid == qint64(getpid()))
        RunFolder();
    return prefix + "-" + QString::number(pid) + "-XXXXXX";
}

void SweepEntriesOfEndedRuns(const QString &folder, const QString &prefix, const QStringList &suffixes)
{
    QStringList endings;
    for (const QString &suffix : suffixes)
        endings << QRegularExpression::escape(suffix);
    const QRegularExpression name("^" + QRegularExpression::escape(prefix) + "-([0-9]{1,10})-[A-Za-z0-9]{6}(" +
                                  endings.join('|') + ")?$");
    // The runs of other PID namespaces too: their pids tell nothing here.
    const std::set<long long> live = LiveRunIds(PathOf(GetTempFolder()));
    for (const QFileInfo &entry : EntriesOf(folder)) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        if (!match.hasMatch() || !RunHasEnded(match.captured(1).toLongLong(), live))
            continue;
        // A name anyone can give in a shared folder: another user's entry is
        // none of our runs' leftovers.
        if (!IsOwnedByThisUser(PathOf(entry.filePath())))
            continue;
        RemoveEntry(entry);
    }
}

void SweepRunFoldersOfEndedRuns(const QString &folder)
{
    // Only a folder this user made private holds nobody's files but ours.
    if (!IsPrivateFolder(PathOf(folder)))
        return;
    for (const QFileInfo &entry : EntriesOf(folder)) {
        const long long owner = RunFolderOwner(QFile::encodeName(entry.fileName()).toStdString());
        if (owner <= 0 || !ProcessHasEnded(owner))
            continue;
        // Held while it goes: no run takes it over meanwhile.
        RunLock lock;
        if (lock.TakeUnheld(PathOf(entry.filePath())))
            RemoveEntry(entry);
    }
}

QString RunFolder()
{
    const QString temp = GetTempFolder();
    MadeRunFolders &made = Made();
    std::lock_guard<std::mutex> guard(made.mutex);
    bool first = false;
    MadeRunFolders::Claim &claim = made.For(temp, &first);
    if (first)
        SweepRunFoldersOfEndedRuns(temp);
    if (!claim.folder.isEmpty() && claim.lock.Holds(PathOf(claim.folder)))
        return claim.folder;
    // A folder of this name left by an ended process that had our pid is
    // taken over as it is: the names in it are claimed afresh, and it goes
    // with this run. Made again when something removed it.
    const QString own = temp + QStringLiteral("run-%1/").arg(qint64(getpid()));
    if (ClaimRunFolder(own, &claim.lock)) {
        claim.folder = own;
        return own;
    }
    // A run of another PID namespace that has our pid holds that name.
    QByteArray fresh = QFile::encodeName(temp + QStringLiteral("run-%1-XXXXXX").arg(qint64(getpid())));
    if (!mkdtemp(fresh.data()) || !claim.lock.Hold(fresh.toStdString(), true))
        return {};
    claim.folder = QFile::decodeName(fresh) + '/';
    return claim.folder;
}

void RemoveRunFolders()
{
    MadeRunFolders &made = Made();
    std::lock_guard<std::mutex> lock(made.mutex);
    made.RemoveAll();
}
