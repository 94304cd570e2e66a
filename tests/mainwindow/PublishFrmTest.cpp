/*
 * Tests the publish dialog on a one-page book folder in a temporary directory, with the
 * data-document hook replaced so it succeeds unless a test swaps it. Each test builds a
 * TPublishForm from options and hooks; Run shows it and waits until the OK button reads Close or
 * the dialog has gone. The checks then read the result view: the headline, which buttons and
 * location labels are visible, and which URLs a click makes the FakePrompter record. The runs
 * cover full success, partial failure, total failure, a cancel mid-run and an output folder that
 * already holds another file.
 */
#include "FakePrompter.h"
#include "MainWindowTestSupport.h"
#include "OnePageBook.h"
#include "TestPaths.h"
#include "common/Folders.h"
#include "ui/PublishFrm.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A book folder of the program's template with one page picture.
class PublishFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests expect the output in the "out" folder under dir.
        options = OnePageBookOptions(dir.path(), "Tour");
        source = options.SourceFolder;
        // Stands in for writing the data documents; returning true with no error lets a run
        // succeed.
        hooks.WriteDataDocuments = [](const QString &, QString *) { return true; };
    }
    // Shows the dialog and waits until its run has ended (it then reads "Close" or has closed).
    void Run(TPublishForm &form)
    {
        form.show();
        // Polls with the event loop running for up to 60 seconds; a cancel closes the dialog
        // instead of turning OK into Close, so either state ends the wait.
        QTRY_VERIFY_WITH_TIMEOUT(form.btnOK->text() == "Close" || !form.isVisible(), 60000);
    }

    QTemporaryDir dir;
    QString source;
    TPublishOptions options;
    TPublishHooks hooks;
    FakePrompter prompter;
    // Null except in the cancel test, where it is set after construction so the hook can click the
    // form that is running it.
    TPublishForm *formUnderTest = nullptr;
};

} // namespace

