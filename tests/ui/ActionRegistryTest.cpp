// One action per command: the registry keeps exactly one per id, and every
// place of the main window that offers a command (menu bar, command bar,
// drop-downs, the page view's pop-up menu, the Insert tool box) shows that
// same action, so switching it off or on reaches all of them at once.
#include "FakePrompter.h"
#include "ShownMainWindow.h"
#include "common/AppPaths.h"
#include "ui/ActionRegistry.h"
#include "ui/CommandButton.h"
#include "ui/MainFrm.h"
#include "ui/ToolBoxFrm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <map>

namespace {

TEST(ActionRegistry, RefusesASecondActionForAnIdAndOneActionForTwoIds)
{
    // Each refused call returns false and leaves the registry as it was, so AddLink keeps the
    // first action and AddAudio stays empty.
    QObject owner;
    ActionRegistry registry;
    // Both actions are children of owner, so they are freed when owner goes out of scope at the
    // end of the test.
    auto *link = new QAction("Insert &Link", &owner);
    auto *twin = new QAction("Add Link", &owner);
    EXPECT_EQ(registry.Action(CommandId::AddLink), nullptr);
    ASSERT_TRUE(registry.Register(CommandId::AddLink, link));
    // Registering names the action "mni" followed by the command's name, so AddLink gives
    // "mniAddLink"; the refused twin keeps its empty name.
    EXPECT_EQ(link->objectName(), "mniAddLink");

    EXPECT_FALSE(registry.Register(CommandId::AddLink, twin));
    // link already stands for AddLink, and one action may serve only one id, so this and the null
    // action are both refused.
    EXPECT_FALSE(registry.Register(CommandId::AddAudio, link));
    EXPECT_FALSE(registry.Register(CommandId::AddAudio, nullptr));
    EXPECT_EQ(registry.Action(CommandId::AddLink), link) << "the first one stays";
    EXPECT_EQ(registry.Action(CommandId::AddAudio), nullptr);
    EXPECT_EQ(registry.IdOf(link), CommandId::AddLink);
    EXPECT_FALSE(registry.IdOf(twin).has_value());
    EXPECT_TRUE(twin->objectName().isEmpty()) << "a refused action is left as it was";
}

// Each place is its own bit, so a command's places combine with | into one int: Menu | Bar | PopUp
// is 1 + 2 + 8 = 11, the number SCOPED_TRACE shows for a place.
enum TPlace { Menu = 1, Bar = 2, DropDown = 4, PopUp = 8, ToolBox = 16 };

// Fixture on the shown main window with editing switched on, so the Insert tool box exists for
// Places and Buttons.
class WindowCommands : public ShownMainWindow
{
protected:
    void SetUp() override
    {
        ShownMainWindow::SetUp();
        // After a fatal failure in the base setup there is no window to use, so the rest of the
        // setup is skipped.
        if (HasFatalFailure())
            return;
        form->EnableEditing(true);  // brings the tool box
        // Places and Buttons read ToolBoxForm->Buttons, so the tool box must exist before any test
        // runs.
        ASSERT_TRUE(ToolBoxForm);
    }

    // The actions each place shows.
    std::map<TPlace, QList<QAction *>> Places() const
    {
        std::map<TPlace, QList<QAction *>> places;
        // The menu bar's titles are ToolBar2's actions, each carrying its menu; separators and the
        // Open Recent submenu are left out because every listed action must have a command id.
        for (QAction *title : form->ToolBar2->actions())
            for (QAction *a : title->menu()->actions())
                if (!a->isSeparator() && a->menu() != form->mnuOpenRecent)
                    places[Menu] << a;
        for (QToolBar *bar : {form->ToolBar1, form->ToolBar1Row2})
            for (QAction *a : bar->actions())
                if (!a->isSeparator())
                    places[Bar] << a;
        // Drop-down actions are taken whole, separators included, so each entry there must be a
        // command's action.
        for (QMenu *menu : {form->dmnAddPDFMenu, form->dmnAddVideoMenu})
            places[DropDown] << menu->actions();
        for (QAction *a : form->PopupMenu1->actions())
            if (!a->isSeparator())
                places[PopUp] << a;
        // A tool-box button counts through its default action.
        for (TCommandButton *button : ToolBoxForm->Buttons)
            places[ToolBox] << button->defaultAction();
        return places;
    }

