#include "FakePlayerControl.h"
#include "FakePrompter.h"
#include "MainWindowTestSupport.h"
#include "ModalAnswer.h"
#include "book/ProjectLifecycle.h"
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "ui/ImportSession.h"
#include "ui/MainFrm.h"
#include "ui/PublishFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDeadlineTimer>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include "PublishNow.h"

#include <gtest/gtest.h>

namespace {

// The fake control as the widget the preview panel shows.
class FakePlayerWidget : public QWidget, public FakePlayerControl
{
public:
    using QWidget::QWidget;
};

// A main window holding an untitled book of two pages, its preview player a fake.
class ModesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(ProgramIniPath());
        form.CreatePlayerControl = [this](QWidget *parent) -> PlayerControl * {
            player = new FakePlayerWidget(parent);
            return static_cast<FakePlayerWidget *>(player.data());
        };
        form.show();
        QString error;
        ASSERT_TRUE(form.PrepareWorkingFolder(&error)) << error.toStdString();
        for (int page = 1; page <= 2; ++page)
            for (const char *folder : {"content/pages/", "content/design/"})
                ASSERT_TRUE(WritePicture(form.Book.ProjectFolder() + folder + QString("page%1.jpg").arg(page),
                                         Qt::white, 40));
        form.Book.SetPageCount(2);
        form.Book.SetLastSourceFile("/home/u/Harbour Guide.pdf");
        form.ShowBook(1, false);
    }

    FakePrompter prompts;
    TMainForm form;
    QPointer<QWidget> player;
};

} // namespace

TEST_F(ModesTest, PreviewWritesTheBooksDocumentsAndPlaysItsStartPage)
{
    form.btnPreviewClick();
    EXPECT_TRUE(form.pnlPreview->isVisible());
    EXPECT_FALSE(form.pnlDesign->isVisible());
    EXPECT_TRUE(form.mniPreview->isChecked());
    // Pages come in Design only: the commands that add them say so in every place.
    const QList<QAction *> addPages = {form.mniAddPDF, form.mniAddSWFFiles, form.mniAddImageFiles, form.mniSwitchPDF};
    for (QAction *a : addPages) {
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        EXPECT_EQ(a->toolTip(), "Switch to Design first");
    }
    const QString data = form.Book.DataFolder();
    for (const char *document : {"pages.xml", "sounds.xml", "hotlinks.xml", "videos.xml", "buttons.xml",
                                 "slideshow.xml", "bookinfo.xml", "documents.js"})
        EXPECT_TRUE(QFileInfo::exists(data + document)) << document;
    ASSERT_TRUE(player);
    auto *fake = static_cast<FakePlayerWidget *>(player.data());
    EXPECT_EQ(fake->calls, QStringList({"SetMovie " + form.Book.ProjectFolder() + "main.html?page=1", "Play"}));

    form.btnDesignClick();
    EXPECT_FALSE(player);  // the player lets go of the book and is freed
    EXPECT_TRUE(form.pnlDesign->isVisible());
    EXPECT_TRUE(form.mniDesign->isChecked());
    for (QAction *a : addPages)
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

// Close Project from Preview asks about the changes first: Cancel leaves the
// preview playing; No closes the book and the preview with it.
TEST_F(ModesTest, CancelAtTheSaveQuestionOfCloseProjectKeepsThePreview)
{
    form.SetModified(true);
    form.btnPreviewClick();
    ASSERT_TRUE(player);

    prompts.answers << TMsgResult::Cancel;
    form.mniCloseProjectClick();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("The project Untitled Project has changed."));
    EXPECT_TRUE(player) << "the player was dropped before the question";
    EXPECT_TRUE(form.pnlPreview->isVisible());
    EXPECT_TRUE(form.mniPreview->isChecked());
    EXPECT_EQ(form.Book.PageCount(), 2);
    EXPECT_TRUE(form.Book.Modified());

    prompts.answers << TMsgResult::No;
    form.mniCloseProjectClick();
    EXPECT_FALSE(player);
    EXPECT_TRUE(form.pnlDesign->isVisible());
    EXPECT_TRUE(form.mniDesign->isChecked());
    EXPECT_EQ(form.Book.PageCount(), 0);
}

TEST_F(ModesTest, AnEmptyBookStaysInDesign)
{
    form.Book.SetPageCount(0);
    for (auto command : {&TMainForm::btnPreviewClick, &TMainForm::btnPublishClick}) {
        prompts.messages.clear();
        (form.*command)();
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].text.startsWith("This book is empty now."));
        EXPECT_TRUE(form.mniDesign->isChecked());
        EXPECT_FALSE(player);
    }
}

