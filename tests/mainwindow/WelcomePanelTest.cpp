// The welcome panel: a fixed panel centred in the view, its picture behind
// everything, whose name, recent rows, links and check box neither overlap
// nor leave it, at start and after Close Project; the quick-start form
// embedded while there are no recent projects; and its check box mirrors
// Settings > Show Welcome Screen.
#include "FakePrompter.h"
#include "book/MakerInfo.h"
#include "book/WindowPlacement.h"
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "ui/MainFrm.h"

#include "MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

class WelcomePanel : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FakePrompter prompts;
    std::unique_ptr<TMainForm> form;

    void SetUp() override { QFile::remove(ProgramIniPath()); }
    void TearDown() override
    {
        if (form)
            form->Book.SetModified(false);
        form.reset();
    }

    // Project files listed as recent before the window starts.
    void ListRecent(int count)
    {
        IniFile ini(ProgramIniPath());
        for (int i = 0; i < count; ++i) {
            const QString path = dir.filePath(QString("Project %1 with a rather long name.qlp").arg(i));
            ASSERT_TRUE(WriteBytesFile(path, ""));
            ini.WriteString("RecentProject", QString::number(i), path);
        }
    }

    void Start()
    {
        form = std::make_unique<TMainForm>();
        form->show();
        form->showNormal();
        form->resize(900, 650);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
    }

    QList<QWidget *> ShownRows() const
    {
        QList<QWidget *> rows;
        for (int i = 0; i < 9; ++i)
            if (auto *row = form->findChild<QToolButton *>(QString("btnOpen%1").arg(i + 2)))
                if (row->isVisibleTo(form->pnlGettingStart))
                    rows << row;
        return rows;
    }

    void ExpectLaidOut(int rows)
    {
        QWidget *panel = form->pnlGettingStart;
        ASSERT_TRUE(panel->isVisible());
        QWidget *view = form->ScrollBox1->viewport();
        const QRect inView(panel->mapTo(view, QPoint(0, 0)), panel->size());
        EXPECT_TRUE(view->rect().contains(inView));
        EXPECT_LE(std::abs(inView.center().x() - view->rect().center().x()), 1);
        EXPECT_LE(std::abs(inView.center().y() - view->rect().center().y()), 1);

        const QList<QWidget *> shownRows = ShownRows();
        ASSERT_EQ(shownRows.size(), rows);
        // The picture lies behind the panel's whole face.
        EXPECT_EQ(form->imgGettingStart->geometry(), panel->rect());
        // Top to bottom: name, rows, "Open Project...", website (when the
        // maker's site is set), check box.
        QList<QWidget *> parts{form->lblAppName};
        parts << shownRows << form->btnOpen1;
        EXPECT_EQ(form->Label24->isVisibleTo(panel), !ReadMakerInfo().HomePage.isEmpty());
        if (form->Label24->isVisibleTo(panel))
            parts << form->Label24;
        parts << form->ckbShowGettingStart;
        for (int i = 0; i < parts.size(); ++i) {
            const QRect place = parts[i]->geometry();
            EXPECT_TRUE(parts[i]->isVisibleTo(panel)) << i;
            EXPECT_TRUE(panel->rect().contains(place)) << i;
            if (i > 0) {
                EXPECT_GE(place.top(), parts[i - 1]->geometry().bottom() + 1) << i;
            }
        }
        // No two shown parts overlap, but for the quick-start form over the
        // middle band (only while no row is shown) and the picture behind.
        QList<QWidget *> shown;
        for (QWidget *child : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(panel) && child != form->imgGettingStart && child != form->FQuickStartForm)
                shown << child;
        for (int i = 0; i < shown.size(); ++i)
            for (int j = 0; j < i; ++j) {
                // A row's icon and label lie on its button.
                const QString row = shown[i]->objectName().mid(3);  // btnOpen2, imgOpen2, lblOpen2
                const bool sameRow = row.startsWith("Open") && row == shown[j]->objectName().mid(3);
                if (!sameRow) {
                    EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                        << shown[i]->objectName().toStdString() << " overlaps " << shown[j]->objectName().toStdString();
                }
            }
        EXPECT_EQ(form->FQuickStartForm && form->FQuickStartForm->isVisibleTo(panel), rows == 0);
        // Every shown child lies inside (a row's icon and label lie on its button).
        for (QWidget *child : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(panel)) {
                EXPECT_TRUE(panel->rect().contains(child->geometry())) << child->objectName().toStdString();
            }
        }
        // The texts fit their places.
        EXPECT_LE(form->lblAppName->fontMetrics().horizontalAdvance(form->lblAppName->text()),
                  form->lblAppName->width());
        EXPECT_LE(form->ckbShowGettingStart->sizeHint().width(), form->ckbShowGettingStart->width());
        for (QPushButton *link : {form->btnOpen1, form->btnNew1, form->btnQuickStart, form->btnOpenHelpDocument,
                                  form->btnTutorials, form->Label24})
            EXPECT_LE(link->fontMetrics().horizontalAdvance(link->text()), link->width()) << link->text().toStdString();
    }

    QWidget *QuickStart() const { return form->FQuickStartForm; }
};

