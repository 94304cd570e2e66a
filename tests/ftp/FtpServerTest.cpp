/*
 * Runs the session from MakeCurlFtpSession against real servers started as Python helpers on
 * 127.0.0.1. A pyftpdlib server, whose home is a temporary folder, serves the full upload of a
 * published book and the folder browser commands. A small helper offers TLS with a self-signed
 * certificate. Transfers are judged by comparing the bytes that arrived in the server's home
 * folder with the local ones.
 */
#include "../publishing/PublishingTestSupport.h"
#include "LocalFtpServer.h"
#include "OnePageBook.h"
#include "TlsOfferingServer.h"
#include "publishing/FtpAddresses.h"
#include "publishing/FtpUpload.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first, because the paths below reach into folders the publication
    // may not have.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // ASSERT in a void helper leaves only the helper, not the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Relative path -> content of every file below folder.
QMap<QString, QByteArray> treeOf(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    // Hidden is needed so .hidden files are compared too; keys relative to folder let trees under
    // different roots be compared directly.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        tree[QDir(folder).relativeFilePath(path)] = f.readAll();
    }
    return tree;
}

class FtpServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The helper's first output line is its port; 0 means no usable number came, so every test
        // in the fixture stops here.
        ASSERT_GT(server.port(), 0) << "pyftpdlib did not start";
        login = {"127.0.0.1", server.port(), "user", "secret pass"};
    }

    QTemporaryDir dir;
    // home must exist before server takes it as the user's home, and members are built in declared
    // order: dir, home, server, login, session.
    QString home = [this] { QDir().mkpath(dir.path() + "/home"); return dir.path() + "/home"; }();
    LocalFtpServer server{home};
    TFtpLogin login;
    std::unique_ptr<FtpSession> session = MakeCurlFtpSession();
};

} // namespace

TEST_F(FtpServerTest, APublicationArrivesByteForByte)
{
    // A one-page book of the program's template, published,
    const TPublishOptions options = OnePageBookOptions(dir.path(), "My Book");
    TPublishHooks hooks;
    // The data documents step is replaced by one that only reports success.
    hooks.WriteDataDocuments = [](const QString &, QString *) { return true; };
    TestProgress progress;
    ASSERT_TRUE(TPublishPipeline(options, hooks, &progress).Run().Succeeded());
    // and files with every byte value, blanks in names, hidden and empty files.
    const QString out = options.OutputFolder;
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    // 256 byte values repeated 300 times give a 76800-byte file full of CR, LF and NUL, so any
    // line-ending conversion in transfer would change it.
    writeFile(out + "files/page 1.jpg", everyByte.repeated(300));
    writeFile(out + "files/empty.txt", "");
    writeFile(out + "files/deeper/.hidden", "\r\n\n\r");
    // With My_Book already on the server, the upload has to choose My_Book1.
    QDir().mkpath(home + "/books/My_Book");

    QString error;
    ASSERT_TRUE(session->Connect(login, &error)) << error.toStdString();
    EXPECT_FALSE(session->Encrypted());  // pyftpdlib without TLS
    std::atomic<bool> aborted{false};
    // The empty braces give no status or progress callbacks.
    TFtpUpload upload(*session, aborted, {});
    const TFtpUploadResult result = upload.Run(out, "My Book", "/books");
    ASSERT_EQ(result.Outcome, TFtpUploadOutcome::Finished) << result.ErrorText.toStdString();
    EXPECT_EQ(result.RemoteBookFolder, "My_Book1");
    // All but the list of what the publication holds, which stays on the author's machine.
    QMap<QString, QByteArray> sent = treeOf(out);
    EXPECT_GT(sent.size(), 40);
    // remove returns 1 only if the local list existed; what is left must equal the server's copy
    // exactly.
    EXPECT_EQ(sent.remove(kPublicationListName), 1);
    EXPECT_EQ(treeOf(home + "/books/My_Book1"), sent);
    QString folder;
    // After the walk the session is back in the remote folder it was given.
    ASSERT_TRUE(session->Pwd(&folder, &error));
    EXPECT_EQ(folder, "/books");
}

TEST_F(FtpServerTest, TheFolderBrowserCommands)
{
    QDir().mkpath(home + "/My Old  Books/inner");
    writeFile(home + "/notes.txt", "x");
    QString error, folder;
    ASSERT_TRUE(session->Connect(login, &error)) << error.toStdString();
    ASSERT_TRUE(session->Pwd(&folder, &error));
    EXPECT_EQ(folder, "/");
    QStringList lines;
    ASSERT_TRUE(session->List(&lines, &error));
    QStringList names;
    // Only lines starting with "dr" are folders, so notes.txt drops out, and the double blank in
    // the name must survive parsing.
    for (const QString &line : lines)
        if (line.startsWith("dr"))
            names << FolderNameFromListing(line);
    EXPECT_EQ(names, QStringList({"My Old  Books"}));

    ASSERT_TRUE(session->Cwd("My Old  Books", &error));
    ASSERT_TRUE(session->Mkd("new one", &error));
    EXPECT_TRUE(QFileInfo(home + "/My Old  Books/new one").isDir());
    ASSERT_TRUE(session->Pwd(&folder, &error));
    EXPECT_EQ(folder, "/My Old  Books");
    EXPECT_FALSE(session->Cwd("missing", &error));
    // 550 is the server's reply for the missing folder, carried through into the error text.
    EXPECT_TRUE(error.contains("550")) << error.toStdString();
    ASSERT_TRUE(session->Cdup(&error));
    ASSERT_TRUE(session->Pwd(&folder, &error));
    EXPECT_EQ(folder, "/");

    // A name cannot carry a second command.
    EXPECT_FALSE(session->Mkd("x\r\nMKD injected", &error));
    // The CR LF inside the name must stop the command before the server acts, so neither "x" nor
    // "injected" is made.
    EXPECT_FALSE(QFileInfo::exists(home + "/injected"));
    EXPECT_FALSE(QFileInfo::exists(home + "/x"));
}

TEST_F(FtpServerTest, AWrongPasswordDoesNotConnect)
{
    login.Password = "wrong";
    QString error;
    EXPECT_FALSE(session->Connect(login, &error));
    EXPECT_FALSE(session->Connected());
    // Either the 530 reply code or the word login in the message is accepted.
    EXPECT_TRUE(error.contains("530") || error.contains("Login", Qt::CaseInsensitive)) << error.toStdString();
}

TEST(FtpTls, AnUntrustedCertificateIsSaidAndTheSessionGoesOnInTheClear)
{
    TlsOfferingServer server;
    ASSERT_GT(server.port(), 0);
    auto session = MakeCurlFtpSession();
    QString error, folder;
    // The helper offers AUTH, the session asks for TLS, refuses the self-signed certificate and
    // still logs in.
    ASSERT_TRUE(session->Connect({"127.0.0.1", server.port(), "user", "pass"}, &error)) << error.toStdString();
    // SawAuth reads the helper's output, where it prints AUTH as soon as a client asks.
    EXPECT_TRUE(server.SawAuth());
    EXPECT_FALSE(session->Encrypted());
    EXPECT_TRUE(session->CertificateRefused());
    EXPECT_TRUE(FtpSecurityNote(*session).contains("certificate could not be verified"));
    // The helper drops a connection whose handshake fails, so a working PWD shows the session went
    // on over a connection without TLS.
    ASSERT_TRUE(session->Pwd(&folder, &error));
    EXPECT_EQ(folder, "/");
}
