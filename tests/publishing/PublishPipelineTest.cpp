#include "EndedProcess.h"
#include "HelperStart.h"
#include "PublishingTestSupport.h"
#include "SmallTmpfs.h"
#include "TestPaths.h"
#include "book/BookDocument.h"
#include "common/AppPaths.h"
#include "common/ArchiveOffsetTrailer.h"
#include "common/Folders.h"
#include "common/ZipFolder.h"
#include "common/IniFile.h"
#include "pages/CommandLine.h"
#include "publishing/CommandLineConversion.h"
#include "publishing/PublishChoices.h"
#include "publishing/PublishPipeline.h"
#include "publishing/PublishedDocuments.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Relative paths of every file and folder below root, sorted.
QStringList Listing(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Every file below root with its bytes, to see that a folder stayed as it was.
QMap<QString, QByteArray> Snapshot(const QString &root)
{
    QMap<QString, QByteArray> files;
    for (const QString &path : Listing(root))
        files[path] = QFileInfo(root + "/" + path).isFile() ? ReadAll(root + "/" + path) : QByteArray("<dir>");
    return files;
}

// Writes the files (relative path and bytes) below root, their folders made first.
bool WriteUsersFiles(const QString &root, const QMap<QString, QByteArray> &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        if (!QDir().mkpath(QFileInfo(root + it.key()).path()) || !WriteAll(root + it.key(), it.value()))
            return false;
    return true;
}

// Where the box "moov" and "mdat" start among the top-level boxes of an MP4 file.
qsizetype TopBox(const QByteArray &mp4, const char *type)
{
    qsizetype at = 0;
    while (at + 8 <= mp4.size()) {
        const quint32 size = (uchar(mp4[at]) << 24) | (uchar(mp4[at + 1]) << 16) | (uchar(mp4[at + 2]) << 8) |
                             uchar(mp4[at + 3]);
        if (mp4.mid(at + 4, 4) == type)
            return at;
        if (size < 8)
            return -1;
        at += size;
    }
    return -1;
}

// An e-book exporter that writes each e-book (both layouts) with its text,
// or fails and writes none.
class TextEbooks : public IEbookExporter
{
public:
    bool ExportEpub(const QString &, const QString &name, const std::function<void()> &, QString *error) override
    {
        return Write(name, error);
    }
    bool ExportMobi(const QString &, const QString &name, const std::function<void()> &, QString *error) override
    {
        return Write(name, error);
    }
    QByteArray text;
    bool fails = false;

private:
    bool Write(const QString &name, QString *error)
    {
        if (fails) {
            *error = QFileInfo(name).fileName() + ": the export failed";
            return false;
        }
        return WriteAll(FixedLayoutName(name), text) && WriteAll(name, text);
    }
};

// Thrown by a rename hook: the commit stops there as a kill would stop it.
struct CommitStopped
{
};

// The staging folders, aside folders and records a run may leave.
QStringList StagingLeftovers(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter("publishing");
}

// A three-page book made by make-test-book once for the suite; each test
// publishes its own copy of it.
class PublishPipelineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        shared = new QTemporaryDir;
        QProcess maker;
        maker.start(QUILLORA_MAKE_TEST_BOOK, {"--out", shared->filePath("book"), "--pages", "3", "--title", "Tiny"});
        ASSERT_TRUE(maker.waitForFinished(120000));
        ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete shared;
        shared = nullptr;
    }
    void SetUp() override
    {
        source = dir.path() + "/book/";
        output = dir.path() + "/out/";
        ASSERT_TRUE(CopyFolder(shared->filePath("book"), source));
        settingsFile = dir.path() + "/book.qlp";
        IniFile settings(settingsFile);
        settings.WriteBool("Settings", "GenerateSEFiles", true);
        settings.WriteInteger("Settings", "StartPageNumber", 2);
        settings.WriteString("Settings", "BookName", "Tiny Book");  // offline files would be Tiny_Book.*
        book.SetProjectFolder(source);
        book.SetPageCount(3);
    }

    TPublishOptions Options()
    {
        TPublishOptions o;
        o.SourceFolder = source;
        o.OutputFolder = output;
        o.BookTitle = "Tiny <Book>";
        o.SettingsFile = settingsFile;
        o.IncludeMobile = true;
        o.PageCount = 3;
        o.ProgramFolder = testpaths::programFolder();
        o.PlayerProgram = dir.path() + "/vornel";
        o.WorkFolder = dir.path() + "/work/";
        o.MobileThreads = 2;
        return o;
    }
    TPublishHooks Hooks()
    {
        TPublishHooks hooks;
        hooks.WriteDataDocuments = [this](const QString &out, QString *error) {
            BookConfigContext context;
            context.ProjectFolder = source;
            context.TemplateFolder = testpaths::programFolder() + "template/";
            context.ProgramFolder = testpaths::programFolder();
            context.SettingsFile = settingsFile;
            const QSize size = QImageReader(source + "content/pages/page1.jpg").size();
            context.PageWidth = size.width();
            context.PageHeight = size.height();
            context.BookTitle = "Tiny <Book>";
            return WritePublishedDocuments(book, context, size.width(), out, error);
        };
        return hooks;
    }
    TPublishResult Publish(const TPublishOptions &options, TestProgress *progress = nullptr,
                           std::function<void(TPublishStage)> onStage = {}, TPublishHooks hooks = {})
    {
        TestProgress own;
        TPublishPipeline pipeline(options, hooks.WriteDataDocuments ? hooks : Hooks(), progress ? progress : &own);
        pipeline.OnStage = std::move(onStage);
        return pipeline.Run();
    }

    // In the child process that KillARun starts (the same test): the run
    // to kill, which publishes into the folder named, without search pages,
    // and waits there to be killed after stopAfter renames (-1: as it
    // starts). False in the test's own process.
    bool PlaysTheRunToKill()
    {
        const QByteArray killedOutput = qgetenv("QUILLORA_KILLED_RUN_OUTPUT");
        if (killedOutput.isEmpty())
            return false;
        qputenv("TMPDIR", qgetenv("QUILLORA_KILLED_RUN_TMPDIR"));
        const int stopAfter = qEnvironmentVariableIntValue("QUILLORA_KILLED_RUN_STOP");
        const auto wait = [] {
            std::puts("\nrun-waits-to-be-killed");
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::minutes(10));
        };
        IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);
        TPublishOptions options = Options();
        options.OutputFolder = QString::fromLocal8Bit(killedOutput);
        int calls = 0;
        TPublishHooks hooks = Hooks();
        hooks.Rename = [&](const TEntryPlace &from, const TEntryPlace &to) {
            if (++calls > stopAfter)
                wait();
            return RenameEntry(from, to);
        };
        Publish(options, nullptr, [&](TPublishStage stage) {
            if (stopAfter < 0 && stage == TPublishStage::Copy)
                wait();
        }, hooks);
        return true;
    }

    // Kills with -9 a run into folder, in a child process, once it waits
    // where PlaysTheRunToKill says.
    void KillARun(const QString &folder, int stopAfter)
    {
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUILLORA_KILLED_RUN_OUTPUT", folder);
        environment.insert("QUILLORA_KILLED_RUN_STOP", QString::number(stopAfter));
        environment.insert("QUILLORA_KILLED_RUN_TMPDIR", qEnvironmentVariable("TMPDIR"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
        QByteArray said;
        const QDeadlineTimer limit(std::chrono::minutes(3));
        while (!said.contains("run-waits-to-be-killed") && child.state() != QProcess::NotRunning && !limit.hasExpired())
            if (child.waitForReadyRead(int(std::min<qint64>(limit.remainingTime(), 1000))))
                said += child.readAllStandardOutput();
        ASSERT_TRUE(said.contains("run-waits-to-be-killed")) << said.toStdString();
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));
    }

    static QTemporaryDir *shared;
    QTemporaryDir dir;
    QString source, output, settingsFile;
    BookDocument book;
};

QTemporaryDir *PublishPipelineTest::shared = nullptr;

} // namespace

