// Folders opened without following links: every step down refuses a link,
// and what is done in an opened folder stays there when its path is
// swapped for a link to another folder.
#include "FolderTreeFixture.h"
#include "common/FolderHandle.h"

#include <QFile>
#include <QThread>

namespace {

class FolderHandleTest : public FolderTreeTest
{
};

} // namespace

TEST_F(FolderHandleTest, AStepDownOpensOnlyRealFolders)
{
    put(p("top/a/b/file.txt"));
    put(p("elsewhere/b/file.txt"));
    ASSERT_TRUE(QFile::link(p("elsewhere"), p("top/link")));
    ASSERT_TRUE(QFile::link(p("top/a/b"), p("top/a/linkToB")));
    const TFolderHandle top = TFolderHandle::Open(p("top"));
    ASSERT_TRUE(top.IsOpen());
    const struct
    {
        const char *relative;
        bool opens;
    } cases[] = {
        {"a", true},          {"a/b", true},        {"", true},
        {"link", false},      {"link/b", false},    {"a/linkToB", false},
        {"a/b/file.txt", false}, {"a/../a", false}, {"./a", false},
        {"missing/b", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(top.Down(c.relative).IsOpen(), c.opens);
    }
    EXPECT_FALSE(TFolderHandle::Open(p("top/link")).IsOpen());
    EXPECT_FALSE(TFolderHandle::Open(p("top/link/")).IsOpen());
}

// Another user who may write top swaps its folder for a link to a folder
// of ours once it is opened: moves, removals and writes go on in the
// folder that was opened, and the linked folder stays as it was.
TEST_F(FolderHandleTest, WhatIsDoneInAnOpenedFolderStaysThereWhenItsPathBecomesALink)
{
    put(p("top/content/pages/page1.jpg"), "ours");
    put(p("top/content/old.txt"), "ours");
    put(p("victim/pages/thesis.odt"), "thesis");
    put(p("victim/old.txt"), "theirs");
    ASSERT_TRUE(QDir().mkpath(p("aside")));
    const TFolderHandle top = TFolderHandle::Open(p("top"));
    const TFolderHandle content = top.Down("content");
    const TFolderHandle aside = TFolderHandle::Open(p("aside"));
    const QStringList victim = tree(p("victim"));

    ASSERT_TRUE(QDir().rename(p("top/content"), p("top/moved-away")));
    ASSERT_TRUE(QFile::link(p("victim"), p("top/content")));
    EXPECT_FALSE(MoveEntryBetween(content, "pages", aside, "pages"));
    EXPECT_TRUE(content.RemoveEntry("old.txt"));
    QString reason;
    EXPECT_TRUE(content.WriteFile("list", "new", 0644, &reason)) << reason.toStdString();

    EXPECT_EQ(tree(p("victim")), victim);
    EXPECT_EQ(tree(p("aside")), QStringList({"pages/", "pages/page1.jpg=ours"}));
    EXPECT_EQ(tree(p("top/moved-away")), QStringList({"list=new"}));
    // And a step down from top now refuses the link.
    EXPECT_FALSE(top.Down("content").IsOpen());
}

TEST_F(FolderHandleTest, MovesNeverReplaceAndRemovalsAndWritesNeverFollowALink)
{
    put(p("from/entry"), "ours");
    put(p("to/entry"), "the user's");
    put(p("target/keep.txt"), "keep");
    ASSERT_TRUE(QDir().mkpath(p("to/folder/inner")));
    ASSERT_TRUE(QFile::link(p("target"), p("to/folder/inner/link")));
    ASSERT_TRUE(QFile::link(p("target/keep.txt"), p("to/list")));
    const TFolderHandle from = TFolderHandle::Open(p("from"));
    const TFolderHandle to = TFolderHandle::Open(p("to"));

    EXPECT_EQ(MoveEntryBetween(from, "entry", to, "entry"), std::errc::file_exists);
    EXPECT_EQ(tree(p("to")).filter("entry"), QStringList({"entry=the user's"}));
    EXPECT_TRUE(to.RemoveEntry("folder"));
    EXPECT_FALSE(QFileInfo::exists(p("to/folder")));
    QString reason;
    EXPECT_TRUE(to.WriteFile("list", "written", 0644, &reason)) << reason.toStdString();
    EXPECT_FALSE(QFileInfo(p("to/list")).isSymLink());
    EXPECT_EQ(tree(p("target")), QStringList({"keep.txt=keep"}));
    EXPECT_EQ(MoveEntryBetween(from, "../from/entry", to, "moved"), std::errc::invalid_argument);
}

// An inode number that is freed goes to the next entry made: a name
// removed and made anew is another entry all the same, and a rename keeps
// an entry's identity.
TEST_F(FolderHandleTest, AnEntryMadeAnewUnderItsNameIsAnotherEntry)
{
    put(p("top/file"), "ours");
    ASSERT_TRUE(QDir().mkpath(p("top/folder")));
    const TFolderHandle top = TFolderHandle::Open(p("top"));
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "a file");
        const QString name = folder ? "folder" : "file";
        const TEntryIdentity before = top.EntryIdentity(name);
        ASSERT_TRUE(before.Exists());
        EXPECT_EQ(before.IsFolder(), folder);
        ASSERT_FALSE(MoveEntryBetween(top, name, top, "renamed"));
        EXPECT_EQ(top.EntryIdentity("renamed"), before);
        ASSERT_TRUE(top.RemoveEntry("renamed"));
        EXPECT_FALSE(top.EntryIdentity("renamed").Exists());
        // File systems keep times in coarse steps: the user comes later than one.
        QThread::msleep(20);
        if (folder)
            ASSERT_TRUE(QDir().mkdir(p("top/folder")));
        else
            put(p("top/file"), "ours");
        if (folder && before.Born == 0)
            continue;  // a file system without birth times tells a folder by its inode alone
        EXPECT_NE(top.EntryIdentity(name), before);
    }
}
