// A commit that a kill stopped is finished by a later run only where the
// folders still hold what the commit made or set aside: whatever the user
// put there since stays where it is, the commit is rolled back (or its
// staging folder kept), and the run says so. Moves are made in the folders
// as they were opened, so a folder swapped for a link leads nowhere else.
#include "EndedProcess.h"
#include "FakePrompter.h"
#include "PublishingTestSupport.h"
#include "common/AppPaths.h"
#include "publishing/PublicationCommit.h"
#include "publishing/PublicationList.h"
#include "publishing/PublicationStaging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Thrown by the rename seam: the commit stops there as a kill stops it.
struct KilledHere
{
};

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    return QDir().mkpath(QFileInfo(path).path()) && WriteAll(path, bytes);
}

// What stands at path: a file's bytes, "<dir>", "<link>" or "<none>".
QByteArray Found(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return "<link>";
    if (info.isDir())
        return "<dir>";
    return info.exists() ? ReadAll(path) : QByteArray("<none>");
}

// Moves a folder away and puts a link to target in its place.
bool SwapForLink(const QString &folder, const QString &away, const QString &target)
{
    return QDir().rename(folder, away) && QFile::link(target, folder);
}

bool SwapBack(const QString &folder, const QString &away)
{
    return QFile::remove(folder) && QDir().rename(away, folder);
}

class PublicationCommitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = dir.path() + "/";
        output = base + "site/";
        staging = base + ".site.quillora-publishing-" + QString::number(EndedProcessId()) + "-Cm0001/";
        MakeFolders();
    }

    // The earlier publication in the output folder and the new one in its
    // staging folder, made anew.
    void MakeFolders()
    {
        ASSERT_TRUE(QDir(base).removeRecursively());
        // The earlier publication, with a file of the user's inside its content/.
        for (const auto &[path, bytes] : {std::pair{"index.html", "earlier"},
                                          {"content/pages/page1.jpg", "earlier page"},
                                          {"content/mine.txt", "the user's"},
                                          {kPublicationListName, "book=Site\ncontent/\ncontent/pages/\n"}})
            ASSERT_TRUE(WriteFile(output + path, bytes));
        for (const auto &[path, bytes] : {std::pair{"index.html", "new"},
                                          {"content/pages/page1.jpg", "new page"},
                                          {"ebook/Site.epub", "new epub"},
                                          {"offline/Site.zip", "new zip"}})
            ASSERT_TRUE(WriteFile(staging + path, bytes));
    }

    // The merge of the new publication: content/ stays, as it holds the user's file.
    TCommitPlan Plan() const
    {
        TCommitPlan plan;
        plan.Output = output;
        plan.Staging = staging;
        plan.Replaced = {"content/pages", "index.html"};
        plan.Made = {"content/pages", "ebook", "index.html", "offline"};
        plan.ListName = kPublicationListName;
        plan.ListText = "book=Site\ncontent/\ncontent/pages/\ncontent/pages/page1.jpg\nebook/\nindex.html\noffline/\n";
        return plan;
    }

    // Commits the plan, stopped as a kill stops it before move number moves + 1.
    void CommitKilledAfter(int moves)
    {
        int calls = 0;
        const TRenameEntry killed = [&](const TEntryPlace &from, const TEntryPlace &to) {
            if (++calls > moves)
                throw KilledHere();
            return RenameEntry(from, to);
        };
        QString error;
        bool kept = false;
        EXPECT_THROW((void)CommitPublication(Plan(), killed, &error, &kept), KilledHere);
    }

    // What a later run into the folder does first, under its lock.
    void NextRun()
    {
        ASSERT_TRUE(QDir().mkpath(output));
        FinishCommitsInto(output);
    }

    QTemporaryDir dir;
    QString base, output, staging;
};

} // namespace