    // The tool-box buttons and command-bar buttons that show the action.
    QList<QToolButton *> Buttons(const QAction *action) const
    {
        QList<QToolButton *> buttons;
        // widgetForAction gives null when the bar does not show the action, and qobject_cast skips
        // any widget that is not a tool button; the const_cast is needed because widgetForAction
        // takes a non-const pointer.
        for (QToolBar *bar : {form->ToolBar1, form->ToolBar1Row2})
            if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(const_cast<QAction *>(action))))
                buttons << b;
        for (TCommandButton *button : ToolBoxForm->Buttons)
            if (button->defaultAction() == action)
                buttons << button;
        return buttons;
    }
};

TEST_F(WindowCommands, EveryPlaceShowsTheOneActionOfItsCommand)
{
    // A command missing from this map is expected in the menu bar only.
    const std::map<CommandId, int> shownIn = {
        {CommandId::New, Menu | Bar},
        {CommandId::Open, Menu | Bar},
        {CommandId::Save, Menu | Bar},
        {CommandId::AddPDF, Menu | Bar | PopUp},
        {CommandId::AddSWFFiles, Menu | DropDown | PopUp},
        {CommandId::AddImageFiles, Menu | DropDown | PopUp},
        {CommandId::SwitchPDF, Menu | DropDown},
        {CommandId::Contents, Menu | Bar | PopUp},
        {CommandId::Bookmarks, Menu | Bar | PopUp},
        {CommandId::AddAudio, Menu | Bar | PopUp | ToolBox},
        {CommandId::AddLink, Menu | Bar | PopUp | ToolBox},
        {CommandId::AddVideo, Menu | Bar | DropDown | PopUp | ToolBox},
        {CommandId::AddYouTubeVideo, Menu | DropDown | PopUp | ToolBox},
        {CommandId::AddFlash, Menu | DropDown | PopUp | ToolBox},
        {CommandId::AddButton, Menu | Bar | PopUp | ToolBox},
        {CommandId::AddPicture, Menu | Bar | PopUp | ToolBox},
        {CommandId::AddGallery, Menu | PopUp | ToolBox},
        {CommandId::PreviousPage, Menu | PopUp},
        {CommandId::NextPage, Menu | PopUp},
        {CommandId::Design, Menu | Bar},
        {CommandId::Preview, Menu | Bar | PopUp},
        {CommandId::Publish, Menu | Bar | PopUp},
        {CommandId::Options, Menu | Bar},
        {CommandId::Help, Menu | Bar},
    };
    const auto places = Places();
    // Nothing but the commands' own actions, each shown once per place.
    for (const auto &[place, actions] : places) {
        SCOPED_TRACE(place);
        for (QAction *a : actions)
            EXPECT_TRUE(form->Commands.IdOf(a).has_value()) << a->text().toStdString();
        // The set drops repeats, so equal sizes mean no action shows twice in one place.
        EXPECT_EQ(QSet<QAction *>(actions.begin(), actions.end()).size(), actions.size());
    }
    for (CommandId id : AllCommandIds()) {
        QAction *action = form->Command(id);
        SCOPED_TRACE(CommandName(id).toStdString());
        ASSERT_NE(action, nullptr);
        // found gathers the bits of every place holding this very action: AddLink in the menu,
        // bar, pop-up and tool box gives 1 | 2 | 8 | 16 = 27.
        int found = 0;
        for (const auto &[place, actions] : places)
            if (actions.contains(action))
                found |= place;
        const auto expected = shownIn.find(id);
        // A command not in shownIn must give found == 1, the menu bar alone.
        EXPECT_EQ(found, expected == shownIn.end() ? int(Menu) : expected->second);
        for (QToolButton *button : Buttons(action))
            EXPECT_EQ(button->defaultAction(), action);
    }
}