TEST_F(PublishPipelineTest, PublishesTheBookIntoANewFolder)
{
    const QByteArray sourceBookInfo = ReadAll(source + "data/bookinfo.xml");
    const TPublishResult result = Publish(Options());
    ASSERT_TRUE(result.Succeeded()) << result.ErrorText.toStdString() << result.Failures.join("\n").toStdString();

    const auto topOf = [](const QString &folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    QStringList expected = topOf(source) << ".quillora-publication" << "WebSearch";
    expected.sort();
    EXPECT_EQ(topOf(output), expected);
    EXPECT_FALSE(QFileInfo::exists(output + "content/design"));
    // assets/ keeps only the web player's own scripts, which the pages load.
    for (const QString &entry : topOf(output + "assets"))
        EXPECT_TRUE(entry == "player" || entry == "vendor") << entry.toStdString();
    EXPECT_EQ(QFileInfo::exists(output + "assets/player"), QFileInfo::exists(source + "assets/player"));
    EXPECT_TRUE(QFileInfo::exists(source + "content/design/page1.jpg"));  // the book keeps its own

    // The documents are the book's, written anew into the publication.
    EXPECT_NE(ReadAll(output + "data/bookinfo.xml"), sourceBookInfo);
    EXPECT_EQ(ReadAll(source + "data/bookinfo.xml"), sourceBookInfo);
    EXPECT_TRUE(ReadText(output + "data/bookinfo.xml").contains("title=\"Tiny &lt;Book&gt;\""));
    // No offline files were made: the player gets no download addresses.
    EXPECT_TRUE(ReadText(output + "data/bookinfo.xml").contains("zipUrl=\"\" exeUrl=\"\""));
    const QString script = ReadText(output + "data/documents.js");
    EXPECT_TRUE(script.contains("Tiny \\u0026lt;Book\\u0026gt;")) << script.left(300).toStdString();

    const QString index = ReadText(output + "index.html");
    EXPECT_TRUE(index.contains("<title>Tiny &lt;Book&gt;</title>"));
    EXPECT_TRUE(index.contains("\"main?page=2\""));
    EXPECT_FALSE(index.contains("Thisis"));

    EXPECT_EQ(QDir(output + "WebSearch").entryList(QDir::Files).size(), 4);
    EXPECT_EQ(QDir(output + "content/medium").entryList(QDir::Files, QDir::Name),
              QStringList({"page1.jpg", "page2.jpg", "page3.jpg"}));
    EXPECT_EQ(QImageReader(output + "content/medium/page1.jpg").size().width(), 768);
}

TEST_F(PublishPipelineTest, VideosAreReadyForStreamingBeforeTheLaterStagesRead)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=5:duration=1",
                            "-c:v", "mpeg4", source + "content/videos/clip.mp4"});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    const QByteArray original = ReadAll(source + "content/videos/clip.mp4");
    ASSERT_GT(TopBox(original, "moov"), TopBox(original, "mdat"));

    TPublishOptions options = Options();
    options.MakeExe = true;
    ASSERT_TRUE(WriteAll(options.PlayerProgram, "dummy player"));
    const TPublishResult result = Publish(options);
    ASSERT_TRUE(result.Succeeded()) << result.Failures.join("\n").toStdString();
    const QByteArray prepared = ReadAll(output + "content/videos/clip.mp4");
    EXPECT_GE(TopBox(prepared, "moov"), 0);
    EXPECT_LT(TopBox(prepared, "moov"), TopBox(prepared, "mdat"));
    EXPECT_EQ(ReadAll(source + "content/videos/clip.mp4"), original);
    EXPECT_EQ(QDir(output + "content/videos").entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"clip.mp4"}));
    // The package carries the prepared video.
    EXPECT_EQ(result.ExeFile, output + "offline/Tiny__Book");
    EXPECT_TRUE(ReadText(output + "data/bookinfo.xml").contains("exeUrl=\"offline/Tiny__Book\""));
    TPackageArchive archive;
    ASSERT_TRUE(FindPackageArchive(result.ExeFile, &archive));
    ASSERT_TRUE(WriteAll(dir.path() + "/cut.zip", ReadAll(result.ExeFile).mid(archive.Offset, archive.Length)));
    ASSERT_TRUE(UnzipToFolder(dir.path() + "/cut.zip", dir.path() + "/unpacked"));
    EXPECT_EQ(ReadAll(dir.path() + "/unpacked/content/videos/clip.mp4"), prepared);
}

// Book folders made from an older program folder carry the template's empty
// ".keep" placeholders; the publication (and so its upload) leaves them out.
TEST_F(PublishPipelineTest, PlaceholdersOfTheBookFolderAreNotPublished)
{
    for (const QString &folder : {QString(), QString("data/"), QString("content/pages/"), QString("content/videos/")})
        ASSERT_TRUE(WriteAll(source + folder + ".keep", QByteArray()));
    ASSERT_TRUE(WriteAll(source + "content/images/.keep", "not empty: the author's own file"));
    TPublishOptions options = Options();
    options.MakeExe = true;
    ASSERT_TRUE(WriteAll(options.PlayerProgram, "dummy player"));
    const TPublishResult result = Publish(options);
    ASSERT_TRUE(result.Succeeded()) << result.Failures.join("\n").toStdString();

    QStringList kept;
    for (const QString &path : Listing(output))
        if (QFileInfo(path).fileName() == ".keep")
            kept << path;
    EXPECT_EQ(kept, QStringList({"content/images/.keep"}));
    EXPECT_TRUE(QFileInfo(output + "content/videos").isDir());  // the folders stay
    EXPECT_TRUE(QFileInfo::exists(source + "data/.keep"));       // the book keeps its own
}

TEST_F(PublishPipelineTest, ACancelAtAnyStageLeavesNoOutput)
{
    const TPublishStage stages[] = {TPublishStage::Copy,         TPublishStage::Documents, TPublishStage::SearchPages,
                                    TPublishStage::IndexHtml,    TPublishStage::Videos,    TPublishStage::MobileImages,
                                    TPublishStage::Offline,      TPublishStage::Ebooks,    TPublishStage::Finish};
    TPublishOptions options = Options();
    options.MakeExe = true;
    ASSERT_TRUE(WriteAll(options.PlayerProgram, "dummy player"));
    const auto bookBefore = Snapshot(source + "content");
    for (TPublishStage stage : stages) {
        SCOPED_TRACE(int(stage));
        TestProgress progress;
        const TPublishResult result = Publish(options, &progress, [&](TPublishStage now) {
            if (now == stage)
                progress.cancelled = true;
        });
        EXPECT_TRUE(result.Cancelled);
        EXPECT_FALSE(result.Published);
        EXPECT_FALSE(QFileInfo::exists(output));
        EXPECT_FALSE(QFileInfo::exists(options.WorkFolder));  // not even empty
    }
    EXPECT_EQ(Snapshot(source + "content"), bookBefore);

    // A cancelled re-publish leaves the earlier publication as it was.
    ASSERT_TRUE(Publish(options).Published);
    EXPECT_FALSE(QFileInfo::exists(options.WorkFolder));  // a made offline edition leaves no work folder
    const auto published = Snapshot(output);
    TestProgress progress;
    const TPublishResult again = Publish(options, &progress, [&](TPublishStage now) {
        if (now == TPublishStage::Finish)
            progress.cancelled = true;
    });
    EXPECT_TRUE(again.Cancelled);
    EXPECT_EQ(Snapshot(output), published);
}

