// A run killed while it moved its publication into the output folder leaves
// a broken book there: the next run makes it whole (or puts the earlier one
// back) before anything else, even when its own import then fails.
#include "ConversionRunFixture.h"
#include "EndedProcess.h"
#include "HelperStart.h"
#include "TestPaths.h"
#include "publishing/PublicationCommit.h"
#include "publishing/PublishPipeline.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class InterruptedCommit : public ConversionRunFixture
{
protected:
    static bool Write(const QString &file, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    static QByteArray Read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // An earlier publication in out, and a run of an ended process that was
    // killed in the middle of moving the next one in: content/ moved in,
    // index.html set aside and not yet replaced. Returns its record.
    QString KilledInTheMiddleOfItsCommit()
    {
        const QString ended = QString::number(EndedProcessId());
        const QString privateFolder = root + "/tmp/quillora-" + QString::number(geteuid()) + "/";
        EXPECT_TRUE(QDir().mkpath(root + "/tmp"));
        EXPECT_TRUE(::mkdir(QFile::encodeName(privateFolder).constData(), 0700) == 0 || errno == EEXIST);
        staging = root + "/.out.quillora-publishing-" + ended + "-K1lled/";
        const QString record = privateFolder + "publishing-" + ended + "-K1lled";
        EXPECT_TRUE(Write(record, (staging + "\n").toUtf8()));
        EXPECT_TRUE(Write(out + "index.html", "earlier") && Write(out + "content/page1.jpg", "earlier"));
        EXPECT_TRUE(Write(out + kPublicationListName, "book=Atlas\ncontent\nindex.html\n"));
        EXPECT_TRUE(Write(staging + "index.html", "new") && Write(staging + "content/page1.jpg", "new"));

        TCommitPlan plan;
        plan.Output = out;
        plan.Staging = staging;
        plan.Made = plan.Replaced = QStringList{"content", "index.html"};
        plan.ListName = kPublicationListName;
        plan.ListText = "book=Atlas\ncontent\nindex.html\n";
        const auto killed = [this](const TEntryPlace &from, const TEntryPlace &to) {
            if (from.Path == staging + "index.html")
                throw std::runtime_error("killed");
            return RenameEntry(from, to);
        };
        QString error;
        bool kept = false;
        EXPECT_THROW((void)CommitPublication(plan, killed, &error, &kept), std::runtime_error);
        EXPECT_FALSE(QFileInfo::exists(out + "index.html")) << "the book is not broken";
        return record;
    }

    QString staging;
};

TEST_F(InterruptedCommit, IsFinishedBeforeTheNextRunsImportFails)
{
    const QString damaged = root + "/damaged.pdf";
    ASSERT_TRUE(Write(damaged, "%PDF-1.4\nthis is no PDF\n"));
    const struct
    {
        const char *what;
        bool recordLost;     // a restart emptied the temporary folder
        QString outputFolder;  // the next run's
    } cases[] = {
        {"a run into another folder, by the record", false, root + "/elsewhere/"},
        {"a run into the folder, its record lost", true, out},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(out).removeRecursively();
        const QString record = KilledInTheMiddleOfItsCommit();
        if (c.recordLost)
            ASSERT_TRUE(QFile::remove(record));
        const auto [status, errors] = Convert({"-o", c.outputFolder, "-t", "Atlas", damaged});
        EXPECT_NE(status, 0) << errors.constData();
        EXPECT_EQ(Read(out + "index.html"), QByteArray("new")) << errors.constData();
        EXPECT_EQ(Read(out + "content/page1.jpg"), QByteArray("new"));
        EXPECT_FALSE(QFileInfo::exists(staging));
        EXPECT_FALSE(QFileInfo::exists(record));
        EXPECT_FALSE(QFileInfo::exists(root + "/elsewhere/index.html"));
    }
}

// A file the user put where the killed run had set the earlier one aside
// stays, the commit is undone as far as it can be, and the run says what
// stays where and where the earlier file is kept.
TEST_F(InterruptedCommit, LeavesTheUsersFileInItsWayAndSaysWhereTheEarlierOneIsKept)
{
    const QString damaged = root + "/damaged.pdf";
    ASSERT_TRUE(Write(damaged, "%PDF-1.4\nthis is no PDF\n"));
    const QString record = KilledInTheMiddleOfItsCommit();
    ASSERT_TRUE(Write(out + "index.html", "the user's"));
    const auto [status, errors] = Convert({"-o", root + "/elsewhere/", "-t", "Atlas", damaged});
    EXPECT_NE(status, 0) << errors.constData();
    EXPECT_EQ(Read(out + "index.html"), QByteArray("the user's"));
    EXPECT_EQ(Read(out + "content/page1.jpg"), QByteArray("earlier"));
    EXPECT_EQ(Read(staging + ".earlier-publication/index.html"), QByteArray("earlier"));
    EXPECT_TRUE(errors.contains("index.html")) << errors.constData();
    EXPECT_TRUE(errors.contains((staging + ".earlier-publication/").toUtf8())) << errors.constData();
}

} // namespace
