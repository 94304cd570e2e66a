/*
 * Tests the main window's menus, enabled states, shortcuts, toolbar label option, welcome option,
 * status hints, help commands, interface pictures and crop folder. They also cover the window
 * placement it keeps under [Main] in the program's INI file from one run to the next. Each test
 * starts from a new TMainForm built after the INI file is removed, so stored settings come only
 * from what the test writes. Help and link commands are checked through a FakePrompter, whose
 * recorded messages and opened addresses the tests read.
 */
#include "FakePrompter.h"
#include "book/MakerInfo.h"
#include "book/WindowPlacement.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "ui/MainFrm.h"
#include "ui/StatusPanel.h"

#include "MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <functional>
#include <QToolBar>

namespace {

// Removing the INI file before building the form means LoadWindowPlacement and the options see
// their defaults unless a test writes values first.
class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(ProgramIniPath());
        form = std::make_unique<TMainForm>();
    }
    // Key sequences reach the active window only, so this waits up to five seconds for the form to
    // become active and fails the test otherwise.
    void ShowActive()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 5000));
    }
    std::unique_ptr<TMainForm> form;
};

// Action texts keep their mnemonic ampersands; separators are skipped so the lists compare
// commands only.
QStringList Texts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

// The texts of a menu as it shows them when open.
QStringList ShownTexts(QMenu *menu)
{
    // The texts are read between popup and hide, so any change the menu makes to itself on showing
    // is included; hide closes it again.
    menu->popup(QPoint(0, 0));
    const QStringList texts = Texts(menu);
    menu->hide();
    return texts;
}

TEST_F(MainWindow, MenusCarryTheirTextsInOrder)
{
    QStringList bar;
    for (const QAction *a : form->ToolBar2->actions())
        bar << a->text();
    // The top menus are the actions of ToolBar2, in this order.
    EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&View", "&Insert", "&Settings", "&Help"}));
    EXPECT_EQ(Texts(form->mnuFile),
              QStringList({"&New Project", "&Open...", "Open &Recent", "&Save", "Save &As...", "&Close Project", "&Exit"}));
    EXPECT_EQ(Texts(form->mnuEdit), QStringList({"Copy", "Paste", "Delete", "Delete &Left Page", "Delete &Right Page",
                                                 "Page &Order", "Edit/View Search &Text"}));
    EXPECT_EQ(Texts(form->mnuView),
              QStringList({"&Design", "Pre&view", "&Publish", "&First Page", "Pre&vious Page", "&Next Page",
                           "&Last Page", "&Zoom Left Page", "Zoo&m Right Page", "Show ToolBox"}));
    // Only the count of the Insert menu and its thirteenth entry (index 12) are pinned.
    EXPECT_EQ(Texts(form->mnuInsert).size(), 15);
    EXPECT_EQ(Texts(form->mnuInsert).at(12), "Insert Bu&tton");
    EXPECT_EQ(Texts(form->mnuOptions),
              QStringList({"&Settings...", "Show &Text Label in Toolbar", "Show Welcome Screen"}));
    EXPECT_EQ(Texts(form->mnuHelp), QStringList({"&Help", "&FAQ...", "&License...", "Contact us...", "Visit Homepage",
                                                 "About Quillora"}));
    EXPECT_EQ(ShownTexts(form->PopupMenu1).at(13), "&Previouse Page");
    EXPECT_EQ(form->StatusPanels[0]->text(), "Please click \"Add PDF\" button to load PDF or images first.");
    EXPECT_GE(form->StatusPanels[0]->width(), 300);  // wider when the hint needs it
    EXPECT_EQ(form->minimumSize(), QSize(645, 600));
    EXPECT_TRUE(form->mniDesign->isChecked());
}

