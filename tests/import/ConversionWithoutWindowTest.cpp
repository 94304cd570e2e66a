// The built program run as a conversion (-o OUT -t TITLE file.pdf) with no
// display at all: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM. A widget
// made without a display aborts the program, so status 0 and the published
// files show that the run made none.
#include "HelperStart.h"
#include "ConversionRunFixture.h"
#include "LinkPdfFixture.h"
#include "MetafileFixtures.h"
#include "PdfFixtures.h"
#include "SmallTmpfs.h"
#include "TestPaths.h"
#include "pages/MemoryBudget.h"
#include "pages/MetafilePicture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a run may take to end after a termination signal.
constexpr int kEndsWithinMs = 10000;

struct RunResult
{
    int status = -1;
    QByteArray errors;  // stderr
};

class ConversionWithoutWindow : public ConversionRunFixture
{
protected:
    RunResult Run(const QStringList &arguments)
    {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(testpaths::binDir() + "/quillora", arguments);
        RunResult r;
        if (!HelperStarted(program, QStringLiteral("the program")) || !program.waitForFinished(180000)) {
            program.kill();
            program.waitForFinished(10000);
            r.errors = "the program did not end: " + program.readAllStandardError();
            return r;
        }
        r.errors = program.readAllStandardError();
        r.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        return r;
    }