TEST_F(PublicationCommitTest, AnInterruptedCommitActsOnlyOnWhatItMadeOrReplaced)
{
    const auto replaceFile = [this](const QString &path, const QByteArray &bytes) {
        return QFile::remove(output + path) && WriteFile(output + path, bytes);
    };
    const auto makeAnew = [this] {
        return QDir(output).removeRecursively() && WriteFile(output + "index.html", "the user's");
    };
    const struct
    {
        const char *what;
        int moves;                     // made before the kill
        std::function<bool()> change;  // what the user does before the next run
        QMap<QString, QByteArray> found;  // below the temporary folder, after the next run
        QStringList told;              // what the run's message names; none: no message
    } cases[] = {
        {"nothing changed: the commit is finished", 3, [] { return true; },
         {{"site/index.html", "new"}, {"site/content/pages/page1.jpg", "new page"},
          {"site/content/mine.txt", "the user's"}, {"site/ebook/Site.epub", "new epub"},
          {"site/offline/Site.zip", "new zip"}, {staging.mid(base.size()), "<none>"}},
         {}},
        {"the user's folders where new ones go, and a file inside a replaced one", 0,
         [&] {
             return WriteFile(output + "ebook/notes.txt", "mine") && WriteFile(output + "offline/plan.txt", "mine") &&
                    WriteFile(output + "content/pages/my-file.txt", "mine");
         },
         {{"site/ebook/notes.txt", "mine"}, {"site/offline/plan.txt", "mine"},
          {"site/content/pages/my-file.txt", "mine"}, {"site/ebook/Site.epub", "<none>"},
          {"site/index.html", "earlier"}, {"site/content/pages/page1.jpg", "earlier page"},
          {staging.mid(base.size()), "<none>"}},
         {"ebook", "offline", "content/pages/my-file.txt"}},
        {"the output folder removed and made anew", 0, makeAnew,
         {{"site/index.html", "the user's"}, {"site/content", "<none>"}, {staging.mid(base.size()), "<none>"}},
         {ExcludeTrailingSlash(output) + "\" is not the folder"}},
        {"the output folder made anew after the earlier files were set aside", 2, makeAnew,
         {{"site/index.html", "the user's"}, {"site/content", "<none>"},
          {staging.mid(base.size()) + ".earlier-publication/index.html", "earlier"},
          {staging.mid(base.size()) + ".earlier-publication/content/pages/page1.jpg", "earlier page"}},
         {ExcludeTrailingSlash(output) + "\" is not the folder", staging + ".earlier-publication"}},
        {"a file of the user's where a new one had moved in", 5,
         [&] { return replaceFile("index.html", "the user's"); },
         {{"site/index.html", "the user's"}, {"site/content/pages/page1.jpg", "earlier page"},
          {"site/ebook", "<none>"}, {"site/content/mine.txt", "the user's"},
          {staging.mid(base.size()) + ".earlier-publication/index.html", "earlier"}},
         {"index.html", staging + ".earlier-publication"}},
        {"a folder on the way made anew", 0,
         [&] { return QDir(output + "content").removeRecursively() && WriteFile(output + "content/notes.txt", "mine"); },
         {{"site/content/notes.txt", "mine"}, {"site/content/pages", "<none>"}, {"site/index.html", "earlier"},
          {staging.mid(base.size()), "<none>"}},
         {"content"}},
        {"a folder on the way swapped for a link", 0,
         [&] {
             return WriteFile(base + "victim/pages/page1.jpg", "victim's") &&
                    SwapForLink(output + "content", base + "content-away", base + "victim");
         },
         {{"victim/pages/page1.jpg", "victim's"}, {"site/content", "<link>"},
          {"content-away/pages/page1.jpg", "earlier page"}, {"site/index.html", "earlier"},
          {staging.mid(base.size()), "<none>"}},
         {"content"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MakeFolders();
        CommitKilledAfter(c.moves);
        // File systems keep times in coarse steps: the user comes later than one.
        QThread::msleep(20);
        ASSERT_TRUE(c.change());
        FakePrompter prompter;
        NextRun();
        for (auto it = c.found.cbegin(); it != c.found.cend(); ++it)
            EXPECT_EQ(Found(base + it.key()), it.value()) << it.key().toStdString();
        if (c.told.isEmpty()) {
            EXPECT_TRUE(prompter.messages.isEmpty());
            continue;
        }
        ASSERT_EQ(prompter.messages.size(), 1);
        for (const QString &name : c.told)
            EXPECT_TRUE(prompter.messages[0].text.contains(name))
                << name.toStdString() << " in " << prompter.messages[0].text.toStdString();
    }
}

// A journal of the earlier format records no identities: nothing shows
// which entries are the commit's, so nothing moves, the staging folder
// stays with it, and the run says where.
TEST_F(PublicationCommitTest, AJournalOfTheEarlierFormatMovesNothingAndIsKept)
{
    const QByteArray journal = "quillora-commit 1\nstate commit\noutput " + QUrl::toPercentEncoding(output) +
                               "\nlist .quillora-publication " + QByteArray("book=Site\nindex.html\n").toBase64() +
                               "\nreplaced index.html\nmade index.html\n";
    ASSERT_TRUE(WriteAll(staging + ".quillora-commit", journal));
    FakePrompter prompter;
    NextRun();
    EXPECT_EQ(Found(output + "index.html"), "earlier");
    EXPECT_EQ(Found(staging + "index.html"), "new");
    EXPECT_EQ(Found(staging + ".quillora-commit"), journal);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.contains(staging)) << prompter.messages[0].text.toStdString();
}

// Another user who may write the output folder changes it just as an
// entry moves: a folder on the way swapped for a link to a folder of the
// publishing user's (and back) leads the move nowhere else, and a file put
// into a folder as it is set aside stays where it was put.
TEST_F(PublicationCommitTest, AChangeAtTheMomentOfAMoveNeverReachesTheUsersFiles)
{
    const QString pages = output + "content/pages";
    const struct
    {
        const char *what;
        bool settingAside;  // the change comes as the earlier pages are set aside, else as the new ones move in
        bool addsFile;      // a file put into the pages, else content/ swapped for a link
    } cases[] = {
        {"a link as the earlier pages are set aside", true, false},
        {"a link as the new pages move in", false, false},
        {"a file put into the earlier pages as they are set aside", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MakeFolders();
        ASSERT_TRUE(WriteFile(base + "victim/pages/thesis.odt", "thesis"));
        bool changed = false;
        const TRenameEntry changing = [&](const TEntryPlace &from, const TEntryPlace &to) {
            if ((c.settingAside ? from : to).Path != pages || changed)
                return RenameEntry(from, to);
            if (c.addsFile) {
                changed = WriteFile(pages + "/mine.odt", "the user's");
                return RenameEntry(from, to);
            }
            changed = SwapForLink(output + "content", base + "content-away", base + "victim");
            const std::error_code result = RenameEntry(from, to);
            EXPECT_TRUE(SwapBack(output + "content", base + "content-away"));
            return result;
        };
        QString error;
        bool kept = false;
        EXPECT_EQ(CommitPublication(Plan(), changing, &error, &kept), !c.addsFile) << error.toStdString();
        EXPECT_TRUE(changed);
        EXPECT_FALSE(kept);
        RemoveStagingFolder(staging);
        EXPECT_EQ(Found(base + "victim/pages/thesis.odt"), "thesis");
        EXPECT_EQ(QDir(base + "victim").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"pages"});
        EXPECT_EQ(Found(output + "content/mine.txt"), "the user's");
        if (c.addsFile) {
            EXPECT_EQ(Found(pages + "/mine.odt"), "the user's");
            EXPECT_EQ(Found(pages + "/page1.jpg"), "earlier page");
            EXPECT_TRUE(error.contains("content/pages/mine.odt")) << error.toStdString();
        } else {
            EXPECT_EQ(Found(pages + "/page1.jpg"), "new page");
        }
    }
}
