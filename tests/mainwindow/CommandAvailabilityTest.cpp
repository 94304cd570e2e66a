// Every command of the menus, the command bar and the context menu either
// works or is disabled with the tip "Not available yet", and switching the
// editing commands on never switches on one that is not built.
#include "FakePrompter.h"
#include "common/AppPaths.h"
#include "ui/MainFrm.h"

#include "MainWindowTestSupport.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

namespace {

// Every command the user can reach, once each: the menus with their
// submenus, both rows of the command bar with their drop-downs, and the page
// view's context menu.
QList<QAction *> AllCommands(const TMainForm &form)
{
    QList<QAction *> found;
    std::function<void(const QList<QAction *> &)> collect = [&](const QList<QAction *> &actions) {
        for (QAction *a : actions) {
            if (a->isSeparator())
                continue;
            if (a->menu() && !a->menu()->actions().isEmpty())
                collect(a->menu()->actions());
            if (!form.ToolBar2->actions().contains(a) && a->menu() != form.mnuOpenRecent && !found.contains(a))
                found << a;
        }
    };
    collect(form.ToolBar2->actions());
    collect(form.ToolBar1->actions());
    collect(form.dmnAddPDFMenu->actions());
    collect(form.dmnAddVideoMenu->actions());
    collect(form.ToolBar1Row2->actions());
    collect(form.PopupMenu1->actions());
    return found;
}

// The commands that do their work today.
QSet<QAction *> WorkingCommands(const TMainForm &f)
{
    QSet<QAction *> working{
        f.mniNew, f.mniOpen, f.mniSave, f.mniSaveAs, f.mniCloseProject, f.mniClose,
        f.mniDesign, f.mniPreview, f.mniPublish,
        f.mniFirstPage, f.mniPreviousPage, f.mniNextPage, f.mniLastPage, f.mniZoomLeftPage, f.mniZoomRightPage,
        f.mniShowToolBox,
        f.mniAddPDF, f.mniAddSWFFiles, f.mniAddImageFiles, f.mniSwitchPDF,
        f.mniShowTextLabel, f.mniShowQuickStart,
        f.mniCopy, f.mniPaste, f.mniDelete,
        f.mniAddLink, f.mniAddButton,
        f.mniDeleteLeftPage, f.mniDeleteRightPage, f.mniPageOrder, f.mniEditViewText,
        f.mniContents, f.mniBookmarks, f.mniLibrary,
        f.mniContactus, f.mniHomepage, f.mniAbout,
        f.mniHelp, f.mniFAQ,  // their documents are shipped
        f.mniOptions,
        f.mniAddAudio, f.mniAddVideo, f.mniAddYouTubeVideo, f.mniAddFlash, f.mniAddPicture, f.mniAddGallery,
    };
    for (QAction *a : f.mniOpenRecent)
        working << a;
    return working;
}

class CommandAvailability : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(ProgramIniPath()); }

    // The commands that are neither working nor disabled with the tip.
    static QStringList Unexplained(const TMainForm &form)
    {
        const QSet<QAction *> working = WorkingCommands(form);
        QStringList wrong;
        for (QAction *a : AllCommands(form))
            if (!working.contains(a) &&
                (a->isEnabled() || a->toolTip() != "Not available yet" || a->statusTip() != "Not available yet"))
                wrong << a->text();
        return wrong;
    }
};

TEST_F(CommandAvailability, EveryCommandWorksOrSaysItIsNotAvailableYet)
{
    FakePrompter prompts;
    TMainForm form;
    form.show();
    const QList<QAction *> all = AllCommands(form);
    ASSERT_EQ(all.size(), CommandCount + int(form.mniOpenRecent.size()));  // every command was found

    EXPECT_EQ(Unexplained(form), QStringList()) << "at start";
    form.EnableEditing(true);
    EXPECT_EQ(Unexplained(form), QStringList()) << "with a book";
    EXPECT_TRUE(form.mniSave->isEnabled());
    EXPECT_TRUE(form.mniSaveAs->isEnabled());
    form.EnableEditing(false);
    EXPECT_EQ(Unexplained(form), QStringList()) << "after the book";

    // The ones a new user met, by name, in every place they appear.
    for (QAction *a : {form.mniDeleteLeftPage, form.mniDeleteRightPage, form.mniPageOrder, form.mniEditViewText,
                       form.mniCopy, form.mniPaste, form.mniDelete, form.mniContents, form.mniBookmarks,
                       form.mniLibrary, form.mniAddAudio, form.mniAddLink, form.mniAddVideo,
                       form.mniAddYouTubeVideo, form.mniAddFlash, form.mniAddButton, form.mniAddPicture,
                       form.mniAddGallery, form.mniLisence})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(form.mniDesign->isEnabled());
    EXPECT_TRUE(form.mniDesign->isChecked());

    // Menus show the tips of their greyed items.
    for (QMenu *menu : {form.mnuEdit, form.mnuInsert, form.PopupMenu1, form.dmnAddVideoMenu})
        EXPECT_TRUE(menu->toolTipsVisible());
}

