// The built program run as a conversion (-o OUT -t TITLE file.pdf) with no
// display at all: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM. A widget
// made without a display aborts the program, so status 0 and the published
// files show that the run made none.
#include "ConversionRunFixture.h"
#include "PdfFixtures.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

namespace {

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
        if (!program.waitForStarted(10000) || !program.waitForFinished(180000)) {
            program.kill();
            program.waitForFinished(10000);
            r.errors = "the program did not end: " + program.readAllStandardError();
            return r;
        }
        r.errors = program.readAllStandardError();
        r.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        return r;
    }

    QByteArray ReadFile(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
    ASSERT_TRUE(program.waitForStarted(10000));
    QByteArray errors;
    while (!errors.contains("] Creating page") && program.waitForReadyRead(60000))
        errors += program.readAllStandardError();
    ASSERT_TRUE(errors.contains("] Creating page")) << errors.constData();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60000));
    errors += program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1) << errors.constData();
    EXPECT_TRUE(errors.trimmed().split('\n').last().startsWith("quillora: the conversion was cancelled"))
        << errors.constData();
    EXPECT_FALSE(QFileInfo::exists(out + "index.html"));
}

} // namespace
