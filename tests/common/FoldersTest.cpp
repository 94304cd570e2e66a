#include "FolderTreeFixture.h"
#include "common/AppPaths.h"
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

// Removing never reaches through a link, at the top (named with or without
// a trailing "/") or below it: the link goes as the link, what it points to
// stays. ClearFolder of a link leaves both.
TEST_F(FoldersTest, NothingIsRemovedThroughALink)
{
    struct Case
    {
        const char *name;
        std::function<bool(const QString &)> remove;
        const char *path;   // below "f/"
        bool gone;          // nothing is left at the path
        bool result;
    } const cases[] = {
        {"RemoveEntry folder link", RemoveEntry, "folder-link", true, true},
        {"RemoveEntry folder link/", RemoveEntry, "folder-link/", true, true},
        {"RemoveEntry file link", RemoveEntry, "file-link", true, true},
        {"RemoveEntry dangling link", RemoveEntry, "dangling", true, true},
        {"RemoveEntry file", RemoveEntry, "own.txt", true, true},
        {"RemoveEntry tree with links", RemoveEntry, "", true, true},
        {"RemoveEntry missing", RemoveEntry, "missing", true, true},
        {"RemoveEntry no name", [](const QString &) { return RemoveEntry(QString()); }, "own.txt", false, false},
        {"RemoveFolder folder link/", RemoveFolder, "folder-link/", true, true},
        {"RemoveFolder tree with links", RemoveFolder, "sub", true, true},
        {"RemoveFolder keeps a file", RemoveFolder, "own.txt", false, false},
        {"ClearFolder of a link", [](const QString &f) { ClearFolder(f); return true; }, "folder-link/", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(p("f")).removeRecursively();  // a real folder of the test's own
        put(p("outside/keep.txt"), "keep");
        put(p("outside/sub/keep2.txt"), "keep2");
        put(p("f/own.txt"));
        ASSERT_TRUE(QFile::link(p("outside"), p("f/folder-link")));
        ASSERT_TRUE(QFile::link(p("outside/keep.txt"), p("f/file-link")));
        ASSERT_TRUE(QFile::link(p("gone"), p("f/dangling")));
        QDir().mkpath(p("f/sub"));
        ASSERT_TRUE(QFile::link(p("outside/sub"), p("f/sub/nested-link")));

        const QString path = p("f/") + c.path;
        EXPECT_EQ(c.remove(path), c.result);
        EXPECT_EQ(!QFileInfo(ExcludeTrailingSlash(path)).exists() && !QFileInfo(ExcludeTrailingSlash(path)).isSymLink(),
                  c.gone);
        EXPECT_EQ(tree(p("outside")), QStringList({"keep.txt=keep", "sub/", "sub/keep2.txt=keep2"}));
    }
}

TEST_F(FoldersTest, RealFoldersAndLinksOnTheWay)
{
    put(p("book/data/a.xml"));
    put(p("outside/x.txt"));
    ASSERT_TRUE(QFile::link(p("outside"), p("book/linked")));
    ASSERT_TRUE(QFile::link(p("outside/x.txt"), p("book/file-link")));
    EXPECT_TRUE(IsRealFolder(p("book/data")));
    EXPECT_TRUE(IsRealFolder(p("book/data/")));
    EXPECT_FALSE(IsRealFolder(p("book/linked")));
    EXPECT_FALSE(IsRealFolder(p("book/linked/")));
    EXPECT_FALSE(IsRealFolder(p("book/data/a.xml")));
    EXPECT_FALSE(IsRealFolder(p("missing")));
    EXPECT_FALSE(IsRealFolder(QString()));

    struct Case
    {
        const char *path;
        bool linked;
        const char *at;  // the entry LinkedFolderOnTheWay names
    } const cases[] = {
        {"book/data/a.xml", false, ""},
        {"book/data/new/deeper/b.xml", false, ""},  // missing folders are made later
        {"book/data/", false, ""},
        {"book/linked", false, ""},                 // the last part itself may be a link
        {"book/linked/", true, "book/linked"},      // unless it is a folder to work inside
        {"book/linked/x.txt", true, "book/linked"},
        {"book/linked/sub/y.txt", true, "book/linked"},
        {"book/file-link/y.txt", true, "book/file-link"},
        {"book/data/../linked/x.txt", true, "book/data/.."},
        {"book/../outside/x.txt", true, "book/.."},  // out and into a real folder elsewhere
        {"book/data/../../outside/x.txt", true, "book/data/.."},
        {"book/data/./a.xml", true, "book/data/."},
        {"elsewhere/x.txt", true, "elsewhere/x.txt"},  // not below the folder at all
        {"bookish/x.txt", true, "bookish/x.txt"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LinkOnTheWay(p("book"), p(c.path)), c.linked) << c.path;
        EXPECT_EQ(LinkedFolderOnTheWay(p("book"), p(c.path)), *c.at ? p(c.at) : QString()) << c.path;
    }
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
