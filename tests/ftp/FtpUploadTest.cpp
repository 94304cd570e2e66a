/*
 * Drives TFtpUpload against FakeFtpSession and reads back its command log, stored files, status
 * texts and progress pairs. The fixture writes a small publication, connects once and clears the
 * log. Run builds a fresh upload on each call, but all calls share the fixture's aborted flag, so
 * an abort left set carries into the next Run.
 */
#include "FakeFtpSession.h"
#include "publishing/FtpUpload.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A publication: index.html and files/a.txt, files/sub/b.txt.
class FtpUploadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        out = dir.path() + "/out/";
        // Each file's content is its own relative path, so a stored file shows which local file it
        // came from.
        for (const QString file : {"index.html", "files/a.txt", "files/sub/b.txt"}) {
            QDir().mkpath(QFileInfo(out + file).path());
            QFile f(out + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(file.toUtf8());
        }
        QString error;
        ASSERT_TRUE(session.Connect({"h", 21, "u", "p"}, &error));
        // Clearing after Connect leaves only the upload's own commands in the log.
        session.log.clear();
    }
    TFtpUploadResult Run(const QString &remoteFolder)
    {
        // Statuses and progress, written as "done/total", are recorded in call order.
        TFtpUpload upload(session, aborted,
                          {[this](const QString &text) { statuses << text; },
                           [this](int done, int total) { progress << QString("%1/%2").arg(done).arg(total); }});
        return upload.Run(out, "My Book", remoteFolder);
    }

    QTemporaryDir dir;
    QString out;
    FakeFtpSession session;
    std::atomic<bool> aborted{false};
    QStringList statuses, progress;
};

} // namespace

TEST_F(FtpUploadTest, CommandsWalkThePublication)
{
    // The trailing backslash counts as a separator. books does not exist, so the first CWD fails,
    // then MKD makes it and CWD enters it. The walk then stores each folder's files before its
    // subfolders and sends one CDUP per level back to /books.
    const TFtpUploadResult result = Run("books\\");
    ASSERT_EQ(result.Outcome, TFtpUploadOutcome::Finished) << result.ErrorText.toStdString();
    EXPECT_EQ(result.RemoteBookFolder, "My_Book");
    const QStringList expected = {"CWD books", "MKD books", "CWD books", "MKD My_Book", "CWD My_Book",
                                  "STOR index.html", "MKD files", "CWD files", "STOR a.txt", "MKD sub",
                                  "CWD sub", "STOR b.txt", "CDUP", "CDUP", "CDUP"};
    EXPECT_EQ(session.log, expected);
    EXPECT_EQ(session.files.value("/books/My_Book/files/sub/b.txt"), "files/sub/b.txt");
    EXPECT_EQ(session.folder(), "/books");
    // Progress starts at 0/3, rises with each stored file and returns to 0/3 at the end.
    EXPECT_EQ(progress, QStringList({"0/3", "1/3", "2/3", "3/3", "0/3"}));
    EXPECT_EQ(statuses.last(), "Upload finished!");
    EXPECT_TRUE(statuses.contains("Uploading file: b.txt..."));
}

// The publication's list of what it holds is the author's record: it is
// neither sent nor counted; a file of that name inside the book is the book's.
TEST_F(FtpUploadTest, ThePublicationListStaysHome)
{
    // One list sits at the publication's top and the other inside files.
    for (const QString file : {QString(".quillora-publication"), QString("files/.quillora-publication")}) {
        QFile f(out + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("book=My%20Book\n");
    }
    const TFtpUploadResult result = Run("");
    ASSERT_EQ(result.Outcome, TFtpUploadOutcome::Finished) << result.ErrorText.toStdString();
    // Only the top-level list is skipped; the nested one is stored and counted, which makes the
    // total 4.
    EXPECT_EQ(session.log.filter("STOR"),
              QStringList({"STOR index.html", "STOR .quillora-publication", "STOR a.txt", "STOR b.txt"}));
    EXPECT_FALSE(session.files.contains("/My_Book/.quillora-publication"));
    EXPECT_TRUE(session.files.contains("/My_Book/files/.quillora-publication"));
    EXPECT_EQ(progress.last(), "0/4");
}

TEST_F(FtpUploadTest, ATakenNameFallsBackToTheNextNumber)
{
    // My_Book and My_Book1 are taken, so the upload moves to the next number and uses My_Book2.
    session.folders += {"/books", "/books/My_Book", "/books/My_Book1"};
    const TFtpUploadResult result = Run("/books/");
    ASSERT_EQ(result.Outcome, TFtpUploadOutcome::Finished);
    EXPECT_EQ(result.RemoteBookFolder, "My_Book2");
    EXPECT_TRUE(session.files.contains("/books/My_Book2/index.html"));
}

TEST_F(FtpUploadTest, FailuresBeforeTheFilesSayWhy)
{
    // With My_Book through My_Book5 taken, six names are tried, and the last MKD sent is for
    // My_Book5 before the upload gives up.
    session.folders += {"/My_Book", "/My_Book1", "/My_Book2", "/My_Book3", "/My_Book4", "/My_Book5"};
    TFtpUploadResult result = Run("");
    EXPECT_EQ(result.Outcome, TFtpUploadOutcome::Failed);
    EXPECT_TRUE(result.ErrorText.contains("My_Book and My_Book1 to My_Book5")) << result.ErrorText.toStdString();
    EXPECT_EQ(session.log.last(), "MKD My_Book5");

    // The log is not cleared, so the STOR filter spans both runs, and neither run may have stored
    // a file.
    result = Run("missing/deeper");
    EXPECT_EQ(result.Outcome, TFtpUploadOutcome::Failed);
    EXPECT_TRUE(result.ErrorText.startsWith("The remote folder missing/deeper cannot be opened or made"));
    EXPECT_FALSE(session.log.filter("STOR").size());
}

TEST_F(FtpUploadTest, AFailedStoreAbortsWithItsReason)
{
    // A refused store ends as Aborted, not Failed: the server's reply goes into the error text,
    // the shared aborted flag is set and the status reads as for a user abort.
    session.failStorOf = "a.txt";
    const TFtpUploadResult result = Run("");
    EXPECT_EQ(result.Outcome, TFtpUploadOutcome::Aborted);
    EXPECT_EQ(result.ErrorText, "Fail to upload.\r\n\r\n550 STOR a.txt failed.");
    EXPECT_EQ(session.log.last(), "STOR a.txt");  // nothing after it, no CDUP into a broken state
    EXPECT_EQ(statuses.last(), "Upload aborted by user!");
    EXPECT_TRUE(aborted);
}

TEST_F(FtpUploadTest, AbortStopsTheWalkQuietly)
{
    // The hook sets the flag as index.html is sent, so the walk stops after that file and gives no
    // error text.
    session.onCommand = [this](const QString &command) {
        if (command == "STOR index.html")
            aborted = true;
    };
    const TFtpUploadResult result = Run("");
    EXPECT_EQ(result.Outcome, TFtpUploadOutcome::Aborted);
    EXPECT_TRUE(result.ErrorText.isEmpty());
    EXPECT_EQ(session.log.filter("STOR"), QStringList({"STOR index.html"}));
    EXPECT_EQ(statuses.last(), "Upload aborted by user!");

    // Already aborted: nothing is sent.
    session.log.clear();
    // aborted is still true from the run above, so this run sends no command at all.
    EXPECT_EQ(Run("").Outcome, TFtpUploadOutcome::Aborted);
    EXPECT_TRUE(session.log.isEmpty());
}
