// The built program run as a conversion (-o OUT -t TITLE file.pdf) with
// titles that are no file names, with the leftovers of killed runs in its
// temporary folder, and the tree of the book it publishes.
#include "HelperStart.h"
#include "ConversionRunFixture.h"
#include "TestPaths.h"

#include "EndedProcess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PublishedNames : public ConversionRunFixture
{
protected:
    void SetUp() override
    {
        ConversionRunFixture::SetUp();
        if (HasFatalFailure())
            return;
        out = root + "/shelf/out/";
        ASSERT_TRUE(QDir().mkpath(root + "/shelf"));
        tempFolder = root + "/tmp/quillora-" + QString::number(geteuid()) + "/";
        // Made as a run makes it: a folder of another mode is no private folder.
        ASSERT_TRUE(QDir().mkpath(root + "/tmp"));
        ASSERT_EQ(::mkdir(QFile::encodeName(tempFolder).constData(), 0700), 0);
    }

    static QByteArray Contents(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every path below folder, relative, hidden ones too, links not followed.
    static QStringList TreeBelow(const QString &folder)
    {
        QStringList paths;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next().mid(folder.size());
        paths.sort();
        return paths;
    }

    QString tempFolder;
};

TEST_F(PublishedNames, TitlesThatAreNoFileNamesNameVisibleFilesInsideTheOutputFolder)
{
    const QString kManyMarks = QString(QChar(0x20D0)).repeated(89);
    WriteProgramSettings("[Options]\nCreateOfflineVersion=1\nCreateEBook=1\nCreateEPub=1\nCreateMobi=0\n");
    struct Case
    {
        QString title;
        QString fileName;   // of the offline edition and the e-books
        QByteArray shown;   // the title in index.html, as given
    };
    const Case cases[] = {
        {"..", "__", "<title>..</title>"},
        {".", "_", "<title>.</title>"},
        {".hidden", "_hidden", "<title>.hidden</title>"},
        {"Two\nLines", "Two_Lines", "<title>Two\nLines</title>"},
        {"Tab\tand\r", "Tab_and_", "<title>Tab\tand\r</title>"},
        // One letter with more marks than a name may take bytes.
        {"a" + kManyMarks, "_", ("<title>a" + kManyMarks + "</title>").toUtf8()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        QDir(out).removeRecursively();

        const auto [status, errors] = Convert({"-o", out, "-t", c.title, pdf});
        ASSERT_EQ(status, 0) << errors.constData();

        for (const QString &made : {"offline/" + c.fileName, "offline/" + c.fileName + ".zip",
                                    "ebook/" + c.fileName + ".epub", "ebook/" + c.fileName + "_Fixed.epub"})
            EXPECT_TRUE(QFileInfo(out + made).isFile()) << made.toStdString();
        EXPECT_TRUE(Contents(out + "data/bookinfo.xml").contains(("zipUrl=\"offline/" + c.fileName + ".zip\"").toUtf8()))
            << Contents(out + "data/bookinfo.xml").constData();
        EXPECT_TRUE(Contents(out + "index.html").contains(c.shown));
        // Nothing was written beside the output folder.
        EXPECT_EQ(QDir(root + "/shelf").entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList({"out"}));
        // Only the publication list is hidden; no name holds a control character.
        for (const QString &path : TreeBelow(out)) {
            const QString name = QFileInfo(path).fileName();
            if (name != ".quillora-publication")
                EXPECT_FALSE(name.startsWith('.')) << path.toStdString();
            for (const QChar ch : path)
                EXPECT_GE(ch.unicode(), 0x20) << path.toStdString();
        }
    }
}

// A long title in a script of three bytes a character, with no output
// folder: the book's folder beside the PDF and every file named after the
// title fit the file system's 255 bytes.
TEST_F(PublishedNames, ALongTitleInAnotherScriptNamesFilesThatFit)
{
    WriteProgramSettings("[Options]\nCreateOfflineVersion=1\nCreateEBook=1\nCreateEPub=1\nCreateMobi=0\n");
    const QString cjk = QString::fromUtf8("\xe5\x9b\xbe");
    const QString title = cjk.repeated(90);
    const QString name = cjk.repeated(66);
    const auto [status, errors] = Convert({"CON:" + root + "/", "-t", title, QFileInfo(pdf).fileName()});
    ASSERT_EQ(status, 0) << errors.constData();
    // The output folder named after the book beside the PDF; a CON: run
    // publishes into a sub-folder of it named after the book.
    const QString book = root + "/" + name + "/" + name + "/";
    for (const QString &made : {QString("index.html"), "offline/" + name, "offline/" + name + ".zip",
                                "ebook/" + name + ".epub", "ebook/" + name + "_Fixed.epub"})
        EXPECT_TRUE(QFileInfo(book + made).isFile()) << made.toStdString();
    EXPECT_TRUE(Contents(book + "index.html").contains(title.toUtf8())) << "the title is shown whole";
}

TEST_F(PublishedNames, APublishedBookHoldsNoPlaceholderFiles)
{
    WriteProgramSettings("[Options]\nCreateOfflineVersion=1\n");
    const auto [status, errors] = Convert({"-o", out, "-t", "Atlas", pdf});
    ASSERT_EQ(status, 0) << errors.constData();
    const QStringList tree = TreeBelow(out);
    ASSERT_TRUE(tree.contains("index.html")) << tree.join('\n').toStdString();
    for (const QString &path : tree)
        EXPECT_NE(QFileInfo(path).fileName(), ".keep") << path.toStdString();
    // Nor does the offline edition's archive.
    QProcess list;
    list.start("unzip", {"-Z1", out + "offline/Atlas.zip"});
    ASSERT_TRUE(list.waitForFinished(30000));
    const QByteArray entries = list.readAllStandardOutput();
    EXPECT_TRUE(entries.contains("index.html")) << entries.constData();
    EXPECT_FALSE(entries.contains(".keep")) << entries.constData();
}

TEST_F(PublishedNames, TheWorkingFoldersOfKilledRunsGoAtTheNextRun)
{
    const qint64 ended = EndedProcessId();
    ASSERT_GT(ended, 0);
    const qint64 running = QCoreApplication::applicationPid();  // this test: a live run
    ASSERT_TRUE(QDir().mkpath(tempFolder));
    const QString outside = root + "/outside/";
    ASSERT_TRUE(QDir().mkpath(outside + "kept"));
    ASSERT_TRUE(QFile(outside + "kept/file").open(QIODevice::WriteOnly));

    const QString killed = tempFolder + QString("quillora-conversion-%1-aB3dE9").arg(ended);
    ASSERT_TRUE(QDir().mkpath(killed + "/book/content/pages"));
    ASSERT_TRUE(QFile(killed + "/book/content/pages/page1.jpg").open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(outside + "kept", killed + "/book/link"));
    const QString linkNamedLikeOne = tempFolder + QString("quillora-conversion-%1-zZ0zZ0").arg(ended);
    ASSERT_TRUE(QFile::link(outside, linkNamedLikeOne));
    const QString live = tempFolder + QString("quillora-conversion-%1-Live01").arg(running);
    ASSERT_TRUE(QDir().mkpath(live + "/book"));
    const QString unknown = tempFolder + "quillora-conversion-Old123";  // names no process
    ASSERT_TRUE(QDir().mkpath(unknown));

    const auto [status, errors] = Convert({"-o", out, "-t", "Atlas", pdf});
    ASSERT_EQ(status, 0) << errors.constData();

    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_FALSE(QFileInfo(linkNamedLikeOne).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + "kept/file"));  // links were not followed
    EXPECT_TRUE(QFileInfo(live + "/book").isDir());
    EXPECT_TRUE(QFileInfo(unknown).isDir());
    // The run's own folder went with it.
    const QStringList left = QDir(tempFolder).entryList({"quillora-conversion-*"}, QDir::AllEntries | QDir::System);
    EXPECT_EQ(left, QStringList({QFileInfo(live).fileName(), "quillora-conversion-Old123"}));
}

TEST_F(PublishedNames, ARunKilledMidwayLeavesAFolderThatTheNextRunRemoves)
{
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(testpaths::binDir() + "/quillora", {"-o", out, "-t", "Atlas", pdf});
    ASSERT_TRUE(HelperStarted(first, QStringLiteral("the first program")));
    const QString own = QString("quillora-conversion-%1-").arg(first.processId());
    // Killed as soon as its working folder is there (or at its end).
    bool seen = false;
    for (int i = 0; i < 2000 && !seen && first.state() == QProcess::Running; ++i) {
        seen = !QDir(tempFolder).entryList({own + "*"}, QDir::Dirs).isEmpty();
        if (!seen)
            first.waitForFinished(10);
    }
    if (!seen)
        GTEST_SKIP() << "the first run ended before its working folder was seen";
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(10000));
    ASSERT_FALSE(QDir(tempFolder).entryList({own + "*"}, QDir::Dirs).isEmpty());

    const auto [status, errors] = Convert({"-o", root + "/second/", "-t", "Atlas", pdf});
    ASSERT_EQ(status, 0) << errors.constData();
    EXPECT_EQ(QDir(tempFolder).entryList({"quillora-conversion-*"}, QDir::AllEntries), QStringList());
}

