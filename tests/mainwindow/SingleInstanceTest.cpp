/*
 * Tests the guard that keeps one running instance per user. A guard on a local socket path either
 * finds a listener, connects and asks it to come forward (RestorePreviousInstance returns true),
 * or listens itself and calls OnRestoreRequest when a later start asks. The unit tests cover stale
 * socket files, unusable paths and the private folder chosen under XDG_RUNTIME_DIR. ProgramStarts
 * then launches the built program with its own HOME and XDG folders on the offscreen platform and
 * checks that a second start ends at once while a conversion runs beside the open instance.
 */
#include "HelperStart.h"
#include "ui/SingleInstance.h"

#include "LinkPdfFixture.h"
#include "MainWindowTestSupport.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Each test gets its own socket path inside a fresh temporary folder.
QString SocketIn(const QTemporaryDir &dir) { return dir.path() + "/guard"; }

// A socket file as a killed process leaves it: bound, never unlinked.
bool LeaveStaleSocket(const QString &path)
{
    // Binding creates the socket file; closing without unlink leaves a file nothing listens on.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    // True only when the bind worked and the file is really there, so a failed setup is not taken
    // for a stale socket.
    return bound && QFileInfo::exists(path);
}

TEST(SingleInstanceGuard, FirstGuardsAndALaterStartAsksItToComeForward)
{
    QTemporaryDir dir;
    TSingleInstance first(SocketIn(dir));
    int requests = 0;
    first.OnRestoreRequest = [&] { ++requests; };
    // No listener yet: the first guard finds nothing to restore and listens itself.
    EXPECT_FALSE(first.RestorePreviousInstance());
    EXPECT_TRUE(first.IsGuarding());

    TSingleInstance second(SocketIn(dir));
    EXPECT_TRUE(second.RestorePreviousInstance());
    EXPECT_FALSE(second.IsGuarding());
    // The request reaches the first guard through the event loop, so events are pumped until the
    // callback has run once.
    EXPECT_TRUE(PumpUntil([&] { return requests == 1; }));

    // Only the request is understood; anything else is dropped.
    QLocalSocket stranger;
    stranger.connectToServer(SocketIn(dir));
    ASSERT_TRUE(stranger.waitForConnected(2000));
    // A line other than the restore request must not raise OnRestoreRequest; the wait for the
    // disconnect is not checked, only the count.
    stranger.write("OPEN /etc/passwd\n");
    stranger.waitForBytesWritten(2000);
    PumpUntil([&] { return stranger.state() == QLocalSocket::UnconnectedState; }, 2000);
    EXPECT_EQ(requests, 1);
}

TEST(SingleInstanceGuard, ASocketLeftByAKilledInstanceDoesNotBlock)
{
    QTemporaryDir dir;
    // The stale file must not pass for a running instance: the guard takes the path over, and a
    // later guard reaches it.
    ASSERT_TRUE(LeaveStaleSocket(SocketIn(dir)));
    TSingleInstance guard(SocketIn(dir));
    EXPECT_FALSE(guard.RestorePreviousInstance());
    EXPECT_TRUE(guard.IsGuarding());
    TSingleInstance later(SocketIn(dir));
    EXPECT_TRUE(later.RestorePreviousInstance());
}

TEST(SingleInstanceGuard, AnUnusableNameRunsUnguarded)
{
    // Nothing can listen in a folder that does not exist, so the guard finds no previous instance
    // and runs unguarded.
    TSingleInstance guard("/nonexistent-folder-for-the-guard/x");
    EXPECT_FALSE(guard.RestorePreviousInstance());
    EXPECT_FALSE(guard.IsGuarding());
}

