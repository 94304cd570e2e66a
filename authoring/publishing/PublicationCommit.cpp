#include "publishing/PublicationCommit.h"

#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/PrivateRunFolders.h"
#include "publishing/PublicationStaging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *kJournalHeader = "quillora-commit 1";

bool Exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Puts a rename in a folder on disk, and the removal of a file from it.
void SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(ExcludeTrailingSlash(folder)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QByteArray Encoded(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

QString Decoded(const QByteArray &text)
{
    return QUrl::fromPercentEncoding(text);
}

enum class TDirection { Forward, Back };

// A relative path that stays inside its folder: no empty, "." or ".." part,
// and no NUL, which would cut the name the system is given.
bool IsPathInside(const QString &entry)
{
    if (entry.contains(QChar(0)))
        return false;
    const QStringList parts = entry.split('/');
    for (const QString &part : parts)
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    return true;
}

// Whether the folders that lead from base to entry are folders, not links:
// an entry inside a folder of the user's moves only there, never through a
// link put in its place.
bool FoldersOnTheWay(const QString &base, const QString &entry)
{
    QString path = ExcludeTrailingSlash(base);
    const QStringList parts = entry.split('/');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += "/" + parts[i];
        const QFileInfo folder(path);
        if (folder.isSymLink() || !folder.isDir())
            return false;
    }
    return true;
}

// The journal is written whole under another name, synced, and renamed into
// place: a journal that is there is complete.
bool WriteJournal(const TCommitPlan &plan, TDirection direction, QString *errorText)
{
    QByteArray text = QByteArray(kJournalHeader) + "\n";
    text += direction == TDirection::Forward ? "state commit\n" : "state rollback\n";
    text += "output " + Encoded(plan.Output) + "\n";
    text += "list " + Encoded(plan.ListName) + " " + plan.ListText.toBase64() + "\n";
    for (const QString &entry : plan.Replaced)
        text += "replaced " + Encoded(entry) + "\n";
    for (const QString &entry : plan.Made)
        text += "made " + Encoded(entry) + "\n";
    const QString journal = plan.Staging + kCommitJournalName;
    const QString partial = journal + ".partial";
    const int fd = ::open(QFile::encodeName(partial).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    QString reason;
    bool written = fd >= 0 || (reason = SystemErrorText(errno), false);
    written = written && WriteToDescriptor(fd, text.constData(), text.size(), &reason);
    written = written && (::fsync(fd) == 0 || (reason = SystemErrorText(errno), false));
    if (fd >= 0)
        ::close(fd);
    written = written && (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(journal).constData()) == 0 ||
                          (reason = SystemErrorText(errno), false));
    if (!written) {
        QFile::remove(partial);
        *errorText = "Cannot write " + journal + ": " + reason;
        return false;
    }
    SyncFolder(plan.Staging);
    return true;
}

bool ReadJournal(const QString &staging, TCommitPlan *plan, TDirection *direction)
{
    // Only a journal one of our runs wrote (a plain file, never a link), in
    // a staging folder of ours.
    struct stat journal;
    if (!IsOwnFolder(staging) || ::lstat(QFile::encodeName(staging + kCommitJournalName).constData(), &journal) != 0 ||
        !S_ISREG(journal.st_mode) || !IsOwnedByThisUser(journal))
        return false;
    QFile file(staging + kCommitJournalName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.value(0) != kJournalHeader)
        return false;
    plan->Staging = staging;
    bool stated = false;
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray key = line.left(blank), value = line.mid(blank + 1);
        if (blank < 0)
            continue;
        if (key == "state") {
            stated = value == "commit" || value == "rollback";
            *direction = value == "commit" ? TDirection::Forward : TDirection::Back;
        } else if (key == "output") {
            plan->Output = Decoded(value);
        } else if (key == "list") {
            const QList<QByteArray> parts = value.split(' ');
            plan->ListName = Decoded(parts.value(0));
            plan->ListText = QByteArray::fromBase64(parts.value(1));
        } else if (key == "replaced") {
            plan->Replaced << Decoded(value);
        } else if (key == "made") {
            plan->Made << Decoded(value);
        }
    }
    // Entries are paths inside a folder, nothing else; the list lies at its top.
    for (const QStringList *entries : {&plan->Replaced, &plan->Made})
        for (const QString &entry : *entries)
            if (!IsPathInside(entry))
                return false;
    return stated && IsPathInside(plan->ListName) && !plan->ListName.contains('/') &&
           QFileInfo(plan->Output).isAbsolute() && plan->Output.endsWith('/');
}

