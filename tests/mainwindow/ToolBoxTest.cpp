// The Insert tool box on the main window: shown and hidden with editing and
// View > Show ToolBox, its place kept across closes, and its buttons usable
// exactly when the menu items of their commands are.
#include "FakePrompter.h"
#include "ShownMainWindow.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "ui/CommandButton.h"
#include "ui/MainFrm.h"
#include "ui/ProgressFrm.h"
#include "ui/ToolBoxFrm.h"

#include "MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

class ToolBox : public ShownMainWindow
{
protected:
    static IniFile Ini() { return IniFile(ProgramIniPath()); }
};

TEST_F(ToolBox, EditingShowsAndHidesIt)
{
    EXPECT_FALSE(ToolBoxForm);
    form->EnableEditing(true);
    ASSERT_TRUE(ToolBoxForm);
    EXPECT_TRUE(ToolBoxForm->isVisible());
    EXPECT_EQ(ToolBoxForm->windowTitle(), "Insert");
    EXPECT_EQ(ToolBoxForm->width(), 72);
    EXPECT_TRUE(ToolBoxForm->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->mniShowToolBox->isChecked());
    EXPECT_TRUE(form->mniShowToolBox->isEnabled());

    form->EnableEditing(false);
    EXPECT_TRUE(PumpUntil([] { return ToolBoxForm.isNull(); })) << "closed and freed";
    EXPECT_FALSE(form->mniShowToolBox->isChecked());
    EXPECT_TRUE(Ini().ValueExists("ToolBoxOptions", "Left"));
}

// The box follows the book document itself, whoever changed the book.
TEST_F(ToolBox, ItClosesWhenTheBookClosesOrHasNoPageLeft)
{
    const std::vector<std::pair<const char *, std::function<void(BookDocument &)>>> changes = {
        {"the last page deleted", [](BookDocument &book) { book.PagesEdited(0); }},
        {"the book closed", [](BookDocument &book) { book.Close(); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        form->Book.SetPageCount(3);
        form->EnableEditing(true);
        ASSERT_TRUE(ToolBoxForm);
        form->Book.PagesEdited(2);  // pages left: it stays
        EXPECT_FALSE(PumpUntil([] { return ToolBoxForm.isNull(); }, 200));
        change(form->Book);
        EXPECT_TRUE(PumpUntil([] { return ToolBoxForm.isNull(); })) << "closed and freed";
        EXPECT_FALSE(form->mniShowToolBox->isChecked());
    }
}

// The place kept is the inside's, which comes back exactly, start after
// start: the frame around it never adds to it.
TEST_F(ToolBox, FirstPlaceIsRightOfTheScreenAndClosingKeepsTheLastPlace)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    form->EnableEditing(true);
    ASSERT_TRUE(ToolBoxForm);
    // The width with the window's frame, as the box stands on the screen.
    EXPECT_EQ(ToolBoxForm->frameGeometry().topLeft(),
              QPoint(screen.right() + 1 - ToolBoxForm->frameGeometry().width() - 15, screen.top() + 120));

    const QPoint placed(screen.left() + 40, screen.top() + 150);
    ToolBoxForm->setGeometry(QRect(placed, ToolBoxForm->size()));
    ToolBoxForm->close();  // its close box
    EXPECT_TRUE(PumpUntil([] { return ToolBoxForm.isNull(); }));
    EXPECT_FALSE(form->mniShowToolBox->isChecked());
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(Ini().ReadInteger("ToolBoxOptions", "Left", 0), placed.x());
        EXPECT_EQ(Ini().ReadInteger("ToolBoxOptions", "Top", 0), placed.y());
        form->mniShowToolBox->trigger();  // shown again, fresh, at the same place
        ASSERT_TRUE(ToolBoxForm);
        EXPECT_TRUE(ToolBoxForm->isVisible());
        EXPECT_TRUE(form->mniShowToolBox->isChecked());
        EXPECT_EQ(ToolBoxForm->geometry().topLeft(), placed);
        form->mniShowToolBox->trigger();  // and hidden by the item
        EXPECT_TRUE(PumpUntil([] { return ToolBoxForm.isNull(); }));
        EXPECT_FALSE(form->mniShowToolBox->isChecked());
    }
}

