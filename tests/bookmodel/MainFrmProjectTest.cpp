// The project commands as the main window runs them, with the message box
// and the file dialogs answered by the fake prompter.
#include "FakePrompter.h"
#include "FolderListing.h"
#include "LinkPdfFixture.h"
#include "ModalAnswer.h"
#include "common/AppPaths.h"
#include "common/RunOwnedEntries.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "TestPaths.h"
#include "book/BookRollback.h"
#include "book/XmlDocumentFile.h"
#include "ui/ImportSession.h"
#include "ui/MainFrm.h"
#include "ui/PublishFrm.h"

#include "PublishNow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QPushButton>
#include <QToolButton>

#include <tinyxml2.h>

namespace {

class MainFrmProject : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FakePrompter prompts;
    std::unique_ptr<TMainForm> form;

    void SetUp() override
    {
        QFile::remove(ProgramIniPath());
        form = std::make_unique<TMainForm>();
        ASSERT_TRUE(form->CreateError().isEmpty());
        form->show();
    }
    void TearDown() override
    {
        form->Book.SetModified(false); // no question at the end
        form.reset();
    }
    // "Field Guide.pdf", one page, imported by Add PDF into the untitled book.
    void importOnePagePdf()
    {
        const QString pdf = dir.filePath("Field Guide.pdf");
        ASSERT_TRUE(QFile::copy(testpaths::corpusFile("001-trivial/minimal-document.pdf"), pdf));
        prompts.openAnswers << QStringList{pdf};
        form->btnAddPDFClick();
        ASSERT_NE(form->FImportSession, nullptr);
        ASSERT_TRUE(WaitForImportEnd(form->FImportSession->Completion, 60000));
        ASSERT_EQ(form->Book.PageCount(), 1);
    }
    // That one-page book saved as "Book.qlp".
    void importOnePagePdfAndSave()
    {
        importOnePagePdf();
        if (HasFatalFailure())
            return;
        const QString file = dir.filePath("Book.qlp");
        prompts.saveAnswers << file;
        form->btnSaveClick();
        ASSERT_EQ(form->Book.ProjectFile(), file);
        ASSERT_FALSE(form->Book.Modified());
    }
    // A changed untitled book of one page.
    void changeBook()
    {
        ASSERT_TRUE(WriteBytesFile(form->Book.PagesFolder() + "page1.jpg", "x"));
        form->Book.SetPageCount(1);
        form->SetModified(true);
    }
};

TEST_F(MainFrmProject, NewWindowHoldsTheUntitledWorkingFolder)
{
    // Imports write into the book folder from the first command on.
    const QString untitled = RunFolder() + "quillora/template/";
    EXPECT_EQ(form->Book.ProjectFolder(), untitled);
    EXPECT_EQ(form->Book.DataFolder(), untitled + "data/");
    EXPECT_TRUE(QFileInfo(untitled).isDir());

    // The window's end takes the working folder with it, not only its files.
    changeBook();
    form->Book.SetModified(false);
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(untitled));
    form = std::make_unique<TMainForm>();  // for TearDown
}

TEST_F(MainFrmProject, CloseAsksAndFollowsTheAnswer)
{
    changeBook();
    EXPECT_EQ(form->windowTitle(), "Quillora - Untitled Project *");

    prompts.answers << TMsgResult::Cancel;
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].caption, "Quillora - Untitled Project *");

    prompts.answers << TMsgResult::Yes; // then the save dialog is cancelled
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Book.Modified());

    prompts.answers << TMsgResult::No;
    EXPECT_TRUE(form->close());
    EXPECT_EQ(prompts.messages.size(), 3);
    EXPECT_TRUE(form->Book.ProjectFile().isEmpty());
}