TEST_F(WelcomePanel, PartsNeitherOverlapNorLeaveThePanelAtStart)
{
    for (int rows : {0, 9}) {
        for (const bool makersSite : {false, true}) {
            SCOPED_TRACE(rows);
            SCOPED_TRACE(makersSite);
            QFile::remove(ProgramIniPath());
            if (makersSite) {
                IniFile(ProgramIniPath()).WriteString("Maker", "HomePage", "https://maker.example/");
                IniFile(ProgramIniPath()).WriteString("Maker", "TutorialsPage", "https://maker.example/tutorials");
            }
            ListRecent(rows);
            Start();
            ExpectLaidOut(rows);
        }
    }
}

// A book saved, then closed: the panel comes back laid out, with the new row.
TEST_F(WelcomePanel, PartsNeitherOverlapNorLeaveThePanelAfterCloseProject)
{
    ListRecent(2);
    Start();
    ASSERT_TRUE(WriteBytesFile(form->Book.PagesFolder() + "page1.jpg", "x"));
    form->Book.SetPageCount(1);
    form->ShowBook(1, false);
    EXPECT_FALSE(form->pnlGettingStart->isVisible());
    prompts.saveAnswers << dir.filePath("Saved.qlp");
    form->btnSaveClick();

    form->mniCloseProjectClick();
    ExpectLaidOut(3);
    form->resize(700, 620);  // centred again after a resize
    QApplication::processEvents();
    ExpectLaidOut(3);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(WelcomePanel, CheckBoxAndMenuItemShareTheOption)
{
    Start();
    auto stored = [] { return ReadShowWelcomeScreen(IniFile(ProgramIniPath())); };
    ASSERT_TRUE(form->mniShowQuickStart->isChecked());

    form->mniShowQuickStart->trigger();  // off
    EXPECT_FALSE(stored());
    EXPECT_TRUE(form->ckbShowGettingStart->isChecked());
    EXPECT_TRUE(form->pnlGettingStart->isVisible()) << "unchecking the item leaves the panel";
    EXPECT_TRUE(prompts.messages.isEmpty()) << "the item ticks the box without the warning";

    form->mniShowQuickStart->trigger();  // on again
    EXPECT_TRUE(stored());
    EXPECT_FALSE(form->ckbShowGettingStart->isChecked());
    EXPECT_TRUE(form->pnlGettingStart->isVisible());
    EXPECT_TRUE(prompts.messages.isEmpty());

    // A click on "Don't show this dialog again": the one warning.
    const QString warning =
        "To turn the Welcome Screen on, please choose \"Show Welcome Screen\" from \"Settings\" menu item.";
    QTest::mouseClick(form->ckbShowGettingStart, Qt::LeftButton, {}, QPoint(8, form->ckbShowGettingStart->height() / 2));
    EXPECT_FALSE(stored());
    EXPECT_FALSE(form->mniShowQuickStart->isChecked());
    EXPECT_TRUE(form->pnlGettingStart->isVisible()) << "it goes at the next start";
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, warning);
    EXPECT_EQ(prompts.messages[0].caption, form->windowTitle());

    // Choosing the item again unticks the box without a warning; a later
    // tick warns again (the program's own ticks swallow nothing).
    form->mniShowQuickStart->trigger();
    EXPECT_FALSE(form->ckbShowGettingStart->isChecked());
    EXPECT_TRUE(stored());
    EXPECT_EQ(prompts.messages.size(), 1);
    QTest::mouseClick(form->ckbShowGettingStart, Qt::LeftButton, {}, QPoint(8, form->ckbShowGettingStart->height() / 2));
    EXPECT_EQ(prompts.messages.size(), 2);
}