// Whether staging lies where a run publishing into output puts its staging folder.
bool StagedFor(const QString &staging, const QString &output)
{
    const QFileInfo stage(ExcludeTrailingSlash(staging));
    const QFileInfo out(ExcludeTrailingSlash(output));
    const QString name = stage.fileName();
    const QString parent = IncludeTrailingSlash(stage.absolutePath());
    if (parent == output)
        return IsStagingFolderName(name);
    const QString prefix = "." + out.fileName();
    return parent == IncludeTrailingSlash(out.absolutePath()) && name.startsWith(prefix) &&
           IsStagingFolderName(name.mid(prefix.size()));
}

// Each step is done or not as the folders show, so running it again after a
// kill goes on where the kill stopped it: an entry in the aside folder has
// been set aside, an entry missing from the staging folder has moved in.
bool RollForward(const TCommitPlan &plan, const TRenameEntry &rename, QString *errorText)
{
    const QString aside = plan.Staging + kEarlierPublicationName + "/";
    // Never through a link: what is set aside stays in the staging folder.
    if (!plan.Replaced.isEmpty() && !IsOwnFolder(aside) && (Exists(aside) || !QDir().mkdir(aside))) {
        *errorText = "Create directory error!\r\n\r\n\"" + ExcludeTrailingSlash(aside) + "\"";
        return false;
    }
    for (const QString &entry : plan.Replaced) {
        if (Exists(aside + entry) || !Exists(plan.Output + entry))
            continue;
        if (!FoldersOnTheWay(plan.Output, entry) || !QDir().mkpath(QFileInfo(aside + entry).path())) {
            *errorText = "Cannot move " + entry + " out of the way in " + plan.Output;
            return false;
        }
        if (const std::error_code failed = rename(plan.Output + entry, aside + entry)) {
            *errorText = "Cannot move " + entry + " out of the way in " + plan.Output + ": " +
                         QString::fromLocal8Bit(failed.message());
            return false;
        }
    }
    for (const QString &entry : plan.Made) {
        if (!Exists(plan.Staging + entry))
            continue;
        if (!FoldersOnTheWay(plan.Output, entry) || !FoldersOnTheWay(plan.Staging, entry)) {
            *errorText = "Cannot move " + entry + " into " + plan.Output + ": a folder on the way is no folder";
            return false;
        }
        // A copy across mounts that did not end.
        RemoveEntry(plan.Output + entry);
        QString reason;
        if (!PlaceEntry(plan.Staging + entry, plan.Output + entry, rename, &reason)) {
            RemoveEntry(plan.Output + entry);
            *errorText = "Cannot move " + entry + " into " + plan.Output + ": " + reason;
            return false;
        }
    }
    QSaveFile list(plan.Output + plan.ListName);
    if (!list.open(QIODevice::WriteOnly) || list.write(plan.ListText) < 0 || !list.commit()) {
        *errorText = "Cannot write " + plan.Output + plan.ListName;
        return false;
    }
    SyncFolder(plan.Output);
    return true;
}

