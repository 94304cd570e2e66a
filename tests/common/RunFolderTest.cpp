// The run's own temporary folder and the sweep of those of ended runs.
#include "common/AppPaths.h"
#include "common/RunOwnedEntries.h"

#include "EndedProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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