    static bool WriteBytes(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    QByteArray ReadFile(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The running program's messages up to the first that holds marker (all
    // of them when it ends first, or prints nothing for a minute).
    static QByteArray ErrorsUntil(QProcess &program, const char *marker)
    {
        QByteArray errors;
        while (!errors.contains(marker) && program.waitForReadyRead(60000))
            errors += program.readAllStandardError();
        return errors;
    }

    // The ended program's run was cancelled: status 1, the reason last, no
    // publication. errors gets the rest of its messages.
    void ExpectCancelledRun(QProcess &program, QByteArray &errors)
    {
        errors += program.readAllStandardError();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1) << errors.constData();
        EXPECT_TRUE(errors.trimmed().split('\n').last().startsWith("quillora: the conversion was cancelled"))
            << errors.constData();
        EXPECT_FALSE(QFileInfo::exists(out + "index.html"));
    }
};

TEST_F(ConversionWithoutWindow, PublishesThePdfWithItsLinksAndEndsWithStatusZero)
{
    const RunResult r = Run({"-o", out, "-t", "Atlas", pdf});
    ASSERT_EQ(r.status, 0) << r.errors.constData();

    EXPECT_TRUE(QFileInfo::exists(out + "index.html"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(QFileInfo::exists(out + QString("content/pages/page%1.jpg").arg(n))) << n;
    EXPECT_FALSE(QFileInfo::exists(out + "content/pages/page4.jpg"));
    // The mobile pages are made: the settings hold no choice, and that is the default.
    EXPECT_TRUE(QFileInfo(out + "content/medium").isDir());

    // The book configuration takes the size of the right page's picture.
    const QByteArray bookInfo = ReadFile(out + "data/bookinfo.xml");
    const QSize page = QImageReader(out + "content/pages/page1.jpg").size();
    ASSERT_TRUE(page.isValid());
    EXPECT_TRUE(bookInfo.contains("title=\"Atlas\"")) << bookInfo.constData();
    EXPECT_TRUE(bookInfo.contains(QString("pageWidth=\"%1\" pageHeight=\"%2\"")
                                      .arg(page.width())
                                      .arg(page.height())
                                      .toUtf8()))
        << bookInfo.constData();
    // The PDF's links became the book's records and are published.
    const QByteArray hotlinks = ReadFile(out + "data/hotlinks.xml");
    EXPECT_TRUE(hotlinks.contains("https://example.com/guide")) << hotlinks.constData();

    // Progress comes as lines on stderr; no reason line follows a success.
    EXPECT_FALSE(r.errors.contains("quillora: ")) << r.errors.constData();
    EXPECT_TRUE(r.errors.contains("] Creating page 3/3")) << r.errors.constData();
    EXPECT_TRUE(r.errors.contains("[100%] Publishing...")) << r.errors.constData();
    // The output folder is remembered as the window's publishing remembers it.
    EXPECT_TRUE(ReadFile(root + "/config/Quillora/Quillora.ini").contains(("0=" + out).toUtf8()));
    // The private working book is gone with the run.
    QDirIterator left(root + "/tmp", {"quillora-conversion-*"}, QDir::Dirs, QDirIterator::Subdirectories);
    EXPECT_FALSE(left.hasNext()) << left.next().toLocal8Bit().constData();
}

TEST_F(ConversionWithoutWindow, ThePublishChoicesOfTheSettingsAreTaken)
{
    WriteProgramSettings("[Options]\nCreateiPadVersion=0\n");
    const RunResult r = Run({"-o", out, "-t", "Atlas", pdf});
    ASSERT_EQ(r.status, 0) << r.errors.constData();
    EXPECT_TRUE(QFileInfo::exists(out + "index.html"));
    EXPECT_FALSE(QFileInfo::exists(out + "content/medium"));
}

TEST_F(ConversionWithoutWindow, ARunThatCannotPublishSaysWhyAndPublishesNothing)
{
    struct Case
    {
        const char *name;
        QByteArray settings;
        bool missingPdf;
        const char *reason;
    };
    const Case cases[] = {
        {"missing PDF", "", true, "quillora: not imported: "},
        {"custom icon that is gone",
         "[Options]\nCreateOfflineVersion=1\nCustomIcon=1\nIconFileName=/nonexistent/icon.png\n", false,
         "quillora: File is not found! /nonexistent/icon.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(out).removeRecursively();
        WriteProgramSettings(c.settings);
        const RunResult r = Run({"-o", out, "-t", "Atlas", c.missingPdf ? root + "/none.pdf" : pdf});
        EXPECT_EQ(r.status, 1) << r.errors.constData();
        EXPECT_TRUE(r.errors.contains(c.reason)) << r.errors.constData();
        // The reason is one line, the last one.
        EXPECT_TRUE(r.errors.trimmed().split('\n').last().startsWith(c.reason)) << r.errors.constData();
        EXPECT_FALSE(QFileInfo::exists(out + "index.html"));
    }
}

// A switch that the arguments end before its value (a file "-Tutorial.pdf"
// read as the title switch) ends the run before anything is done, saying
// so once: the reason line, and no message box logged beside it.
TEST_F(ConversionWithoutWindow, ASwitchWithoutItsValueIsNamedOnce)
{
    const RunResult r = Run({pdf, "-Tutorial.pdf"});
    EXPECT_EQ(r.status, 1) << r.errors.constData();
    const QByteArray message = "\"-Tutorial.pdf\" is the switch -t and no title follows it";
    EXPECT_EQ(r.errors.count(message), 1) << r.errors.constData();
    EXPECT_TRUE(r.errors.trimmed().split('\n').last().startsWith("quillora: " + message)) << r.errors.constData();
    EXPECT_FALSE(QFileInfo::exists(out));
}

// Each source file that cannot be imported is named with why; a file the
// program cannot read is not blamed on the PDF.
TEST_F(ConversionWithoutWindow, AFileThatIsNotImportedIsNamedWithWhy)
{
    const bool root = ::geteuid() == 0;  // reads whatever the permissions say
    const QString folder = home.path() + "/sources/";
    ASSERT_TRUE(QDir().mkpath(folder + "a folder.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "fifo.pdf").constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(folder + "loop.pdf", folder + "loop.pdf"));
    ASSERT_TRUE(QFile::link(folder + "gone.pdf", folder + "dangling.pdf"));
    ASSERT_TRUE(QDir().mkpath(folder + "locked"));
    ASSERT_TRUE(QFile::copy(pdf, folder + "locked/inside.pdf"));
    ASSERT_TRUE(QFile::copy(pdf, folder + "unreadable.pdf"));
    ASSERT_TRUE(WriteBytes(folder + "empty.pdf", {}));
    ASSERT_TRUE(pdffixture::EncryptPdf(pdf, folder + "password.pdf", "user", "owner"));
    ASSERT_EQ(::chmod(QFile::encodeName(folder + "unreadable.pdf").constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder + "locked").constData(), 0), 0);

    struct Case
    {
        const char *file;
        const char *why;
        bool needsNoRoot;  // permissions bind only a user who is not root
    };
    const Case cases[] = {
        {"missing.pdf", "the file does not exist", false},
        {"a folder.pdf", "it is a folder, not a file", false},
        {"fifo.pdf", "it is a named pipe (FIFO), not a file", false},
        {"loop.pdf", "its symbolic links lead round in a loop", false},
        {"dangling.pdf", "it is a symbolic link to a file that does not exist", false},
        {"empty.pdf", "the file is empty (0 bytes)", false},
        {"password.pdf", "the PDF is protected by a password, and none was given", false},
        {"locked/inside.pdf", "a folder on its path cannot be entered: Permission denied", true},
        {"unreadable.pdf", "it cannot be read: Permission denied", true},
    };
    for (const Case &c : cases) {
        if (c.needsNoRoot && root)
            continue;
        SCOPED_TRACE(c.file);
        const QString file = folder + c.file;
        const RunResult r = Run({"-o", out, "-t", "Atlas", file});
        EXPECT_EQ(r.status, 1) << r.errors.constData();
        const QByteArray reason = QString("quillora: not imported: %1 (%2)").arg(file, c.why).toUtf8();
        EXPECT_TRUE(r.errors.trimmed().split('\n').last().startsWith(reason)) << r.errors.constData();
        EXPECT_FALSE(r.errors.contains("Please send this PDF")) << r.errors.constData();
        EXPECT_FALSE(QFileInfo::exists(out + "index.html"));
    }
    ::chmod(QFile::encodeName(folder + "locked").constData(), 0755);  // so the folder can be removed
}

// Metafiles on the command line become pages as pictures do: each drawn
// where its records draw, published with the book.
TEST_F(ConversionWithoutWindow, MetafilesBecomePagesOfThePublishedBook)
{
    const QString emf = root + "/shapes.emf", wmf = root + "/shapes.wmf", plain = root + "/plain.wmf";
    ASSERT_TRUE(WriteBytes(emf, metafilefixture::TwoShapesEmf()));
    ASSERT_TRUE(WriteBytes(wmf, metafilefixture::TwoShapesWmf(true)));
    ASSERT_TRUE(WriteBytes(plain, metafilefixture::TwoShapesWmf(false)));
    const RunResult r = Run({"-o", out, "-t", "Shapes", emf, wmf, plain});
    ASSERT_EQ(r.status, 0) << r.errors.constData();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const QImage page(out + QString("content/pages/page%1.jpg").arg(n));
        ASSERT_FALSE(page.isNull());
        EXPECT_NEAR(double(page.width()) / page.height(), 2.0, 0.03);
        const QRgb red = page.pixel(page.width() / 4, page.height() / 2);
        const QRgb blue = page.pixel(page.width() * 3 / 4, page.height() / 2);
        EXPECT_TRUE(qRed(red) > 200 && qBlue(red) < 60) << std::hex << red;
        EXPECT_TRUE(qBlue(blue) > 200 && qRed(blue) < 60) << std::hex << blue;
        EXPECT_EQ(QImage(out + QString("content/thumbs/thumb%1.jpg").arg(n)).width(), 200);
        EXPECT_TRUE(QFileInfo::exists(out + QString("content/medium/page%1.jpg").arg(n)))
            << "the mobile pages' picture";
    }
    EXPECT_EQ(QImage(out + "content/pages/page1.jpg").size(), QSize(300, 150));
    EXPECT_FALSE(QFileInfo::exists(out + "content/pages/page4.jpg"));
}

// Text in a metafile needs fonts, which the run without a display has as the
// window has: the words are drawn on the published pages.
TEST_F(ConversionWithoutWindow, MetafilesWithTextBecomePagesWithTheirText)
{
    const QString emf = root + "/hello.emf", wmf = root + "/hello.wmf";
    ASSERT_TRUE(WriteBytes(emf, metafilefixture::HelloEmf()));
    ASSERT_TRUE(WriteBytes(wmf, metafilefixture::HelloWmf()));
    const RunResult r = Run({"-o", out, "-t", "Hello", emf, wmf});
    ASSERT_EQ(r.status, 0) << r.errors.constData();
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const QImage page(out + QString("content/pages/page%1.jpg").arg(n));
        ASSERT_EQ(page.size(), QSize(300, 150));
        // The word lies from a tenth of the width to five sixths, its letters about the middle.
        int darkInWord = 0, darkElsewhere = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const bool dark = qGray(page.pixel(x, y)) < 100;
                const bool inWord = x >= 20 && x < 260 && y >= 20 && y < 110;
                (inWord ? darkInWord : darkElsewhere) += dark;
            }
        EXPECT_GT(darkInWord, 240 * 90 / 20) << "a twentieth of the word's box is ink";
        EXPECT_LT(darkElsewhere, 50);
    }
}

// A termination signal is the run's Cancel: it ends with the reason and
// leaves no publication.
TEST_F(ConversionWithoutWindow, ATerminationSignalCancelsTheRun)
{
    const QString many = root + "/many.pdf";
    ASSERT_TRUE(pdffixture::MakeCairoPdf(many, std::vector<QSizeF>(300, QSizeF(612, 792))));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setReadChannel(QProcess::StandardError);
    program.start(testpaths::binDir() + "/quillora", {"-o", out, "-t", "Many", many});
    ASSERT_TRUE(HelperStarted(program, QStringLiteral("the program")));
    QByteArray errors = ErrorsUntil(program, "] Creating page");
    ASSERT_TRUE(errors.contains("] Creating page")) << errors.constData();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60000));
    ExpectCancelledRun(program, errors);
}

