// A saved book whose content/, content/pages/ or data/ folder is a link to a
// folder elsewhere (the user moved it and left a link): the commands that
// change the book's files never write, rename or delete behind the link. A
// command that would is stopped before it starts, with a box that names the
// link; No at the close question then leaves everything as it was.
#include "FolderListing.h"
#include "MainWindowTestSupport.h"
#include "PdfFixtures.h"
#include "ShownMainWindow.h"
#include "book/ProjectLifecycle.h"
#include "common/Formats.h"
#include "pages/ImportCompletion.h"
#include "ui/ImportSession.h"
#include "ui/TreeEditorForm.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

bool WriteJpeg(const QString &path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(40, 60, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path, "JPG");
}

class LinkedBookFolderCommands : public ShownMainWindow
{
protected:
    QTemporaryDir root;

    QString at(const QString &relative) const { return root.filePath(relative); }

    // A saved book of three pages at name.qlp, with its page text.
    void saveBook(const QString &name)
    {
        QString error;
        ASSERT_TRUE(form->PrepareWorkingFolder(&error)) << error.toStdString();
        const QString folder = form->Book.ProjectFolder();
        for (int page = 1; page <= 3; ++page) {
            const QString n = QString::number(page);
            const QColor colour = QColor::fromHsv(page * 60, 200, 200);
            for (const QString &file : {form->Book.PagesFolder() + "page" + n + ".jpg",
                                        form->Book.DesignFolder() + "page" + n + ".jpg",
                                        folder + "content/thumbs/thumb" + n + ".jpg"})
                ASSERT_TRUE(WriteJpeg(file, colour));
        }
        ASSERT_TRUE(WriteBytesFile(form->Book.DataFolder() + "search.xml",
                                   "<eBook><page pageNumber = \"1\"><text><![CDATA[one]]></text></page></eBook>"));
        form->Book.SetPageCount(3);
        form->SetModified(true);
        prompts.saveAnswers << at(name + ".qlp");
        ASSERT_TRUE(form->Lifecycle().SaveProject());
    }
};

// Presses OK in an editor (the page order, the contents) that a command
// shows, so that it cannot hold the test.
void PressOkInEditorsShown(QTimer &timer)
{
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (auto *editor = qobject_cast<TTreeEditorForm *>(QApplication::activeModalWidget())) {
            editor->btnOK->click();
            if (editor->isVisible())
                editor->reject();
        }
    });
    timer.start(20);
}

} // namespace

TEST_F(LinkedBookFolderCommands, NoCommandChangesWhatLiesBehindALinkedFolder)
{
    const QString pdf = at("source.pdf");
    ASSERT_TRUE(pdffixture::MakeCairoPdf(pdf, {QSizeF(144, 144)}));
    const QString jpeg = at("source.jpg");
    ASSERT_TRUE(WriteJpeg(jpeg, Qt::blue));

    struct Command
    {
        const char *name;
        std::function<void(TMainForm &, FakePrompter &)> run;
        bool writesPages;  // false: it writes only the data documents
    } const commands[] = {
        {"replace", [&](TMainForm &f, FakePrompter &p) { p.openAnswers << QStringList{pdf}; f.dmnSwitchPDFClick(); }, true},
        {"delete page", [](TMainForm &f, FakePrompter &) { f.mniDeleteRightPageClick(); }, true},
        {"page order", [](TMainForm &f, FakePrompter &) { f.mniPageOrderClick(); }, true},
        {"import", [&](TMainForm &f, FakePrompter &p) { p.openAnswers << QStringList{jpeg}; f.btnAddPDFClick(); }, true},
        {"save", [](TMainForm &f, FakePrompter &) { f.SetModified(true); f.Lifecycle().SaveProject(); }, false},
        {"contents editor", [](TMainForm &f, FakePrompter &) { f.btnContentsClick(); }, false},
    };
    int round = 0;
    for (const char *linked : {"content", "content/pages", "data"}) {
        for (const Command &command : commands) {
            SCOPED_TRACE(std::string(linked) + ", " + command.name);
            const QString name = QStringLiteral("book%1").arg(++round);
            saveBook(name);
            const QString folder = form->Book.ProjectFolder();
            // The folder moves elsewhere and a link takes its place.
            const QString elsewhere = at(name + "-elsewhere");
            ASSERT_TRUE(QDir().rename(folder + linked, elsewhere));
            ASSERT_TRUE(QFile::link(elsewhere, folder + linked));
            form->Lifecycle().OpenProject(at(name + ".qlp"));
            const QStringList theirs = FolderListing(elsewhere);
            const QStringList book = FolderListing(folder);
            prompts.messages.clear();

            QTimer editors;
            PressOkInEditorsShown(editors);
            command.run(*form, prompts);
            ASSERT_TRUE(WaitForImportEnd(form->ImportSession().Completion, 60000));
            editors.stop();
            prompts.openAnswers.clear();

            const bool stopped = command.writesPages || QString(linked) == "data";
            EXPECT_EQ(FolderListing(elsewhere), theirs);
            EXPECT_EQ(form->Book.PageCount(), 3);
            if (stopped) {
                ASSERT_EQ(prompts.messages.size(), 1);
                EXPECT_EQ(prompts.messages[0].text,
                          QStringLiteral("\"%1\" is a link to another folder: nothing was changed.").arg(folder + linked));
                EXPECT_EQ(FolderListing(folder), book);
            } else {
                EXPECT_TRUE(prompts.messages.isEmpty());
            }

            // No at the close question: the book as it was saved, the
            // linked folder as it was.
            form->SetModified(true);
            prompts.answers << TMsgResult::No;
            ASSERT_TRUE(form->Lifecycle().CloseProject());
            if (stopped)
                EXPECT_EQ(FolderListing(folder), book);
            EXPECT_EQ(FolderListing(elsewhere), theirs);
            EXPECT_TRUE(QFileInfo(folder + linked).isSymLink());
        }
    }
}