// Off with a reason, a command is off in every place, each saying why; on
// again, it is on everywhere. Its check state and shortcut are the same
// wherever it shows.
TEST_F(WindowCommands, SwitchingACommandReachesEveryPlaceItShows)
{
    for (CommandId id : AllCommandIds()) {
        QAction *action = form->Command(id);
        SCOPED_TRACE(CommandName(id).toStdString());
        // The reason given when switching off must become the tool tip of the action and of each
        // button showing it.
        SetCommandEnabled(action, false, "Because of the test");
        EXPECT_FALSE(action->isEnabled());
        EXPECT_EQ(action->toolTip(), "Because of the test");
        for (QToolButton *button : Buttons(action)) {
            EXPECT_FALSE(button->isEnabled());
            EXPECT_EQ(button->toolTip(), "Because of the test");
        }
        // Switching on with no reason must take the old reason off every button's tool tip.
        SetCommandEnabled(action, true, QString());
        for (QToolButton *button : Buttons(action)) {
            EXPECT_TRUE(button->isEnabled());
            EXPECT_NE(button->toolTip(), "Because of the test");
        }
    }

    // Checking Preview must uncheck Design, and the buttons follow their actions' check state.
    form->mniPreview->setChecked(true);
    EXPECT_FALSE(form->mniDesign->isChecked()) << "one mode at a time";
    EXPECT_TRUE(Buttons(form->mniPreview).first()->isChecked());
    EXPECT_FALSE(Buttons(form->mniDesign).first()->isChecked());
    EXPECT_EQ(form->mniAddLink->shortcut(), QKeySequence("Ctrl+Alt+K"));
}

// The places word some commands their own way: the command bar and the tool
// box by their captions, the pop-up menu and drop-downs while they are open.
TEST_F(WindowCommands, EachPlaceKeepsItsOwnCaptions)
{
    // A command-bar button carries its own caption in its text property, unlike the action's menu
    // text: mniOptions shows "Settings".
    auto buttonText = [&](QToolBar *bar, QAction *a) { return bar->widgetForAction(a)->property("text").toString(); };
    EXPECT_EQ(buttonText(form->ToolBar1, form->mniNew), "New");
    EXPECT_EQ(buttonText(form->ToolBar1, form->mniBookmarks), "Bookmark");
    EXPECT_EQ(buttonText(form->ToolBar1, form->mniAddButton), "Button");
    EXPECT_EQ(buttonText(form->ToolBar1Row2, form->mniOptions), "Settings");
    // Buttons lists command-bar buttons first and tool-box buttons last, so last() is the tool
    // box's button.
    EXPECT_EQ(Buttons(form->mniAddAudio).last()->text(), "Audio");  // the tool box's

    // shown is the action's text while that menu is open, menuText the text once it closes; the
    // two may be equal, as for Insert &Link.
    const struct
    {
        QMenu *menu;
        QAction *action;
        const char *shown;
        const char *menuText;
    } cases[] = {
        {form->PopupMenu1, form->mniPreviousPage, "&Previouse Page", "Pre&vious Page"},
        {form->PopupMenu1, form->mniPublish, "P&ublish", "&Publish"},
        {form->PopupMenu1, form->mniAddLink, "Insert &Link", "Insert &Link"},
        {form->dmnAddPDFMenu, form->mniAddSWFFiles, "Add SWF Files", "Add &SWF Files"},
        {form->dmnAddVideoMenu, form->mniAddYouTubeVideo, "Add YouTube Video", "Insert &YouTube Video"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        // Opening the menu must switch the action to that place's wording, and hiding the menu
        // must bring the menu bar's text back.
        c.menu->popup(QPoint(0, 0));
        EXPECT_EQ(c.action->text(), c.shown);
        c.menu->hide();
        EXPECT_EQ(c.action->text(), c.menuText) << "the menu bar's text once closed";
    }
    // A command chosen in the pop-up runs with the menu bar's text back.
    QString textWhenRun;
    // Records the text at the moment the action fires, to show the menu bar's wording is already
    // back when the command runs.
    QObject::connect(form->mniPreviousPage, &QAction::triggered, [&] { textWhenRun = form->mniPreviousPage->text(); });
    form->PopupMenu1->popup(QPoint(0, 0));
    // The menu must be exposed before the key press, or the press would not reach a shown menu.
    QTest::qWaitForWindowExposed(form->PopupMenu1);
    form->PopupMenu1->setActiveAction(form->mniPreviousPage);
    // Return on the active entry must trigger mniPreviousPage and close the pop-up.
    QTest::keyClick(form->PopupMenu1, Qt::Key_Return);
    EXPECT_EQ(textWhenRun, "Pre&vious Page");
    EXPECT_FALSE(form->PopupMenu1->isVisible());
}

} // namespace