TEST_F(MainFrmProject, SaveThenCloseProjectListsTheBook)
{
    changeBook();
    const QString file = dir.filePath("Book.qlp");
    prompts.saveAnswers << file;
    form->btnSaveClick();
    EXPECT_EQ(form->windowTitle(), "Quillora - Book.qlp");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Book/content/pages/page1.jpg")));

    form->mniCloseProjectClick();
    EXPECT_TRUE(form->Book.ProjectFile().isEmpty());
    EXPECT_EQ(form->Book.PageCount(), 0);
    EXPECT_EQ(form->windowTitle(), "Quillora - Untitled Project");
    EXPECT_TRUE(form->mniOpenRecent[0]->isVisible());
    EXPECT_EQ(form->mniOpenRecent[0]->text(), file);
    EXPECT_FALSE(form->mniOpenRecent[1]->isVisible());
    auto *row = form->findChild<QToolButton *>("btnOpen2");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->toolTip(), file);
    EXPECT_EQ(form->findChild<QToolButton *>("btnOpen3"), nullptr);

    form->mniOpenRecent0Click(0);
    EXPECT_EQ(form->Book.ProjectFile(), file);
    EXPECT_EQ(form->Book.PageCount(), 1);
    EXPECT_EQ(form->windowTitle(), "Quillora - Book.qlp");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// The menu and the welcome rows list a book as soon as it is saved under a
