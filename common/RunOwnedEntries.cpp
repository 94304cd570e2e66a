#include "common/RunOwnedEntries.h"

#include "common/AppPaths.h"
#include "common/Folders.h"
#include "common/ProcessEnded.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <filesystem>
#include <mutex>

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

// The run folders this process made; removed when it ends normally. A kill
// leaves them to the sweep of a later run.
class MadeRunFolders
{
public:
    ~MadeRunFolders() { RemoveAll(); }

    void RemoveAll()
    {
        for (const QString &folder : std::as_const(m_made)) {
            std::error_code ignored;  // remove_all removes links as links
            std::filesystem::remove_all(QFile::encodeName(folder).toStdString(), ignored);
        }
    }

    // Records folder; true the first time it is seen.
    bool Add(const QString &folder)
    {
        if (m_made.contains(folder))
            return false;
        m_made.insert(folder);
        return true;
    }

    std::mutex mutex;

private:
    QSet<QString> m_made;
};

MadeRunFolders &Made()
{
    static MadeRunFolders made;
    return made;
}

} // namespace

QString RunOwnedTemplate(const QString &prefix, qint64 pid)
{
    return prefix + "-" + QString::number(pid) + "-XXXXXX";
}

void SweepEntriesOfEndedRuns(const QString &folder, const QString &prefix, const QStringList &suffixes)
{
    QStringList endings;
    for (const QString &suffix : suffixes)
        endings << QRegularExpression::escape(suffix);
    const QRegularExpression name("^" + QRegularExpression::escape(prefix) + "-([0-9]{1,10})-[A-Za-z0-9]{6}(" +
                                  endings.join('|') + ")?$");
    for (const QFileInfo &entry : EntriesOf(folder)) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        if (!match.hasMatch() || !ProcessHasEnded(match.captured(1).toLongLong()))
            continue;
        RemoveEntry(entry);
    }
}

void SweepRunFoldersOfEndedRuns(const QString &folder)
{
    static const QRegularExpression name(QStringLiteral("^run-([0-9]{1,10})$"));
    for (const QFileInfo &entry : EntriesOf(folder)) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        if (match.hasMatch() && ProcessHasEnded(match.captured(1).toLongLong()))
            RemoveEntry(entry);
    }
}

QString RunFolder()
{
    const QString temp = GetTempFolder();
    const QString folder = temp + QStringLiteral("run-%1/").arg(qint64(getpid()));
    MadeRunFolders &made = Made();
    std::lock_guard<std::mutex> lock(made.mutex);
    if (made.Add(folder))
        SweepRunFoldersOfEndedRuns(temp);
    // A folder of this name left by an ended process that had our pid is
    // taken over as it is: the names in it are claimed afresh, and it goes
    // with this run. Made again when something removed it (the e-book
    // library removes it when an export leaves it empty).
    const QByteArray path = QFile::encodeName(ExcludeTrailingSlash(folder));
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st;
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return {};
    return folder;
}

void RemoveRunFolders()
{
    MadeRunFolders &made = Made();
    std::lock_guard<std::mutex> lock(made.mutex);
    made.RemoveAll();
}
