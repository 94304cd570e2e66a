// The run's own temporary folder and the sweep of those of ended runs.
#include "common/AppPaths.h"
#include "common/PrivateRunFolders.h"
#include "common/RunOwnedEntries.h"

#include "EndedProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {


bool Touch(const QString &file)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    return f.open(QIODevice::WriteOnly);
}

} // namespace

TEST(RunFolder, IsAPrivateFolderNamedAfterTheProcessAndComesBackWhenRemoved)
{
    const QString folder = RunFolder();
    EXPECT_EQ(folder, GetTempFolder() + "run-" + QString::number(getpid()) + "/");
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(RunFolder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// Folders of ended runs go with what they hold; links in them or in their
// place are removed as links; folders of running processes and other names stay.
TEST(RunFolder, TheSweepRemovesTheFoldersOfEndedRunsOnly)
{
    QDir temp(GetTempFolder());
    const QString ended = "run-" + QString::number(EndedProcessId());
    const QString linked = "run-" + QString::number(EndedProcessId());
    const QString running = "run-" + QString::number(getppid());
    QDir outside(temp.filePath("outside"));
    ASSERT_TRUE(Touch(outside.filePath("keep.txt")));
    ASSERT_TRUE(Touch(temp.filePath(ended + "/quillora/temp8.pdf")));
    ASSERT_TRUE(QFile::link(outside.path(), temp.filePath(ended + "/quillora/outside")));
    ASSERT_TRUE(QFile::link(outside.path(), temp.filePath(linked)));
    const QStringList kept = {running, "run-", "run-12x", "quillora-conversion-1-abcdef"};
    for (const QString &name : kept)
        ASSERT_TRUE(Touch(temp.filePath(name + "/file")));

    SweepRunFoldersOfEndedRuns(temp.path());
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(ended)));
    EXPECT_FALSE(QFileInfo(temp.filePath(linked)).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("keep.txt")));
    for (const QString &name : kept)
        EXPECT_TRUE(QFileInfo::exists(temp.filePath(name + "/file"))) << name.toStdString();

    for (const QString &name : kept)
        QDir(temp.filePath(name)).removeRecursively();
    outside.removeRecursively();
}

// Anyone can make folders in a shared /tmp: when another user holds every
// name of the private folder, the run works in a fresh private folder of
// its own, and no sweep reaches into $TMPDIR itself.
TEST(RunFolder, NamesTakenByAnotherUserGiveAFreshPrivateFolderAndNoSweepOutsideIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a folder of another user cannot be made here (needs root)";
    const passwd *nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(base.path()).constData(), 01777), 0);
    const QString stem = base.filePath("quillora-" + QString::number(geteuid()));
    QStringList taken = {stem};
    for (int i = 1; i < 100; ++i)
        taken << stem + "-" + QString::number(i);
    const QString theirs = base.filePath("run-" + QString::number(EndedProcessId()));
    for (const QString &folder : taken + QStringList{theirs}) {
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(chown(QFile::encodeName(folder).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    ASSERT_TRUE(Touch(theirs + "/notes.txt"));

    const QByteArray ownTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(base.path()));
    const QString temp = GetTempFolder();
    const QString run = RunFolder();
    SweepRunFoldersOfEndedRuns(base.path());
    qputenv("TMPDIR", ownTemp);

    EXPECT_EQ(QFileInfo(ExcludeTrailingSlash(temp)).path(), base.path());
    EXPECT_TRUE(QFileInfo(ExcludeTrailingSlash(temp)).fileName().startsWith("quillora-" + QString::number(geteuid()) + "-"));
    EXPECT_FALSE(taken.contains(ExcludeTrailingSlash(temp)));
    EXPECT_TRUE(IsPrivateFolder(QFile::encodeName(temp).toStdString()));
    EXPECT_TRUE(run.startsWith(temp)) << run.toStdString();
    EXPECT_TRUE(QFileInfo::exists(theirs + "/notes.txt"));
}

// A run folder's name tells whose run it is: "run-<pid>", or, when another
// PID namespace's run holds that name, "run-<pid>-XXXXXX".
TEST(RunFolder, TheNameTellsThePidOfItsRun)
{
    const struct
    {
        const char *name;
        long long pid;
    } cases[] = {
        {"run-4242", 4242},
        {"run-4242-aB3dE9", 4242},
        {"run-1234567890", 1234567890},
        {"run-1234567890-000000", 1234567890},
        {"run-", 0},
        {"run-12x", 0},
        {"run-12345678901", 0},
        {"run-4242-", 0},
        {"run-4242-abc", 0},
        {"run-4242-aB3dE9x", 0},
        {"run-4242_aB3dE9", 0},
        {"run-4242-aB.dE9", 0},
        {"run--aB3dE9", 0},
        {"xrun-4242", 0},
        {"quillora-conversion-4242-aB3dE9", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RunFolderOwner(c.name), c.pid) << c.name;
}

// A private folder is one this user made 0700: a folder of its name that
// others could write into is left as it was, with what is in it, and the
// run works in a fresh private folder.
TEST(RunFolder, AFolderOthersCouldWriteIntoIsNeverTakenAsPrivate)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString open = base.filePath("quillora-" + QString::number(geteuid()));
    const QString theirs = open + "/run-" + QString::number(EndedProcessId());
    ASSERT_TRUE(Touch(theirs + "/notes.txt"));
    ASSERT_EQ(chmod(QFile::encodeName(open).constData(), 0777), 0);
    const passwd *nobody = getpwnam("nobody");
    if (geteuid() == 0 && nobody)
        ASSERT_EQ(chown(QFile::encodeName(theirs).constData(), nobody->pw_uid, nobody->pw_gid), 0);

    const QByteArray ownTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(base.path()));
    const QString temp = GetTempFolder();
    SweepRunFoldersOfEndedRuns(open);
    qputenv("TMPDIR", ownTemp);

    EXPECT_NE(ExcludeTrailingSlash(temp), open);
    EXPECT_TRUE(IsPrivateFolder(QFile::encodeName(temp).toStdString()));
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(open).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0777u);
    EXPECT_TRUE(QFileInfo::exists(theirs + "/notes.txt"));
}

// Inside a private folder (which may have been open to others before it
// was made private) the run folders of another user are none of ours.
TEST(RunFolder, TheSweepLeavesAnotherUsersRunFolders)
{
    const passwd *nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody)
        GTEST_SKIP() << "a folder of another user cannot be made here (needs root)";
    const QString temp = GetTempFolder();
    const QString theirs = temp + "run-" + QString::number(EndedProcessId());
    ASSERT_TRUE(Touch(theirs + "/notes.txt"));
    ASSERT_EQ(chown(QFile::encodeName(theirs).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    const QString theirLink = temp + "run-" + QString::number(EndedProcessId());
    ASSERT_TRUE(QFile::link(theirs, theirLink));
    ASSERT_EQ(lchown(QFile::encodeName(theirLink).constData(), nobody->pw_uid, nobody->pw_gid), 0);

    SweepRunFoldersOfEndedRuns(temp);
    EXPECT_TRUE(QFileInfo::exists(theirs + "/notes.txt"));
    EXPECT_TRUE(QFileInfo(theirLink).isSymLink());
    QFile::remove(theirLink);
    QDir(theirs).removeRecursively();
}