// The new entries go back into the staging folder (never deleted, so that a
// later run may still finish the commit) and the earlier ones back into
// place. The entries that could not be put back are returned.
QStringList RollBack(const TCommitPlan &plan, const TRenameEntry &rename)
{
    const QString aside = plan.Staging + kEarlierPublicationName + "/";
    for (const QString &entry : plan.Made) {
        const bool moved = Exists(plan.Output + entry) && (!plan.Replaced.contains(entry) || Exists(aside + entry));
        if (!moved || !FoldersOnTheWay(plan.Output, entry) || !FoldersOnTheWay(plan.Staging, entry))
            continue;
        if (Exists(plan.Staging + entry))
            RemoveEntry(plan.Output + entry);  // a copy: the staging folder holds the entry
        else
            (void)rename(plan.Output + entry, plan.Staging + entry);
    }
    QStringList stuck;
    for (const QString &entry : plan.Replaced)
        if (Exists(aside + entry) && (Exists(plan.Output + entry) || !FoldersOnTheWay(plan.Output, entry) ||
                                      rename(aside + entry, plan.Output + entry)))
            stuck << entry;
    SyncFolder(plan.Output);
    return stuck;
}

void RemoveJournal(const QString &staging)
{
    QFile::remove(staging + kCommitJournalName);
    SyncFolder(staging);
}

// Rolls back; false, with the reason added, when some entries stay aside.
bool RollBackAndTell(const TCommitPlan &plan, const TRenameEntry &rename, QString *errorText)
{
    const QStringList stuck = RollBack(plan, rename);
    if (!stuck.isEmpty()) {
        *errorText += "\r\n\r\nThe earlier publication's " + stuck.join(", ") + " could not be put back: " +
                      "they are kept in " + plan.Staging + kEarlierPublicationName + "/";
        return false;
    }
    RemoveJournal(plan.Staging);
    return true;
}

} // namespace

bool CommitPublication(const TCommitPlan &plan, const TRenameEntry &rename, QString *errorText, bool *kept)
{
    *kept = false;
    if (!WriteJournal(plan, TDirection::Forward, errorText))
        return false;
    if (RollForward(plan, rename, errorText)) {
        RemoveJournal(plan.Staging);
        return true;
    }
    // A kill from here on is rolled back too.
    QString ignored;
    WriteJournal(plan, TDirection::Back, &ignored);
    *kept = !RollBackAndTell(plan, rename, errorText);
    return false;
}

bool HasCommitJournal(const QString &staging)
{
    return Exists(IncludeTrailingSlash(staging) + kCommitJournalName);
}

bool FinishInterruptedCommit(const QString &stagingFolder, const QString &lockedOutput)
{
    const QString staging = IncludeTrailingSlash(stagingFolder);
    if (!HasCommitJournal(staging))
        return true;
    TCommitPlan plan;
    TDirection direction = TDirection::Back;
    // A journal that cannot be read, or that names a folder this staging
    // folder does not belong to, is left as it is, with the folder.
    if (!ReadJournal(staging, &plan, &direction) || !StagedFor(staging, plan.Output))
        return false;
    TOutputFolderLock lock;
    if (lockedOutput.isEmpty() || plan.Output != IncludeTrailingSlash(lockedOutput)) {
        bool busy = false;
        QString reason;
        if (!lock.Acquire(plan.Output, &busy, &reason))
            return false;
    }
    QString error;
    if (direction == TDirection::Forward) {
        if (RollForward(plan, RenameEntry, &error)) {
            RemoveJournal(staging);
            return true;
        }
        if (!WriteJournal(plan, TDirection::Back, &error))
            return false;
    }
    return RollBackAndTell(plan, RenameEntry, &error);
}

bool FinishInterruptedCommitsInto(const QString &outputFolder)
{
    const QString output = IncludeTrailingSlash(outputFolder);
    const QString parent = IncludeTrailingSlash(QFileInfo(ExcludeTrailingSlash(output)).absolutePath());
    bool finished = true;
    for (const QString &folder : {parent, output}) {
        const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
        for (const QString &name : names) {
            const QString staging = folder + name + "/";
            // Another user's folder of that name is none of our runs': nothing
            // of the output folder moves into it.
            if (!name.startsWith('.') || !IsOwnFolder(folder + name) ||
                !StagedFor(staging, output) || !HasCommitJournal(staging))
                continue;
            if (FinishInterruptedCommit(staging, output))
                RemoveStagingFolder(staging);
            else
                finished = false;
        }
    }
    return finished;
}
