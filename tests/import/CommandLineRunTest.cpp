// The built program started with command-line arguments, offscreen, under
// private home folders: conversions publish and end with a status, an ADD
// run and a project stay open, --help and --version print and end.
#include "FolderListing.h"
#include "ImportTestSupport.h"
#include "LinkPdfFixture.h"
#include "PdfFixtures.h"
#include "PrivateHome.h"
#include "QtPrinters.h"
#include "TestPaths.h"
#include "book/BookRollback.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace importtest;

namespace {

QByteArray ReadAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CommandLineRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        root = home.path() + "/";
        env = PrivateHomeEnvironment(home.path());
        QDir(root).mkpath("in");
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(root + "in");
        ASSERT_TRUE(pdffixture::MakeCairoPdf(root + "in/a.pdf", {QSizeF(300, 400), QSizeF(300, 400)}));
        ASSERT_TRUE(WriteTestJpeg(root + "in/b.jpg", 300, 400));
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }
    // Runs the program to its end; false when it did not end in time.
    bool RunToEnd(const QStringList &arguments)
    {
        program.start(testpaths::binDir() + "/quillora", arguments);
        if (!program.waitForFinished(180000))
            return false;
        out = program.readAllStandardOutput();
        err = program.readAllStandardError();
        return program.exitStatus() == QProcess::NormalExit;
    }
    // Starts the program with arguments and waits while it runs until it has
    // read file (opening a book reads its first page's design picture to show
    // it; opening writes nothing that could tell it instead). The file is
    // watched from before the start.
    bool StartAndWaitUntilRead(const QStringList &arguments, const QString &file)
    {
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watch < 0)
            return false;
        bool read = false;
        if (inotify_add_watch(watch, QFile::encodeName(file).constData(), IN_CLOSE_NOWRITE) >= 0) {
            program.start(testpaths::binDir() + "/quillora", arguments);
            QDeadlineTimer deadline(180000);
            char events[4096];
            while (!read && !deadline.hasExpired() && program.state() != QProcess::NotRunning) {
                program.waitForFinished(200);
                read = ::read(watch, events, sizeof events) > 0;
            }
        }
        ::close(watch);
        return read;
    }
    // A saved book of one page: root + "Field Guide.qlp" and its folder.
    void MakeSavedBook()
    {
        for (const char *sub : {"content/pages", "content/design", "data"})
            ASSERT_TRUE(QDir(root + "Field Guide").mkpath(sub));
        ASSERT_TRUE(WriteTestJpeg(root + "Field Guide/content/pages/page1.jpg", 300, 400));
        ASSERT_TRUE(WriteTestJpeg(root + "Field Guide/content/design/page1.jpg", 300, 400));
        QFile project(root + "Field Guide.qlp");
        ASSERT_TRUE(project.open(QIODevice::WriteOnly));
        project.write("[Flipbook]\r\nPageCount=1\r\n");
    }
    // The program, given a moment to end on its own, is still running.
    bool StaysOpen() { return !program.waitForFinished(3000) && program.state() == QProcess::Running; }

    QTemporaryDir home;
    QString root;
    QProcessEnvironment env;
    QProcess program;
    QByteArray out, err;
};

} // namespace

TEST_F(CommandLineRun, FilesBecomeAPublishedBookAndTheProgramEndsWithStatusZero)
{
    ASSERT_TRUE(RunToEnd({"-o", root + "out", "-t", "City Tour", "a.pdf", "b.jpg"}));
    EXPECT_EQ(program.exitCode(), 0) << err.constData();
    EXPECT_FALSE(err.contains("quillora: ")) << err.constData();

    // Published into the output folder itself, with the pages of both files.
    const QString book = root + "out/";
    EXPECT_TRUE(ReadAll(book + "index.html").contains("City Tour"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(QFileInfo(book + QString("content/pages/page%1.jpg").arg(n)).isFile()) << n;
    EXPECT_FALSE(QFileInfo::exists(book + "content/pages/page4.jpg"));
    EXPECT_TRUE(ReadAll(book + "data/pages.xml").contains("<page id=\"3\""));
    EXPECT_FALSE(ReadAll(book + "data/pages.xml").contains("<page id=\"4\""));
    // Nothing is written beside the sources.
    EXPECT_EQ(QDir(root + "in").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"a.pdf", "b.jpg"}));
}