TEST_F(PublishPipelineTest, OnlyAnEmptyFolderOrAnEarlierPublicationOfTheBookIsPublishedInto)
{
    QDir().mkpath(output);
    ASSERT_TRUE(WriteAll(output + "thesis.odt", "the user's own work"));
    TPublishResult refused = Publish(Options());
    EXPECT_FALSE(refused.Published);
    EXPECT_TRUE(refused.ErrorText.contains("not empty")) << refused.ErrorText.toStdString();
    EXPECT_EQ(Listing(output), QStringList({"thesis.odt"}));

    TPublishOptions inside = Options();
    inside.OutputFolder = source + "published";
    EXPECT_FALSE(Publish(inside).ErrorText.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(source + "published"));

    // Re-publishing replaces what the pipeline made and keeps what the user added.
    QFile::remove(output + "thesis.odt");
    ASSERT_TRUE(Publish(Options()).Succeeded());
    ASSERT_TRUE(QFileInfo::exists(output + "WebSearch/page0001.html"));
    ASSERT_TRUE(WriteAll(output + "robots.txt", "User-agent: *"));
    IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);
    TPublishOptions noMobile = Options();
    noMobile.IncludeMobile = false;
    const TPublishResult again = Publish(noMobile);
    ASSERT_TRUE(again.Succeeded()) << again.ErrorText.toStdString();
    EXPECT_FALSE(QFileInfo::exists(output + "WebSearch"));
    EXPECT_FALSE(QFileInfo::exists(output + "content/medium"));
    EXPECT_EQ(ReadAll(output + "robots.txt"), QByteArray("User-agent: *"));

    // Another book may not publish over it.
    TPublishOptions other = Options();
    other.BookTitle = "Another Book";
    other.SourceFolder = dir.path() + "/other/";
    ASSERT_TRUE(CopyFolder(source, other.SourceFolder));
    EXPECT_FALSE(Publish(other).Published);
    EXPECT_EQ(ReadAll(output + "robots.txt"), QByteArray("User-agent: *"));
}

TEST_F(PublishPipelineTest, StagingLiesBesideTheOutputFolderAndLeftoversAreSwept)
{
    // Killed runs of earlier versions left staging folders of fixed names,
    // empty here: beside the output folder, and inside it.
    const QString beside = dir.path() + "/.out.quillora-publishing/";
    const QString inside = output + ".quillora-publishing/";
    ASSERT_TRUE(QDir().mkpath(beside) && QDir().mkpath(inside));
    bool stagedBeside = false;
    const TPublishResult result = Publish(Options(), nullptr, [&](TPublishStage stage) {
        if (stage == TPublishStage::Finish) {
            // The run's own staging folder names its process.
            const QStringList staging = QDir(dir.path()).entryList(
                {".out.quillora-publishing-" + QString::number(QCoreApplication::applicationPid()) + "-??????"},
                QDir::Dirs | QDir::Hidden);
            stagedBeside = staging.size() == 1 && QFileInfo::exists(dir.path() + "/" + staging.value(0) + "/index.html");
            // A web server serving the output folder would show anything of the run's there.
            EXPECT_EQ(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList({".quillora-publishing"}));
        }
    });
    ASSERT_TRUE(result.Succeeded()) << result.ErrorText.toStdString() << result.Failures.join("\n").toStdString();
    EXPECT_TRUE(stagedBeside);
    EXPECT_FALSE(QFileInfo::exists(beside));
    EXPECT_FALSE(QFileInfo::exists(inside));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter("publishing"),
              QStringList());

    // The list names the book by its title, never a folder of the author's machine.
    const QByteArray list = ReadAll(output + ".quillora-publication");
    EXPECT_TRUE(list.startsWith("book=Tiny%20%3CBook%3E\n")) << list.toStdString();
    EXPECT_FALSE(list.contains(QFile::encodeName(dir.path()))) << list.toStdString();

    // The same book from another folder (each command-line run has a new
    // temporary one) publishes over its earlier publication.
    TPublishOptions moved = Options();
    moved.SourceFolder = dir.path() + "/elsewhere/";
    ASSERT_TRUE(CopyFolder(source, moved.SourceFolder));
    const TPublishResult again = Publish(moved);
    EXPECT_TRUE(again.Succeeded()) << again.ErrorText.toStdString();

    // A list of an earlier version names the book folder, and the top-level
    // entries it made; the book still publishes over it.
    QStringList top = QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    top.removeAll(".quillora-publication");
    ASSERT_TRUE(WriteAll(output + ".quillora-publication", ("source=" + source + "\n" + top.join('\n') + "\n").toUtf8()));
    TPublishOptions retitled = Options();
    retitled.BookTitle = "Tiny, retitled";
    EXPECT_TRUE(Publish(retitled).Published);
    EXPECT_TRUE(ReadAll(output + ".quillora-publication").startsWith("book=Tiny%2C%20retitled\n"));
}

// A run that the output folder's contents refuse, before it makes its
// publication or at its commit, removes nothing there or beside it, not
// even what killed runs left. Folders of the fixed names earlier versions
// staged in go only when they hold nothing; what they hold may be the
// user's, and stays with them.
TEST_F(PublishPipelineTest, ARefusedRunRemovesNothingAndOldStagingNamesGoOnlyWhenEmpty)
{
    const QString beside = dir.path() + "/.out.quillora-publishing/";
    const QString inside = output + ".quillora-publishing/";
    const QString ended = dir.path() + "/.out.quillora-publishing-" + QString::number(EndedProcessId()) + "-Zx81Qa/";
    ASSERT_TRUE(QDir().mkpath(beside) && QDir().mkpath(inside) && QDir().mkpath(ended));
    ASSERT_TRUE(WriteAll(beside + "notes.txt", "beside") && WriteAll(inside + "notes.txt", "inside"));
    ASSERT_TRUE(WriteAll(ended + "index.html", "left by a killed run"));
    const auto refusedChangesNothing = [&](const char *why) {
        const auto before = Snapshot(dir.path());
        const TPublishResult refused = Publish(Options());
        EXPECT_FALSE(refused.Published);
        EXPECT_TRUE(refused.ErrorText.contains(why)) << refused.ErrorText.toStdString();
        EXPECT_EQ(Snapshot(dir.path()), before);
    };

    ASSERT_TRUE(WriteAll(output + "thesis.odt", "the user's own work"));
    refusedChangesNothing("not empty");

    // Published once the user's file is gone: the folders that hold
    // something stay as they are, the killed run's goes.
    ASSERT_TRUE(QFile::remove(output + "thesis.odt"));
    IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);
    ASSERT_TRUE(Publish(Options()).Succeeded());
    EXPECT_EQ(ReadAll(beside + "notes.txt"), QByteArray("beside"));
    EXPECT_EQ(ReadAll(inside + "notes.txt"), QByteArray("inside"));
    EXPECT_FALSE(QFileInfo::exists(ended));

    // Emptied, they are still there while a file of the user's where the
    // publication puts its own stops the run at its commit.
    ASSERT_TRUE(QFile::remove(beside + "notes.txt") && QFile::remove(inside + "notes.txt"));
    ASSERT_TRUE(QDir().mkpath(output + "WebSearch"));
    ASSERT_TRUE(WriteAll(output + "WebSearch/page0001.html", "the user's page"));
    IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", true);
    refusedChangesNothing("did not make");

    ASSERT_TRUE(QFile::remove(output + "WebSearch/page0001.html"));
    ASSERT_TRUE(Publish(Options()).Succeeded());
    EXPECT_FALSE(QFileInfo::exists(beside));
    EXPECT_FALSE(QFileInfo::exists(inside));
}

