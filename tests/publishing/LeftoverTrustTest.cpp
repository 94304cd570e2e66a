// What runs leave behind (records, staging folders, commit journals) is
// acted on only when this user's run made it, where publishing puts its
// own: a name anyone can give, in a folder anyone can write, is no proof.
#include "EndedProcess.h"
#include "OtherUsersEntries.h"
#include "PublishingTestSupport.h"
#include "TouchFile.h"
#include "common/AppPaths.h"
#include "common/FolderHandle.h"
#include "publishing/PublicationCommit.h"
#include "publishing/PublicationStaging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a run records of the entry at path: its kind, device, inode, birth
// and change times.
QByteArray IdentityOf(const QString &path)
{
    const QFileInfo entry(ExcludeTrailingSlash(path));
    const TEntryIdentity identity = TFolderHandle::Open(entry.path()).EntryIdentity(entry.fileName());
    return QByteArray::number(identity.Type) + ":" + QByteArray::number(identity.Device) + ":" +
           QByteArray::number(identity.Inode) + ":" + QByteArray::number(identity.Born) + ":" +
           QByteArray::number(identity.Modified);
}

// A commit journal as a run writes it, for the output folder as it stands;
// lines are put in as given.
QByteArray Journal(const QString &output, const QStringList &lines, const QByteArray &header = "quillora-commit 2")
{
    QByteArray text = header + "\nstate commit\noutput " + QUrl::toPercentEncoding(output) + " " +
                      IdentityOf(output) + "\n";
    text += "list .quillora-publication " + QByteArray("book=Site\nindex.html\n").toBase64() + "\n";
    for (const QString &line : lines)
        text += line.toUtf8() + "\n";
    return text;
}

class LeftoverTrust : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = dir.path() + "/";
        output = base + "site/";
        ASSERT_TRUE(QDir().mkpath(output));
        ASSERT_TRUE(WriteAll(output + "index.html", "mine"));
        ASSERT_TRUE(WriteAll(output + ".quillora-publication", "book=Site\nindex.html\n"));
        ended = QString::number(EndedProcessId());
    }

    void TearDown() override
    {
        for (const QString &record : std::as_const(records))
            QFile::remove(record);
    }

    // A staging folder beside the output folder, of an ended run, holding
    // the new index.html and a journal; with the run's record when asked.
    QString Staging(const QString &token, const QByteArray &journal, bool recorded)
    {
        const QString staging = base + ".site.quillora-publishing-" + ended + "-" + token + "/";
        EXPECT_TRUE(QDir().mkpath(staging + ".earlier-publication"));
        EXPECT_TRUE(WriteAll(staging + "index.html", "new"));
        EXPECT_TRUE(WriteAll(staging + ".quillora-commit", journal));
        if (recorded) {
            records << GetTempFolder() + "publishing-" + ended + "-" + token;
            EXPECT_TRUE(WriteAll(records.last(), (staging + "\n").toUtf8()));
        }
        return staging;
    }

    void TheirEntriesAreLeftAlone(const std::function<bool(const QString &)> &giveToThem);

    // Every sweep a run makes: at its start, and under the output folder's lock.
    void SweepAsRunsDo()
    {
        FinishCommitsOfEndedRuns();
        TOutputFolderLock lock;
        bool busy = false;
        QString reason;
        ASSERT_TRUE(lock.Acquire(output, &busy, &reason)) << reason.toStdString();
        SweepEndedStagingFolders(output);
    }

    QTemporaryDir dir;
    QString base, output, ended;
    QStringList records;
};

const passwd *Nobody()
{
    return geteuid() == 0 ? getpwnam("nobody") : nullptr;
}

bool GiveTo(const passwd *user, const QString &path)
{
    return lchown(QFile::encodeName(ExcludeTrailingSlash(path)).constData(), user->pw_uid, user->pw_gid) == 0;
}

} // namespace

// A journal entry is one name at the top of the output folder: one that
// names a path, or a journal this version cannot read, is not followed,
// and its staging folder stays with what it holds.
TEST_F(LeftoverTrust, AJournalThatIsNotOneOfOurRunsPlainNamesIsNeverFollowed)
{
    ASSERT_TRUE(QDir().mkpath(base + "victim"));
    ASSERT_TRUE(WriteAll(base + "victim/thesis.odt", "thesis"));
    const struct
    {
        const char *what;
        QByteArray journal;
    } cases[] = {
        {"a replaced path", Journal(output, {"replaced ..%2Fvictim", "made index.html"})},
        {"a made path", Journal(output, {"replaced index.html", "made ..%2Fvictim"})},
        {"a replaced parent", Journal(output, {"replaced ..", "made index.html"})},
        {"a name with a zero", Journal(output, {"replaced index.html%00x", "made index.html"})},
        {"another version's journal", Journal(output, {"replaced index.html", "made index.html"}, "quillora-commit 9")},
    };
    for (const bool recorded : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (recorded ? ", recorded" : ", its record gone"));
            const QString staging = Staging(recorded ? "Rc0001" : "Nr0001", c.journal, recorded);
            ASSERT_TRUE(WriteAll(staging + ".earlier-publication/index.html", "earlier"));
            SweepAsRunsDo();
            EXPECT_EQ(ReadAll(base + "victim/thesis.odt"), QByteArray("thesis"));
            EXPECT_EQ(ReadAll(output + "index.html"), QByteArray("mine"));
            EXPECT_EQ(ReadAll(staging + ".earlier-publication/index.html"), QByteArray("earlier"));
            EXPECT_EQ(ReadAll(staging + ".quillora-commit"), c.journal);
            QDir(staging).removeRecursively();
        }
    }
}

