#include "FolderTreeFixture.h"
#include "common/Folders.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

class FoldersTest : public FolderTreeTest
{
};

TEST_F(FoldersTest, ClearFolderEmptiesButKeepsTheFolder)
{
    put(p("f/a.txt"));
    put(p("f/.hidden"));
    put(p("f/sub/deeper/b.txt"));
    QDir().mkpath(p("f/empty"));
    ClearFolder(p("f"));  // no trailing "/" needed
    EXPECT_TRUE(QFileInfo(p("f")).isDir());
    EXPECT_TRUE(tree(p("f")).isEmpty());
    ClearFolder(p("missing/"));  // nothing to do, no failure
}

TEST_F(FoldersTest, ClearFolderDeletesLinksNotTheirTargets)
{
    put(p("outside/keep.txt"), "keep");
    put(p("outside/sub/keep2.txt"), "keep2");
    put(p("f/own.txt"));
    ASSERT_TRUE(QFile::link(p("outside"), p("f/folder-link")));
    ASSERT_TRUE(QFile::link(p("outside/keep.txt"), p("f/file-link")));
    QDir().mkpath(p("f/sub"));
    ASSERT_TRUE(QFile::link(p("outside/sub"), p("f/sub/nested-link")));
    ASSERT_TRUE(QFile::link(p("gone"), p("f/dangling")));

    ClearFolder(p("f/"));
    EXPECT_TRUE(tree(p("f")).isEmpty());
    EXPECT_EQ(tree(p("outside")), QStringList({"keep.txt=keep", "sub/", "sub/keep2.txt=keep2"}));
}

TEST_F(FoldersTest, CountFolderFiles)
{
    EXPECT_EQ(CountFolderFiles(p("missing")), 0);
    put(p("c/a"));
    put(p("c/b"));
    put(p("c/s/t/d"));
    QDir().mkpath(p("c/empty"));
    put(p("elsewhere/x"));
    put(p("elsewhere/y"));
    ASSERT_TRUE(QFile::link(p("elsewhere"), p("c/linked-folder")));  // not walked
    EXPECT_EQ(CountFolderFiles(p("c")), 3);
    EXPECT_EQ(CountFolderFiles(p("c/")), 3);
    EXPECT_EQ(CountFolderFiles(p("c/s")), 1);
}

TEST_F(FoldersTest, CopyFolderLikeTheShell)
{
    put(p("src/a.txt"), "A");
    put(p("src/sub/b.txt"), "B");
    ASSERT_TRUE(QFile::link("a.txt", p("src/rel-link")));
    const QStringList copied = {"a.txt=A", "rel-link -> link", "sub/", "sub/b.txt=B"};

    // Destination missing: it becomes the copy.
    ASSERT_TRUE(CopyFolder(p("src/"), p("new/dest/")));
    EXPECT_EQ(tree(p("new/dest")), copied);

    // Destination exists: the copy lands inside it under the source's name,
    // merged with what is there, files overwritten.
    put(p("out/keep.txt"), "K");
    put(p("out/src/a.txt"), "old");
    put(p("out/src/extra.txt"), "E");
    ASSERT_TRUE(CopyFolder(p("src"), p("out")));
    EXPECT_EQ(tree(p("out")), QStringList({"keep.txt=K", "src/", "src/a.txt=A", "src/extra.txt=E",
                                           "src/rel-link -> link", "src/sub/", "src/sub/b.txt=B"}));
    EXPECT_EQ(QFile::symLinkTarget(p("out/src/rel-link")), p("out/src/a.txt"));  // still relative
}

TEST_F(FoldersTest, CopyFolderFailures)
{
    put(p("src/a.txt"));
    put(p("file.txt"));
    EXPECT_FALSE(CopyFolder(p("missing"), p("d1")));
    EXPECT_FALSE(QFileInfo::exists(p("d1")));
    EXPECT_FALSE(CopyFolder(p("file.txt"), p("d2")));
    EXPECT_FALSE(CopyFolder(p("src"), p("src")));          // would be src/src
    EXPECT_FALSE(CopyFolder(p("src"), p("src/inner/x")));  // inside itself
    EXPECT_EQ(tree(p("src")), QStringList({"a.txt=x"}));

    // A copy the system refuses says why, in the system's words.
    put(p("src/sub/b.txt"));
    put(p("blocked/src/sub"), "a file where the copy needs a folder");
    QString reason;
    EXPECT_FALSE(CopyFolder(p("src"), p("blocked"), &reason));
    EXPECT_EQ(reason, QString::fromLocal8Bit(strerror(ENOTDIR))) << reason.toStdString();
    EXPECT_FALSE(CopyFolder(p("missing"), p("d1"), &reason));
    EXPECT_TRUE(reason.contains("is no folder")) << reason.toStdString();
}