TEST_F(WelcomePanel, QuickStartSitsInThePanelUntilTheFirstSave)
{
    Start();
    ASSERT_TRUE(QuickStart());
    EXPECT_EQ(QuickStart()->parentWidget(), form->pnlGettingStart);
    EXPECT_TRUE(QuickStart()->isVisible());
    EXPECT_EQ(QuickStart()->geometry().topLeft(), QPoint(0, 103));
    EXPECT_EQ(QuickStart()->height(), 263);
    EXPECT_FALSE(QuickStart()->isWindow()) << "without a border";

    ASSERT_TRUE(WriteBytesFile(form->Book.PagesFolder() + "page1.jpg", "x"));
    form->Book.SetPageCount(1);
    form->ShowBook(1, false);
    prompts.saveAnswers << dir.filePath("First.qlp");
    form->btnSaveClick();
    EXPECT_TRUE(PumpUntil([this] { return QuickStart() == nullptr; }));
    form->mniCloseProjectClick();
    EXPECT_FALSE(QuickStart()) << "a project is listed now";
    ExpectLaidOut(1);
}

// Both click areas hide the form first; "preview" on a book without pages
// gives the empty-book notice, from the panel and from the dialog.
TEST_F(WelcomePanel, QuickStartPreviewOfAnEmptyBookShowsTheNotice)
{
    Start();
    ASSERT_TRUE(QuickStart());
    auto *embeddedPreview = QuickStart()->findChild<QPushButton *>("Label2");
    ASSERT_TRUE(embeddedPreview);
    QTest::mouseClick(embeddedPreview, Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("This book is empty now."));
    EXPECT_TRUE(form->mniDesign->isChecked());
    ASSERT_TRUE(QuickStart()) << "kept until the recent list has a project";
    EXPECT_FALSE(QuickStart()->isVisible());
    form->LoadRecentProjects();
    EXPECT_FALSE(QuickStart()->isVisible()) << "a closed embedded form stays hidden";

    // "Getting Started >>": the same form as a dialog.
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogSeen = dialog->windowTitle() == "Quick Start" && dialog->size() == QSize(687, 317);
        if (auto *preview = dialog->findChild<QPushButton *>("Label2"))
            QTest::mouseClick(preview, Qt::LeftButton);
    });
    QTimer::singleShot(3000, [] {  // never leave the test waiting on a dialog
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    form->btnQuickStart->click();
    EXPECT_TRUE(dialogSeen);
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[1].text.startsWith("This book is empty now."));
    EXPECT_FALSE(QApplication::activeModalWidget());
}

// "add your PDF" hides the form, then runs Add PDF: its file picker opens.
TEST_F(WelcomePanel, QuickStartAddRunsAddPdf)
{
    Start();
    ASSERT_TRUE(QuickStart());
    prompts.openAnswers << QStringList();  // the picker, cancelled
    QTest::mouseClick(QuickStart()->findChild<QPushButton *>("Label1"), Qt::LeftButton);
    EXPECT_TRUE(prompts.openAnswers.isEmpty()) << "Add PDF asked for files";
    EXPECT_FALSE(QuickStart()->isVisible());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(WelcomePanel, LinksWithoutTheirAddressesAreNotShown)
{
    Start();
    EXPECT_TRUE(form->btnTutorials->isHidden());
    EXPECT_TRUE(form->Label24->isHidden());
    form->btnTutorialsClick();
    form->Label24Click();
    EXPECT_TRUE(prompts.openedUrls.isEmpty());
}

TEST_F(WelcomePanel, LinksOpenTheirPages)
{
    IniFile(ProgramIniPath()).WriteString("Maker", "TutorialsPage", "https://maker.example/tutorials");
    IniFile(ProgramIniPath()).WriteString("Maker", "HomePage", "https://maker.example/");
    Start();
    EXPECT_FALSE(form->btnTutorials->isHidden());
    EXPECT_FALSE(form->Label24->isHidden());
    form->btnTutorials->click();
    form->Label24->click();
    EXPECT_EQ(prompts.openedUrls, QList<QUrl>({QUrl("https://maker.example/tutorials"), QUrl("https://maker.example/")}));
    // "Open Help Document >>" runs Help: usable exactly when Help is.
    EXPECT_EQ(form->btnOpenHelpDocument->isEnabled(), form->mniHelp->isEnabled());
    EXPECT_EQ(form->btnOpenHelpDocument->toolTip(), form->mniHelp->toolTip());
}

} // namespace