// A termination signal while the program starts, before it could take one:
// the starter keeps the signal blocked (the mask passes to the program), so
// it waits from the very start. The run ends as cancelled, with status 1,
// and leaves none of its folders behind.
TEST_F(ConversionWithoutWindow, ATerminationSignalAtTheStartCancelsTheRun)
{
    const QString tmp = root + "/tmp/";
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        QProcess program;
        program.setProcessEnvironment(env);
        program.setChildProcessModifier([signal] {
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, signal);
            sigprocmask(SIG_BLOCK, &blocked, nullptr);
        });
        program.start(testpaths::binDir() + "/quillora", {"-o", out, "-t", "Atlas", pdf});
        ASSERT_TRUE(program.waitForStarted(10000));
        const qint64 pid = program.processId();
        ASSERT_EQ(::kill(pid_t(pid), signal), 0);
        const bool ended = program.waitForFinished(60000);
        if (!ended) {
            program.kill();
            program.waitForFinished(10000);
        }
        ASSERT_TRUE(ended) << "the run did not end";
        QByteArray errors;
        ExpectCancelledRun(program, errors);
        const QStringList left = QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &name : left)
            EXPECT_FALSE(name.contains(QString::number(pid))) << "left behind: " << name.toStdString();
        QDirIterator runs(tmp, {QStringLiteral("run-%1*").arg(pid)}, QDir::Dirs, QDirIterator::Subdirectories);
        EXPECT_FALSE(runs.hasNext()) << "left behind: " << runs.next().toStdString();
    }
}