// Editing commands are off without a book and say so; on with one.
TEST_F(CommandAvailability, EditingCommandsSayWhyTheyAreOffWithoutABook)
{
    TMainForm form;
    EXPECT_FALSE(form.mniSave->isEnabled());
    EXPECT_EQ(form.mniSave->toolTip(), "Load PDF or images first");
    form.EnableEditing(true);
    EXPECT_TRUE(form.mniSave->isEnabled());
    EXPECT_EQ(form.mniSave->toolTip(), "Save");  // its plain tip again
    EXPECT_TRUE(form.mniSave->statusTip().isEmpty());
}

// Help, FAQ and License open shipped documents: each is on while its
// document is there.
TEST_F(CommandAvailability, DocumentCommandsFollowTheirShippedFiles)
{
    ScopedProgramFolder programFolder;
    QFile faq(programFolder.path() + "faq.htm");
    ASSERT_TRUE(faq.open(QIODevice::WriteOnly));
    faq.close();
    TMainForm form;
    form.show();
    EXPECT_TRUE(form.mniFAQ->isEnabled());
    EXPECT_NE(form.mniFAQ->toolTip(), "Not available yet");
    for (QAction *a : {form.mniHelp, form.mniLisence}) {
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        EXPECT_EQ(a->toolTip(), "Not available yet");
    }
}

// The program folder the build ships carries the help pages and the FAQ, so
// Help (also F1 and the welcome panel's link) and FAQ are on and open them;
// License stays off while there are no licence terms.
TEST_F(CommandAvailability, ShippedProgramFolderTurnsHelpAndFaqOn)
{
    const QString shipped = testpaths::programFolder();
    ASSERT_TRUE(QFileInfo(shipped + "help/index.html").isFile());
    ASSERT_TRUE(QFileInfo(shipped + "faq.htm").isFile());
    ScopedProgramFolder programFolder;  // restores the variable afterwards
    qputenv("QUILLORA_PROGRAM_FOLDER", QFile::encodeName(shipped));
    FakePrompter prompter;
    TMainForm form;
    form.show();
    for (QAction *a : {form.mniHelp, form.mniFAQ}) {
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        EXPECT_NE(a->toolTip(), "Not available yet") << a->text().toStdString();
    }
    ASSERT_NE(form.btnOpenHelpDocument, nullptr);
    EXPECT_TRUE(form.btnOpenHelpDocument->isEnabled());
    EXPECT_EQ(form.mniLisence->isEnabled(), QFileInfo(shipped + "license.txt").isFile());

    form.mniHelp->trigger();
    form.mniFAQ->trigger();
    ASSERT_EQ(prompter.openedUrls.size(), 2);
    EXPECT_EQ(QFileInfo(prompter.openedUrls[0].toLocalFile()).canonicalFilePath(),
              QFileInfo(shipped + "help/index.html").canonicalFilePath());
    EXPECT_EQ(QFileInfo(prompter.openedUrls[1].toLocalFile()).canonicalFilePath(),
              QFileInfo(shipped + "faq.htm").canonicalFilePath());
}

// The help pages name the window's commands by their captions (marked
// class="cmd"); each one must be a command of the main window as it reads.
TEST_F(CommandAvailability, HelpPagesNameOnlyCommandsTheWindowHas)
{
    TMainForm form;
    QSet<QString> captions;
    for (const QAction *a : form.findChildren<QAction *>())
        captions << QString(a->text()).remove('&') << a->iconText();  // menu text, command-bar caption
    QFile page(testpaths::programFolder() + "help/index.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    static const QRegularExpression named(QStringLiteral("<span class=\"cmd\">\"([^\"]+)\"</span>"));
    int count = 0;
    for (auto it = named.globalMatch(html); it.hasNext(); ++count) {
        const QString caption = it.next().captured(1);
        EXPECT_TRUE(captions.contains(caption)) << caption.toStdString();
    }
    EXPECT_GT(count, 30);
}

} // namespace
