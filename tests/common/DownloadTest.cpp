/*
 * Tests DownloadToFile against a LocalHttpServer that serves files from a temporary folder. They
 * check whole fetches and a redirect, the replacing of a read-only file, the fixed error texts for
 * failures, and that no file is left behind after a failure. LoopbackPort supplies a local port
 * that either refuses connections or accepts them and never answers. This covers the cases the
 * server itself cannot produce.
 */
#include "LocalHttpServer.h"
#include "common/Download.h"
#include "common/Formats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A socket bound to a port of 127.0.0.1 for as long as it lives. Listening,
// it never accepts: the system completes connections, nobody answers. Not
// listening, the port refuses connections, and no other server can take it
// meanwhile (a port closed and then connected to could be taken in between).
class LoopbackPort
{
public:
    enum Mode { Silent, Refusing };
    explicit LoopbackPort(Mode mode)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The address is value-initialised, so its port is 0 and the system picks a free one;
        // getsockname reads that choice back. If any step fails, m_port stays 0, which the tests
        // reject with ASSERT_GT.
        if (m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr *>(&addr), len) == 0 &&
            (mode == Refusing || listen(m_fd, 4) == 0) &&
            getsockname(m_fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            m_port = ntohs(addr.sin_port);
    }
    ~LoopbackPort()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LoopbackPort(const LoopbackPort &) = delete;
    LoopbackPort &operator=(const LoopbackPort &) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace

class DownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("no_proxy", "127.0.0.1");  // a proxy of the machine must not take the local server's requests
        QDir().mkpath(served());
        ASSERT_TRUE(WriteBytesFile(served() + "/hello.txt", "hello world"));
        QByteArray big;
        // The 300000 bytes are i*7 cut to a char, so their values vary along the file and a
        // misplaced or lost chunk shows in the comparison.
        for (int i = 0; i < 300000; ++i)
            big.append(char(i * 7));
        ASSERT_TRUE(WriteBytesFile(served() + "/big.bin", big));
        server = std::make_unique<LocalHttpServer>(served());
        // A port of 0 means the server could not start, and every later url() would be useless.
        ASSERT_GT(server->port(), 0);
    }
    QString served() const { return dir.path() + "/served"; }
    QString target(const char *name = "got.bin") const { return dir.path() + "/" + name; }

    QTemporaryDir dir;
    std::unique_ptr<LocalHttpServer> server;
};

TEST_F(DownloadTest, FetchesFilesAndFollowsRedirects)
{
    struct Case { const char *path; const char *source; } cases[] = {
        {"/hello.txt", "hello.txt"},
        {"/big.bin", "big.bin"},
        {"/redirect", "hello.txt"},
    };
    for (const auto &c : cases) {
        // The error starts out non-empty, so the check below proves that a successful download
        // clears it.
        QString error = "stale";
        ASSERT_TRUE(DownloadToFile(server->url(c.path), target(), &error)) << c.path << " " << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(ReadBytesFile(target()), ReadBytesFile(served() + "/" + c.source)) << c.path;
    }
}

TEST_F(DownloadTest, ReplacesAReadOnlyFile)
{
    ASSERT_TRUE(WriteBytesFile(target(), "old"));
    // The target is left readable only by its owner, so the download must replace it rather than
    // write into it.
    QFile::setPermissions(target(), QFile::ReadOwner);
    QString error;
    ASSERT_TRUE(DownloadToFile(server->url("/hello.txt"), target(), &error)) << error.toStdString();
    EXPECT_EQ(ReadBytesFile(target()), QByteArray("hello world"));
}

TEST_F(DownloadTest, FailuresLeaveNoFile)
{
    // The socket is held for the whole test, so the refused port cannot be taken by another server
    // before the case that connects to it.
    const LoopbackPort refusing(LoopbackPort::Refusing);
    const int refusedPort = refusing.port();
    ASSERT_GT(refusedPort, 0);

    struct Case { QString url; const char *error; } cases[] = {
        {server->url("/missing.txt"), "Invalid URL!"},  // 404
        {server->url("/nothing"), "Invalid URL!"},
        {QString("http://127.0.0.1:%1/x").arg(refusedPort), "Invalid URL!"},
        {"file:///etc/hostname", "Invalid URL!"},              // not a web address
        {"not a url", "Invalid URL!"},
        {server->url("/partial"), "Unknow Error!"},          // broken off after 10 bytes
    };
    for (const auto &c : cases) {
        // Each failure runs once without and once with an old file at the target. In both runs the
        // target must be gone afterwards, so a failure removes even a file that was already there.
        for (bool oldFile : {false, true}) {
            if (oldFile) {
                ASSERT_TRUE(WriteBytesFile(target(), "old"));
            }
            QString error;
            EXPECT_FALSE(DownloadToFile(c.url, target(), &error)) << c.url.toStdString();
            EXPECT_EQ(error, QString(c.error)) << c.url.toStdString();
            EXPECT_FALSE(QFile::exists(target())) << c.url.toStdString();
        }
    }
    // QDir::Files leaves out the served folder, so any entry here is a file left over from a
    // download.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());  // no temporary files
}

TEST_F(DownloadTest, ServerThatNeverAnswersTimesOut)
{
    // Connections are accepted by the system but nobody ever answers.
    const LoopbackPort silent(LoopbackPort::Silent);
    ASSERT_GT(silent.port(), 0);
    DownloadTimeouts timeouts;
    timeouts.connectSeconds = 2;
    // Short limits keep this test to a few seconds; its failure reports the same text as the
    // unreachable addresses above.
    timeouts.stallSeconds = 1;
    QString error;
    EXPECT_FALSE(DownloadToFile(QString("http://127.0.0.1:%1/x").arg(silent.port()), target(), &error, timeouts));
    EXPECT_EQ(error, "Invalid URL!");
    EXPECT_FALSE(QFile::exists(target()));
}

TEST_F(DownloadTest, UnwritableTargetReportsTheSystemMessage)
{
    QString error;
    // The folders on the way do not exist, so only a non-empty message is required, not a
    // particular one.
    EXPECT_FALSE(DownloadToFile(server->url("/hello.txt"), dir.path() + "/no/such/folder/x", &error));
    EXPECT_FALSE(error.isEmpty());
}
