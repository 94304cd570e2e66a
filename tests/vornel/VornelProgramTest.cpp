// The real vornel program, offscreen under Qt WebEngine: started as a
// package of a published book it shows the start page with its picture
// (read through the web engine's debugging interface on 127.0.0.1) and
// removes the book when it is ended; started bare it fails to play.
#include "BookPackage.h"
#include "player/OfflineBook.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using namespace bookpackage;

namespace {

// Marks the page, in its document title, once the picture of the start page
// (page 7) is shown: "loaded:" and its address. Pictures of other pages may
// come first.
const QByteArray kProbe = R"(<script>
setInterval(() => {
  const shown = [...document.querySelectorAll('img')].filter(
    i => i.complete && i.naturalWidth > 0 && /content\/pages\/page0*7\./.test(i.getAttribute('src')));
  if (shown.length) document.title = 'loaded:' + shown[0].getAttribute('src');
}, 200);
</script>
</body>)";

int FreePort()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

// The pages the web engine shows, as its debugging interface lists them.
QJsonArray ShownPages(int port)
{
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(QString("http://127.0.0.1:%1/json").arg(port))));
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
        reply->abort();
    const QJsonArray pages = QJsonDocument::fromJson(reply->readAll()).array();
    delete reply;
    return pages;
}

} // namespace

TEST(VornelProgram, ABareProgramFailsToPlayWithANonZeroStatus)
{
    PlayerRuns players;
    QProcess *vornel = players.Start(VORNEL_PROGRAM);
    ASSERT_NE(vornel, nullptr);
    ASSERT_TRUE(vornel->waitForFinished(120000));
    EXPECT_EQ(vornel->exitStatus(), QProcess::NormalExit);
    EXPECT_NE(vornel->exitCode(), 0);
    EXPECT_TRUE(vornel->readAllStandardError().contains("Fail to play!"));
    EXPECT_EQ(TemporaryLeftovers(), QStringList());
    EXPECT_EQ(LeftoverRunFolders(), QStringList());
}

TEST(VornelProgram, PlaysThePackagedBookWithItsPicturesAndRemovesItWhenEnded)
{
    QTemporaryDir dir;
    const QString published = PublishBook(dir.path());
    ASSERT_FALSE(published.isEmpty());
    QByteArray main = ReadBytesFile(published + "/main.html");
    ASSERT_TRUE(main.contains("</body>"));
    ASSERT_TRUE(WriteBytesFile(published + "/main.html", main.replace("</body>", kProbe)));
    const QString exe = dir.filePath("book.exe");
    ASSERT_TRUE(MakePackage(VORNEL_PROGRAM, published, dir.filePath("book.zip"), exe));

    const int port = FreePort();
    ASSERT_GT(port, 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QTWEBENGINE_REMOTE_DEBUGGING", QString("127.0.0.1:%1").arg(port));
    PlayerRuns players;
    QProcess *vornel = players.Start(exe, env);
    ASSERT_NE(vornel, nullptr);

    QJsonObject shown;
    const bool loaded = QTest::qWaitFor(
        [&] {
            for (const QJsonValue page : ShownPages(port))
                if (page["title"].toString().startsWith("loaded:"))
                    shown = page.toObject();
            return !shown.isEmpty() || vornel->state() == QProcess::NotRunning;
        },
        120000);
    ASSERT_TRUE(loaded && !shown.isEmpty()) << vornel->readAllStandardError().toStdString();
    EXPECT_TRUE(shown["url"].toString().endsWith("/main.html?page=7")) << shown["url"].toString().toStdString();
    EXPECT_TRUE(shown["title"].toString().contains(QRegularExpression("content/pages/page0*7\\.")))
        << shown["title"].toString().toStdString();
    const QStringList unpacked = TemporaryLeftovers();
    ASSERT_EQ(unpacked.size(), 1);
    EXPECT_TRUE(QFileInfo(GetTempFolder() + unpacked[0] + "/index.html").isFile());

    // Ended by a service manager or a logout, it still removes the book.
    ::kill(pid_t(vornel->processId()), SIGTERM);
    ASSERT_TRUE(vornel->waitForFinished(60000));
    EXPECT_EQ(vornel->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(TemporaryLeftovers(), QStringList());
    EXPECT_EQ(LeftoverRunFolders(), QStringList());
}

TEST(VornelProgram, ABookLeftByAKilledPlayerGoesAtTheNextStart)
{
    QTemporaryDir dir;
    const QString published = PublishBook(dir.path());
    ASSERT_FALSE(published.isEmpty());
    const QString exe = dir.filePath("book.exe");
    ASSERT_TRUE(MakePackage(VORNEL_PROGRAM, published, dir.filePath("book.zip"), exe));

    PlayerRuns players;
    QProcess *killed = players.Start(exe);
    ASSERT_NE(killed, nullptr);
    // Unpacked: its folder holds the start page and the archive copy is gone.
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const QStringList left = TemporaryLeftovers();
            return left.size() == 1 && QFileInfo(GetTempFolder() + left[0] + "/index.html").isFile();
        },
        120000));
    ::kill(pid_t(killed->processId()), SIGKILL);
    ASSERT_TRUE(killed->waitForFinished(60000));
    ASSERT_EQ(TemporaryLeftovers().size(), 1) << "no way out runs on SIGKILL";

    QProcess *next = players.Start(exe);
    ASSERT_NE(next, nullptr);
    const QString nextBook = OfflineTempTemplate(next->processId()).chopped(6);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList left = TemporaryLeftovers();
            return left.size() == 1 && left[0].startsWith(nextBook);
        },
        120000))
        << TemporaryLeftovers().join(", ").toStdString();
    ::kill(pid_t(next->processId()), SIGTERM);
    ASSERT_TRUE(next->waitForFinished(60000));
    EXPECT_EQ(TemporaryLeftovers(), QStringList());
    EXPECT_EQ(LeftoverRunFolders(), QStringList()) << "the killed player's run folder goes at the next start";
}