// A metafile that takes long to draw: a termination signal (a service
// manager's SIGTERM, Ctrl+C's SIGINT) while it is drawn ends the run then,
// not after the drawing, and the run's folders go with it.
TEST_F(ConversionWithoutWindow, ATerminationSignalEndsTheRunWhileAMetafileIsDrawn)
{
    // A letter-sized page (1275 x 1650 at 150 dpi) crossed again and again
    // by one line, just within the picture budget: about the longest
    // drawing accepted.
    const QString emf = root + "/lines.emf";
    const int points = int(kPictureMemoryBudget / MetafilePointCost(QSize(1275, 1650))) * 9 / 10;
    ASSERT_TRUE(WriteBytes(emf, metafilefixture::PolylineEmf(points, 0, QSize(816, 1056))));
    const QString tmp = root + "/tmp/";
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        QProcess program;
        program.setProcessEnvironment(env);
        program.setReadChannel(QProcess::StandardError);
        program.start(testpaths::binDir() + "/quillora", {"-o", out, "-t", "Text", emf});
        ASSERT_TRUE(program.waitForStarted(10000));
        const qint64 pid = program.processId();
        QByteArray errors = ErrorsUntil(program, "] Loading image");
        ASSERT_TRUE(errors.contains("] Loading image")) << errors.constData();
        ::kill(pid_t(pid), signal);
        // Far less than the drawing takes, which the run does not wait for.
        const bool ended = program.waitForFinished(kEndsWithinMs);
        if (!ended) {
            program.kill();
            program.waitForFinished(10000);
        }
        ASSERT_TRUE(ended) << "the run went on drawing";
        ExpectCancelledRun(program, errors);
        const QStringList left = QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &name : left)
            EXPECT_FALSE(name.contains(QString::number(pid))) << "left behind: " << name.toStdString();
    }
}

