// Which entries a re-publish sets aside and moves in, from small folders:
// the earlier list's paths are the publication's, anything else the user's.
#include "OtherUsersEntries.h"
#include "PublishingTestSupport.h"
#include "publishing/PublicationList.h"
#include "publishing/PublicationMerge.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Makes the files (a path ending in "/" is an empty folder) below root.
void MakeFiles(const QString &root, const QStringList &paths)
{
    for (const QString &path : paths) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(root + path).path()));
        if (!path.endsWith('/'))
            ASSERT_TRUE(WriteAll(root + path, path.toUtf8()));
        else
            ASSERT_TRUE(QDir().mkpath(root + path));
    }
}

TEST(PublicationMerge, TheUsersFilesStayAndBlockOnlyWhereThePublicationPutsItsOwn)
{
    const struct
    {
        const char *what;
        QByteArray list;       // after the identity line
        QStringList output;    // files of the output folder
        QStringList staging;   // files of the new publication
        QStringList replaced, made, blocking;
    } cases[] = {
        {"the earlier publication's folder, whole", "paths=all\ncontent/\ncontent/a.jpg\n", {"content/a.jpg"},
         {"content/b.jpg"}, {"content"}, {"content"}, {}},
        {"a file of the user's in the earlier publication's folder", "paths=all\ncontent/\ncontent/a.jpg\n",
         {"content/a.jpg", "content/mine.txt"}, {"content/a.jpg", "content/b.jpg"}, {"content/a.jpg"},
         {"content/a.jpg", "content/b.jpg"}, {}},
        {"a folder of the user's that the publication makes too", "paths=all\nindex.html\n",
         {"index.html", "ebook/notes.txt"}, {"index.html", "ebook/x.epub"}, {"index.html"}, {"ebook/x.epub", "index.html"},
         {}},
        {"a part dropped from a folder the user added to", "paths=all\noffline/\noffline/x.zip\n",
         {"offline/x.zip", "offline/readme.txt"}, {"index.html"}, {"offline/x.zip"}, {"index.html"}, {}},
        {"a file of the user's where the publication puts one", "paths=all\nindex.html\n",
         {"index.html", "ebook/x.epub"}, {"index.html", "ebook/x.epub"}, {"index.html"}, {"index.html"},
         {"ebook/x.epub"}},
        {"a folder of the user's where the publication puts a file", "paths=all\n", {"ebook/x.epub/notes.txt"},
         {"ebook/x.epub"}, {}, {}, {"ebook/x.epub/notes.txt"}},
        {"an empty folder of the user's where the publication puts a file", "paths=all\n", {"ebook/x.epub/"},
         {"ebook/x.epub"}, {}, {}, {"ebook/x.epub"}},
        {"a file of the user's where the publication puts a folder", "paths=all\n", {"content"}, {"content/a.jpg"},
         {}, {}, {"content"}},
        // A list of an earlier version names only top-level entries.
        {"below an earlier version's entries only what the publication writes again goes", "content\ndata\n",
         {"content/a.jpg", "content/mine.txt", "data/bookinfo.xml", "data/mine/keep.txt"},
         {"content/a.jpg", "content/b.jpg", "data/bookinfo.xml"}, {"content/a.jpg", "data/bookinfo.xml"},
         {"content/a.jpg", "content/b.jpg", "data/bookinfo.xml"}, {}},
        {"an earlier version's folder that is not made again stays, a file it names goes", "offline\nhtml5.html\n",
         {"offline/x.zip", "html5.html"}, {"index.html"}, {"html5.html"}, {"index.html"}, {}},
        {"a file of the user's in an earlier version's folder where the publication puts a folder", "content\n",
         {"content/a.jpg/mine.txt"}, {"content/a.jpg"}, {}, {}, {"content/a.jpg/mine.txt"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString output = dir.path() + "/out/", staging = dir.path() + "/stage/";
        MakeFiles(output, c.output);
        MakeFiles(staging, c.staging);
        ASSERT_TRUE(WriteAll(output + kPublicationListName, "book=Tour\n" + c.list));
        const TPublicationList earlier = TPublicationList::Read(output, "Tour", QString());
        ASSERT_TRUE(earlier.IsPublication());
        const TMergePlan plan = PlanPublicationMerge(output, staging, earlier);
        EXPECT_EQ(plan.Replaced, c.replaced);
        EXPECT_EQ(plan.Made, c.made);
        EXPECT_EQ(plan.Blocking, c.blocking);
        // The new list names only what the new publication holds.
        for (const QString &path : c.output)
            EXPECT_FALSE(plan.Listed.contains(path) && !c.staging.contains(path)) << path.toStdString();
    }
}

// A link where the earlier publication had its folder is the user's: what
// it leads to is never set aside, and it stands in the publication's way.
TEST(PublicationMerge, ALinkInPlaceOfTheEarlierFolderIsNeverGoneThrough)
{
    QTemporaryDir dir;
    const QString output = dir.path() + "/out/", staging = dir.path() + "/stage/";
    MakeFiles(dir.path() + "/", {"elsewhere/a.jpg"});
    MakeFiles(staging, {"content/a.jpg"});
    ASSERT_TRUE(QDir().mkpath(output));
    ASSERT_TRUE(QFile::link(dir.path() + "/elsewhere", output + "content"));
    ASSERT_TRUE(WriteAll(output + kPublicationListName, "book=Tour\npaths=all\ncontent/\ncontent/a.jpg\n"));
    const TMergePlan plan =
        PlanPublicationMerge(output, staging, TPublicationList::Read(output, "Tour", QString()));
    EXPECT_EQ(plan.Replaced, QStringList());
    EXPECT_EQ(plan.Blocking, QStringList({"content"}));
}

// Only a plain list file of this user's names what a publication made.
TEST(PublicationList, OnlyAPlainListOfThisUsersIsTrusted)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const QString list = folder + kPublicationListName;
    ASSERT_TRUE(WriteAll(dir.path() + "/elsewhere", "book=Tour\npaths=all\nthesis.odt\n"));
    ASSERT_TRUE(WriteAll(list, "book=Tour\npaths=all\nindex.html\n"));
    EXPECT_TRUE(TPublicationList::Read(folder, "Tour", QString()).IsPublication());
    EXPECT_FALSE(TPublicationList::Read(folder, "Tour 2", QString()).IsPublication());

    ASSERT_TRUE(QFile::remove(list));
    ASSERT_TRUE(QFile::link(dir.path() + "/elsewhere", list));
    EXPECT_FALSE(TPublicationList::Read(folder, "Tour", QString()).IsPublication());

    ASSERT_TRUE(QFile::remove(list));
    ASSERT_TRUE(WriteAll(list, "book=Tour\npaths=all\nthesis.odt\n"));
    {
        // Another user's list as the owner check sees it, for a run by any user.
        OtherUsersEntries others;
        ASSERT_TRUE(others.Give(list));
        EXPECT_FALSE(TPublicationList::Read(folder, "Tour", QString()).IsPublication());
    }
    EXPECT_TRUE(TPublicationList::Read(folder, "Tour", QString()).IsPublication());
    // And really given away, where this run may (as root).
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(list).constData(), 65534, 65534), 0);
        EXPECT_FALSE(TPublicationList::Read(folder, "Tour", QString()).IsPublication());
    }
}

} // namespace