// Two runs into one output folder: the second, started while the first
// runs, fails with a message and touches nothing; the first makes its whole
// book. Once into a new folder and once over an earlier publication.
TEST_F(PublishPipelineTest, ASecondRunIntoTheFolderOfALiveRunFailsAndTheFirstPublishesWhole)
{
    for (const TPublishStage secondAt : {TPublishStage::Copy, TPublishStage::MobileImages, TPublishStage::Finish}) {
        SCOPED_TRACE(int(secondAt));
        TPublishResult second;
        QMap<QString, QByteArray> besideBefore, besideAfter;
        const auto beside = [&] {
            QMap<QString, QByteArray> all;
            for (const QString &entry : QDir(dir.path()).entryList({".out.quillora-publishing-*"}, QDir::Dirs | QDir::Hidden))
                all.insert(Snapshot(dir.path() + "/" + entry));
            return all;
        };
        const TPublishResult first = Publish(Options(), nullptr, [&](TPublishStage stage) {
            if (stage != secondAt)
                return;
            besideBefore = beside();
            second = Publish(Options());
            besideAfter = beside();
        });
        ASSERT_TRUE(first.Succeeded()) << first.ErrorText.toStdString() << first.Failures.join("\n").toStdString();
        EXPECT_FALSE(second.Published);
        EXPECT_TRUE(second.ErrorText.contains("Another run is publishing into")) << second.ErrorText.toStdString();
        EXPECT_EQ(besideAfter, besideBefore);  // the first run's staging untouched
        for (const char *entry : {"index.html", "data/bookinfo.xml", "data/pages.xml", "content/medium/page3.jpg"})
            EXPECT_TRUE(QFileInfo::exists(output + entry)) << entry;
        EXPECT_EQ(QDir(output + "content/medium").entryList(QDir::Files).size(), 3);
        // The second round publishes over the first's publication.
        IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);
    }
    EXPECT_FALSE(QFileInfo::exists(output + "WebSearch"));

    // The lock is the process's: a run in another process keeps this one out until it ends.
    QProcess holder;
    holder.start("flock", {"--close", output, "-c", "echo locked; read line"});
    ASSERT_EQ(FirstLineOfHelper(holder, QStringLiteral("flock")), "locked");
    const auto published = Snapshot(output);
    EXPECT_TRUE(Publish(Options()).ErrorText.contains("Another run is publishing into"));
    EXPECT_EQ(Snapshot(output), published);
    holder.closeWriteChannel();  // it ends, and the lock with it
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_TRUE(Publish(Options()).Succeeded());
}