// The run's temporary folder on a small file system that fills while the
// pages are made: the run ends with why, naming the page file, and the
// fall-back renderer (which would need a GUI application) is never started.
TEST_F(ConversionWithoutWindow, AFullTemporaryFolderEndsTheRunWithTheReason)
{
    const QString book = root + "/noise.pdf";
    ASSERT_TRUE(pdffixture::MakeNoisePdf(book, 40));
    // Room for the working copy of the PDF and the template, not the pages.
    SmallTmpfs disk(int(QFileInfo(book).size() / 1024) + 3000);
    if (!disk.Mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    const QString small = disk.Path();
    env.insert("TMPDIR", small);
    const RunResult r = Run({"-o", out, "-t", "Noise", book});
    ASSERT_EQ(r.status, 1) << r.errors.constData();
    const QByteArray full = QByteArray(": ") + strerror(ENOSPC);
    const qsizetype at = r.errors.indexOf(full);
    ASSERT_GE(at, 0) << r.errors.constData();
    // "Cannot write <page file in the temporary folder>: No space left on device"
    const QByteArray line = r.errors.left(at).split('\n').last();
    EXPECT_TRUE(line.startsWith("Cannot write " + QFile::encodeName(small) + "/")) << r.errors.constData();
    EXPECT_TRUE(r.errors.trimmed().split('\n').last().startsWith("quillora: not imported: " + book.toUtf8()))
        << r.errors.constData();
    EXPECT_FALSE(QFileInfo::exists(out + "index.html"));
}

} // namespace

// A run started where the session has no runtime folder (cron, ssh) says
// nothing about it and leaves no folder of its own behind.
TEST_F(ConversionWithoutWindow, ARunWithoutARuntimeFolderNeitherWarnsNorLeavesOne)
{
    env.remove("XDG_RUNTIME_DIR");
    const RunResult r = Run({"-o", out, "-t", "Atlas", pdf});
    ASSERT_EQ(r.status, 0) << r.errors.constData();
    EXPECT_FALSE(r.errors.contains("XDG_RUNTIME_DIR")) << r.errors.constData();
    QDirIterator left(root + "/tmp", {"runtime-*", "run-*"}, QDir::Dirs, QDirIterator::Subdirectories);
    EXPECT_FALSE(left.hasNext()) << left.next().toLocal8Bit().constData();
}