TEST_F(ToolBox, AStoredPlaceOffTheScreenComesBack)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    IniFile ini = Ini();
    ini.WriteInteger("ToolBoxOptions", "Left", screen.right() + 2000);  // a monitor since unplugged
    ini.WriteInteger("ToolBoxOptions", "Top", -300);
    form->EnableEditing(true);
    ASSERT_TRUE(ToolBoxForm);
    EXPECT_TRUE(screen.contains(ToolBoxForm->frameGeometry())) << "inside the screen";
    EXPECT_EQ(ToolBoxForm->frameGeometry().right(), screen.right());
    EXPECT_EQ(ToolBoxForm->pos().y(), screen.top() + 120);
}

// Each button shows a command's action under the box's own caption:
// disabled with its tip while the command is not built, on with its own hint
// as soon as the command is.
TEST_F(ToolBox, ButtonsFollowTheirCommands)
{
    form->EnableEditing(true);
    ASSERT_TRUE(ToolBoxForm);
    const struct
    {
        const char *caption;
        QAction *menuItem;
        const char *hint;
    } rows[] = {
        {"Audio", form->mniAddAudio, "Add audio to the current page(Ctrl+Alt+A)"},
        {"Link", form->mniAddLink, "Add link to the current page(Ctrl+Alt+K)"},
        {"Video", form->mniAddVideo, "Add video to current page"},
        {"YouTube", form->mniAddYouTubeVideo, ""},
        {"Flash (SWF)", form->mniAddFlash, ""},
        {"Button", form->mniAddButton, "Add a button to the current page"},
        {"Picture", form->mniAddPicture, ""},
        {"Gallery", form->mniAddGallery, ""},
    };
    ASSERT_EQ(std::size(rows), ToolBoxForm->Buttons.size());
    int previousTop = -1;
    for (size_t i = 0; i < std::size(rows); ++i) {
        TCommandButton *button = ToolBoxForm->Buttons[i];
        SCOPED_TRACE(rows[i].caption);
        EXPECT_EQ(button->defaultAction(), rows[i].menuItem);
        EXPECT_EQ(button->text(), rows[i].caption);
        QWidget *widget = button;
        EXPECT_EQ(widget->size(), QSize(65, 52));
        EXPECT_LE(widget->fontMetrics().horizontalAdvance(rows[i].caption), widget->width() - 6) << "not cut short";
        EXPECT_GT(widget->y(), previousTop) << "one column, in table order";
        previousTop = widget->y();
        EXPECT_FALSE(button->icon().isNull());

        EXPECT_EQ(button->isEnabled(), rows[i].menuItem->isEnabled());
        SetCommandEnabled(rows[i].menuItem, true, QString());  // as when the command lands
        EXPECT_TRUE(button->isEnabled());
        if (*rows[i].hint) {
            EXPECT_EQ(button->toolTip(), rows[i].hint);
        }
        SetCommandEnabled(rows[i].menuItem, false, "Load PDF or images first");
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip(), "Load PDF or images first");
        EXPECT_EQ(button->text(), rows[i].caption) << "kept when the command changed";
    }
}

// Long work locks the tool box with the command bar: its commands wait too.
TEST_F(ToolBox, ProgressLocksItWithTheCommandBar)
{
    form->EnableEditing(true);
    ASSERT_TRUE(ToolBoxForm);
    ASSERT_TRUE(ShowProgress("Rendering page 1", 10));
    EXPECT_FALSE(form->CoolBar1->isEnabled());
    EXPECT_FALSE(ToolBoxForm->isEnabled());
    EXPECT_TRUE(HideProgress());
    EXPECT_TRUE(ToolBoxForm->isEnabled());
}

} // namespace