TEST_F(ModesTest, PublishNowChecksItsBoxesThenPublishesAndRemembersTheFolder)
{
    form.btnPublishClick();
    EXPECT_TRUE(form.pnlPublish->isVisible());
    EXPECT_EQ(form.edtBookName->text(), "Harbour Guide");
    EXPECT_EQ(form.cbxOutputFolder->currentText(), "/home/u");

    form.cbxCreateEBook->setChecked(true);
    EXPECT_TRUE(form.cbxCreateEPub->isEnabled());
    form.cbxCreateEPub->setChecked(true);
    form.cbxCreateEBook->setChecked(false);
    EXPECT_FALSE(form.cbxCreateEPub->isChecked());
    EXPECT_FALSE(form.cbxCustomIcon->isEnabled());

    form.edtBookName->clear();
    form.btnPublishNowClick();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "Please specify a book name.");

    // A folder that does not exist is made when the user agrees; the book goes into its sub-folder.
    QTemporaryDir dir;
    const QString output = dir.path() + "/site";
    IniFile(ProgramIniPath()).WriteString("RecentDestPath", "0", "/earlier/folder");
    form.edtBookName->setText("Harbour Guide");
    form.ckbIncludeiPad->setChecked(false);
    form.cbxOutputFolder->setCurrentText(output);
    prompts.messages.clear();
    PublishNow(form);
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages[0].text.startsWith("Directory does not exist!"));
    EXPECT_TRUE(QFileInfo::exists(output + "/Harbour_Guide/index.html"));
    EXPECT_TRUE(QFileInfo::exists(output + "/Harbour_Guide/data/documents.js"));

    const IniFile ini(ProgramIniPath());
    EXPECT_EQ(ini.ReadString("RecentDestPath", "0", ""), output);
    EXPECT_EQ(ini.ReadString("RecentDestPath", "1", ""), "/earlier/folder");
    EXPECT_EQ(ini.ReadString("Options", "LastOutputFolder", ""), output);
    EXPECT_FALSE(ini.ReadBool("Options", "CreateiPadVersion", true));

    // Closing the book empties the name box for the next book.
    form.mniCloseProjectClick();
    EXPECT_TRUE(form.edtBookName->text().isEmpty());
}

// The publish panel's link opens the maker's page on viewing a publication
// on mobile devices, the address of the program settings; without one the
// link is not shown and opens nothing.
TEST_F(ModesTest, TheMobileViewingLinkOpensTheMakersPage)
{
    auto *link = form.findChild<QLabel *>("lblEMail");
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->text().contains("How to view your publication on mobile device?"));
    EXPECT_TRUE(link->isHidden());
    emit link->linkActivated("#");
    EXPECT_TRUE(prompts.openedUrls.isEmpty());
    IniFile(ProgramIniPath()).WriteString("Maker", "MobileViewingPage", "https://maker.example/phones");
    form.lblEMailClick();
    ASSERT_EQ(prompts.openedUrls.size(), 1);
    EXPECT_EQ(prompts.openedUrls[0], QUrl("https://maker.example/phones"));
}