// The publication moves into the output folder through one rename seam:
// a move across mounts is copied, and any failure leaves the earlier
// publication whole, with the user's own files.
TEST_F(PublishPipelineTest, AFailedMoveIntoTheOutputFolderLeavesTheEarlierPublicationWhole)
{
    ASSERT_TRUE(Publish(Options()).Succeeded());
    ASSERT_TRUE(WriteAll(output + "robots.txt", "User-agent: *"));
    IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);  // the new one has no WebSearch
    const auto earlier = Snapshot(output);
    // A move of a new entry from the staging folder into the output folder.
    const auto movingIn = [this](const TEntryPlace &from, const TEntryPlace &to) {
        return to.Path.startsWith(output) && QFileInfo(from.Path).dir().dirName().startsWith(".out.quillora-publishing-");
    };
    const struct
    {
        const char *name;
        std::function<std::error_code(const TEntryPlace &, const TEntryPlace &)> fails;  // the injected error, or none
        bool published;
    } cases[] = {
        {"a new entry cannot move in",
         [&](const TEntryPlace &from, const TEntryPlace &to) {
             return movingIn(from, to) && to.Path == output + "index.html" ? std::make_error_code(std::errc::io_error)
                                                                             : std::error_code();
         },
         false},
        {"an earlier entry cannot move aside",
         [&](const TEntryPlace &from, const TEntryPlace &) {
             return from.Path == output + "index.html" ? std::make_error_code(std::errc::permission_denied)
                                                        : std::error_code();
         },
         false},
        {"moves in cross mounts",
         [&](const TEntryPlace &from, const TEntryPlace &to) {
             return movingIn(from, to) ? std::make_error_code(std::errc::cross_device_link) : std::error_code();
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TPublishHooks hooks = Hooks();
        hooks.Rename = [&c](const TEntryPlace &from, const TEntryPlace &to) {
            if (const std::error_code injected = c.fails(from, to))
                return injected;
            return RenameEntry(from, to);
        };
        const TPublishResult result = Publish(Options(), nullptr, {}, hooks);
        EXPECT_EQ(result.Published, c.published) << result.ErrorText.toStdString();
        if (c.published) {
            EXPECT_FALSE(QFileInfo::exists(output + "WebSearch"));
            EXPECT_TRUE(QFileInfo::exists(output + "content/medium/page3.jpg"));
            EXPECT_TRUE(ReadText(output + "index.html").contains("Tiny &lt;Book&gt;"));
            EXPECT_EQ(ReadAll(output + "robots.txt"), QByteArray("User-agent: *"));
        } else {
            EXPECT_TRUE(result.ErrorText.contains("index.html")) << result.ErrorText.toStdString();
            EXPECT_EQ(Snapshot(output), earlier);
        }
        // No staging folder, aside folder or record stays.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter("publishing"),
                  QStringList());
        EXPECT_EQ(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter("publi"),
                  QStringList({".quillora-publication"}));
        EXPECT_EQ(QDir(GetTempFolder()).entryList({"publishing-*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

// An output folder that is a mount point of its own (tmpfs here): no
// staging folder beside it reaches it by renames, and none is ever made
// inside it, so the run says why it cannot publish there and the earlier
// publication stays as it was. Needs a mount, which only root may make.
TEST_F(PublishPipelineTest, AMountPointGetsNoStagingFolderInsideItAndStaysAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(output));
    QProcess mount;
    mount.start("mount", {"-t", "tmpfs", "-o", "size=64m", "tmpfs", output});
    if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << mount.readAllStandardError().toStdString();
    struct Unmount
    {
        QString folder;
        ~Unmount()
        {
            QProcess umount;
            umount.start("umount", {folder});
            umount.waitForFinished(30000);
        }
    } unmount{output};

    ASSERT_TRUE(WriteAll(output + "index.html", "earlier"));
    ASSERT_TRUE(WriteAll(output + ".quillora-publication", "book=Tiny%20%3CBook%3E\nindex.html\n"));
    const auto earlier = Snapshot(output);
    const TPublishResult again = Publish(Options());
    EXPECT_FALSE(again.Published);
    EXPECT_TRUE(again.ErrorText.contains("mount point")) << again.ErrorText.toStdString();
    EXPECT_EQ(Snapshot(output), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter("publishing"),
              QStringList());
    EXPECT_EQ(QDir(GetTempFolder()).entryList({"publishing-*"}, QDir::Files | QDir::Hidden), QStringList());
}

// Runs killed in the middle leave their staging folders; the next run into
// any folder removes those of ended processes, wherever they lie, and never
// a live run's or a folder its record does not name as staging.
TEST_F(PublishPipelineTest, StagingFoldersOfEndedRunsAreSweptWhereverTheyLie)
{
    QProcess ended;
    ended.start("sleep", {"0"});
    ASSERT_TRUE(HelperStarted(ended, QStringLiteral("sleep")));
    const QString endedPid = QString::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished(30000));
    // A live run: a process that lives until the test ends it, and the
    // records the test wrote go with it, however the test ends.
    struct LiveRun
    {
        QProcess process;
        QStringList records;
        ~LiveRun()
        {
            process.kill();
            process.waitForFinished(30000);
            for (const QString &record : std::as_const(records))
                QFile::remove(record);
        }
    } live;
    live.process.start("sleep", {"60"});
    ASSERT_TRUE(HelperStarted(live.process, QStringLiteral("sleep")));
    const QString livePid = QString::number(live.process.processId());

    const QString elsewhere = dir.path() + "/elsewhere/";
    const struct
    {
        QString folder;
        QString record;  // the run's record in the temporary folder naming the folder, or none
        bool swept;
    } leftovers[] = {
        {elsewhere + ".site.quillora-publishing-" + endedPid + "-aB3dE9", "publishing-" + endedPid + "-aB3dE9", true},
        {dir.path() + "/.out.quillora-publishing-" + endedPid + "-Zx81Qa", QString(), true},
        {output + ".quillora-publishing-" + endedPid + "-Qq00aa", QString(), true},
        {elsewhere + ".site.quillora-publishing-" + livePid + "-Lv1234", "publishing-" + livePid + "-Lv1234", false},
        {dir.path() + "/.out.quillora-publishing-" + livePid + "-Lv5678", QString(), false},
        {elsewhere + "precious", "publishing-" + endedPid + "-Pr0000", false},
    };
    for (const auto &leftover : leftovers) {
        ASSERT_TRUE(QDir().mkpath(leftover.folder + "/content"));
        ASSERT_TRUE(WriteAll(leftover.folder + "/content/page1.jpg", "left"));
        if (leftover.record.isEmpty())
            continue;
        live.records << GetTempFolder() + leftover.record;
        ASSERT_TRUE(WriteAll(live.records.last(), (leftover.folder + "\n").toUtf8()));
    }
    const TPublishResult result = Publish(Options());
    EXPECT_TRUE(result.Succeeded()) << result.ErrorText.toStdString();
    for (const auto &leftover : leftovers) {
        EXPECT_EQ(QFileInfo::exists(leftover.folder), !leftover.swept) << leftover.folder.toStdString();
        if (!leftover.record.isEmpty())
            EXPECT_EQ(QFileInfo::exists(GetTempFolder() + leftover.record), !leftover.swept && leftover.record.contains(livePid))
                << leftover.record.toStdString();
    }
}

// Straight into a folder that holds a publication, only the same book's
// earlier publication is replaced; another book's stays, also where both
// books' names make one folder name.
TEST_F(PublishPipelineTest, AnotherBooksPublicationIsNeverPublishedOver)
{
    TPublishOptions cityTour = Options();
    cityTour.BookTitle = "City Tour";
    ASSERT_TRUE(Publish(cityTour).Succeeded());
    const auto earlier = Snapshot(output);
    for (const char *title : {"City_Tour", "City Tour ", "city tour", "City", "City Tour 2"}) {
        SCOPED_TRACE(title);
        TPublishOptions other = Options();
        other.BookTitle = title;
        const TPublishResult refused = Publish(other);
        EXPECT_FALSE(refused.Published);
        EXPECT_TRUE(refused.ErrorText.contains("no earlier publication of this book")) << refused.ErrorText.toStdString();
        EXPECT_EQ(Snapshot(output), earlier);
    }
    IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);
    ASSERT_TRUE(Publish(cityTour).Succeeded());
    EXPECT_FALSE(QFileInfo::exists(output + "WebSearch"));
}

// Files the user put into the publication's folders, and into folders the
// publication makes later, stay byte for byte through re-publishes that
// add and drop parts; a file of the user's where the publication puts its
// own stops the run before anything changes, and the error names it.
TEST_F(PublishPipelineTest, ARepublishKeepsTheUsersOwnFilesWhereverTheyLie)
{
    IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);
    ASSERT_TRUE(Publish(Options()).Succeeded());
    const QMap<QString, QByteArray> users = {
        {"ebook/notes.txt", "my notes"},
        {"offline/readme.txt", "how to install"},
        {"content/mine.txt", "mine"},
        {"content/pages/extra/scan.jpg", "a scan"},
        {"WebSearch/robots.txt", "User-agent: *"},
    };
    ASSERT_TRUE(WriteUsersFiles(output, users));
    const auto usersStay = [&] {
        for (auto it = users.cbegin(); it != users.cend(); ++it)
            EXPECT_EQ(ReadAll(output + it.key()), it.value()) << it.key().toStdString();
        const QString list = ReadText(output + ".quillora-publication");
        for (const QString &path : users.keys())
            EXPECT_FALSE(list.contains(path)) << path.toStdString();
    };

    // E-books, the offline edition and the search pages go in beside them.
    IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", true);
    TPublishOptions everything = Options();
    everything.MakeExe = everything.MakeEpub = true;
    ASSERT_TRUE(WriteAll(everything.PlayerProgram, "dummy player"));
    TextEbooks ebooks;
    ebooks.text = "e-book";
    TPublishHooks hooks = Hooks();
    hooks.Ebooks = &ebooks;
    const TPublishResult all = Publish(everything, nullptr, {}, hooks);
    ASSERT_TRUE(all.Succeeded()) << all.ErrorText.toStdString() << all.Failures.join("\n").toStdString();
    usersStay();
    for (const char *made : {"ebook/Tiny__Book.epub", "offline/Tiny__Book.zip", "offline/Tiny__Book",
                             "WebSearch/page0001.html", "content/pages/page1.jpg", "content/medium/page1.jpg"})
        EXPECT_TRUE(QFileInfo::exists(output + made)) << made;
    // The archive is made from the publication, not from what lies around it.
    ASSERT_TRUE(UnzipToFolder(output + "offline/Tiny__Book.zip", dir.path() + "/unpacked"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/unpacked/content/mine.txt"));

    // Dropped again: what the publication made goes, the user's files stay.
    IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);
    TPublishOptions webOnly = Options();
    webOnly.IncludeMobile = false;
    ASSERT_TRUE(Publish(webOnly).Succeeded());
    usersStay();
    EXPECT_EQ(QDir(output + "ebook").entryList(QDir::Files), QStringList({"notes.txt"}));
    EXPECT_EQ(QDir(output + "offline").entryList(QDir::Files), QStringList({"readme.txt"}));
    EXPECT_EQ(QDir(output + "WebSearch").entryList(QDir::Files), QStringList({"robots.txt"}));
    EXPECT_FALSE(QFileInfo::exists(output + "content/medium"));

    // A file of the user's where the publication puts its own.
    ASSERT_TRUE(WriteAll(output + "ebook/Tiny__Book_Fixed.epub", "the user's own e-book"));
    const auto before = Snapshot(output);
    const TPublishResult refused = Publish(everything, nullptr, {}, hooks);
    EXPECT_FALSE(refused.Published);
    EXPECT_TRUE(refused.ErrorText.contains(": ebook/Tiny__Book_Fixed.epub.")) << refused.ErrorText.toStdString();
    EXPECT_TRUE(refused.ErrorText.contains("Nothing was changed")) << refused.ErrorText.toStdString();
    EXPECT_EQ(Snapshot(output), before);
    EXPECT_EQ(StagingLeftovers(dir.path()), QStringList());
}

// A list of an earlier version names the book, then only the top-level
// entries its publication made. Re-publishing over it sets aside below
// them only what the new publication writes again: the user's files in
// the publication's folders stay byte for byte, also in the folder of a
// part that fails now, which stays as it was; the new list names none of them.
TEST_F(PublishPipelineTest, UnderAnEarlierVersionsListOnlyWhatThePublicationWritesAgainIsReplaced)
{
    ASSERT_TRUE(Publish(Options()).Succeeded());
    QStringList top = QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    top.removeAll(kPublicationListName);
    ASSERT_TRUE(WriteAll(output + kPublicationListName, "book=Tiny%20%3CBook%3E\n" + top.join('\n').toUtf8() + "\n"));
    const QMap<QString, QByteArray> users = {
        {"content/my-notes.txt", "my notes"},
        {"data/mine/keep.txt", "keep this"},
        {"WebSearch/robots.txt", "User-agent: *"},
    };
    ASSERT_TRUE(WriteUsersFiles(output, users));
    const QByteArray searchPage = ReadAll(output + "WebSearch/page0001.html");
    ASSERT_FALSE(searchPage.isEmpty());

    // A new web book; its search pages fail.
    IniFile(settingsFile).WriteInteger("Settings", "StartPageNumber", 3);
    TPublishOptions options = Options();
    options.ProgramFolder = dir.path() + "/programs/";
    ASSERT_TRUE(CopyFolder(testpaths::programFolder(), options.ProgramFolder));
    ASSERT_TRUE(QFile::remove(options.ProgramFolder + "data/page.dat"));
    const TPublishResult result = Publish(options);
    ASSERT_TRUE(result.Published) << result.ErrorText.toStdString();
    EXPECT_TRUE(result.Failures.join("\n").contains("Search pages: ")) << result.Failures.join("\n").toStdString();
    EXPECT_TRUE(ReadText(output + "index.html").contains("\"main?page=3\""));
    for (auto it = users.cbegin(); it != users.cend(); ++it)
        EXPECT_EQ(ReadAll(output + it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(ReadAll(output + "WebSearch/page0001.html"), searchPage);
    for (const char *made : {"content/pages/page1.jpg", "content/medium/page3.jpg", "data/bookinfo.xml"})
        EXPECT_TRUE(QFileInfo::exists(output + made)) << made;
    const QString list = ReadText(output + kPublicationListName);
    EXPECT_TRUE(list.startsWith("book=Tiny%20%3CBook%3E\npaths=all\n")) << list.toStdString();
    EXPECT_TRUE(list.contains("\ncontent/pages/page1.jpg\n")) << list.toStdString();
    for (const QString &path : users.keys())
        EXPECT_FALSE(list.contains(path)) << path.toStdString();
    EXPECT_EQ(StagingLeftovers(dir.path()), QStringList());
}

// A part of the web book that fails stops the run: nothing is committed
// and the earlier publication stays as it was.
TEST_F(PublishPipelineTest, AFailedPartOfTheWebBookCommitsNothing)
{
    ASSERT_TRUE(Publish(Options()).Succeeded());
    const auto earlier = Snapshot(output);
    const struct
    {
        const char *error;  // how the result's error begins
        std::function<bool(const QString &book)> breakBook;
    } cases[] = {
        {"Mobile images: ", [](const QString &book) { return WriteAll(book + "content/design/page2.jpg", "no JPEG"); }},
        {"index.html: ", [](const QString &book) { return QFile::remove(book + "index.html"); }},
        {"Player scripts: ", [](const QString &book) { return QFile::remove(book + "assets/player/xmlreader.js"); }},
        {"data/documents.js: ", [](const QString &book) { return QFile::remove(book + "data/documents.js") && QDir().mkpath(book + "data/documents.js"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        TPublishOptions broken = Options();
        broken.SourceFolder = dir.path() + "/broken/";
        RemoveFolder(broken.SourceFolder);
        ASSERT_TRUE(CopyFolder(source, broken.SourceFolder));
        ASSERT_TRUE(c.breakBook(broken.SourceFolder));
        const TPublishResult result = Publish(broken);
        EXPECT_FALSE(result.Published);
        EXPECT_TRUE(result.ErrorText.startsWith(c.error)) << result.ErrorText.toStdString();
        EXPECT_EQ(Snapshot(output), earlier);
        EXPECT_EQ(StagingLeftovers(dir.path()), QStringList());
    }
}

TEST_F(PublishPipelineTest, TheResultListsWhatFailed)
{
    TPublishOptions options = Options();
    options.MakeEpub = true;
    TPublishHooks hooks = Hooks();
    TTomeforgeExporter ebooks(testpaths::binDir() + "/libtomeforge.so", testpaths::programFolder(), QString());
    hooks.Ebooks = &ebooks;
    const TPublishResult result = Publish(options, nullptr, {}, hooks);
    EXPECT_TRUE(result.Published);
    EXPECT_FALSE(result.Succeeded());
    const QString failures = result.Failures.join("\n");
    EXPECT_TRUE(failures.contains("EPUB: ")) << failures.toStdString();
    // The test book was made from pictures: no PDF for the text-based e-book,
    // and the failure says so rather than naming an empty path.
    EXPECT_TRUE(failures.contains("EPUB: Tiny__Book.epub: the text-based e-book is made from the text of the "
                                  "book's PDF, and this book has no PDF"))
        << failures.toStdString();
    EXPECT_FALSE(failures.contains("Fail to open pdf")) << failures.toStdString();
    EXPECT_TRUE(QFileInfo::exists(output + "index.html"));

    // Without its data documents the web book is not whole: nothing is
    // published, and the earlier publication stays as it was.
    const auto earlier = Snapshot(output);
    hooks.WriteDataDocuments = [](const QString &, QString *error) {
        *error = "disk full";
        return false;
    };
    const TPublishResult refused = Publish(options, nullptr, {}, hooks);
    EXPECT_FALSE(refused.Published);
    EXPECT_EQ(refused.ErrorText, "Data documents: disk full");
    EXPECT_EQ(Snapshot(output), earlier);
}

// A link whose address is longer than the player reads is left out of the
// player's link scripts, and the result names it; the book is published
// with its other links.
TEST_F(PublishPipelineTest, ALinkThePlayerCannotReadIsNamedAmongTheFailures)
{
    TPublishHooks hooks = Hooks();
    const auto writeDocuments = hooks.WriteDataDocuments;
    hooks.WriteDataDocuments = [writeDocuments](const QString &out, QString *error) {
        const QByteArray link = "<hotlink page=\"2\" pagewidth=\"600\" x=\"1\" y=\"1\" width=\"9\" height=\"9\" "
                                "destination=\"";
        return writeDocuments(out, error) &&
               WriteAll(out + "data/hotlinks.xml", "<hotlinks>" + link + "page:3\"/>" + link + "https://example.com/" +
                                                       QByteArray(100000, 'a') + "\"/></hotlinks>");
    };
    const TPublishResult result = Publish(Options(), nullptr, {}, hooks);
    EXPECT_TRUE(result.Published);
    ASSERT_EQ(result.Failures.size(), 1) << result.Failures.join("\n").toStdString();
    EXPECT_TRUE(result.Failures[0].startsWith("Links: the link on page 2 to \"https://example.com/aaa"))
        << result.Failures[0].toStdString();
    EXPECT_TRUE(result.Failures[0].endsWith(
        "is left out: its destination is longer than the 100000 characters the player reads"));
    const QByteArray chunk = ReadAll(output + "data/links/chunk0.js");
    EXPECT_TRUE(chunk.contains("page:3"));
    EXPECT_FALSE(chunk.contains("example.com"));
}

// A separate part that fails (an offline file, an e-book) keeps the earlier
// publication's copy of it; the new web book is published, and the result
// names the failure.
TEST_F(PublishPipelineTest, AFailedPartKeepsTheEarlierPublicationsCopyOfIt)
{
    TPublishOptions options = Options();
    options.MakeExe = true;
    options.MakeEpub = true;
    options.MakeMobi = true;
    options.MakeMacApp = true;
    ASSERT_TRUE(WriteAll(options.PlayerProgram, "earlier player"));
    // Program folders that lack the search page template or the Mac
    // application's skeleton.
    const auto programsWithout = [&](const QString &name, const QString &missing) {
        const QString programs = dir.path() + "/" + name + "/";
        EXPECT_TRUE(CopyFolder(testpaths::programFolder(), programs));
        RemoveEntry(programs + missing);
        return programs;
    };
    const QString noSearchPage = programsWithout("no-page-template", "data/page.dat");
    const QString noSkeleton = programsWithout("no-skeleton", "data/Contents");
    TextEbooks ebooks;
    ebooks.text = "earlier e-book";
    TPublishHooks hooks = Hooks();
    hooks.Ebooks = &ebooks;
    ASSERT_TRUE(Publish(options, nullptr, {}, hooks).Succeeded());
    const QString zip = "offline/Tiny__Book.zip", exe = "offline/Tiny__Book";
    const QStringList ebookFiles = {"ebook/Tiny__Book.epub", "ebook/Tiny__Book_Fixed.epub", "ebook/Tiny__Book.mobi",
                                    "ebook/Tiny__Book_Fixed.mobi"};
    // The search page's bytes are the same from run to run: its file tells.
    const QString searchPage = "WebSearch/page0001.html";
    const QString app = "offline/Tiny__Book.app/Contents/Resources/template/index.html";
    const QStringList parts = QStringList({zip, exe, searchPage, app}) + ebookFiles;
    const auto inode = [&](const QString &part) {
        struct stat st = {};
        return ::stat(QFile::encodeName(output + part).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };

    const struct
    {
        const char *what;
        std::function<void(TPublishOptions &)> breakPart;
        QStringList kept;  // the parts that stay as the earlier publication has them
        QString failure;
    } cases[] = {
        {"the offline package",
         [&](TPublishOptions &o) { o.PlayerProgram = dir.path() + "/no-player"; }, {exe}, "Fail to create offline version!"},
        {"the offline archive",
         [&](TPublishOptions &o) { o.WorkFolder = settingsFile + "/work"; }, {zip, exe},
         "Offline version: Create directory error!"},
        {"the e-books", [&](TPublishOptions &) { ebooks.fails = true; }, ebookFiles, "EPUB: Tiny__Book.epub: the export failed"},
        {"the search pages", [&](TPublishOptions &o) { o.ProgramFolder = noSearchPage; }, {searchPage}, "Search pages: "},
        {"the Mac application", [&](TPublishOptions &o) { o.ProgramFolder = noSkeleton; }, {app},
         "Mac application: The application skeleton"},
    };
    int startPage = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QMap<QString, QByteArray> earlier;
        QMap<QString, ino_t> earlierFile;
        for (const QString &part : parts) {
            earlier[part] = ReadAll(output + part);
            earlierFile[part] = inode(part);
            ASSERT_FALSE(earlier[part].isEmpty()) << part.toStdString();
        }
        // A new web book, player and e-books.
        IniFile(settingsFile).WriteInteger("Settings", "StartPageNumber", ++startPage);
        ASSERT_TRUE(WriteAll(options.PlayerProgram, "player " + QByteArray::number(startPage)));
        ebooks.text = "e-book " + QByteArray::number(startPage);
        ebooks.fails = false;
        TPublishOptions broken = options;
        c.breakPart(broken);
        const TPublishResult result = Publish(broken, nullptr, {}, hooks);
        ASSERT_TRUE(result.Published) << result.ErrorText.toStdString();
        EXPECT_TRUE(result.Failures.join("\n").contains(c.failure)) << result.Failures.join("\n").toStdString();
        EXPECT_TRUE(ReadText(output + "index.html").contains(QString("\"main?page=%1\"").arg(startPage)));
        for (const QString &part : parts) {
            const QByteArray now = ReadAll(output + part);
            if (c.kept.contains(part)) {
                EXPECT_EQ(now, earlier[part]) << part.toStdString();
                EXPECT_EQ(inode(part), earlierFile[part]) << part.toStdString();
            } else {
                EXPECT_TRUE(!now.isEmpty() && inode(part) != earlierFile[part]) << part.toStdString();
                EXPECT_TRUE(part == searchPage || now != earlier[part]) << part.toStdString();
            }
        }
        // The download button links the files the publication holds.
        EXPECT_TRUE(ReadText(output + "data/bookinfo.xml")
                        .contains("zipUrl=\"offline/Tiny__Book.zip\" exeUrl=\"offline/Tiny__Book\""));
        EXPECT_EQ(StagingLeftovers(dir.path()), QStringList());
    }
}

// A part that fails keeps the earlier publication's copy only where the
// earlier list names it: a file of the user's by that name is no earlier
// copy. It stays where it is, and the download button does not link it.
TEST_F(PublishPipelineTest, OnlyWhatTheEarlierListNamesIsKeptAsItsCopy)
{
    // The earlier publication made the package only.
    IniFile settings(settingsFile);
    settings.WriteBool("Settings", "DownloadButton", true);
    settings.WriteBool("Settings", "DownloadExe", true);
    TPublishOptions options = Options();
    ASSERT_TRUE(WriteAll(options.PlayerProgram, "earlier player"));
    ASSERT_TRUE(Publish(options).Succeeded());
    const QByteArray package = ReadAll(output + "offline/Tiny__Book");
    ASSERT_FALSE(package.isEmpty());
    ASSERT_TRUE(WriteAll(output + "offline/Tiny__Book.zip", "the user's own archive"));

    // Both wanted now; the archive, and with it the package, cannot be made.
    options.MakeExe = true;
    options.WorkFolder = settingsFile + "/work";
    const TPublishResult result = Publish(options);
    ASSERT_TRUE(result.Published) << result.ErrorText.toStdString();
    EXPECT_EQ(ReadAll(output + "offline/Tiny__Book"), package);
    EXPECT_EQ(ReadAll(output + "offline/Tiny__Book.zip"), QByteArray("the user's own archive"));
    EXPECT_TRUE(ReadText(output + "data/bookinfo.xml").contains("zipUrl=\"\" exeUrl=\"offline/Tiny__Book\""));
    const QString list = ReadText(output + ".quillora-publication");
    EXPECT_TRUE(list.contains("\noffline/Tiny__Book\n")) << list.toStdString();
    EXPECT_FALSE(list.contains("offline/Tiny__Book.zip")) << list.toStdString();
}

// The disk fills between two publications, leaving room for the web book
// but not for the offline archive: the new web book is published, and the
// earlier archive and package stay.
TEST_F(PublishPipelineTest, OnAFullDiskTheEarlierOfflineEditionStays)
{
    SmallTmpfs disk(48 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    const auto freeBytes = [&] {
        struct statvfs fs = {};
        EXPECT_EQ(::statvfs(QFile::encodeName(disk.Path()).constData(), &fs), 0);
        return qint64(fs.f_bavail) * qint64(fs.f_frsize);
    };
    TPublishOptions options = Options();
    options.OutputFolder = disk.Path() + "/out/";
    options.MakeExe = true;
    ASSERT_TRUE(WriteAll(options.PlayerProgram, "player"));
    ASSERT_TRUE(Publish(options).Succeeded());
    const QByteArray zip = ReadAll(options.OutputFolder + "offline/Tiny__Book.zip");
    const QByteArray exe = ReadAll(options.OutputFolder + "offline/Tiny__Book");
    ASSERT_GT(zip.size(), 256 * 1024);

    // The most room the web book alone takes while it is made (the most
    // before its authoring files go at the last stage).
    IniFile(settingsFile).WriteInteger("Settings", "StartPageNumber", 3);
    TPublishOptions webBook = options;
    webBook.OutputFolder = disk.Path() + "/probe/";
    webBook.MakeExe = false;
    const qint64 before = freeBytes();
    qint64 least = before;
    ASSERT_TRUE(Publish(webBook, nullptr, [&](TPublishStage) { least = std::min(least, freeBytes()); }).Succeeded());
    RemoveFolder(webBook.OutputFolder);
    ASSERT_EQ(freeBytes(), before);
    // Room for it, and for a third of the archive.
    const qint64 filler = before - (before - least) - zip.size() / 3;
    const int fd = ::open(QFile::encodeName(disk.Path() + "/filler").constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::posix_fallocate(fd, 0, filler), 0);
    ::close(fd);

    const TPublishResult result = Publish(options);
    ASSERT_TRUE(result.Published) << result.ErrorText.toStdString();
    const QString failures = result.Failures.join("\n");
    EXPECT_TRUE(failures.contains("Offline archive: ")) << failures.toStdString();
    EXPECT_TRUE(failures.contains(QString::fromLocal8Bit(strerror(ENOSPC)))) << failures.toStdString();
    EXPECT_TRUE(ReadText(options.OutputFolder + "index.html").contains("\"main?page=3\""));
    EXPECT_EQ(ReadAll(options.OutputFolder + "offline/Tiny__Book.zip"), zip);
    EXPECT_EQ(ReadAll(options.OutputFolder + "offline/Tiny__Book"), exe);
    EXPECT_EQ(StagingLeftovers(disk.Path()), QStringList());
}

// A kill at any moment of the commit leaves what the next run finishes:
// the commit stops after each of its renames in turn, and the next run
// finds the new publication whole before it does anything else. A commit
// that failed and was being rolled back is rolled back. A file of the
// user's inside the publication's content/ makes the commit go into that
// folder entry by entry; it stays through all of it.
TEST_F(PublishPipelineTest, ACommitStoppedAtAnyStepIsFinishedOrRolledBackByTheNextRun)
{
    TPublishOptions options = Options();
    options.IncludeMobile = false;  // fewer pictures; the same commit
    ASSERT_TRUE(Publish(options).Succeeded());
    ASSERT_TRUE(WriteAll(output + "content/mine.txt", "the user's own"));
    const auto earlier = Snapshot(output);
    // The stopped runs commit a publication without search pages.
    IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);
    TPublishOptions reference = options;
    reference.OutputFolder = dir.path() + "/reference/";
    ASSERT_TRUE(Publish(reference).Succeeded());
    auto newer = Snapshot(reference.OutputFolder);
    newer["content/mine.txt"] = "the user's own";
    ASSERT_NE(newer, earlier);

    // Stops the commit at the rename after stopAfter, failing the rename
    // failAt (0: none) first; then the next run, of the earlier publication
    // again, shows what it found.
    const auto stopAndRecover = [&](int stopAfter, int failAt, bool *stopped) {
        IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);
        int calls = 0;
        TPublishHooks hooks = Hooks();
        hooks.Rename = [&](const TEntryPlace &from, const TEntryPlace &to) {
            if (++calls > stopAfter)
                throw CommitStopped();
            return calls == failAt ? std::make_error_code(std::errc::io_error) : RenameEntry(from, to);
        };
        *stopped = false;
        try {
            Publish(options, nullptr, {}, hooks);
        } catch (const CommitStopped &) {
            *stopped = true;
        }
        const auto left = Snapshot(output);
        IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", true);
        QMap<QString, QByteArray> found;
        const TPublishResult next = Publish(options, nullptr, [&](TPublishStage stage) {
            if (stage == TPublishStage::Copy)
                found = Snapshot(output);
        });
        EXPECT_TRUE(next.Succeeded()) << next.ErrorText.toStdString();
        EXPECT_EQ(Snapshot(output), earlier);
        EXPECT_EQ(StagingLeftovers(dir.path()), QStringList());
        EXPECT_EQ(StagingLeftovers(output), QStringList());
        return std::pair(left, found);
    };
    int renames = 0;
    for (bool stopped = true; stopped; ++renames) {
        SCOPED_TRACE(renames);
        const auto [left, found] = stopAndRecover(renames, 0, &stopped);
        if (stopped && renames > 0)
            EXPECT_NE(left, earlier);  // the stop was in the middle of the commit
        EXPECT_EQ(found, newer);
    }
    ASSERT_GT(renames, 4);
    // A failed rename in the middle: the rollback that follows is stopped too.
    for (const int failAt : {2, renames / 2, renames - 1}) {
        for (const int undone : {0, 1, 3}) {
            SCOPED_TRACE(QString("fail at %1, stop after %2 more").arg(failAt).arg(undone).toStdString());
            bool stopped = false;
            const auto found = stopAndRecover(failAt + undone, failAt, &stopped).second;
            EXPECT_EQ(found, earlier);
        }
    }
}

// The same with a real kill -9 of a run in another process: the next run,
// into another folder, finishes its commit. A run killed before its commit
// leaves nothing, not even the output folder it made.
TEST_F(PublishPipelineTest, ARunKilledInItsCommitIsFinishedByTheNextRunIntoAnyFolder)
{
    if (PlaysTheRunToKill())
        return;

    ASSERT_TRUE(Publish(Options()).Succeeded());
    IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);
    TPublishOptions reference = Options();
    reference.OutputFolder = dir.path() + "/reference/";
    ASSERT_TRUE(Publish(reference).Succeeded());
    const auto newer = Snapshot(reference.OutputFolder);
    const auto earlier = Snapshot(output);

    const struct
    {
        const char *what;
        QString output;
        int stopAfter;
    } runs[] = {
        {"killed in its commit", output, 4},
        {"killed before its commit, in folders it made", dir.path() + "/made/deep/", -1},
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.what);
        KillARun(run.output, run.stopAfter);
        if (HasFatalFailure())
            return;
        if (run.stopAfter >= 0) {
            const auto left = Snapshot(output);
            EXPECT_NE(left, earlier);
            EXPECT_NE(left, newer);
        } else {
            EXPECT_TRUE(QFileInfo(run.output).isDir());
            // The name it took is free again for the next publication.
            EXPECT_EQ(PublicationFolder(dir.path() + "/made", "deep", kNoCommandLine), run.output);
            EXPECT_FALSE(QFileInfo::exists(run.output));
        }

        TPublishOptions elsewhere = Options();
        elsewhere.OutputFolder = dir.path() + "/elsewhere/";
        const TPublishResult next = Publish(elsewhere);
        EXPECT_TRUE(next.Succeeded()) << next.ErrorText.toStdString();
        if (run.stopAfter >= 0) {
            EXPECT_EQ(Snapshot(output), newer);
        } else {
            EXPECT_FALSE(QFileInfo::exists(dir.path() + "/made"));  // once its staging folder went
        }
        EXPECT_EQ(StagingLeftovers(dir.path()), QStringList());
        EXPECT_EQ(StagingLeftovers(output), QStringList());
        EXPECT_EQ(QDir(GetTempFolder()).entryList({"publishing-*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

// A conversion from the command line finishes the commit of a killed run
// first, before its import, so also when that import fails: found by the
// run's record in the temporary folder, and in the folder -o names when a
// restart emptied the temporary folder.
TEST_F(PublishPipelineTest, AConversionWhoseImportFailsStillFinishesAKilledRunsCommit)
{
    if (PlaysTheRunToKill())
        return;
    IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);
    TPublishOptions reference = Options();
    reference.OutputFolder = dir.path() + "/reference/";
    ASSERT_TRUE(Publish(reference).Succeeded());
    const auto newer = Snapshot(reference.OutputFolder);
    const struct
    {
        const char *what;
        bool recordsGone;
        QString conversionOutput;
    } cases[] = {
        {"its record names it, -o names another folder", false, dir.path() + "/elsewhere/"},
        {"its record is gone, -o names its folder", true, output},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", true);
        ASSERT_TRUE(Publish(Options()).Succeeded());
        const auto earlier = Snapshot(output);
        KillARun(output, 4);
        if (HasFatalFailure())
            return;
        const auto left = Snapshot(output);
        ASSERT_NE(left, earlier);
        ASSERT_NE(left, newer);
        if (c.recordsGone)
            for (const QString &record : QDir(GetTempFolder()).entryList({"publishing-*"}, QDir::Files | QDir::Hidden))
                ASSERT_TRUE(QFile::remove(GetTempFolder() + record));

        // A run that does not end would wait for ever: the watch ends it.
        QTimer watch;
        watch.setSingleShot(true);
        QObject::connect(&watch, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watch.start(120000);
        TCommandLineConversion conversion;
        EXPECT_NE(conversion.Run({"-o", c.conversionOutput, "-t", "Tiny", dir.path() + "/none.pdf"}), 0);
        EXPECT_TRUE(watch.isActive()) << "the conversion did not end";
        EXPECT_EQ(Snapshot(output), newer);
        EXPECT_EQ(StagingLeftovers(dir.path()), QStringList());
    }
}

// An output folder named through a link to a folder is published into (the
// folder it names; the link stays a link), and a folder that cannot be
// made says why.
TEST_F(PublishPipelineTest, ALinkedOutputFolderIsPublishedIntoAndAFolderThatCannotBeMadeSaysWhy)
{
    const QString real = dir.path() + "/real/";
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QFile::link(real, dir.path() + "/link"));
    TPublishOptions linked = Options();
    linked.OutputFolder = dir.path() + "/link";
    for (int round = 0; round < 2; ++round) {  // a new publication, then over it
        const TPublishResult result = Publish(linked);
        ASSERT_TRUE(result.Succeeded()) << result.ErrorText.toStdString();
        EXPECT_TRUE(QFileInfo::exists(real + "index.html"));
        EXPECT_TRUE(QFileInfo(dir.path() + "/link").isSymLink());
        IniFile(settingsFile).WriteBool("Settings", "GenerateSEFiles", false);
    }
    EXPECT_FALSE(QFileInfo::exists(real + "WebSearch"));

    // A read-only file system (root may write into any folder of a writable one).
    const QString readOnly = dir.path() + "/readonly";
    ASSERT_TRUE(QDir().mkpath(readOnly));
    if (::mount("tmpfs", QFile::encodeName(readOnly).constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "a read-only tmpfs cannot be mounted here (needs root)";
    struct Unmount
    {
        QString folder;
        ~Unmount() { ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH); }
    } unmount{readOnly};
    TPublishOptions options = Options();
    options.OutputFolder = readOnly + "/Tiny";
    EXPECT_EQ(Publish(options).ErrorText,
              "Create directory error!\r\n\r\n\"" + options.OutputFolder + "\": " +
                  QString::fromLocal8Bit(strerror(EROFS)));
    // The mount point itself gets no staging folder, inside it or beside it.
    options.OutputFolder = readOnly;
    EXPECT_TRUE(Publish(options).ErrorText.contains("is the top folder of a drive (a mount point)"));
}