// A PDF's links reach the publication and its fixed-layout e-book; with
// e-books switched on the run records its PDF like an Add, so the text-based
// e-book is made from it too. Poppler reads every document without a word.
TEST_F(CommandLineRun, APdfsLinksArePublishedAndItsEbooksAreMadeFromIt)
{
    ASSERT_TRUE(pdffixture::WriteRewrittenLinkPdf(root + "in/guide.pdf", pdffixture::LinkedBookLayout()));
    QDir(root).mkpath("config/Quillora");
    QFile ini(root + "config/Quillora/Quillora.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Options]\r\nCreateEBook=1\r\nCreateEPub=1\r\n");
    ini.close();

    ASSERT_TRUE(RunToEnd({"-o", root + "out", "-t", "Guide", "guide.pdf"}));
    EXPECT_EQ(program.exitCode(), 0) << err.constData();
    for (const QByteArray &line : (out + err).split('\n'))
        EXPECT_FALSE(line.contains("Error")) << "poppler complained: " << line.constData();

    const QByteArray links = ReadAll(root + "out/data/hotlinks.xml");
    const QStringList destinations = {"page:3", "page:2", "https://example.com/guide", "page:1"};
    EXPECT_EQ(links.count("<hotlink "), destinations.size()) << links.constData();
    for (const QString &d : destinations)
        EXPECT_TRUE(links.contains("destination=\"" + d.toUtf8() + "\"")) << qPrintable(d);
    EXPECT_TRUE(ReadAll(root + "config/Quillora/Quillora.ini").contains(("LastPDFFileName=" + root + "in/guide.pdf").toUtf8()));

    EXPECT_TRUE(QFileInfo(root + "out/ebook/Guide.epub").isFile());
    QProcess unzip;
    unzip.start("python3", {"-c", "import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read("
                                  "'OEBPS/data/page1_links.xml').decode())",
                            root + "out/ebook/Guide_Fixed.epub"});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QByteArray pageLinks = unzip.readAllStandardOutput();
    EXPECT_TRUE(pageLinks.contains("page:3") && pageLinks.contains("https://example.com/guide"))
        << pageLinks.constData() << unzip.readAllStandardError().constData();
}

// An A0 page at 150 dpi is a picture larger than Qt reads at once: it is
// published with its phone picture all the same.
TEST_F(CommandLineRun, APosterSizePageIsPublishedWithItsMobilePicture)
{
    const QSizeF a0(2384, 3370);
    ASSERT_TRUE(pdffixture::MakeCairoPdf(root + "in/poster.pdf", {a0}));
    ASSERT_TRUE(RunToEnd({"-o", root + "poster", "poster.pdf"}));
    EXPECT_EQ(program.exitCode(), 0) << err.constData();
    const QString book = root + "poster/";
    EXPECT_EQ(QImageReader(book + "content/pages/page1.jpg").size(), QSize(4967, 7021));
    const QImage medium(book + "content/medium/page1.jpg");
    ASSERT_FALSE(medium.isNull()) << err.constData();
    EXPECT_EQ(medium.size(), QSize(768, 1086));  // Round(768 x 3370 / 2384)
    // The page's frame (10 pt in from each edge) shows near the edges.
    EXPECT_LT(qGray(medium.pixel(3, medium.height() / 2)), 200);
    EXPECT_GT(qGray(medium.pixel(medium.width() / 2, medium.height() / 2)), 240);
}

TEST_F(CommandLineRun, FilesThatDoNotImportGiveANonZeroStatusAndTheReason)
{
    struct Case
    {
        const char *name;
        QStringList files;
        QStringList named;  // what the reason names
    } cases[] = {
        {"a missing file", {"a.pdf", "missing.pdf"}, {"missing.pdf"}},
        {"a file of no supported kind", {"notes.txt"}, {"notes.txt"}},
    };
    ASSERT_TRUE(WriteTestPng(root + "in/notes.txt", 10, 10));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunToEnd(QStringList{"-o", root + "out-" + c.named.first()} + c.files));
        EXPECT_NE(program.exitCode(), 0);
        const QList<QByteArray> lines = err.trimmed().split('\n');
        ASSERT_FALSE(lines.isEmpty());
        // The last line says why, in one line, naming the file.
        EXPECT_TRUE(lines.last().startsWith("quillora: ")) << err.constData();
        for (const QString &name : c.named)
            EXPECT_TRUE(lines.last().contains(name.toUtf8())) << err.constData();
    }
}