TEST(SingleInstanceGuard, SocketLivesInAFolderOnlyThisUserCanEnter)
{
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    const QString path = runtime.path();

    // With group and other bits set, the runtime folder is refused and another is used, owned by
    // this user with no rights for others.
    chmod(QFile::encodeName(path).constData(), 0755);  // others may enter: not used
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
    EXPECT_NE(InstanceSocketFolder(), path + "/");
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(InstanceSocketFolder()).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_EQ(st.st_mode & 077, 0u);

    chmod(QFile::encodeName(path).constData(), 0700);
    // At 0700 the runtime folder itself is used; the server name lies in it and ends with the user
    // id.
    EXPECT_EQ(InstanceSocketFolder(), path + "/");
    const QString name = InstanceServerName();
    EXPECT_TRUE(name.startsWith(path + "/"));
    EXPECT_TRUE(name.contains("quillora-caf49bbb-"));
    EXPECT_TRUE(name.endsWith("-" + QString::number(getuid())));

    TSingleInstance guard;
    ASSERT_FALSE(guard.RestorePreviousInstance());
    // A default guard uses InstanceServerName, so its socket file appears at that name.
    ASSERT_EQ(stat(QFile::encodeName(name).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);  // the socket itself: this user only

    // XDG_RUNTIME_DIR is put back so later tests see the environment they started with.
    if (old.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", old);
}

TEST(SingleInstanceGuard, BringingForwardRestoresAndPutsTheModalDialogOnTop)
{
    QWidget window;
    window.showMinimized();
    QDialog dialog(&window);
    dialog.setModal(true);
    dialog.show();
    // The window is minimized with a modal dialog open; bringing it forward restores it and keeps
    // both visible.
    BringWindowForward(&window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(dialog.isVisible());
    BringWindowForward(nullptr);  // nothing to bring: no crash
}

// ---- the program itself ----

class ProgramStarts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A private home for each test: runtime gets 0700 so it is accepted as the socket folder,
        // and offscreen lets the program run without a display.
        for (const char *sub : {"runtime", "config", "data", "tmp"})
            QDir(home.path()).mkpath(sub);
        chmod(QFile::encodeName(home.path() + "/runtime").constData(), 0700);
        env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", home.path() + "/runtime");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("TMPDIR", home.path() + "/tmp");
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    void TearDown() override
    {
        // Kills any started program still running, waits up to 5 s, then frees its QProcess.
        for (QProcess *p : started) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
    }
    QProcess *Start(const QStringList &args = {})
    {
        auto *p = new QProcess;
        p->setProcessEnvironment(env);
        p->start(testpaths::binDir() + "/quillora", args);
        started.append(p);
        return p;
    }
    // Waits until a running instance guards (a connect succeeds).
    bool Guarding()
    {
        // Built like InstanceServerName under this fixture's runtime folder. An existing file is
        // not enough, since a killed instance leaves one, so a 200 ms connect is tried until one
        // succeeds or 20 s pass.
        const QString name = home.path() + "/runtime/quillora-caf49bbb-" + QString::number(getuid());
        return PumpUntil([&] {
            if (!QFileInfo::exists(name))
                return false;
            QLocalSocket probe;
            probe.connectToServer(name);
            const bool ok = probe.waitForConnected(200);
            probe.abort();
            return ok;
        }, 20000);
    }
    QTemporaryDir home;
    QProcessEnvironment env;
    QList<QProcess *> started;
};

TEST_F(ProgramStarts, ASecondStartEndsAtOnceWithStatusZero)
{
    QProcess *first = Start();
    ASSERT_TRUE(HelperStarted(*first, QStringLiteral("the first program")));
    ASSERT_TRUE(Guarding());

    QProcess *second = Start({home.path() + "/book.pdf"});
    // The path argument goes to the running instance; the second program must end by itself with
    // status 0 while the first runs on.
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(ProgramStarts, AConversionRunsBesideAnOpenInstanceWithoutTouchingItsBook)
{
    const QString pdf = home.path() + "/book.pdf";
    ASSERT_TRUE(pdffixture::WriteLinkPdf(pdf, pdffixture::LinkedBookLayout()));
    QProcess *first = Start();
    ASSERT_TRUE(HelperStarted(*first, QStringLiteral("the first program")));
    ASSERT_TRUE(Guarding());
    // The first instance's untitled book folder, under TMPDIR and named by user and process id;
    // the conversion waits until its data folder exists.
    const QString untitled = home.path() + "/tmp/quillora-" + QString::number(geteuid()) + "/run-" +
                             QString::number(first->processId()) + "/quillora/template/";
    ASSERT_TRUE(PumpUntil([&] { return QFileInfo(untitled + "data").isDir(); }, 20000));

    QProcess *second = Start({"-o", home.path() + "/out", pdf});
    // The -o run converts the PDF into home/out and may take far longer than a plain start, hence
    // 120 s.
    ASSERT_TRUE(second->waitForFinished(120000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().constData();
    EXPECT_TRUE(QFileInfo::exists(home.path() + "/out/index.html"));
    EXPECT_TRUE(QFileInfo::exists(home.path() + "/out/content/pages/page3.jpg"));
    // The open instance's untitled book got none of the converted pages.
    EXPECT_TRUE(QFileInfo(untitled + "data").isDir());
    EXPECT_FALSE(QFileInfo::exists(untitled + "content/pages/page1.jpg"));
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(ProgramStarts, AKilledFirstInstanceDoesNotStopTheNextStart)
{
    QProcess *first = Start();
    ASSERT_TRUE(HelperStarted(*first, QStringLiteral("the first program")));
    ASSERT_TRUE(Guarding());
    // The kill leaves its socket file behind; the next start must still guard, and a third must
    // reach it and end with 0.
    first->kill();
    ASSERT_TRUE(first->waitForFinished(10000));

    QProcess *next = Start();
    ASSERT_TRUE(HelperStarted(*next, QStringLiteral("the next program")));
    ASSERT_TRUE(Guarding());
    EXPECT_EQ(next->state(), QProcess::Running);
    QProcess *third = Start();
    ASSERT_TRUE(third->waitForFinished(20000));
    EXPECT_EQ(third->exitCode(), 0);
}

} // namespace
