// The built program run as conversions side by side and after one that was
// killed: each run works in a folder of its own in the private temporary
// folder, publishes its own source, and sweeps the folders of ended runs.
#include "ConversionRunFixture.h"
#include "LinkPdfFixture.h"
#include "TestPaths.h"

#include "EndedProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class RunsSideBySide : public ConversionRunFixture
{
protected:
    void SetUp() override
    {
        ConversionRunFixture::SetUp();
        privateFolder = root + "/tmp/quillora-" + QString::number(geteuid()) + "/";
        // Made as a run makes it: a folder of another mode is no private folder.
        ASSERT_TRUE(QDir().mkpath(root + "/tmp"));
        ASSERT_EQ(::mkdir(QFile::encodeName(privateFolder).constData(), 0700), 0);
    }

    // A three-page PDF whose pages read "<word> page <n>".
    QString PdfOf(const QString &word)
    {
        pdffixture::PdfLayout layout;
        layout.pages.resize(3);
        for (int i = 0; i < 3; ++i) {
            layout.pages[size_t(i)].width = 300;
            layout.pages[size_t(i)].height = 400;
            layout.pages[size_t(i)].lines = {QString("%1 page %2").arg(word).arg(i + 1)};
        }
        const QString file = root + "/" + word + ".pdf";
        return pdffixture::WriteLinkPdf(file, layout) ? file : QString();
    }

    std::unique_ptr<QProcess> Start(const QStringList &arguments)
    {
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(env);
        program->start(testpaths::binDir() + "/quillora", arguments);
        return program;
    }

    // Waits (bounded) for the run's end; its status, -1 when it did not end normally.
    static int Finish(QProcess &program, QByteArray *errors)
    {
        if (!program.waitForFinished(240000)) {
            program.kill();
            program.waitForFinished(10000);
        }
        *errors = program.readAllStandardError();
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    // Every file of an EPUB archive, one after another, as text.
    static QByteArray EpubText(const QString &file)
    {
        QProcess python;
        python.start("python3", {"-c",
                                 "import sys, zipfile\n"
                                 "z = zipfile.ZipFile(sys.argv[1])\n"
                                 "sys.stdout.buffer.write(b''.join(z.read(n) for n in z.namelist()))\n",
                                 file});
        if (!python.waitForFinished(60000) || python.exitCode() != 0)
            return "(unreadable " + file.toUtf8() + ")";
        return python.readAllStandardOutput();
    }

    QStringList RunFolders() const { return QDir(privateFolder).entryList({"run-*"}, QDir::AllEntries | QDir::System); }


    QString privateFolder;
};

// Two conversions at once, each with its text-based EPUB: neither takes the
// other's working copy nor its source PDF, and neither leaves its folder.
TEST_F(RunsSideBySide, TwoRunsAtOnceEachPublishTheirOwnSource)
{
    WriteProgramSettings("[Options]\nCreateiPadVersion=0\nCreateEBook=1\nCreateEPub=1\nCreateMobi=0\n");
    const QStringList words = {"Valgrind", "Lorem"};
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const QString &word : words) {
        const QString pdf = PdfOf(word);
        ASSERT_FALSE(pdf.isEmpty());
        runs.push_back(Start({"-o", root + "/out " + word + "/", "-t", word, pdf}));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const QString &word = words[int(i)], &other = words[int(1 - i)];
        SCOPED_TRACE(word.toStdString());
        QByteArray errors;
        EXPECT_EQ(Finish(*runs[i], &errors), 0) << errors.constData();
        EXPECT_FALSE(errors.contains("Please send")) << errors.constData();
        const QString out = root + "/out " + word + "/";
        EXPECT_TRUE(QFileInfo::exists(out + "content/pages/page3.jpg"));
        const QByteArray text = EpubText(out + "ebook/" + word + ".epub");
        EXPECT_TRUE(text.contains((word + " page 2").toUtf8())) << text.left(2000).constData();
        EXPECT_FALSE(text.contains(other.toUtf8())) << "the other run's book";
    }
    EXPECT_EQ(RunFolders(), QStringList());
}

// What another process wrote as the last source PDF into the shared settings
// is not this run's source: a run of pictures makes no text-based e-book of it.
TEST_F(RunsSideBySide, ARunNeverPublishesTheSourceAnotherRunRecorded)
{
    const QString others = PdfOf("Lorem");
    ASSERT_FALSE(others.isEmpty());
    WriteProgramSettings(("[Options]\nCreateiPadVersion=0\nCreateEBook=1\nCreateEPub=1\nCreateMobi=0\n"
                          "LastPDFFileName=" + others + "\n").toUtf8());
    const QString picture = root + "/cover.png";
    QImage image(300, 400, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));
    auto run = Start({"-o", out, "-t", "Pictures", picture});
    QByteArray errors;
    Finish(*run, &errors);
    EXPECT_TRUE(QFileInfo::exists(out + "content/pages/page1.jpg")) << errors.constData();
    EXPECT_TRUE(QFileInfo::exists(out + "ebook/Pictures_Fixed.epub")) << errors.constData();
    for (const QString &name : QDir(out + "ebook").entryList(QDir::Files))
        EXPECT_FALSE(EpubText(out + "ebook/" + name).contains("Lorem")) << name.toStdString();
}

// The next run removes the folders of runs that were killed (their working
// copy, the converter's own temporary files), never one of a running process.
TEST_F(RunsSideBySide, TheNextRunSweepsTheFoldersOfEndedRuns)
{
    const qint64 ended = EndedProcessId();
    ASSERT_GT(ended, 0);
    const QString left = privateFolder + "run-" + QString::number(ended) + "/";
    const QString running = privateFolder + "run-" + QString::number(getpid()) + "/";
    for (const QString &file : {left + "quillora/temp8.pdf", left + "qzebook/converter.a1b2c3/calibre_7_tmp_x/f",
                                running + "quillora/temp0.pdf"}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto run = Start({"-o", out, "-t", "Atlas", pdf});
    QByteArray errors;
    EXPECT_EQ(Finish(*run, &errors), 0) << errors.constData();
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(running + "quillora/temp0.pdf"));
    EXPECT_EQ(RunFolders(), QStringList({"run-" + QString::number(getpid())}));
    QDir(running).removeRecursively();
}

} // namespace
