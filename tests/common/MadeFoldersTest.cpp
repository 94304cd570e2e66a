// The folders a run makes for the user: it knows which it made, and those it
// leaves empty go again (innermost first, so that a parent is empty by its
// turn), now or, after a run that ended without removing them, by a later sweep.
#include "EndedProcess.h"
#include "FolderTreeFixture.h"
#include "common/AppPaths.h"
#include "common/MadeFolders.h"

#include <QFile>

class MadeFoldersTest : public FolderTreeTest
{
};

TEST_F(MadeFoldersTest, TheRunKnowsItsFoldersAndRemovesThoseLeftEmpty)
{
    QDir().mkpath(p("there"));
    TMadeFolders made;
    QString error;
    ASSERT_TRUE(made.Make(p("there/a/b/c"), &error)) << error.toStdString();
    ASSERT_TRUE(QFileInfo(p("there/a/b/c")).isDir());
    for (const char *folder : {"there/a", "there/a/b", "there/a/b/c", "there/a/b/c/"})
        EXPECT_TRUE(made.Made(p(folder))) << folder;
    EXPECT_FALSE(made.Made(p("there")));  // it was there before
    EXPECT_FALSE(made.Made(p("there/a/other")));

    // A file the user put in one keeps it and the folders around it.
    put(p("there/a/b/keep.txt"));
    made.RemoveEmpty();
    EXPECT_EQ(tree(p("there")), QStringList({"a/", "a/b/", "a/b/keep.txt=x"}));
    EXPECT_FALSE(made.Made(p("there/a/b/c")));
    EXPECT_TRUE(made.Made(p("there/a/b")));

    QFile::remove(p("there/a/b/keep.txt"));
    made.RemoveEmpty();
    EXPECT_TRUE(tree(p("there")).isEmpty());
    EXPECT_FALSE(made.Made(p("there/a")));
}

// The record of a run that ended lists its folders outermost first; the
// sweep removes them all when they are empty, and none that holds a file
// (the user's now).
TEST_F(MadeFoldersTest, ASweepRemovesTheEmptyFoldersOfAnEndedRun)
{
    const long long ended = EndedProcessId();
    ASSERT_GT(ended, 0);
    QDir().mkpath(p("empty/a/b/c"));
    put(p("kept/a/b/keep.txt"));
    const QString record = GetTempFolder() + QStringLiteral("made-folders-%1-abcdef").arg(ended);
    put(record, (QStringList{p("empty/a"), p("empty/a/b"), p("empty/a/b/c"), p("kept/a"), p("kept/a/b")}.join('\n')
                 + '\n').toUtf8());

    SweepFoldersOfEndedRuns();
    EXPECT_TRUE(tree(p("empty")).isEmpty());
    EXPECT_EQ(tree(p("kept")), QStringList({"a/", "a/b/", "a/b/keep.txt=x"}));
    EXPECT_FALSE(QFileInfo::exists(record));
}
