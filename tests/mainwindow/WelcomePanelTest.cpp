// The welcome panel: a fixed panel centred in the view whose picture, name,
// recent rows and check box neither overlap nor leave it, at start and after
// Close Project; and its check box mirrors Settings > Show Welcome Screen.
#include "FakePrompter.h"
#include "book/WindowPlacement.h"
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "ui/MainFrm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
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
            form->Book.FProjectModified = false;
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
        // Top to bottom: picture, name, rows, check box.
        QList<QWidget *> parts{form->imgGettingStart, form->lblAppName};
        parts << shownRows << form->ckbShowGettingStart;
        for (int i = 0; i < parts.size(); ++i) {
            const QRect place = parts[i]->geometry();
            EXPECT_TRUE(parts[i]->isVisibleTo(panel)) << i;
            EXPECT_TRUE(panel->rect().contains(place)) << i;
            if (i > 0) {
                EXPECT_GE(place.top(), parts[i - 1]->geometry().bottom() + 1) << i;
            }
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(place.intersects(parts[j]->geometry())) << i << " overlaps " << j;
        }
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
    }
};

TEST_F(WelcomePanel, PartsNeitherOverlapNorLeaveThePanelAtStart)
{
    for (int rows : {0, 9}) {
        SCOPED_TRACE(rows);
        QFile::remove(ProgramIniPath());
        ListRecent(rows);
        Start();
        ExpectLaidOut(rows);
    }
}

// A book saved, then closed: the panel comes back laid out, with the new row.
TEST_F(WelcomePanel, PartsNeitherOverlapNorLeaveThePanelAfterCloseProject)
{
    ListRecent(2);
    Start();
    ASSERT_TRUE(WriteBytesFile(form->Book.FPagesFolder + "page1.jpg", "x"));
    form->Book.FPageCount = 1;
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
    EXPECT_FALSE(form->pnlGettingStart->isVisible());

    form->mniShowQuickStart->trigger();  // on again
    EXPECT_TRUE(stored());
    EXPECT_FALSE(form->ckbShowGettingStart->isChecked());
    EXPECT_TRUE(form->pnlGettingStart->isVisible());

    // A click on "Don't show this dialog again".
    QTest::mouseClick(form->ckbShowGettingStart, Qt::LeftButton, {}, QPoint(8, form->ckbShowGettingStart->height() / 2));
    EXPECT_FALSE(stored());
    EXPECT_FALSE(form->mniShowQuickStart->isChecked());
    EXPECT_TRUE(form->pnlGettingStart->isVisible()) << "it goes at the next start";
    EXPECT_FALSE(form->FSyncingWelcomeOption);
}

} // namespace
