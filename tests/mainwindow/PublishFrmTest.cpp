#include "FakePrompter.h"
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
        options = OnePageBookOptions(dir.path(), "Tour");
        source = options.SourceFolder;
        hooks.WriteDataDocuments = [](const QString &, QString *) { return true; };
    }
    // Shows the dialog and waits until its run has ended (it then reads "Close" or has closed).
    void Run(TPublishForm &form)
    {
        form.show();
        QTRY_VERIFY_WITH_TIMEOUT(form.btnOK->text() == "Close" || !form.isVisible(), 60000);
    }

    QTemporaryDir dir;
    QString source;
    TPublishOptions options;
    TPublishHooks hooks;
    FakePrompter prompter;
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
    EXPECT_EQ(prompter.browserUrls, prompter.openedUrls);  // a web page: the browser shows it
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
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
    hooks.WriteDataDocuments = [](const QString &, QString *error) {
        *error = "disk full";
        return false;
    };
    options.MakeEpub = true;
    TPublishForm form(options, hooks);
    Run(form);
    EXPECT_EQ(form.Label1->text(), "Your book has been published, but these parts failed:");
    EXPECT_TRUE(form.lblFailures->text().contains("Data documents: disk full"));
    EXPECT_TRUE(form.lblFailures->text().contains("E-books: the e-book library is not available"));
    EXPECT_TRUE(form.btnEBook->isVisible());
}

TEST_F(PublishFrmTest, CancelClosesTheDialogAndARefusedFolderIsReported)
{
    hooks.WriteDataDocuments = [&](const QString &, QString *) {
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

    QDir().mkpath(options.OutputFolder);
    QFile other(options.OutputFolder + "notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    hooks.WriteDataDocuments = [](const QString &, QString *) { return true; };
    TPublishForm refused(options, hooks);
    Run(refused);
    EXPECT_EQ(refused.Label1->text(), "Your book has not been published.");
    EXPECT_TRUE(refused.lblFailures->text().contains("not empty"));
    EXPECT_FALSE(refused.btnViewFlipbook->isVisible());
    EXPECT_FALSE(refused.btnUpload->isVisible());
}

TEST_F(PublishFrmTest, CommandLineRunsCloseTheDialogThemselves)
{
    options.Mode = 3;
    TPublishResult result;
    EXPECT_FALSE(ShowPublish(options, hooks, nullptr, &result));
    EXPECT_TRUE(result.Succeeded());
    EXPECT_TRUE(QFileInfo::exists(options.OutputFolder + "index.html"));
}