TEST_F(PublishFrmTest, AFinishedRunBecomesTheResultView)
{
    TPublishForm form(options, hooks);
    Run(form);
    EXPECT_EQ(form.Label1->text(), "Your book has been published successfully.");
    EXPECT_FALSE(form.Gauge1->isVisible());
    EXPECT_TRUE(form.btnViewFlipbook->isVisible());
    EXPECT_FALSE(form.btnEBook->isVisible());
    EXPECT_FALSE(form.lblFailures->isVisible());
    EXPECT_TRUE(form.btnUpload->isVisible());
    EXPECT_TRUE(form.btnCreateApp->isVisible());
    QTest::mouseClick(form.btnViewFlipbook, Qt::LeftButton);
    ASSERT_EQ(prompter.openedUrls.size(), 1);
    EXPECT_EQ(prompter.openedUrls[0].toLocalFile(), QDir::cleanPath(dir.path() + "/out") + "/index.html");
    // The flipbook's index page goes through the browser route too, so both lists hold the same
    // single URL.
    EXPECT_EQ(prompter.browserUrls, prompter.openedUrls);  // a web page: the browser shows it
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The locations are plain folders in blue; a click opens the one shown.
TEST_F(PublishFrmTest, TheLocationsOpenOnAClick)
{
    TPublishForm form(options, hooks);
    Run(form);
    const QString out = QDir::cleanPath(dir.path() + "/out") + "/";
    EXPECT_TRUE(form.Label2->isVisible());
    EXPECT_EQ(form.Label2->text(), "Location of your digital publication:");
    EXPECT_EQ(form.Label3->text(), out);
    // Blue text and a pointing cursor mark the label as clickable.
    EXPECT_EQ(form.Label3->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(form.Label3->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(form.Label6->isVisible());
    QTest::mouseClick(form.Label3, Qt::LeftButton);
    ASSERT_EQ(prompter.openedUrls.size(), 1);
    EXPECT_EQ(prompter.openedUrls[0], QUrl::fromLocalFile(out));
}

// offline/ is named when it holds a package, an archive or a Mac application;
// the note on handing out the program only with the program.
TEST_F(PublishFrmTest, TheOfflineLocationShowsWhenOfflineHoldsSomething)
{
    // The player file holds only a few bytes; the offline cases need it to exist.
    options.PlayerProgram = dir.path() + "/vornel";
    QFile player(options.PlayerProgram);
    ASSERT_TRUE(player.open(QIODevice::WriteOnly));
    player.write("player");
    player.close();
    struct
    {
        const char *name;
        bool exe, mac;
        bool offlineShown, noteShown;
    } cases[] = {
        {"web only", false, false, false, false},
        {"offline edition", true, false, true, true},
        {"Mac application", false, true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TPublishOptions o = options;
        // Each case gets its own output folder, for example "out-Mac-application/", because a
        // folder already holding files is refused as not empty.
        o.OutputFolder = dir.path() + "/out-" + QString(c.name).replace(' ', '-') + "/";
        o.MakeExe = c.exe;
        o.MakeMacApp = c.mac;
        TPublishForm form(o, hooks);
        Run(form);
        ASSERT_EQ(form.Label1->text(), "Your book has been published successfully.")
            << form.lblFailures->text().toStdString();
        // Label4 and Label5 name the offline folder in both packaged cases; the Label7 note shows
        // only in the case with MakeExe set.
        EXPECT_EQ(form.Label4->isVisible(), c.offlineShown);
        EXPECT_EQ(form.Label5->isVisible(), c.offlineShown);
        EXPECT_EQ(form.Label7->isVisible(), c.noteShown);
        if (c.noteShown) {
            EXPECT_TRUE(form.Label7->text().startsWith("To distribute the offline edition for Linux"));
        }
        if (c.offlineShown) {
            prompter.openedUrls.clear();
            QTest::mouseClick(form.Label5, Qt::LeftButton);
            ASSERT_EQ(prompter.openedUrls.size(), 1);
            EXPECT_EQ(prompter.openedUrls[0], QUrl::fromLocalFile(QDir::cleanPath(o.OutputFolder) + "/offline/"));
            // The opened location is an existing folder, not only a well-formed URL.
            EXPECT_TRUE(QFileInfo(prompter.openedUrls[0].toLocalFile()).isDir());
        }
    }
}

// The logo and the help come from the program folder; without the help the
// button is disabled and says why.
TEST_F(PublishFrmTest, LogoAndHelpFromTheProgramFolder)
{
    // The first form is built before any logo or help file is written to the program folder.
    ScopedProgramFolder programFolder;
    {
        TPublishForm form(options, hooks);
        EXPECT_EQ(form.btnHelp->text(), "&Help");
        EXPECT_FALSE(form.btnHelp->isEnabled());
        EXPECT_EQ(form.btnHelp->toolTip(), "Not available yet");
        EXPECT_FALSE(form.Image1->pixmap().isNull());  // the built-in picture
    }
    ASSERT_TRUE(WritePicture(programFolder.uiFolder() + "logo48.ico", Qt::cyan, 48));
    QDir().mkpath(programFolder.path() + "help");
    QFile help(programFolder.path() + "help/index.html");
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    TPublishForm form(options, hooks);
    // The middle pixel of the 48-pixel picture being cyan shows that the file's logo replaced the
    // built-in one.
    EXPECT_EQ(form.Image1->pixmap().toImage().pixelColor(24, 24), QColor(Qt::cyan));
    form.show();
    ASSERT_TRUE(form.btnHelp->isEnabled());
    QTest::mouseClick(form.btnHelp, Qt::LeftButton);
    ASSERT_FALSE(prompter.openedUrls.isEmpty());
    EXPECT_EQ(prompter.openedUrls[0], QUrl::fromLocalFile(programFolder.path() + "help/index.html"));
}

TEST_F(PublishFrmTest, ThePackageNoteSaysWhereTheCustomIconWent)
{
    options.MakeExe = true;
    options.PlayerProgram = dir.path() + "/vornel";
    options.IconFile = dir.path() + "/book.ico";
    for (const QString &file : {options.PlayerProgram, options.IconFile}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bytes");
    }
    TPublishForm form(options, hooks);
    Run(form);
    EXPECT_EQ(form.Label1->text(), "Your book has been published successfully.");
    EXPECT_TRUE(form.Label5->isVisible());
    EXPECT_TRUE(form.Label7->isVisible());
    EXPECT_TRUE(form.Label7->text().contains("your custom icon travels inside the package"));
}

TEST_F(PublishFrmTest, FailuresAreListedNotCalledSuccess)
{
    // With no e-book library the e-book part fails alone: the book is still called published, the
    // failure is listed and btnEBook shows.
    options.MakeEpub = true;
    TPublishForm form(options, hooks);
    Run(form);
    EXPECT_EQ(form.Label1->text(), "Your book has been published, but these parts failed:");
    EXPECT_TRUE(form.lblFailures->text().contains("E-books: the e-book library is not available"));
    EXPECT_TRUE(form.btnEBook->isVisible());

    // Without its data documents the web book is not whole: not published.
    hooks.WriteDataDocuments = [](const QString &, QString *error) {
        *error = "disk full";
        return false;
    };
    // A failed data-document write, unlike the e-book failure, makes the whole run "not
    // published".
    TPublishForm failed(options, hooks);
    Run(failed);
    EXPECT_EQ(failed.Label1->text(), "Your book has not been published.");
    EXPECT_TRUE(failed.lblFailures->text().contains("Data documents: disk full"));
}

TEST_F(PublishFrmTest, CancelClosesTheDialogAndARefusedFolderIsReported)
{
    hooks.WriteDataDocuments = [&](const QString &, QString *) {
        // OK acts as Cancel while a run is under way; afterwards the output folder must not exist.
        formUnderTest->btnOK->click();  // Cancel while the run is under way
        return true;
    };
    TPublishForm form(options, hooks);
    formUnderTest = &form;
    Run(form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(form.Result().Cancelled);
    EXPECT_FALSE(QFileInfo::exists(options.OutputFolder));

    // An output folder holding someone else's file makes the next run refuse it as not empty.
    QDir().mkpath(options.OutputFolder);
    QFile other(options.OutputFolder + "notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // Restored to succeed, so the folder is the only cause of the refusal.
    hooks.WriteDataDocuments = [](const QString &, QString *) { return true; };
    TPublishForm refused(options, hooks);
    Run(refused);
    EXPECT_EQ(refused.Label1->text(), "Your book has not been published.");
    EXPECT_TRUE(refused.lblFailures->text().contains("not empty"));
    EXPECT_FALSE(refused.btnViewFlipbook->isVisible());
    EXPECT_FALSE(refused.btnUpload->isVisible());
    // A refusal gives no location and no advice that belongs to a success.
    EXPECT_FALSE(refused.Label6->isVisible());
    EXPECT_FALSE(refused.Label3->isVisible());
}