// A file whose name begins as a switch, last on the line, is that switch
// without its value: the run, publishing or in the window, does nothing and
// ends with status 1, saying how to give the file.
TEST_F(CommandLineRun, ASwitchWithNothingAfterItEndsTheRunAndNamesTheFile)
{
    ASSERT_TRUE(QFile::copy(root + "in/a.pdf", root + "in/-Tutorial.pdf"));
    const struct
    {
        const char *name;
        QStringList arguments;
    } cases[] = {
        {"a conversion", {"-o", root + "out", "a.pdf", "-Tutorial.pdf"}},
        {"an ADD run", {"ADD:" + root + "in", "a.pdf", "-Tutorial.pdf"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunToEnd(c.arguments));
        EXPECT_EQ(program.exitCode(), 1) << err.constData();
        const QByteArray last = err.trimmed().split('\n').last();
        EXPECT_TRUE(last.startsWith("quillora: ")) << err.constData();
        EXPECT_TRUE(last.contains("\"-Tutorial.pdf\"") && last.contains("./-Tutorial.pdf")) << err.constData();
        EXPECT_FALSE(QFileInfo::exists(root + "out"));
        EXPECT_EQ(QDir(root + "in").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList({"-Tutorial.pdf", "a.pdf", "b.jpg"}));
    }
}

// An output folder that cannot be made ends the run with the system's reason.
TEST_F(CommandLineRun, AnOutputFolderThatCannotBeMadeSaysWhy)
{
    QFile blocker(root + "in/plain-file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(RunToEnd({"-o", root + "in/plain-file/out", "a.pdf", "b.jpg"}));
    EXPECT_EQ(program.exitCode(), 1);
    const QByteArray last = err.trimmed().split('\n').last();
    EXPECT_TRUE(last.contains("cannot create the output folder")) << err.constData();
    EXPECT_TRUE(last.contains("Not a directory")) << err.constData();
}

// The grammar as scripts use it: switches by their first letters, colons in
// titles and file names, and a file of no supported kind, which leaves the
// files after it to be found beside the file before it and publishes the
// book into a sub-folder named after it.
TEST_F(CommandLineRun, SwitchesColonsAndAnUnsupportedFileAsAScriptGivesThem)
{
    ASSERT_TRUE(QFile::copy(root + "in/a.pdf", root + "in/Map:Europe.pdf"));
    ASSERT_TRUE(WriteTestPng(root + "in/notes.txt", 10, 10));
    struct Case
    {
        const char *name;
        QString workingFolder;
        QStringList arguments;
        int status;
        QString book;   // where it is published
        QString title;  // "" when not looked at
        int pages;
    } const cases[] = {
        {"long switches", root + "in", {"a.pdf", "-out", root + "long", "-Title", "Long Names"}, 0, root + "long/",
         "Long Names", 2},
        {"a title with a colon", root + "in", {"-o", root + "colon", "-t", "Art: A History", "a.pdf"}, 0,
         root + "colon/", "Art: A History", 2},
        {"a file with a colon", root + "in", {"Map:Europe.pdf", "b.jpg", "-o", root + "map"}, 0, root + "map/", "", 3},
        {"an unsupported file", root, {"-o", root + "mixed", "-t", "Mixed", root + "in/a.pdf", "notes.txt", "b.jpg"},
         1, root + "mixed/Mixed/", "Mixed", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        program.setWorkingDirectory(c.workingFolder);
        ASSERT_TRUE(RunToEnd(c.arguments));
        EXPECT_EQ(program.exitCode(), c.status) << err.constData();
        if (c.status != 0)
            EXPECT_TRUE(err.trimmed().split('\n').last().contains("notes.txt")) << err.constData();
        const QByteArray index = ReadAll(c.book + "index.html");
        EXPECT_FALSE(index.isEmpty()) << qPrintable(c.book);
        if (!c.title.isEmpty())
            EXPECT_TRUE(index.contains(c.title.toUtf8())) << index.constData();
        EXPECT_TRUE(QFileInfo(c.book + QString("content/pages/page%1.jpg").arg(c.pages)).isFile());
        EXPECT_FALSE(QFileInfo::exists(c.book + QString("content/pages/page%1.jpg").arg(c.pages + 1)));
    }
}

TEST_F(CommandLineRun, AnAddRunShowsTheBookAndStaysOpen)
{
    program.start(testpaths::binDir() + "/quillora", {"ADD:" + root + "in", "a.pdf", "b.jpg"});
    // The book shows: the untitled book's documents list its three pages.
    const QString tmp = root + "tmp";
    QDeadlineTimer deadline(180000);
    QString pagesXml;
    while (pagesXml.isEmpty() && !deadline.hasExpired() && program.state() != QProcess::NotRunning) {
        QDirIterator it(tmp, {"pages.xml"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (ReadAll(file).contains("<page id=\"3\""))
                pagesXml = file;
        }
        program.waitForFinished(200);
    }
    ASSERT_FALSE(pagesXml.isEmpty()) << program.readAllStandardError().constData();
    EXPECT_TRUE(StaysOpen());
    QDirIterator published(root, {"index.html"}, QDir::Files, QDirIterator::Subdirectories);
    while (published.hasNext()) {
        const QString file = published.next();
        EXPECT_FALSE(file.startsWith(root + "in")) << "published " << file;
    }
}

TEST_F(CommandLineRun, AProjectFileOpensAndLaterArgumentsAreIgnored)
{
    ASSERT_NO_FATAL_FAILURE(MakeSavedBook());
    const QStringList saved = FolderListing(root + "Field Guide/");
    ASSERT_TRUE(StartAndWaitUntilRead({root + "Field Guide.qlp", "a.pdf"}, root + "Field Guide/content/design/page1.jpg"))
        << program.readAllStandardError().constData();
    EXPECT_TRUE(StaysOpen());
    EXPECT_EQ(FolderListing(root + "Field Guide/"), saved);  // opened, not written
    // Ended as a logout ends it: the project is remembered as the last one.
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_TRUE(ReadAll(root + "config/Quillora/Quillora.ini").contains("Field Guide.qlp"));
    EXPECT_FALSE(QFileInfo::exists(root + "in/a/index.html"));
}

// A saved book open without a change, its saved state kept as an editor
// opened and closed with Esc kept it: SIGTERM (a logout) ends the program as
// Exit does, so the next start finds no changes to offer back.
TEST_F(CommandLineRun, ALogoutWithAnUnchangedBookLeavesNothingToRestore)
{
    const QString folder = root + "Field Guide/";
    ASSERT_NO_FATAL_FAILURE(MakeSavedBook());
    ASSERT_TRUE(StartAndWaitUntilRead({root + "Field Guide.qlp"}, folder + "content/design/page1.jpg"))
        << program.readAllStandardError().constData();
    ASSERT_TRUE(StaysOpen());
    const QStringList opened = FolderListing(folder);
    QString why;
    ASSERT_TRUE(BookRollback(folder).Begin(&why)) << why.toStdString();

    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFileInfo::exists(folder + BookRollback::FolderName()));
    EXPECT_EQ(FolderListing(folder), opened);
}

TEST_F(CommandLineRun, HelpAndVersionPrintAndEndWithoutAWindow)
{
    // No platform at all: a window could not even be made.
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    program.setProcessEnvironment(env);
    ASSERT_TRUE(RunToEnd({"--help"}));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(out.startsWith("Usage: quillora")) << out.constData();
    EXPECT_TRUE(out.contains("-o OUTPUT"));
    ASSERT_TRUE(RunToEnd({"--version"}));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(out, "Quillora (Version 5.8.1.6)\n");
}

// The README's command that turns the shipped sample into a published book,
// run as it stands from a folder whose build/ is this build.
TEST_F(CommandLineRun, TheReadmeCommandPublishesTheSampleBook)
{
    const QString readme = QString::fromUtf8(ReadAll(testpaths::sourceDir() + "/README.md"));
    // The last step of the one-line command: install and build come before it.
    const QRegularExpression line(QStringLiteral("&& (build/bin/quillora .*)$"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(readme);
    ASSERT_TRUE(match.hasMatch()) << "README.md has no run command";
    const QString command = match.captured(1);
    const QRegularExpression open(QStringLiteral("`xdg-open (\\S+)`"));
    const QRegularExpressionMatch opened = open.match(readme);
    ASSERT_TRUE(opened.hasMatch()) << "README.md does not say how to open the book";

    const QString work = root + "checkout/";
    ASSERT_TRUE(QDir().mkpath(work));
    ASSERT_TRUE(QFile::link(QFileInfo(testpaths::binDir()).absolutePath(), work + "build"));
    program.setWorkingDirectory(work);
    // The command needs no display at all.
    QProcessEnvironment noDisplay = env;
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        noDisplay.remove(name);
    program.setProcessEnvironment(noDisplay);
    program.start("/bin/sh", {"-c", command});
    ASSERT_TRUE(program.waitForFinished(180000));
    const QByteArray errors = program.readAllStandardError();
    EXPECT_EQ(program.exitCode(), 0) << errors.constData();
    // The shipped sample and the program's own documents read without a word from poppler.
    EXPECT_FALSE(errors.contains("Error")) << errors.constData();
    const QString index = work + opened.captured(1);
    EXPECT_TRUE(index.endsWith("/index.html"));
    EXPECT_TRUE(QFileInfo(index).isFile()) << index;
    const QString book = QFileInfo(index).absolutePath() + "/";
    EXPECT_TRUE(QFileInfo(book + "content/pages/page1.jpg").isFile());
    EXPECT_TRUE(QFileInfo(book + "data/bookinfo.xml").isFile());
}