// A saved book without a remembered output folder is offered a folder beside
// it, named after it, which Publish Now then publishes into; the folder
// picker opens there (making it), the icon picker in [Main] LastPath.
TEST_F(ModesTest, ASavedBookIsOfferedAnOutputFolderThatPublishes)
{
    QTemporaryDir dir;
    const QString projectFile = dir.path() + "/Harbour.qlp";
    QString error;
    ASSERT_TRUE(form.Lifecycle().SaveProjectTo(projectFile, ProgramIniPath(), &error)) << error.toStdString();
    ASSERT_EQ(form.Book.ProjectFolder(), dir.path() + "/Harbour/");
    // The last imported PDF lay inside the book folder: its folder is no suggestion.
    form.Book.SetLastSourceFile(form.Book.ProjectFolder() + "content/source.pdf");

    form.btnPublishClick();
    EXPECT_EQ(form.edtBookName->text(), "Harbour");
    const QString suggested = dir.path() + "/Harbour_publication/";
    EXPECT_EQ(form.cbxOutputFolder->currentText(), suggested);

    form.btnSelectOutputFolderClick();
    ASSERT_EQ(prompts.folderStartFolders, QStringList({ExcludeTrailingSlash(suggested)}));
    EXPECT_TRUE(QFileInfo(suggested).isDir());

    IniFile(ProgramIniPath()).WriteString("Main", "LastPath", dir.path());
    prompts.openAnswers << QStringList({dir.path() + "/icons/book.ico"});  // not there: not taken
    form.btnSelectIconFileClick();
    EXPECT_TRUE(form.edtIconFile->text().isEmpty());
    QDir().mkpath(dir.path() + "/icons");
    ASSERT_TRUE(WritePicture(dir.path() + "/icons/book.ico", Qt::red));
    prompts.openAnswers << QStringList({dir.path() + "/icons/book.ico"});
    form.btnSelectIconFileClick();
    EXPECT_EQ(prompts.openStartFolders, QStringList({dir.path(), dir.path()}));
    EXPECT_EQ(form.edtIconFile->text(), dir.path() + "/icons/book.ico");
    EXPECT_EQ(IniFile(ProgramIniPath()).ReadString("Main", "LastPath", ""), dir.path() + "/icons");

    prompts.messages.clear();
    form.ckbIncludeiPad->setChecked(false);
    form.cbxCustomIcon->setChecked(false);
    PublishNow(form);
    EXPECT_TRUE(form.LastPublishResult().Published) << form.LastPublishResult().ErrorText.toStdString();
    EXPECT_TRUE(QFileInfo::exists(suggested + "Harbour/index.html"));
    for (const ShownMessage &m : std::as_const(prompts.messages))
        EXPECT_FALSE(m.text.contains("inside each other")) << m.text.toStdString();
}

// Publish Now again into the same output folder makes a new sub-folder with
// the next free name; the earlier publication, and a folder of that name
// that holds something else, are left alone.
TEST_F(ModesTest, RepublishingMakesTheNextFreeSubFolder)
{
    QTemporaryDir dir;
    const QString output = dir.path() + "/site/";
    ASSERT_TRUE(QDir().mkpath(output + "Atlas"));
    ASSERT_TRUE(WriteBytesFile(output + "Atlas/notes.txt", "mine"));
    form.btnPublishClick();
    form.ckbIncludeiPad->setChecked(false);
    form.cbxCustomIcon->setChecked(false);
    form.cbxOutputFolder->setCurrentText(output);

    const struct
    {
        const char *bookName;
        QString folder;
    } runs[] = {
        {"Harbour", output + "Harbour/"},
        {"Harbour", output + "Harbour1/"},  // the earlier publication stays
        {"Atlas", output + "Atlas1/"},      // Atlas holds something else
        {"Atlas", output + "Atlas2/"},
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.bookName);
        form.edtBookName->setText(run.bookName);
        PublishNow(form);
        ASSERT_TRUE(form.LastPublishResult().Published) << form.LastPublishResult().ErrorText.toStdString();
        EXPECT_EQ(form.LastPublishResult().OutputFolder, run.folder);
        EXPECT_TRUE(QFileInfo::exists(run.folder + "index.html"));
    }
    EXPECT_EQ(QDir(output).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"Atlas", "Atlas1", "Atlas2", "Harbour", "Harbour1"}));
    EXPECT_TRUE(QFileInfo::exists(output + "Harbour/index.html"));
    EXPECT_EQ(ReadBytesFile(output + "Atlas/notes.txt"), "mine");
    EXPECT_EQ(QDir(output + "Atlas").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"notes.txt"}));
}

// Links out of the previewed book reach the desktop as Help does: a web page
// the browser, an e-mail address the mail program; a file is not opened.
TEST_F(ModesTest, PreviewHandsLinksOutOfTheBookToTheDesktop)
{
    form.btnPreviewClick();
    ASSERT_TRUE(player);
    auto *fake = static_cast<FakePlayerWidget *>(player.data());
    ASSERT_TRUE(fake->outsideOpener);
    fake->outsideOpener(QUrl("https://www.example.com/shop"));
    fake->outsideOpener(QUrl("mailto:reader@example.com"));
    fake->outsideOpener(QUrl("file:///etc/passwd"));
    EXPECT_EQ(prompts.browserUrls, QList<QUrl>({QUrl("https://www.example.com/shop")}));
    EXPECT_EQ(prompts.openedUrls,
              QList<QUrl>({QUrl("https://www.example.com/shop"), QUrl("mailto:reader@example.com")}));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

