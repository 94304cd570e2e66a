// The built program publishing e-books (-o OUT -t TITLE file.pdf) with a
// program folder whose MOBI converter is a stand-in that never ends: the
// converter goes with the program however the program ends, and an outline
// hundreds of levels deep comes out with every level the book keeps.
#include "HelperStart.h"
#include "ConversionRunFixture.h"
#include "TestPaths.h"
#include "common/BookDocumentLimits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

class EbookConverterRun : public ConversionRunFixture
{
protected:
    void SetUp() override
    {
        ConversionRunFixture::SetUp();
        if (HasFatalFailure())
            return;
        pids = root + "/pids/";
        ASSERT_TRUE(QDir().mkpath(pids));
    }

    // A copy of the program folder whose converter records its process and
    // a child's, then waits for the child (300 s).
    void UseNeverEndingConverter()
    {
        const QString folder = root + "/programfiles";
        QProcess copy;
        copy.start("cp", {"-a", testpaths::programFolder(), folder});
        ASSERT_TRUE(copy.waitForFinished(60000));
        ASSERT_EQ(copy.exitCode(), 0);
        QFile script(folder + "/mobiTemplate/kindlegen");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(("#!/bin/sh\n"
                      "echo \"$TMPDIR\" > '" + pids + "tmpdir'\n"
                      "sleep 300 &\n"
                      "echo $! > '" + pids + "child.tmp'\n"
                      "echo $$ > '" + pids + "converter'\n"
                      "mv '" + pids + "child.tmp' '" + pids + "child'\n"
                      "wait\n")
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("QUILLORA_PROGRAM_FOLDER", folder);
    }

    // Starts the program and waits (bounded) until the converter runs.
    bool StartAndReachTheConverter(QProcess &program)
    {
        program.setProcessEnvironment(env);
        program.start(testpaths::binDir() + "/quillora", {"-o", out, "-t", "Atlas", pdf});
        return HelperStarted(program, QStringLiteral("the program")) &&
               QTest::qWaitFor([this] { return QFileInfo::exists(pids + "child"); }, 240000);
    }

    // True once the process written in the file is gone (bounded wait).
    bool Ends(const QString &pidFile)
    {
        QFile file(pidFile);
        const long pid = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLong() : 0;
        return pid > 0 && QTest::qWaitFor([pid] { return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }, 30000);
    }

    // The folder of the run with process id pid.
    QString RunFolderOf(qint64 pid)
    {
        return root + "/tmp/quillora-" + QString::number(geteuid()) + "/run-" + QString::number(pid) + "/";
    }

    // The e-book work folders of the run with process id pid.
    QStringList EbookWorkFoldersOf(qint64 pid)
    {
        const QString qzebook = RunFolderOf(pid) + "qzebook";
        const QString owned = QString("*.%1-*").arg(pid);
        return QDir(qzebook).entryList({"mobi_" + owned, "epub_" + owned}, QDir::Dirs);
    }

    QString pids;
};

TEST_F(EbookConverterRun, AKilledProgramTakesItsConverterAlongAndTheNextRunSweepsItsFolder)
{
    WriteProgramSettings("[Options]\nCreateEBook=1\nCreateEPub=0\nCreateMobi=1\n");
    UseNeverEndingConverter();
    QProcess program;
    ASSERT_TRUE(StartAndReachTheConverter(program)) << program.readAllStandardError().constData();
    const qint64 killed = program.processId();
    ::kill(pid_t(killed), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(30000));

    EXPECT_TRUE(Ends(pids + "converter"));
    EXPECT_TRUE(Ends(pids + "child"));
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    ASSERT_FALSE(EbookWorkFoldersOf(killed).isEmpty());
    // The converter's own temporary files went to a folder of the run's.
    QFile tmpdir(pids + "tmpdir");
    ASSERT_TRUE(tmpdir.open(QIODevice::ReadOnly));
    const QString converterTemp = QString::fromLocal8Bit(tmpdir.readAll().trimmed());
    EXPECT_TRUE(converterTemp.startsWith(RunFolderOf(killed) + "qzebook/")) << converterTemp.toStdString();
    EXPECT_TRUE(QFileInfo(converterTemp).isDir()) << converterTemp.toStdString();

    // The next run with e-books sweeps the killed run's work folder.
    WriteProgramSettings("[Options]\nCreateEBook=1\nCreateEPub=1\nCreateMobi=0\n");
    QProcess next;
    next.setProcessEnvironment(env);
    next.start(testpaths::binDir() + "/quillora", {"-o", root + "/second/", "-t", "Atlas", pdf});
    ASSERT_TRUE(next.waitForFinished(240000));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().constData();
    EXPECT_EQ(EbookWorkFoldersOf(killed), QStringList());
    EXPECT_FALSE(QFileInfo::exists(converterTemp));
    EXPECT_FALSE(QFileInfo::exists(RunFolderOf(killed)));
}

TEST_F(EbookConverterRun, ASigtermEndsTheConverterAndTheRunWithoutPublishing)
{
    WriteProgramSettings("[Options]\nCreateEBook=1\nCreateEPub=0\nCreateMobi=1\n");
    UseNeverEndingConverter();
    QProcess program;
    ASSERT_TRUE(StartAndReachTheConverter(program)) << program.readAllStandardError().constData();
    const qint64 ended = program.processId();
    ::kill(pid_t(ended), SIGTERM);
    // Well before the converter's 300 s.
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardError().contains("quillora: the conversion was cancelled"));
    EXPECT_TRUE(Ends(pids + "converter"));
    EXPECT_TRUE(Ends(pids + "child"));
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(EbookWorkFoldersOf(ended), QStringList());
}