// The run makes its output folder (and the missing folder above it) before
// it publishes: killed in between, it leaves them empty, and the next run
// removes them.
TEST_F(PublishedNames, TheEmptyOutputFolderOfAKilledRunGoesWithTheNextRun)
{
    // E-books and the offline edition keep the run between the two a while.
    WriteProgramSettings("[Options]\nCreateOfflineVersion=1\nCreateEBook=1\nCreateEPub=1\n");
    const QString made = root + "/shelf/new/", output = made + "book/";
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(testpaths::binDir() + "/quillora", {"-o", output, "-t", "Atlas", pdf});
    ASSERT_TRUE(HelperStarted(first, QStringLiteral("the first program")));
    const QDeadlineTimer limit(std::chrono::minutes(3));
    while (!QFileInfo(output).isDir() && first.state() == QProcess::Running && !limit.hasExpired())
        first.waitForFinished(5);
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo(output).isDir());
    if (!TreeBelow(output).isEmpty())
        GTEST_SKIP() << "the first run published before it was killed";

    const auto [status, errors] = Convert({"-o", root + "/second/", "-t", "Atlas", pdf});
    ASSERT_EQ(status, 0) << errors.constData();
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_TRUE(QFileInfo(root + "/shelf").isDir());  // the user's
}

} // namespace