// new name, without a Close Project or a restart.
TEST_F(MainFrmProject, SavedBookIsListedAtOnce)
{
    changeBook();
    const QString first = dir.filePath("Book.qlp");
    const QString second = dir.filePath("Copy.qlp");
    const struct
    {
        const char *command;
        void (TMainForm::*run)();
        QString path;
        QStringList listed;
    } steps[] = {
        {"Save", &TMainForm::btnSaveClick, first, {first}},
        {"Save As", &TMainForm::mniSaveAsClick, second, {second, first}},
    };
    for (const auto &step : steps) {
        prompts.saveAnswers << step.path;
        (form.get()->*step.run)();
        for (int i = 0; i < int(form->mniOpenRecent.size()); ++i) {
            const bool listed = i < step.listed.size();
            EXPECT_EQ(form->mniOpenRecent[i]->isVisible(), listed) << step.command << " item " << i;
            if (listed) {
                EXPECT_EQ(form->mniOpenRecent[i]->text(), step.listed[i]) << step.command;
            }
        }
        for (int i = 0; i < step.listed.size(); ++i) {
            auto *row = form->findChild<QToolButton *>(QString("btnOpen%1").arg(i + 2));
            ASSERT_NE(row, nullptr) << step.command << " row " << i;
            EXPECT_TRUE(row->isVisibleTo(form->pnlGettingStart)) << step.command << " row " << i;
            EXPECT_EQ(row->toolTip(), step.listed[i]) << step.command;
        }
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// An imported PDF names the untitled book; Save As offers that name in the
// documents folder, not the folder the PDF came from.
TEST_F(MainFrmProject, SaveAsOffersTheNameTheImportGave)
{
    importOnePagePdf();
    if (HasFatalFailure())
        return;

    form->mniSaveAsClick();  // cancelled
    ASSERT_EQ(prompts.saveStartPaths.size(), 1);
    EXPECT_EQ(prompts.saveStartPaths[0], IncludeTrailingSlash(GetPersonalFolder()) + "Field Guide.qlp");

    // After Close Project a new import names the book again.
    form->Book.SetModified(false);
    form->mniCloseProjectClick();
    EXPECT_TRUE(form->Book.BookName().isEmpty());
}

// The end of an import shows the book, and showing it writes the book's
// configuration: bookinfo.xml for the pages that came, the About Us text,
// the sound switches, the chosen theme's icons and the documents script.
TEST_F(MainFrmProject, AnImportLeavesTheBooksConfiguration)
{
    IniFile(ProgramIniPath()).WriteString("Settings", "Theme", "1");
    IniFile(ProgramIniPath()).WriteString("Settings", "AboutUs", QString::fromLatin1(QByteArray("About").toBase64()));
    importOnePagePdf();
    if (HasFatalFailure())
        return;

    const QString folder = form->Book.ProjectFolder();
    const QSize page = QImageReader(folder + "content/design/page1.jpg").size();
    ASSERT_FALSE(page.isEmpty());
    tinyxml2::XMLDocument doc;
    ASSERT_TRUE(LoadXmlDocument(doc, folder + "data/bookinfo.xml"));
    const tinyxml2::XMLElement *root = doc.RootElement();
    EXPECT_EQ(root->IntAttribute("pageWidth"), page.width());
    EXPECT_EQ(root->IntAttribute("pageHeight"), page.height());
    EXPECT_EQ(XmlAttribute(root, "title"), form->Book.BookName());
    EXPECT_FALSE(XmlAttribute(root, "password").isEmpty());
    EXPECT_EQ(XmlAttribute(root->FirstChildElement("leftmenu")->FirstChildElement("toc"), "icon"),
              "content/images/theme/toc.png");
    EXPECT_TRUE(QFileInfo::exists(folder + "content/images/theme/toc.png"));
    EXPECT_TRUE(ReadBytesFile(folder + "data/copyright.xml").contains("<![CDATA[About]]>"));
    // The click sound it names is in the book.
    EXPECT_TRUE(ReadBytesFile(folder + "data/sounds.xml").contains("content/audios/click.mp3"));
    EXPECT_GT(QFileInfo(folder + "content/audios/click.mp3").size(), 0);
    EXPECT_TRUE(QFileInfo::exists(folder + "main.html"));
    // and the documents once more as the script the player reads from disk
    const QByteArray script = ReadBytesFile(folder + "data/documents.js");
    EXPECT_TRUE(script.contains("\"data/bookinfo.xml\"")) << script.left(200).constData();
    EXPECT_TRUE(script.contains("\"data/pages.xml\""));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// The destinations of a hotlinks.xml, in document order.
QStringList HotlinkDestinations(const QString &file)
{
    tinyxml2::XMLDocument doc;
    if (!LoadXmlDocument(doc, file) || !doc.RootElement())
        return {"<unreadable " + file + ">"};
    QStringList destinations;
    for (auto *e = doc.RootElement()->FirstChildElement("hotlink"); e; e = e->NextSiblingElement("hotlink"))
        destinations << XmlAttribute(e, "destination");
    return destinations;
}

QStringList LinkUrls(const BookState &book)
{
    QStringList urls;
    for (const auto &link : book.LinkInfos())
        urls << QString::number(link->PageNumber) + ">" + link->URL;
    return urls;
}

// The links of an imported PDF are the book's: shown on their page, kept by
// Save, published, read again with the project; No at the save question
// takes the book back to the links it had at the last save.
TEST_F(MainFrmProject, ThePdfsLinksAreShownSavedPublishedAndReopened)
{
    const QString pdf = dir.filePath("Guide.pdf");
    ASSERT_TRUE(pdffixture::WriteRewrittenLinkPdf(pdf, pdffixture::LinkedBookLayout()));
    const auto addPdf = [&] {
        prompts.openAnswers << QStringList{pdf};
        form->btnAddPDFClick();
        ASSERT_NE(form->FImportSession, nullptr);
        ASSERT_TRUE(WaitForImportEnd(form->FImportSession->Completion, 60000));
    };
    addPdf();
    if (HasFatalFailure())
        return;
    const QStringList links = {"1>3", "1>2", "1>https://example.com/guide", "3>1"};
    EXPECT_EQ(LinkUrls(form->Book), links);
    EXPECT_EQ(form->FLinkPanels.size(), 3) << "the first page's links are shown on it";

    const QString project = dir.filePath("Guide.qlp");
    prompts.saveAnswers << project;
    form->btnSaveClick();
    ASSERT_EQ(form->Book.ProjectFile(), project);

    // Publish into an existing folder.
    const QString site = dir.filePath("site");
    ASSERT_TRUE(QDir().mkpath(site));
    form->btnPublishClick();
    form->edtBookName->setText("Guide");
    form->cbxOutputFolder->setCurrentText(site);
    PublishNow(*form);
    EXPECT_EQ(HotlinkDestinations(site + "/Guide/data/hotlinks.xml"),
              QStringList({"page:3", "page:2", "https://example.com/guide", "page:1"}));

    form->mniCloseProjectClick();
    form->mniOpenRecent0Click(0);
    ASSERT_EQ(form->Book.ProjectFile(), project);
    EXPECT_EQ(LinkUrls(form->Book), links);

    // A second import adds its links; leaving without saving puts the book
    // back as it was saved.
    addPdf();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(form->Book.LinkInfos().size(), 8u);
    prompts.answers << TMsgResult::No;
    form->mniCloseProjectClick();
    form->mniOpenRecent0Click(0);
    EXPECT_EQ(LinkUrls(form->Book), links);
    EXPECT_EQ(HotlinkDestinations(form->Book.DataFolder() + "hotlinks.xml").size(), 4);
}

QString BookInfoTitle(const QString &bookFolder)
{
    tinyxml2::XMLDocument doc;
    if (!LoadXmlDocument(doc, bookFolder + "data/bookinfo.xml") || !doc.RootElement())
        return "<unreadable>";
    return XmlAttribute(doc.RootElement(), "title");
}

// Opened and closed again without a change, a saved book is left as it was
// saved, project file and folder; the title it was saved with (the imported
// PDF's name, not the project file's) stays through a later save and is the
// book name the publish panel offers.
TEST_F(MainFrmProject, OpeningABookChangesNothingAndKeepsItsTitle)
{
    importOnePagePdfAndSave();
    if (HasFatalFailure())
        return;
    const QString project = form->Book.ProjectFile();
    const QString folder = form->Book.ProjectFolder();
    ASSERT_EQ(BookInfoTitle(folder), "Field Guide");
    form->mniCloseProjectClick();
    const QStringList saved = FolderListing(folder);
    const QByteArray savedProject = ReadBytesFile(project);

    form->mniOpenRecent0Click(0);
    ASSERT_EQ(form->Book.ProjectFile(), project);
    EXPECT_EQ(FolderListing(folder), saved);
    form->mniCloseProjectClick();
    EXPECT_EQ(FolderListing(folder), saved);
    EXPECT_EQ(ReadBytesFile(project), savedProject);

    form->mniOpenRecent0Click(0);
    form->SetModified(true);
    form->btnSaveClick();
    ASSERT_FALSE(form->Book.Modified());
    EXPECT_EQ(BookInfoTitle(folder), "Field Guide");
    EXPECT_TRUE(ReadBytesFile(folder + "data/documents.js").contains("title=\\\"Field Guide\\\""));
    form->btnPublishClick();
    EXPECT_EQ(form->edtBookName->text(), "Field Guide");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(MainFrmProject, CancelledNewKeepsTheBook)
{
    changeBook();
    prompts.answers << TMsgResult::Cancel;
    form->btnNewClick();
    EXPECT_EQ(form->Book.PageCount(), 1);
    EXPECT_TRUE(form->Book.Modified());
    EXPECT_TRUE(QFileInfo::exists(form->Book.PagesFolder() + "page1.jpg"));
}

} // namespace

// An editor of the saved book closed without a change (Esc) leaves the book
// as saved: no saved state is kept for it, so an end without Exit leaves
// nothing that the next start would offer to restore. A state kept for an
// earlier change stays.
TEST_F(MainFrmProject, AnEditorClosedWithoutAChangeKeepsNoSavedState)
{
    importOnePagePdfAndSave();
    if (HasFatalFailure())
        return;
    const QString caption = form->windowTitle();
    const QString rollback = form->Book.ProjectFolder() + BookRollback::FolderName();

    // Esc in whichever editor comes up.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(20);
    const struct
    {
        const char *editor;
        void (TMainForm::*open)();
    } editors[] = {
        {"contents", &TMainForm::btnContentsClick},
        {"bookmarks", &TMainForm::btnBookmarkClick},
        {"page texts", &TMainForm::mniEditViewTextClick},
        {"library", &TMainForm::mniLibraryClick},
    };
    for (const auto &e : editors) {
        SCOPED_TRACE(e.editor);
        (form.get()->*e.open)();
        EXPECT_FALSE(QFileInfo::exists(rollback));
        EXPECT_FALSE(form->Book.Modified());
        EXPECT_EQ(form->windowTitle(), caption);
    }

    QString why;
    ASSERT_TRUE(BookRollback(form->Book).Begin(&why)) << why.toStdString();  // as an earlier change does
    form->btnContentsClick();
    EXPECT_TRUE(QFileInfo(rollback).isDir());
}


// The library's OK rewrites the book's documents like the other editors: the
// book is marked changed, so the save question follows and its No brings the
// saved library back.
TEST_F(MainFrmProject, TheLibrarysOkMarksTheBookChanged)
{
    importOnePagePdfAndSave();
    if (HasFatalFailure())
        return;

    QTimer okClicker;
    QObject::connect(&okClicker, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text() == "OK")
                    button->click();
    });
    okClicker.start(20);
    QTimer watchdog;  // never left open: the test fails below instead
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    watchdog.start(10000);
    form->mniLibraryClick();
    EXPECT_TRUE(form->Book.Modified());
    EXPECT_TRUE(QFileInfo(form->Book.ProjectFolder() + BookRollback::FolderName()).isDir());
}