// In a parent folder that all may write (/tmp), another user's folders
// named like our staging folders, beside or inside the output folder, and
// another user's records and journals, are never acted on; ours are.
// giveToThem makes an entry another user's.
void LeftoverTrust::TheirEntriesAreLeftAlone(const std::function<bool(const QString &)> &giveToThem)
{
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    const QStringList theirs = {base + ".site.quillora-publishing",
                                base + ".site.quillora-publishing-" + ended + "-aB3dE9", output + ".quillora-publishing-" + ended + "-Qq00aa"};
    for (const QString &folder : theirs) {
        ASSERT_TRUE(TouchFile(folder + "/notes.txt"));
        ASSERT_TRUE(giveToThem(folder + "/notes.txt") && giveToThem(folder));
    }
    // An empty one too, where only its owner keeps it.
    const QString theirEmpty = output + ".quillora-publishing";
    ASSERT_TRUE(QDir().mkpath(theirEmpty) && giveToThem(theirEmpty));
    const QString ours = base + ".site.quillora-publishing-" + ended + "-0urs00";
    ASSERT_TRUE(TouchFile(ours + "/index.html"));

    // A record and a journal they planted: the journal would set our
    // publication aside into their folder, the record would remove a folder of ours.
    ASSERT_TRUE(QDir().mkpath(base + "empty-folder"));
    const QString planted = Staging("Pl4nt1", Journal(output, {"replaced index.html", "made index.html"}), true);
    ASSERT_TRUE(WriteAll(records.last(), (planted + "\ncreated " + base + "empty-folder\n").toUtf8()));
    for (const QString &entry : {records.last(), planted + ".quillora-commit", planted + "index.html",
                                 planted + ".earlier-publication", planted})
        ASSERT_TRUE(giveToThem(entry)) << entry.toStdString();

    SweepAsRunsDo();
    EXPECT_EQ(ReadAll(output + "index.html"), QByteArray("mine"));
    for (const QString &folder : theirs)
        EXPECT_TRUE(QFileInfo::exists(folder + "/notes.txt")) << folder.toStdString();
    EXPECT_TRUE(QFileInfo(theirEmpty).isDir());
    EXPECT_FALSE(QFileInfo::exists(ours));
    EXPECT_TRUE(QFileInfo::exists(planted + "index.html"));
    EXPECT_TRUE(QFileInfo::exists(records.first()));
    EXPECT_TRUE(QFileInfo(base + "empty-folder").isDir());

    // A journal of theirs in a staging folder of ours is not followed either.
    const QString mixed = Staging("M1xed0", Journal(output, {"replaced index.html", "made index.html"}), true);
    ASSERT_TRUE(giveToThem(mixed + ".quillora-commit"));
    SweepAsRunsDo();
    EXPECT_EQ(ReadAll(output + "index.html"), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo::exists(mixed + ".quillora-commit"));
    for (const QString &folder : theirs + QStringList{planted, mixed, theirEmpty})
        QDir(folder).removeRecursively();
}

TEST_F(LeftoverTrust, AnotherUsersStagingFoldersRecordsAndJournalsAreLeftAlone)
{
    const passwd *nobody = Nobody();
    if (!nobody)
        GTEST_SKIP() << "entries of another user cannot be made here (needs root)";
    TheirEntriesAreLeftAlone([nobody](const QString &path) { return GiveTo(nobody, path); });
}

// The same as any user runs it: the owner checks are told which entries
// are another user's.
TEST_F(LeftoverTrust, EntriesTheOwnerCheckTakesForAnotherUsersAreLeftAlone)
{
    OtherUsersEntries others;
    TheirEntriesAreLeftAlone([&others](const QString &path) { return others.Give(path); });
}

// The staging folder is made beside the output folder, private to its
// maker; nothing at all is made inside the output folder, however briefly.
TEST_F(LeftoverTrust, AStagingFolderIsNeverMadeInsideTheOutputFolder)
{
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(output).constData(), IN_CREATE | IN_MOVED_TO), 0);
    QString reason;
    const QString staging = MakeStagingFolder(output, &reason);
    char events[4096];
    const ssize_t seen = ::read(watch, events, sizeof events);
    ::close(watch);
    ASSERT_FALSE(staging.isEmpty()) << reason.toStdString();
    EXPECT_LT(seen, 0) << "an entry was made inside the output folder";
    EXPECT_EQ(QFileInfo(ExcludeTrailingSlash(staging)).path(), dir.path());
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(staging).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    RemoveStagingFolder(staging);
    EXPECT_EQ(QDir(GetTempFolder()).entryList({"publishing-*"}, QDir::Files | QDir::Hidden), QStringList());
}
