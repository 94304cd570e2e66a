#include "publishing/PublicationCommit.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/FolderHandle.h"
#include "common/PrivateRunFolders.h"
#include "publishing/PublicationStaging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QUrl>

#include <algorithm>
#include <utility>

#include <sys/stat.h>

namespace {

// The journal's first line. A journal of the earlier format records no
// identities, so nothing in it shows which entries are the commit's.
constexpr const char *kJournalHeader = "quillora-commit 2";
constexpr const char *kEarlierJournalHeader = "quillora-commit 1";

using TIdentities = QMap<QString, TEntryIdentity>;

// The plan, and what its names stood for when the journal was written: a
// later run acts only on entries that are still those.
struct TJournal
{
    TCommitPlan Plan;
    bool Forward = true;
    bool Identified = true;  // false: a journal of the earlier format
    TEntryIdentity Output;   // the output folder itself
    TIdentities Folders;     // the output folder's folders on the way to entries, which stay
    TIdentities Earlier;     // each replaced entry and all it holds, in the output folder
    TIdentities New;         // each made entry and all it holds, in the staging folder
    TIdentities Copies;      // made entries copied across mounts, and all they hold, as they stand in the output folder
};

bool Exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QByteArray Encoded(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

QString Decoded(const QByteArray &text)
{
    return QUrl::fromPercentEncoding(text);
}

QByteArray IdentityText(const TEntryIdentity &identity)
{
    return QByteArray::number(identity.Type) + ":" + QByteArray::number(identity.Device) + ":" +
           QByteArray::number(identity.Inode) + ":" + QByteArray::number(identity.Born) + ":" +
           QByteArray::number(identity.Modified);
}

bool ReadIdentity(const QByteArray &text, TEntryIdentity *identity)
{
    const QList<QByteArray> parts = text.split(':');
    bool read[5] = {};
    if (parts.size() != 5)
        return false;
    *identity = {parts[1].toULongLong(&read[1]), parts[2].toULongLong(&read[2]), parts[0].toUInt(&read[0]),
                 parts[3].toLongLong(&read[3]), parts[4].toLongLong(&read[4])};
    return std::all_of(std::begin(read), std::end(read), [](bool ok) { return ok; }) && identity->Exists();
}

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

QStringList FoldersOnTheWay(const QString &entry)
{
    QStringList parts = entry.split('/');
    parts.removeLast();
    return parts;
}

QString NameOf(const QString &entry)
{
    return entry.mid(entry.lastIndexOf('/') + 1);
}

// The folder that holds entry below top, opened part by part without
// following links; with folders, each on the way must still be the folder
// recorded there. Not open otherwise, with the first that is not in *changed.
TFolderHandle FolderHolding(const TFolderHandle &top, const QString &entry, const TIdentities *folders,
                            QString *changed = nullptr)
{
    TFolderHandle folder = top.Down(QString());
    QString walked;
    for (const QString &part : FoldersOnTheWay(entry)) {
        walked += (walked.isEmpty() ? "" : "/") + part;
        folder = folder.Down(part);
        if (!folder.IsOpen() || (folders && folder.Identity() != folders->value(walked))) {
            if (changed)
                *changed = walked;
            return {};
        }
    }
    return folder;
}

// The folder of the aside folder that holds entry, made where missing.
TFolderHandle AsideFolderHolding(const TFolderHandle &aside, const QString &entry)
{
    TFolderHandle folder = aside.Down(QString());
    for (const QString &part : FoldersOnTheWay(entry))
        folder = folder.MakeDown(part, 0700);
    return folder;
}

// Adds the identity of the entry name of folder (at relative) and of all it holds.
void RecordTree(const TFolderHandle &folder, const QString &name, const QString &relative, TIdentities *into)
{
    const TEntryIdentity entry = folder.EntryIdentity(name);
    if (!entry.Exists())
        return;
    into->insert(relative, entry);
    if (!entry.IsFolder())
        return;
    const TFolderHandle inside = folder.Down(name);
    for (const QString &inner : inside.EntryNames())
        RecordTree(inside, inner, relative + "/" + inner, into);
}

// The entries at and below the entry name of folder (at relative) that are
// not what recorded holds for them: the user's, added or put in the place
// of one since it was recorded.
void AddForeign(const TFolderHandle &folder, const QString &name, const QString &relative,
                const TIdentities &recorded, QStringList *foreign)
{
    const TEntryIdentity entry = folder.EntryIdentity(name);
    if (!entry.Exists())
        return;
    const TFolderHandle inside = entry.IsFolder() ? folder.Down(name) : TFolderHandle();
    if (recorded.value(relative) != entry || (entry.IsFolder() && !inside.IsOpen())) {
        *foreign << relative;
        return;
    }
    for (const QString &inner : inside.EntryNames())
        AddForeign(inside, inner, relative + "/" + inner, recorded, foreign);
}

// What each name of the plan stands for now, before anything moves.
bool RecordIdentities(TJournal *journal, QString *errorText)
{
    const TCommitPlan &plan = journal->Plan;
    const TFolderHandle output = TFolderHandle::Open(plan.Output);
    const TFolderHandle staging = TFolderHandle::Open(plan.Staging);
    if (!output.IsOpen() || !staging.IsOpen()) {
        *errorText = "Cannot open " + (output.IsOpen() ? plan.Staging : plan.Output);
        return false;
    }
    journal->Output = output.Identity();
    for (const QString &entry : plan.Replaced + plan.Made) {
        QString walked;
        for (const QString &part : FoldersOnTheWay(entry)) {
            walked += (walked.isEmpty() ? "" : "/") + part;
            const TFolderHandle folder = output.Down(walked);
            if (folder.IsOpen())
                journal->Folders.insert(walked, folder.Identity());
        }
    }
    for (const QString &entry : plan.Replaced)
        RecordTree(FolderHolding(output, entry, nullptr), NameOf(entry), entry, &journal->Earlier);
    for (const QString &entry : plan.Made)
        RecordTree(FolderHolding(staging, entry, nullptr), NameOf(entry), entry, &journal->New);
    return true;
}

// The journal is written whole under another name, synced, and renamed into
// place: a journal that is there is complete.
bool WriteJournal(const TJournal &journal, QString *errorText)
{
    const TCommitPlan &plan = journal.Plan;
    QByteArray text = QByteArray(kJournalHeader) + "\n";
    text += journal.Forward ? "state commit\n" : "state rollback\n";
    text += "output " + Encoded(plan.Output) + " " + IdentityText(journal.Output) + "\n";
    text += "list " + Encoded(plan.ListName) + " " + plan.ListText.toBase64() + "\n";
    for (const QString &entry : plan.Replaced)
        text += "replaced " + Encoded(entry) + "\n";
    for (const QString &entry : plan.Made)
        text += "made " + Encoded(entry) + "\n";
    for (const auto &[key, identities] : {std::pair{"folder", &journal.Folders},
                                          {"earlier", &journal.Earlier},
                                          {"new", &journal.New},
                                          {"copy", &journal.Copies}})
        for (auto it = identities->cbegin(); it != identities->cend(); ++it)
            text += key + (" " + Encoded(it.key())) + " " + IdentityText(it.value()) + "\n";
    QString reason;
    if (!TFolderHandle::Open(plan.Staging).WriteFile(kCommitJournalName, text, 0600, &reason)) {
        *errorText = "Cannot write " + plan.Staging + kCommitJournalName + ": " + reason;
        return false;
    }
    return true;
}

bool ReadJournal(const QString &staging, TJournal *journal)
{
    // Only a journal one of our runs wrote (a plain file, never a link), in
    // a staging folder of ours.
    const QString path = staging + kCommitJournalName;
    struct stat st;
    if (!IsOwnFolder(staging) || ::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
        !IsOwnedByThisUser(st))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    journal->Identified = lines.value(0) == kJournalHeader;
    if (!journal->Identified && lines.value(0) != kEarlierJournalHeader)
        return false;
    TCommitPlan &plan = journal->Plan;
    plan.Staging = staging;
    const QMap<QByteArray, TIdentities *> identities = {
        {"folder", &journal->Folders}, {"earlier", &journal->Earlier}, {"new", &journal->New}, {"copy", &journal->Copies}};
    bool stated = false, identified = !journal->Identified;
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray key = line.left(blank), value = line.mid(blank + 1);
        const QList<QByteArray> parts = value.split(' ');
        if (blank < 0)
            continue;
        TEntryIdentity identity;
        if (key == "state") {
            stated = value == "commit" || value == "rollback";
            journal->Forward = value == "commit";
        } else if (key == "output") {
            plan.Output = Decoded(parts.value(0));
            identified = identified || ReadIdentity(parts.value(1), &journal->Output);
        } else if (key == "list") {
            plan.ListName = Decoded(parts.value(0));
            plan.ListText = QByteArray::fromBase64(parts.value(1));
        } else if (key == "replaced") {
            plan.Replaced << Decoded(value);
        } else if (key == "made") {
            plan.Made << Decoded(value);
        } else if (identities.contains(key)) {
            if (parts.size() != 2 || !ReadIdentity(parts[1], &identity))
                return false;
            identities[key]->insert(Decoded(parts[0]), identity);
        }
    }
    // Entries are paths inside a folder, nothing else; the list lies at its top.
    QStringList entries = plan.Replaced + plan.Made;
    for (const TIdentities *recorded : identities)
        entries += recorded->keys();
    for (const QString &entry : std::as_const(entries))
        if (!IsPathInside(entry))
            return false;
    return stated && identified && IsPathInside(plan.ListName) && !plan.ListName.contains('/') &&
           QFileInfo(plan.Output).isAbsolute() && plan.Output.endsWith('/');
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

// The steps of a commit, each acting only on an entry that is what the
// journal recorded, in folders opened without following links, and each
// done or not as the folders show: run again after a kill, they go on
// where the kill stopped them.
class TCommitSteps
{
public:
    TCommitSteps(TJournal &journal, const TRenameEntry &rename) : m_journal(journal), m_rename(rename) {}

    // Sets aside the replaced entries, moves the made ones in, then writes
    // the list. Every step is looked at before the first move and again
    // just before its own: an entry that is not what the journal recorded
    // stops the commit (Foreign names it).
    bool RollForward()
    {
        const TCommitPlan &plan = m_journal.Plan;
        Open(!plan.Replaced.isEmpty());
        if (m_outputChanged)
            return Fail("\"" + ExcludeTrailingSlash(plan.Output) + "\" is not the folder the publication was moving into");
        if (!m_staging.IsOpen() || (!plan.Replaced.isEmpty() && !m_aside.IsOpen()))
            return Fail("Create directory error!\r\n\r\n\"" + plan.Staging + kEarlierPublicationName + "\"");
        bool clear = true;
        for (const QString &entry : plan.Replaced)
            clear = SetAside(entry, false) && clear;
        for (const QString &entry : plan.Made)
            clear = MoveIn(entry, false) && clear;
        if (!clear)
            return Fail("Cannot move the publication into " + plan.Output);
        for (const QString &entry : plan.Replaced)
            if (!SetAside(entry, true))
                return false;
        for (const QString &entry : plan.Made)
            if (!MoveIn(entry, true))
                return false;
        QString reason;
        if (!m_output.WriteFile(plan.ListName, plan.ListText, NewFileMode(), &reason))
            return Fail("Cannot write " + plan.Output + plan.ListName + ": " + reason);
        return true;
    }

    // The made entries go back into the staging folder (never deleted, so
    // that a later run may still finish the commit) and the earlier ones
    // back into place, each only when it is what the journal recorded. The
    // earlier entries that could not be put back are returned.
    QStringList RollBack()
    {
        const TCommitPlan &plan = m_journal.Plan;
        Open(false);
        for (const QString &entry : plan.Made)
            MoveBack(entry);
        QStringList stuck;
        for (const QString &entry : plan.Replaced)
            if (!PutBack(entry))
                stuck << entry;
        m_output.Sync();
        return stuck;
    }

    // What a run says of a commit that did not go as planned: what stays
    // where it is, and where what could not be put back is kept.
    QString Told(const QStringList &stuck) const
    {
        const TCommitPlan &plan = m_journal.Plan;
        QStringList told;
        if (m_outputChanged)
            told << "\"" + ExcludeTrailingSlash(plan.Output) +
                        "\" is not the folder the publication was moving into any more; it stays as it is.";
        QStringList foreign = Foreign;
        foreign.removeDuplicates();
        if (!foreign.isEmpty())
            told << "These files and folders in \"" + plan.Output +
                        "\" are not what the publication made or replaced, and stay where they are: " +
                        foreign.join(", ") + ".";
        if (!stuck.isEmpty())
            told << "The earlier publication's " + stuck.join(", ") + " could not be put back: they are kept in " +
                        plan.Staging + kEarlierPublicationName + "/";
        return told.join("\r\n\r\n");
    }

    QStringList Foreign;  // the user's entries found in the way, which stay
    QString ErrorText;

private:
    void Open(bool makeAside)
    {
        m_output = TFolderHandle::Open(m_journal.Plan.Output);
        m_outputChanged = m_output.Identity() != m_journal.Output;
        if (m_outputChanged)
            m_output = TFolderHandle();
        m_staging = TFolderHandle::Open(m_journal.Plan.Staging);
        m_aside = makeAside ? m_staging.MakeDown(kEarlierPublicationName, 0700) : m_staging.Down(kEarlierPublicationName);
    }

    bool Fail(const QString &text)
    {
        ErrorText = text;
        return false;
    }

    TEntryPlace Place(const TFolderHandle &folder, const QString &base, const QString &entry) const
    {
        return {folder, NameOf(entry), base + entry};
    }

    QString AsidePath() const { return m_journal.Plan.Staging + kEarlierPublicationName + "/"; }

    // Moves an entry into the staging folder, where nobody else can change
    // it any more, and looks at it again there: what holds the user's
    // entries after all goes back.
    bool MoveChecked(const TEntryPlace &from, const TEntryPlace &to, const QString &entry, const TIdentities &recorded)
    {
        if (const std::error_code failed = m_rename(from, to))
            return Fail("Cannot move " + entry + " out of " + m_journal.Plan.Output + ": " +
                        QString::fromLocal8Bit(failed.message()));
        QStringList found;
        AddForeign(to.Folder, to.Name, entry, recorded, &found);
        if (found.isEmpty())
            return true;
        (void)MoveEntryBetween(to.Folder, to.Name, from.Folder, from.Name);
        Foreign << found;
        return Fail("Cannot move the publication into " + m_journal.Plan.Output);
    }

    // A replaced entry is set aside (act), or can be: true when it is set
    // aside already, or gone.
    bool SetAside(const QString &entry, bool act)
    {
        if (!m_journal.Earlier.contains(entry))
            return true;  // nothing stood there
        const QString name = NameOf(entry);
        QString changed;
        const TFolderHandle from = FolderHolding(m_output, entry, &m_journal.Folders, &changed);
        const TFolderHandle to = act ? AsideFolderHolding(m_aside, entry) : FolderHolding(m_aside, entry, nullptr);
        if (to.EntryIdentity(name) == m_journal.Earlier.value(entry))
            return true;
        if (!from.IsOpen()) {
            Foreign << changed;
            return false;
        }
        if (!from.EntryIdentity(name).Exists())
            return true;
        QStringList found;
        AddForeign(from, name, entry, m_journal.Earlier, &found);
        Foreign << found;
        if (!found.isEmpty() || !act)
            return found.isEmpty();
        if (!to.IsOpen())
            return Fail("Cannot move " + entry + " out of the way in " + m_journal.Plan.Output);
        return MoveChecked(Place(from, m_journal.Plan.Output, entry), Place(to, AsidePath(), entry), entry,
                           m_journal.Earlier);
    }

    // A made entry is moved in (act), or can be: true when it is in
    // already, or gone from the staging folder.
    bool MoveIn(const QString &entry, bool act)
    {
        const QString name = NameOf(entry);
        QString changed;
        const TFolderHandle to = FolderHolding(m_output, entry, &m_journal.Folders, &changed);
        const TFolderHandle from = FolderHolding(m_staging, entry, nullptr);
        if (!to.IsOpen()) {
            Foreign << changed;
            return false;
        }
        const TEntryIdentity there = to.EntryIdentity(name);
        if (there.Exists() && (there == m_journal.New.value(entry) || there == m_journal.Copies.value(entry)))
            return true;
        // Before anything moves, the earlier entry still stands where the new one goes.
        if (there.Exists() && (act || there != m_journal.Earlier.value(entry))) {
            Foreign << entry;
            return false;
        }
        const TEntryIdentity made = from.EntryIdentity(name);
        if (!made.Exists())
            return true;
        if (made != m_journal.New.value(entry))
            return Fail("Cannot move " + entry + " into " + m_journal.Plan.Output + ": it is not what the run made");
        if (!act)
            return true;
        bool copied = false;
        QString reason;
        if (!PlaceEntry(Place(from, m_journal.Plan.Staging, entry), Place(to, m_journal.Plan.Output, entry), m_rename,
                        &copied, &reason))
            return Fail("Cannot move " + entry + " into " + m_journal.Plan.Output + ": " + reason);
        if (!copied)
            return true;
        // The copy is the publication's as well: a later run goes on, or
        // undoes the commit, by it.
        RecordTree(to, name, entry, &m_journal.Copies);
        return WriteJournal(m_journal, &ErrorText);
    }

    // A made entry that moved in goes back into the staging folder; a copy
    // is removed, as the staging folder still holds the entry.
    void MoveBack(const QString &entry)
    {
        const QString name = NameOf(entry);
        const TFolderHandle from = FolderHolding(m_output, entry, &m_journal.Folders);
        const TFolderHandle to = FolderHolding(m_staging, entry, nullptr);
        const TEntryIdentity there = from.EntryIdentity(name);
        // What has not moved is still in the staging folder (a file kept from
        // the earlier publication is a hard link of it there).
        const bool moved = there.Exists() && there == m_journal.New.value(entry) && !to.EntryIdentity(name).Exists();
        const bool copied = there.Exists() && there == m_journal.Copies.value(entry);
        if (!there.Exists() || (!moved && !copied && there == m_journal.Earlier.value(entry)))
            return;
        QStringList found;
        if (moved || copied)
            AddForeign(from, name, entry, moved ? m_journal.New : m_journal.Copies, &found);
        else
            found << entry;
        Foreign << found;
        if (!found.isEmpty())
            return;
        if (copied)
            from.RemoveEntry(name);
        else
            (void)MoveChecked(Place(from, m_journal.Plan.Output, entry), Place(to, m_journal.Plan.Staging, entry), entry,
                              m_journal.New);
    }

    // A set-aside entry goes back where it stood, never over what stands
    // there now: true when it is back, or was never set aside.
    bool PutBack(const QString &entry)
    {
        const QString name = NameOf(entry);
        const TFolderHandle from = FolderHolding(m_aside, entry, nullptr);
        if (!from.EntryIdentity(name).Exists())
            return true;
        const TFolderHandle to = FolderHolding(m_output, entry, &m_journal.Folders);
        return to.IsOpen() && !m_rename(Place(from, AsidePath(), entry), Place(to, m_journal.Plan.Output, entry));
    }

    TJournal &m_journal;
    const TRenameEntry m_rename;
    TFolderHandle m_output, m_staging, m_aside;
    bool m_outputChanged = false;
};

void RemoveJournal(const QString &staging)
{
    const TFolderHandle folder = TFolderHandle::Open(staging);
    folder.RemoveEntry(kCommitJournalName);
    folder.Sync();
}

void Tell(const QString &text)
{
    prompter().MessageBox(text, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Warning);
}

} // namespace

bool CommitPublication(const TCommitPlan &plan, const TRenameEntry &rename, QString *errorText, bool *kept)
{
    *kept = false;
    TJournal journal;
    journal.Plan = plan;
    if (!RecordIdentities(&journal, errorText) || !WriteJournal(journal, errorText))
        return false;
    TCommitSteps steps(journal, rename);
    if (steps.RollForward()) {
        RemoveJournal(plan.Staging);
        return true;
    }
    // A kill from here on is rolled back too.
    journal.Forward = false;
    QString ignored;
    WriteJournal(journal, &ignored);
    const QStringList stuck = steps.RollBack();
    *kept = !stuck.isEmpty();
    if (!*kept)
        RemoveJournal(plan.Staging);
    const QString told = steps.Told(stuck);
    *errorText = steps.ErrorText + (told.isEmpty() ? QString() : "\r\n\r\n" + told);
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
    TJournal journal;
    // A journal that cannot be read, or that names a folder this staging
    // folder does not belong to, is left as it is, with the folder.
    if (!ReadJournal(staging, &journal) || !StagedFor(staging, journal.Plan.Output))
        return false;
    const QString output = journal.Plan.Output;
    if (!journal.Identified) {
        Tell("A publication into \"" + output + "\" that an earlier version of the program left unfinished is not "
             "taken up: its record does not show which files there are its own, so nothing was moved. What it made, "
             "and the earlier publication's files it had set aside, are kept in \"" + staging + "\".");
        return false;
    }
    TOutputFolderLock lock;
    if (lockedOutput.isEmpty() || output != IncludeTrailingSlash(lockedOutput)) {
        bool busy = false;
        QString reason;
        if (!lock.Acquire(output, &busy, &reason))
            return false;
    }
    TCommitSteps steps(journal, RenameEntry);
    if (journal.Forward) {
        if (steps.RollForward()) {
            RemoveJournal(staging);
            return true;
        }
        journal.Forward = false;
        QString error;
        if (!WriteJournal(journal, &error))
            return false;
    }
    const QStringList stuck = steps.RollBack();
    if (stuck.isEmpty())
        RemoveJournal(staging);
    const QString told = steps.Told(stuck);
    if (!told.isEmpty())
        Tell("A publication into \"" + output + "\" that an earlier run left unfinished was undone.\r\n\r\n" + told);
    return stuck.isEmpty();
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