TEST_F(MainWindow, EditingCommandsStartOffAndSwitchTogether)
{
    // Before EnableEditing every editing action is off, yet Add PDF and New stay usable to start a
    // book.
    for (QAction *a : form->EditingActions())
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(form->mniAddPDF->isEnabled());
    EXPECT_TRUE(form->mniNew->isEnabled());

    form->EnableEditing(true);
    // Paste waits for something copied, a page deletion for a page on its side.
    const QList<QAction *> waiting = {form->mniPaste, form->mniDeleteLeftPage, form->mniDeleteRightPage};
    // After EnableEditing(true) each editing action is on except the three in waiting.
    for (QAction *a : form->EditingActions())
        EXPECT_EQ(a->isEnabled(), !waiting.contains(a)) << a->text().toStdString();
    EXPECT_TRUE(form->mniSave->isEnabled());
    EXPECT_TRUE(form->mniShowToolBox->isChecked());
    // Turning editing off also unchecks Show ToolBox and disables the gallery command.
    form->EnableEditing(false);
    EXPECT_FALSE(form->mniShowToolBox->isChecked());
    EXPECT_FALSE(form->mniAddGallery->isEnabled());
}

TEST_F(MainWindow, ShortcutsReachTheirCommands)
{
    // An empty help/index.html in the temporary program folder gives F1 a file to open.
    ScopedProgramFolder programFolder;
    FakePrompter prompter;
    QDir().mkpath(programFolder.path() + "help");
    QFile help(programFolder.path() + "help/index.html");
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    ShowActive();
    form->EnableEditing(true);

    // Each action with the keys that must trigger it exactly once.
    const struct { QAction *action; QKeySequence keys; } cases[] = {
        {form->mniNew, QKeySequence("Ctrl+N")},        {form->mniOpen, QKeySequence("Ctrl+O")},
        {form->mniSave, QKeySequence("Ctrl+S")},       {form->mniDesign, QKeySequence("Ctrl+D")},
        {form->mniPreview, QKeySequence("Ctrl+W")},    {form->mniPublish, QKeySequence("Ctrl+P")},
        {form->mniAddPDF, QKeySequence(Qt::Key_Insert)}, {form->mniContents, QKeySequence("Ctrl+Alt+C")},
        {form->mniBookmarks, QKeySequence("Ctrl+Alt+B")}, {form->mniAddAudio, QKeySequence("Ctrl+Alt+A")},
        {form->mniAddLink, QKeySequence("Ctrl+Alt+K")}, {form->mniAddVideo, QKeySequence("Ctrl+Alt+V")},
        {form->mniCopy, QKeySequence("Ctrl+C")},       {form->mniPaste, QKeySequence("Ctrl+V")},
        {form->mniDelete, QKeySequence(Qt::Key_Delete)}};
    // A command that opens a modal editor gets it closed at once.
    QTimer closer;
    // Every 20 ms any modal dialog is rejected, so a command's editor cannot block the key
    // sequence that opened it.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(20);
    for (const auto &c : cases) {
        ShowActive();               // again after an editor had the focus
        form->EnableEditing(true);  // New turns the editing commands off
        // The spy counts triggers of this action only, so a shortcut reaching another command
        // shows as a count of 0.
        QSignalSpy spy(c.action, &QAction::triggered);
        c.action->setEnabled(true);  // Copy and Delete wait for a selected object
        QTest::keySequence(form.get(), c.keys);
        EXPECT_EQ(spy.count(), 1) << c.action->text().toStdString();
    }

    // The action list still works while the bar with the menus is locked.
    ShowActive();
    // With CoolBar1 disabled, Ctrl+N must still trigger New.
    form->CoolBar1->setEnabled(false);
    QSignalSpy newSpy(form->mniNew, &QAction::triggered);
    QTest::keySequence(form.get(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(newSpy.count(), 1);
    form->CoolBar1->setEnabled(true);

    // F1 runs Help, which opens the help document.
    QTest::keySequence(form.get(), QKeySequence(Qt::Key_F1));
    // Only one address is opened for F1, the help file's local URL.
    ASSERT_EQ(prompter.openedUrls.size(), 1);
    EXPECT_EQ(prompter.openedUrls.first(), QUrl::fromLocalFile(programFolder.path() + "help/index.html"));
    EXPECT_EQ(prompter.browserUrls, prompter.openedUrls);  // in the web browser, not an HTML editor

    // A switched-off command does not run.
    form->EnableEditing(false);
    QSignalSpy saveSpy(form->mniSave, &QAction::triggered);
    QTest::keySequence(form.get(), QKeySequence("Ctrl+S"));
    // A disabled Save ignores Ctrl+S.
    EXPECT_EQ(saveSpy.count(), 0);
}

TEST_F(MainWindow, ToolbarLabelOptionGivesSquareButtonsAndIsKept)
{
    // With no INI file the label option starts checked; one trigger turns it off and writes "0" at
    // once.
    form->LoadWindowPlacement();
    EXPECT_TRUE(form->mniShowTextLabel->isChecked());
    form->mniShowTextLabel->trigger();
    EXPECT_EQ(IniFile(ProgramIniPath()).ReadString("Main", "ShowTextLabel", ""), "0");
    QWidget *button = form->ToolBar1->widgetForAction(form->mniNew);
    // Without labels the buttons are fixed at 39 x 39 and show only their icons.
    EXPECT_EQ(button->minimumSize(), QSize(39, 39));
    EXPECT_EQ(button->maximumSize(), QSize(39, 39));
    EXPECT_EQ(form->ToolBar1->toolButtonStyle(), Qt::ToolButtonIconOnly);

    // A second window reads the stored "0", and buttons on the second toolbar row are squared as
    // well.
    TMainForm again;
    again.LoadWindowPlacement();
    EXPECT_FALSE(again.mniShowTextLabel->isChecked());
    EXPECT_EQ(again.ToolBar1Row2->widgetForAction(again.mniHelp)->maximumSize(), QSize(39, 39));
}

TEST_F(MainWindow, MaximisedExitWritesOnlyMaximized)
{
    // Width 700 is written before exit; a maximised exit keeps it and writes no Left, so the
    // restored bounds of an earlier run survive.
    IniFile(ProgramIniPath()).WriteInteger("Main", "Width", 700);
    form->setWindowState(Qt::WindowMaximized);
    form->FormClose();
    const IniFile ini(ProgramIniPath());
    EXPECT_EQ(ini.ReadString("Main", "Maximized", ""), "1");
    EXPECT_EQ(ini.ReadInteger("Main", "Width", -1), 700);
    EXPECT_FALSE(ini.ValueExists("Main", "Left"));
}

// Start, exit, start again: a restored window comes back at exactly its
// place and size run after run (its frame never adds to the place), and a
// maximised one comes back maximised with its restored bounds kept.
TEST_F(MainWindow, PlacementComesBackExactlyRunAfterRun)
{
    // The fixture's form is dropped so only the windows each run creates touch the INI file.
    form.reset();
    // The whole INI file is replaced by a [Main] section with the given CRLF lines.
    const auto writeMain = [](const char *lines) {
        QFile f(ProgramIniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Main]\r\n") + lines);
    };
    // One program start and exit: show, wait until exposed, run the optional check, then close,
    // which writes the placement.
    const auto run = [](const std::function<void(TMainForm &)> &whileShown = {}) {
        TMainForm window;
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
        if (whileShown)
            whileShown(window);
        window.close();
    };
    // Missing keys read as -999, so a key the exit did not write shows up in the rectangle.
    const auto bounds = [] {
        const IniFile ini(ProgramIniPath());
        return QRect(ini.ReadInteger("Main", "Left", -999), ini.ReadInteger("Main", "Top", -999),
                     ini.ReadInteger("Main", "Width", -999), ini.ReadInteger("Main", "Height", -999));
    };
    writeMain("Left=100\r\nTop=50\r\nWidth=700\r\nHeight=600\r\nMaximized=0\r\n");
    // Three runs in a row: if the frame were added to the place on each exit, the drift would show
    // from the second run on.
    for (int i = 0; i < 3; ++i) {
        run([](TMainForm &w) { EXPECT_EQ(w.geometry(), QRect(100, 50, 700, 600)); });
        EXPECT_EQ(bounds(), QRect(100, 50, 700, 600)) << "run " << i;
        EXPECT_EQ(IniFile(ProgramIniPath()).ReadString("Main", "Maximized", ""), "0");
    }

    // Stored maximised: the window opens maximised, and normalGeometry keeps the stored restored
    // bounds.
    writeMain("Left=30\r\nTop=40\r\nWidth=690\r\nHeight=610\r\nMaximized=1\r\n");
    for (int i = 0; i < 2; ++i) {
        run([](TMainForm &w) {
            EXPECT_TRUE(w.isMaximized());
            EXPECT_EQ(w.normalGeometry(), QRect(30, 40, 690, 610));
        });
        EXPECT_EQ(IniFile(ProgramIniPath()).ReadString("Main", "Maximized", ""), "1") << "run " << i;
        EXPECT_EQ(bounds(), QRect(30, 40, 690, 610));
    }
    // Restored and moved, it exits with its new bounds.
    run([](TMainForm &w) {
        // Restoring before moving makes the new geometry the restored bounds written at exit.
        w.setWindowState(Qt::WindowNoState);
        w.setGeometry(60, 70, 680, 620);
    });
    EXPECT_EQ(IniFile(ProgramIniPath()).ReadString("Main", "Maximized", ""), "0");
    EXPECT_EQ(bounds(), QRect(60, 70, 680, 620));
}

// A window filling the whole work area without the maximised state (as a
// desktop that maximised it unseen leaves it) exits as maximised; a stored
// place with the title bar above or beside the screen is moved back onto it.
TEST_F(MainWindow, NeverStartsWithItsTitleBarOffTheScreen)
{
    form.reset();
    // The work area of the primary screen, against which the title bar is kept.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    IniFile(ProgramIniPath()).WriteString("Main", "Maximized", "0");
    {
        TMainForm window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
        // The window is sized so its frame fills the work area exactly, without the maximised
        // state.
        window.setGeometry(area.marginsRemoved(window.FrameMargins()));
        ASSERT_FALSE(window.isMaximized());
        window.close();
    }
    // Such an exit counts as maximised and writes no Top.
    EXPECT_EQ(IniFile(ProgramIniPath()).ReadString("Main", "Maximized", ""), "1");
    EXPECT_FALSE(IniFile(ProgramIniPath()).ValueExists("Main", "Top"));

    // Three stored places: 61 px above the top, 2000 px to the left, and 50 px past the
    // bottom-right corner.
    for (const QPoint stored : {QPoint(99, -61), QPoint(-2000, 10), QPoint(area.right() + 50, area.bottom() + 50)}) {
        SCOPED_TRACE(stored.x());
        IniFile ini(ProgramIniPath());
        ini.WriteString("Main", "Maximized", "0");
        ini.WriteInteger("Main", "Left", stored.x());
        ini.WriteInteger("Main", "Top", stored.y());
        ini.WriteInteger("Main", "Width", 700);
        ini.WriteInteger("Main", "Height", 600);
        TMainForm window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
        const QRect frame = window.frameGeometry();
        // The frame's top must lie on the work area, and at least 50 px of its width must overlap
        // it.
        EXPECT_GE(frame.top(), area.top());
        EXPECT_LT(frame.top(), area.bottom());
        EXPECT_GT(std::min(frame.right(), area.right()) - std::max(frame.left(), area.left()), 50);
        window.close();
        // The Top written at exit is also on the work area.
        EXPECT_GE(IniFile(ProgramIniPath()).ReadInteger("Main", "Top", -999), area.top());
    }
}

// Before the desktop has framed the window, as at every start on a desktop
// that frames it only once shown, the style's title bar height stands for
// the frame's top: the title bar is kept on the work area with its height
// counted. The window is not shown, so no platform can move it back.
TEST_F(MainWindow, BeforeItIsFramedItsTitleBarsHeightIsKeptOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The style's title bar height stands for the frame's top; null FrameMargins confirms the form
    // was never framed.
    const int titleBar = form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, form.get());
    ASSERT_GT(titleBar, 1);
    ASSERT_TRUE(form->FrameMargins().isNull());
    struct Case
    {
        const char *name;
        QPoint stored, expected;
    } const cases[] = {
        {"above the top", {99, area.top() - 61}, {99, area.top() + titleBar}},
        {"its title bar one pixel above", {99, area.top() + titleBar - 1}, {99, area.top() + titleBar}},
        {"its title bar just on", {99, area.top() + titleBar}, {99, area.top() + titleBar}},
        {"below the bottom", {99, area.bottom() + 50}, {99, area.bottom() + 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini(ProgramIniPath());
        ini.WriteString("Main", "Maximized", "0");
        ini.WriteInteger("Main", "Left", c.stored.x());
        ini.WriteInteger("Main", "Top", c.stored.y());
        ini.WriteInteger("Main", "Width", 700);
        ini.WriteInteger("Main", "Height", 600);
        // The placement is loaded without showing the form, so the geometry is the one
        // LoadWindowPlacement set.
        form->LoadWindowPlacement();
        EXPECT_EQ(form->geometry().topLeft(), c.expected);
    }
}

TEST_F(MainWindow, WelcomeOptionMirrorsIntoTheBoxWithoutItsWarning)
{
    FakePrompter prompts;
    // The stored option and the getting-started box are opposites: false leaves the menu unchecked
    // and the box ticked, with no warning.
    IniFile(ProgramIniPath()).WriteBool("Main", "ShowWelcomeScreen", false);
    form->LoadWindowPlacement();
    EXPECT_FALSE(form->mniShowQuickStart->isChecked());
    EXPECT_TRUE(form->ckbShowGettingStart->isChecked());
    EXPECT_TRUE(prompts.messages.isEmpty());

    TMainForm fresh;  // the default: on, and the box already shows that
    // With the key gone the option falls back to on, which leaves the box unticked.
    IniFile(ProgramIniPath()).DeleteKey("Main", "ShowWelcomeScreen");
    fresh.LoadWindowPlacement();
    EXPECT_TRUE(fresh.mniShowQuickStart->isChecked());
    EXPECT_FALSE(fresh.ckbShowGettingStart->isChecked());
    EXPECT_TRUE(prompts.messages.isEmpty());
    // The user's first tick still warns: loading left nothing muted.
    fresh.ckbShowGettingStart->setChecked(true);
    // The tick warns once and turns the menu option off.
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_FALSE(fresh.mniShowQuickStart->isChecked());
}

TEST_F(MainWindow, StatusBarShowsHintsInOnePanelAndReturns)
{
    QStatusTipEvent tip("Add PDF files");
    QApplication::sendEvent(form.get(), &tip);
    // A status tip shows with one leading space; an empty tip clears the message.
    EXPECT_EQ(form->statusBar()->currentMessage(), " Add PDF files");
    QStatusTipEvent none("");
    QApplication::sendEvent(form.get(), &none);
    EXPECT_EQ(form->statusBar()->currentMessage(), "");
}

TEST_F(MainWindow, HelpCommandsOpenShippedFilesAndTheMakersAddresses)
{
    ScopedProgramFolder programFolder;
    FakePrompter prompter;
    form->mniFAQClick();
    form->mniLisenceClick();
    form->btnHelpClick();
    // FAQ, License and Help open nothing when their files are missing.
    EXPECT_TRUE(prompter.openedUrls.isEmpty());  // missing files: nothing, no message
    EXPECT_TRUE(prompter.messages.isEmpty());

    QFile faq(programFolder.path() + "faq.htm");
    ASSERT_TRUE(faq.open(QIODevice::WriteOnly));
    faq.close();
    form->mniFAQClick();
    // No maker's address is set: Contact us and Homepage are disabled and say why.
    for (QAction *action : {form->mniContactus, form->mniHomepage}) {
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        EXPECT_EQ(action->toolTip(), "No address is set for this in the program settings");
    }
    form->mniContactusClick();
    form->mniHomepageClick();
    // The disabled Contact us and Homepage open nothing, so the only address is the FAQ file.
    ASSERT_EQ(prompter.openedUrls.size(), 1);
    EXPECT_EQ(prompter.openedUrls[0], QUrl::fromLocalFile(programFolder.path() + "faq.htm"));

    IniFile(ProgramIniPath()).WriteString("Maker", "HomePage", "https://books.example/");
    IniFile(ProgramIniPath()).WriteString("Maker", "SupportEmail", "help@books.example");
    // FormShow reads the maker's addresses again and enables both commands.
    form->FormShow();
    for (QAction *action : {form->mniContactus, form->mniHomepage}) {
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        EXPECT_NE(action->toolTip(), "No address is set for this in the program settings");
    }
    form->mniContactusClick();
    form->mniHomepageClick();
    ASSERT_EQ(prompter.openedUrls.size(), 3);
    // Contact us opens a mailto address and Homepage the page; only the FAQ file goes to the web
    // browser.
    EXPECT_EQ(prompter.openedUrls[1], QUrl("mailto:help@books.example"));
    EXPECT_EQ(prompter.openedUrls[2], QUrl("https://books.example/"));
    EXPECT_EQ(prompter.browserUrls, QList<QUrl>{prompter.openedUrls[0]});
}

TEST_F(MainWindow, InterfacePicturesFillTheSlotsOrStayBuiltIn)
{
    ScopedProgramFolder programFolder;
    // The built-in Help picture at 16 x 16, kept to compare after a load with no pictures folder.
    const QImage builtIn = form->ImageList1[tiHelp].pixmap(16, 16).toImage();
    form->LoadUiImages();  // no folder: the built-in pictures stay
    EXPECT_EQ(form->ImageList1[tiHelp].pixmap(16, 16).toImage(), builtIn);

    const QString ui = programFolder.uiFolder();
    ASSERT_TRUE(WritePicture(ui + "new.ico", Qt::green));
    ASSERT_TRUE(WritePicture(ui + "settings.ico", Qt::magenta));  // help.ico missing
    form->LoadUiImages();
    // new.ico fills the New slot and also the Open slot.
    EXPECT_EQ(form->ImageList1[tiNew].pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));
    EXPECT_EQ(form->ImageList1[tiOpen].pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));
    // settings.ico fills the Help slot while help.ico is missing, and the Help command's icon
    // follows.
    EXPECT_EQ(form->ImageList1[tiHelp].pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::magenta));
    EXPECT_EQ(form->mniHelp->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::magenta));
}

TEST_F(MainWindow, CloseEmptiesTheCropFolderButKeepsIt)
{
    // A crop work folder holding a sub-folder and a file; closing the window must empty it, hidden
    // entries included, but keep the folder.
    const QString crop = CropWorkFolder();
    QDir().mkpath(crop + "sub");
    QFile f(crop + "sub/page.pdf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    form->FormClose();
    EXPECT_TRUE(QFileInfo(crop).isDir());
    EXPECT_TRUE(QDir(crop).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(MainWindow, ShownWindowNamesItsVersionAndTakesTheApplicationTitle)
{
    ShowActive();
    // Showing sets FFormShown, names the version, shows the getting-started panel and, with no
    // stored placement, maximises.
    EXPECT_TRUE(form->FFormShown);
    EXPECT_EQ(form->lblAppName->text(), "Quillora (Version 5.8.1.6)");
    EXPECT_EQ(ApplicationTitle(), form->windowTitle());
    EXPECT_TRUE(form->pnlGettingStart->isVisibleTo(form.get()));
    EXPECT_TRUE(form->isMaximized());  // no stored placement: maximised
}

} // namespace
