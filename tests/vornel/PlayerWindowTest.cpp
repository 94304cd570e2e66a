// The player's window with a fake player control, on a package made from a
// published book: the start page and title, F5 and Refresh, the pop-up menu,
// the custom icon, the failure box and the removal of the unpacked book.
#include "BookPackage.h"
#include "FakePlayerControl.h"
#include "player/MainFrm.h"
#include "player/PlayerMessages.h"
#include "player/WebPlayerLibrary.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace bookpackage;

namespace {

class RecordingMessages : public PlayerMessages
{
public:
    void ShowError(QWidget *, const QString &text, const QString &caption) override { shown << text << caption; }
    QStringList shown;
};

class PlayerWindowTest : public ::testing::Test
{
protected:
    QString p(const QString &name) const { return dir.filePath(name); }
    TMainForm::ControlFactory Fake()
    {
        return [this](QWidget *) { return &control; };
    }

    QTemporaryDir dir;
    FakePlayerControl control;
    RecordingMessages messages;
};

QStringList Reload(const QString &movie) { return {"StopPlay", "SetMovie 1.swf ", "SetMovie " + movie, "Play"}; }

} // namespace

TEST_F(PlayerWindowTest, PlaysThePublishedBookAtItsStartPageAndRemovesItOnClose)
{
    const QString published = PublishBook(dir.path());
    ASSERT_FALSE(published.isEmpty());
    ASSERT_TRUE(QImage(32, 32, QImage::Format_ARGB32).save(published + "/" + kOfflineIconName, "ICO"));
    ASSERT_TRUE(WriteBytesFile(p("player"), RandomProgram(4096)));
    ASSERT_TRUE(MakePackage(p("player"), published, p("book.zip"), p("book.exe")));

    TMainForm form(Fake(), messages);
    EXPECT_EQ(form.windowTitle(), "Loading...");
    EXPECT_EQ(form.size(), QSize(696, 480));
    form.showMaximized();
    ASSERT_TRUE(form.PlayBook(p("book.exe")));
    const QString folder = form.BookFolder();
    const QString movie = folder + "main.html?page=7";
    EXPECT_EQ(control.calls, QStringList({"SetMovie " + movie, "Play"}));
    EXPECT_EQ(form.windowTitle(), kTitle);
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_TRUE(QFileInfo(folder + "data/bookinfo.xml").isFile());
    EXPECT_TRUE(messages.shown.isEmpty());

    // F5 twice reloads twice, and the cursor is the default one afterwards.
    control.calls.clear();
    QTest::keyClick(&form, Qt::Key_F5);
    QTest::keyClick(&form, Qt::Key_F5);
    EXPECT_EQ(control.calls, Reload(movie) + Reload(movie));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A right click opens the pop-up menu where it was; Refresh reloads.
    const QPoint at = form.mapToGlobal(QPoint(40, 30));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(40, 30), at);
    QApplication::sendEvent(&form, &click);
    ASSERT_TRUE(form.PopupMenu()->isVisible());
    EXPECT_EQ(form.PopupMenu()->pos(), at);
    control.calls.clear();
    form.RefreshAction()->trigger();
    EXPECT_EQ(control.calls, Reload(movie));
    form.PopupMenu()->hide();

    EXPECT_TRUE(form.close());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(TemporaryLeftovers(), QStringList());
}

TEST_F(PlayerWindowTest, APackageWithoutABookFailsToPlayAndCloses)
{
    ASSERT_TRUE(WriteBytesFile(p("bare"), RandomProgram(4096) + QByteArray(10, '\0')));
    TMainForm form(Fake(), messages);
    form.show();
    EXPECT_FALSE(form.PlayBook(p("bare")));
    EXPECT_EQ(messages.shown, QStringList({"Fail to play!", "Loading..."}));
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(control.calls.isEmpty());
    EXPECT_EQ(TemporaryLeftovers(), QStringList());

    // Without a player control nothing is unpacked either.
    RecordingMessages none;
    TMainForm bare([](QWidget *) { return nullptr; }, none);
    EXPECT_FALSE(bare.PlayBook(p("bare")));
    EXPECT_EQ(none.shown.value(0), "Fail to play!");
}

// With the real web player control, a right click on the page opens our
// menu at that point instead of the web view's own.
TEST_F(PlayerWindowTest, ARightClickOnTheWebPageOpensThePopupMenuThere)
{
    ASSERT_TRUE(QDir().mkpath(p("book")));
    ASSERT_TRUE(WriteBytesFile(p("book/main.html"), "<!DOCTYPE html><html><body style='height:100vh'>book</body></html>"));
    ASSERT_TRUE(WriteBytesFile(p("player"), RandomProgram(4096)));
    ASSERT_TRUE(MakePackage(p("player"), p("book"), p("book.zip"), p("book.exe")));

    TMainForm form(LoadWebPlayerControl, messages);
    form.show();
    ASSERT_TRUE(form.PlayBook(p("book.exe")));
    QWidget *view = nullptr;
    for (QWidget *w : form.findChildren<QWidget *>())
        if (w->inherits("QWebEngineView"))
            view = w;
    ASSERT_TRUE(view);
    // The page takes clicks once it is shown: click until the menu comes.
    const QPoint at(60, 50);
    const bool opened = QTest::qWaitFor(
        [&] {
            QWidget *target = view->focusProxy() ? view->focusProxy() : view;
            QTest::mouseClick(target, Qt::RightButton, {}, at);
            return QTest::qWaitFor([&] { return form.PopupMenu()->isVisible(); }, 1000);
        },
        60000);
    ASSERT_TRUE(opened);
    EXPECT_EQ(form.PopupMenu()->pos(), view->mapToGlobal(at));
    form.PopupMenu()->hide();
    form.close();
}

// The web view makes the window anew as it loads its first page (the
// window's drawing surface changes): the book still shows in the maximised
// window, not at the window's first size. Here the control does what the
// web view does to the window.
TEST_F(PlayerWindowTest, TheBookShowsInTheMaximisedWindow)
{
    class Form : public TMainForm
    {
    public:
        using TMainForm::TMainForm;
        void MakeWindowAnew()
        {
            destroy();
            create();
        }
    };
    class WindowMakingControl : public FakePlayerControl
    {
    public:
        std::function<void()> loading;
        void SetMovie(const QString &movie) override
        {
            FakePlayerControl::SetMovie(movie);
            loading();
        }
    };
    ASSERT_TRUE(QDir().mkpath(p("book")));
    ASSERT_TRUE(WriteBytesFile(p("book/main.html"), "<!DOCTYPE html><html><body>book</body></html>"));
    ASSERT_TRUE(WriteBytesFile(p("player"), RandomProgram(4096)));
    ASSERT_TRUE(MakePackage(p("player"), p("book"), p("book.zip"), p("book.exe")));

    WindowMakingControl remaking;
    Form form([&](QWidget *) { return &remaking; }, messages);
    remaking.loading = [&] { form.MakeWindowAnew(); };
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(form.PlayBook(p("book.exe")));
    ASSERT_TRUE(form.windowHandle());
    EXPECT_TRUE(form.windowHandle()->windowStates() & Qt::WindowMaximized);
    EXPECT_TRUE(form.isMaximized());
    form.close();
}