// The deepest nesting of the element name in text.
int NestingOf(const QString &text, const QString &name)
{
    const QRegularExpression tag("<(/?)" + name + "[\\s>]");
    int depth = 0, deepest = 0;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        depth += it.next().captured(1).isEmpty() ? 1 : -1;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

QString EntryOf(const QString &epub, const QString &entry)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", epub, entry});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

TEST_F(EbookConverterRun, AnOutlineHundredsOfLevelsDeepGivesEveryLevelTheBookKeeps)
{
    // 300 levels, one entry each, on the book's three pages in turn.
    pdffixture::PdfLayout layout = pdffixture::LinkedBookLayout();
    pdffixture::OutlineSpec deepest{"Level 300", 2, {}, {}};
    for (int level = 299; level >= 1; --level)
        deepest = pdffixture::OutlineSpec{QString("Level %1").arg(level), (level - 1) % 3, {}, {deepest}};
    layout.outline = {deepest};
    ASSERT_TRUE(pdffixture::WriteLinkPdf(pdf, layout));
    WriteProgramSettings("[Options]\nCreateEBook=1\nCreateEPub=1\nCreateMobi=0\n");

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(testpaths::binDir() + "/quillora", {"-o", out, "-t", "Atlas", pdf});
    ASSERT_TRUE(program.waitForFinished(240000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();

    const QString fixed = out + "ebook/Atlas_Fixed.epub";
    const QString ncx = EntryOf(fixed, "OEBPS/toc.ncx");
    const QString nav = EntryOf(fixed, "OEBPS/nav.xhtml");
    // The book keeps as many levels as its contents document holds; the
    // deeper entries follow on the deepest.
    EXPECT_EQ(NestingOf(ncx, "navPoint"), kMaxContentsDepth) << ncx.left(2000).toStdString();
    EXPECT_TRUE(ncx.contains(QString("<meta name=\"dtb:depth\" content=\"%1\"/>").arg(kMaxContentsDepth)));
    EXPECT_EQ(NestingOf(nav, "li"), kMaxContentsDepth) << nav.left(2000).toStdString();
    // Every entry is still there, the deepest last.
    EXPECT_EQ(ncx.count(QRegularExpression(">Level [0-9]+<")), 300);
    EXPECT_GT(ncx.indexOf("Level 300"), ncx.indexOf("Level 299"));
    const QString text = EntryOf(out + "ebook/Atlas.epub", "OEBPS/toc.ncx");
    EXPECT_EQ(NestingOf(text, "navPoint"), kMaxContentsDepth) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QString("<meta name=\"dtb:depth\" content=\"%1\"/>").arg(kMaxContentsDepth)));
}

} // namespace
