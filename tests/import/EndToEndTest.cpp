// The built program started with one PDF argument, offscreen, under private
// home folders: the PDF becomes the pages of the new untitled book.
#include "HelperStart.h"
#include "PrivateHome.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The untitled book folder that the program made below tmp, once pages.xml
// lists the expected pages; empty when that did not happen in time.
QString WaitForBook(const QString &tmp, int pages, QProcess &program, int timeoutMs)
{
    const QString lastLine = QStringLiteral("<page id=\"%1\"").arg(pages);
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && program.state() != QProcess::NotRunning) {
        QDirIterator it(tmp, {"pages.xml"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile f(file);
            if (file.endsWith("/quillora/template/data/pages.xml") && f.open(QIODevice::ReadOnly) &&
                f.readAll().contains(lastLine.toLatin1()))
                return QFileInfo(file).dir().absolutePath() + "/../";
        }
        program.waitForFinished(200);
    }
    return {};
}

} // namespace

TEST(EndToEnd, StartedWithAPdfTheProgramImportsItsPages)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString root = home.path();
    const QProcessEnvironment env = PrivateHomeEnvironment(root);
    QDir(root).mkpath("documents");
    const QString pdf = root + "/documents/four pages.pdf";
    ASSERT_TRUE(QFile::copy(testpaths::corpusFile("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), pdf));

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(testpaths::binDir() + "/quillora", {pdf});
    ASSERT_TRUE(HelperStarted(program, QStringLiteral("the program")));

    const QString book = WaitForBook(root + "/tmp", 4, program, 120000);
    const QByteArray output = program.state() == QProcess::NotRunning ? program.readAll() : QByteArray();
    ASSERT_FALSE(book.isEmpty()) << "no pages appeared; program output:\n" << output.constData();

    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(QImageReader(book + QString("content/pages/page%1.jpg").arg(n)).size(), QSize(1240, 1754)) << n;
        EXPECT_EQ(QImageReader(book + QString("content/design/page%1.jpg").arg(n)).size(), QSize(1240, 1754)) << n;
        EXPECT_EQ(QImageReader(book + QString("content/thumbs/thumb%1.jpg").arg(n)).size(), QSize(149, 210)) << n;
    }
    EXPECT_FALSE(QFileInfo::exists(book + "content/pages/page5.jpg"));
    EXPECT_TRUE(QFileInfo::exists(book + "data/search.xml"));
    QFile pagesXml(book + "data/pages.xml");
    ASSERT_TRUE(pagesXml.open(QIODevice::ReadOnly));
    EXPECT_EQ(pagesXml.readAll().count("\r\n"), 6);
    // A command-line import records its PDF as the book's source, as an Add does.
    QFile ini(root + "/config/Quillora/Quillora.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains(("LastPDFFileName=" + pdf).toUtf8()));
    // The working copy is gone once the import completed.
    QDirIterator copies(root + "/tmp", {"temp*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(copies.hasNext());

    // A single-file run leaves the program open with the changed book.
    // SIGTERM closes it as Exit does, without the save question that nobody
    // could answer: settings saved, the untitled book folder emptied, status 0.
    ASSERT_EQ(program.state(), QProcess::Running);
    program.terminate();
    const bool ended = program.waitForFinished(30000);
    if (!ended) {
        program.kill();
        program.waitForFinished(10000);
    }
    ASSERT_TRUE(ended) << "SIGTERM did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(book + "content/pages/page1.jpg"));
    QFile settings(root + "/config/Quillora/Quillora.ini");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("[Main]"));
    // Loading the records of a book that has no project file yet opened a
    // file without a name.
    EXPECT_FALSE(program.readAll().contains("QFSFileEngine")) << "a file was opened by an empty name";
}
