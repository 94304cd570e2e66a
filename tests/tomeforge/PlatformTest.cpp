// The Linux platform layer: private folders, work-folder names, copying and
// removal (never through a link), file tests, the converter start and the log.
#include "BookFolder.h"

#include "QZLinuxPlatform.h"
#include "leftoverfolders.h"
#include "privatefolders.h"
#include "process.h"
#include "qzlog.h"

#include "common/PrivateRunFolders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tomeforgetest;

namespace {

class PlatformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = freshFolder("platform");
        setCurrentPlatform(&m_platform);
    }
    void TearDown() override
    {
        setDebugLog(false);
        setCurrentPlatform(nullptr);
    }

    mode_t modeOf(const fs::path &path)
    {
        struct stat st {};
        lstat(path.c_str(), &st);
        return st.st_mode & 0777;
    }

    QZLinuxPlatform m_platform;
    fs::path m_dir;
};

TEST_F(PlatformTest, TempFolderIsInsideTheRunsOwnPrivateFolder)
{
    const std::string temp = m_platform.tempFolder();
    const fs::path expectedParent = fs::path(std::getenv("TMPDIR")) / ("quillora-" + std::to_string(geteuid()));
    const fs::path run = expectedParent / ("run-" + std::to_string(getpid()));
    EXPECT_EQ(fs::path(temp), run / "qzebook");
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_EQ(modeOf(expectedParent), 0700u);
    EXPECT_EQ(modeOf(run), 0700u);
    EXPECT_EQ(RunFolderOwner(run.filename().string()), static_cast<long long>(getpid()));
    EXPECT_EQ(m_platform.tempFolder(), temp); // looked up once
}

// Only a folder this user made 0700 is private: a planted link, or a folder
// of the name that others could write into, is left as it is.
TEST_F(PlatformTest, APlantedLinkOrAnOpenFolderIsNotTakenAsThePrivateFolder)
{
    const std::string savedTmp = std::getenv("TMPDIR");
    const std::string name = "quillora-" + std::to_string(geteuid());
    const fs::path linkBase = freshFolder("tmpbase");
    fs::create_directory_symlink(freshFolder("elsewhere"), linkBase / name);
    const fs::path openBase = freshFolder("openbase");
    fs::create_directory(openBase / name);
    fs::permissions(openBase / name, fs::perms::all, fs::perm_options::replace);
    for (const fs::path &base : {linkBase, openBase}) {
        setenv("TMPDIR", base.c_str(), 1);
        const std::string folder = PrivateTempFolder();
        setenv("TMPDIR", savedTmp.c_str(), 1);
        EXPECT_EQ(fs::path(folder), base / (name + "-1"));
        EXPECT_FALSE(fs::is_symlink(folder));
        EXPECT_EQ(modeOf(folder), 0700u);
    }
    EXPECT_TRUE(fs::is_symlink(linkBase / name));
    EXPECT_EQ(modeOf(openBase / name), 0777u);
}

TEST_F(PlatformTest, WorkFolderFromATitleStaysInTheTempFolder)
{
    const std::string temp = m_platform.tempFolder();
    const struct {
        const char *title;
        const char *name;
    } cases[] = {
        {"My Book", "epub_My Book"},
        {"../../x", "epub_.._.._x"},
        {"/etc", "epub__etc"},
        {"..", "epub_.."},
        {"a/../../../b", "epub_a_.._.._.._b"},
        {"..\\..\\x", "epub_.._.._x"},
        {"", "epub_"},
        {"Two\nLines\r\tx\x7f", "epub_Two_Lines__x_"},
        // The bidirectional controls, each one "_": U+202E, U+061C, U+200E,
        // U+200F, U+202A, U+202D, U+2066, U+2069.
        {"Invoice\u202Efdp.exe", "epub_Invoice_fdp.exe"},
        {"a\u061Cb\u200Ec\u200Fd", "epub_a_b_c_d"},
        {"\u202Ax\u202D\u2066y\u2069", "epub__x__y_"},
        // Their neighbours stay: U+200D, U+2070, an Arabic letter and sign, an
        // accented letter.
        {"\u200D\u2070\u0627\u061B\u00E9", "epub_\u200D\u2070\u0627\u061B\u00E9"},
    };
    for (const auto &c : cases) {
        const std::string work = workFolderPath(temp, "epub_", c.title);
        EXPECT_EQ(fs::path(work), fs::path(temp) / c.name) << c.title;
        EXPECT_EQ(fs::path(work).lexically_normal().parent_path(), fs::path(temp)) << c.title;
    }
    EXPECT_EQ(workFolderPath(temp, "", ".."), temp + "/_..");
    EXPECT_EQ(workFolderPath("", "epub_", "x"), "");
}

TEST_F(PlatformTest, EachRunGetsAWorkFolderOfItsOwnThatNamesItsProcess)
{
    const std::string first = makeUniqueWorkFolder(m_dir.string(), "epub_", "../My Book");
    const std::string second = makeUniqueWorkFolder(m_dir.string(), "epub_", "../My Book");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    for (const std::string &folder : {first, second}) {
        EXPECT_EQ(fs::path(folder).parent_path(), m_dir);
        EXPECT_EQ(fs::path(folder).filename().string().rfind("epub_.._My Book." + std::to_string(getpid()) + "-", 0), 0u);
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(workFolderOwner(fs::path(folder).filename().string()), static_cast<long>(getpid()));
    }
    for (const char *name : {"epub_Book", "epub_Book.-abcdef", "epub_Book.12-abc", "epub_Book12-abcdef", "12-abcdef"})
        EXPECT_EQ(workFolderOwner(name), 0) << name;
}

// A process id that was in use and is no longer.
long deadProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(PlatformTest, SweepRemovesTheRunFoldersOfEndedRunsOnly)
{
    const std::string dead = std::to_string(deadProcessId());
    const std::string alive = std::to_string(getppid());
    const fs::path outside = freshFolder("outside");
    writeFile(outside / "keep.txt", "keep");

    // What a killed run leaves: its export work folder, its working copy and
    // the converter's own temporary files.
    fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::replace);  // sweeps keep to private folders
    const fs::path leftover = m_dir / ("run-" + dead);
    const fs::path work = leftover / ("qzebook/epub_Old Book." + dead + "-abcdef");
    for (int i = 0; i < 600; ++i) // more than one batch of entries
        writeFile(work / "OEBPS/html" / ("page" + std::to_string(i) + ".html"), "x");
    fs::create_directory_symlink(outside, work / "OEBPS/linked");
    fs::create_symlink(outside / "keep.txt", leftover / "linked.txt");
    writeFile(leftover / "quillora/temp8.pdf", "%PDF");
    writeFile(leftover / "qzebook/converter.a1b2c3/calibre_5.0_tmp_xyz/file", "x");

    const std::string held = "run-" + std::to_string(deadProcessId());
    std::vector<std::string> kept = {
        "run-" + alive,                        // its run goes on
        held,                                  // a run whose pid is not seen here holds it
        "run-" + std::to_string(getpid()),
        "run-",                                // not a name of ours
        "run-" + dead + "x",
        "epub_Old." + dead + "-abcdef",
    };
    for (const std::string &name : kept)
        writeFile(m_dir / name / "file", "x");
    fs::permissions(m_dir / held, fs::perms::owner_all, fs::perm_options::replace);
    RunLock heldByItsRun;
    ASSERT_TRUE(heldByItsRun.Hold((m_dir / held).string(), false));
    const std::string link = "run-" + std::to_string(deadProcessId());
    fs::create_directory_symlink(outside, m_dir / link);
    // Another user's folder of our name is none of our runs'.
    if (geteuid() == 0) {
        const std::string theirs = "run-" + std::to_string(deadProcessId());
        writeFile(m_dir / theirs / "file", "x");
        ASSERT_EQ(chown((m_dir / theirs).c_str(), 65534, 65534), 0);
        kept.push_back(theirs);
    }

    std::atomic<bool> stop{true};
    sweepLeftRunFolders(m_dir.string(), stop);
    EXPECT_TRUE(fs::exists(work / "OEBPS/html/page0.html")) << "a stopped sweep removes nothing";

    stop = false;
    sweepLeftRunFolders(m_dir.string(), stop);
    EXPECT_FALSE(fs::exists(leftover));
    for (const std::string &name : kept)
        EXPECT_TRUE(fs::exists(m_dir / name / "file")) << name;
    EXPECT_TRUE(fs::is_symlink(m_dir / link));
    EXPECT_EQ(readFile(outside / "keep.txt"), "keep");

    // The sweep of an export's frame runs beside it and is done or stopped when it ends.
    writeFile(leftover / "file", "x");
    { const LeftoverSweep sweep(m_dir.string()); }
    EXPECT_EQ(readFile(outside / "keep.txt"), "keep");
}

TEST(ProcessOwner, OnlyAnEndedProcessCountsAsGone)
{
    EXPECT_TRUE(ownerIsGone(deadProcessId()));
    for (long pid : {0L, -1L, static_cast<long>(getpid()), static_cast<long>(getppid()), 1L})
        EXPECT_FALSE(ownerIsGone(pid)) << pid;
}

TEST_F(PlatformTest, CreateFolderMakesOneLevel)
{
    EXPECT_TRUE(m_platform.createFolder((m_dir / "one").string()));
    EXPECT_FALSE(m_platform.createFolder((m_dir / "one").string())); // already there
    EXPECT_FALSE(m_platform.createFolder((m_dir / "two/three").string()));
}

TEST_F(PlatformTest, CopyFileCreatesOneMissingLevelOnly)
{
    writeFile(m_dir / "a.txt", "alpha");
    EXPECT_TRUE(m_platform.copyFile((m_dir / "a.txt").string(), (m_dir / "new/a.txt").string()));
    EXPECT_EQ(readFile(m_dir / "new/a.txt"), "alpha");
    EXPECT_FALSE(m_platform.copyFile((m_dir / "a.txt").string(), (m_dir / "x/y/a.txt").string()));
    EXPECT_FALSE(m_platform.copyFile((m_dir / "missing.txt").string(), (m_dir / "b.txt").string()));
}

TEST_F(PlatformTest, CopyFileReplacesALinkedTargetNotItsTarget)
{
    writeFile(m_dir / "a.txt", "alpha");
    writeFile(m_dir / "precious.txt", "keep");
    fs::create_symlink(m_dir / "precious.txt", m_dir / "target.txt");
    EXPECT_TRUE(m_platform.copyFile((m_dir / "a.txt").string(), (m_dir / "target.txt").string()));
    EXPECT_FALSE(fs::is_symlink(m_dir / "target.txt"));
    EXPECT_EQ(readFile(m_dir / "target.txt"), "alpha");
    EXPECT_EQ(readFile(m_dir / "precious.txt"), "keep");
}

TEST_F(PlatformTest, CopyDirectoryReplacesTheTargetCompletely)
{
    writeFile(m_dir / "template/OEBPS/page01.xhtml", "page");
    writeFile(m_dir / "template/mimetype", "application/epub+zip");
    writeFile(m_dir / "outside.txt", "outside");
    fs::create_symlink(m_dir / "outside.txt", m_dir / "template/link");
    writeFile(m_dir / "work/old.txt", "stale");

    EXPECT_TRUE(m_platform.copyDirectory((m_dir / "template").string(), (m_dir / "work").string()));
    EXPECT_FALSE(fs::exists(m_dir / "work/old.txt"));
    EXPECT_EQ(readFile(m_dir / "work/OEBPS/page01.xhtml"), "page");
    EXPECT_EQ(readFile(m_dir / "work/mimetype"), "application/epub+zip");
    // A link becomes a real file: writing into the copy cannot reach outside it.
    EXPECT_FALSE(fs::is_symlink(m_dir / "work/link"));
    EXPECT_EQ(readFile(m_dir / "work/link"), "outside");

    fs::create_directory_symlink(m_dir / "template", m_dir / "linkedTemplate");
    EXPECT_TRUE(m_platform.copyDirectory((m_dir / "linkedTemplate").string(), (m_dir / "work3").string()));
    EXPECT_FALSE(fs::is_symlink(m_dir / "work3"));
    EXPECT_EQ(readFile(m_dir / "work3/mimetype"), "application/epub+zip");

    EXPECT_FALSE(m_platform.copyDirectory((m_dir / "nothing").string(), (m_dir / "work2").string()));
    EXPECT_FALSE(fs::exists(m_dir / "work2"));
}

TEST_F(PlatformTest, RemovePathNeverFollowsALink)
{
    writeFile(m_dir / "keep/inner/file.txt", "keep");
    fs::create_directory_symlink(m_dir / "keep", m_dir / "work");
    writeFile(m_dir / "tree/sub/x.txt", "x");
    fs::create_directory_symlink(m_dir / "keep", m_dir / "tree/sub/link");

    fs::create_directory_symlink(m_dir / "keep", m_dir / "slashed");

    EXPECT_TRUE(m_platform.removePath((m_dir / "work").string()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_dir / "work")));
    // Named with a trailing "/", the link is still removed as the link.
    EXPECT_TRUE(m_platform.removePath((m_dir / "slashed").string() + "/"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_dir / "slashed")));
    EXPECT_TRUE(m_platform.removePath((m_dir / "tree").string()));
    EXPECT_FALSE(fs::exists(m_dir / "tree"));
    EXPECT_EQ(readFile(m_dir / "keep/inner/file.txt"), "keep");
}

TEST_F(PlatformTest, RemovingAMissingPathFailsAndIsLogged)
{
    fs::remove(m_platform.logPath());
    setDebugLog(true);
    EXPECT_FALSE(m_platform.removePath((m_dir / "missing").string()));
    EXPECT_FALSE(m_platform.removePath(""));
    const std::string log = readFile(m_platform.logPath());
    EXPECT_NE(log.find("remove file: " + (m_dir / "missing").string()), std::string::npos);
    EXPECT_NE(log.find("remove file error: "), std::string::npos);
}

TEST_F(PlatformTest, FileExistsOnlyForReadableFiles)
{
    writeFile(m_dir / "a.txt", "a");
    ASSERT_EQ(mkfifo((m_dir / "pipe").c_str(), 0600), 0);
    EXPECT_TRUE(m_platform.fileExists((m_dir / "a.txt").string()));
    EXPECT_FALSE(m_platform.fileExists(m_dir.string()));
    EXPECT_FALSE(m_platform.fileExists((m_dir / "missing").string()));
    EXPECT_FALSE(m_platform.fileExists((m_dir / "pipe").string())); // and does not wait for a writer
}

TEST_F(PlatformTest, TextsComeBackWellFormed)
{
    EXPECT_EQ(m_platform.utf8ToAnsi(""), "");
    EXPECT_EQ(m_platform.utf8ToAnsi("page1.jpg"), "page1.jpg");
    EXPECT_EQ(m_platform.utf8ToAnsi("B\xC3\xA4r \xE2\x82\xAC"), "B\xC3\xA4r \xE2\x82\xAC");
    EXPECT_EQ(m_platform.utf8ToAnsi("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(m_platform.utf8ToAnsi("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD"); // overlong "/"
    EXPECT_EQ(m_platform.ansiToUtf8(std::string("ab\0cd", 5)), "ab");
}

TEST_F(PlatformTest, LogsGoToTheUserDataFolder)
{
    EXPECT_EQ(fs::path(m_platform.logPath()), fs::path(std::getenv("XDG_DATA_HOME")) / "Quillora/qzebook.log");
    EXPECT_EQ(fs::path(m_platform.mobiLogPath()), fs::path(std::getenv("XDG_DATA_HOME")) / "Quillora/mobi.log");
}

TEST_F(PlatformTest, LogWritesEntriesOnlyWhenSwitchedOn)
{
    fs::remove(m_platform.logPath());
    logMessage("quiet %d", 1);
    EXPECT_FALSE(fs::exists(m_platform.logPath()));

    setDebugLog(true);
    logMessage("entry %d, %s", 42, "text");
    appendLogLine("100% plain");
    const std::string log = readFile(m_platform.logPath());
    // "yyyy-mm-dd hh:mm:ss  entry 42, text" then an empty line, twice.
    ASSERT_GE(log.size(), 21u);
    EXPECT_EQ(log.substr(19, 2), "  ");
    EXPECT_EQ(log.substr(21, std::string("entry 42, text\n\n").size()), "entry 42, text\n\n");
    EXPECT_NE(log.find("  100% plain\n\n"), std::string::npos);
}

// A log past its limit keeps its last part from a whole entry on; the next
// entry follows it. A log below the limit is left as it is.
TEST_F(PlatformTest, LogPastItsLimitKeepsItsLastWholeEntries)
{
    setDebugLog(true);
    const std::string path = m_platform.logPath();
    std::string old;
    for (long n = 0; static_cast<long>(old.size()) <= LogSizeLimit; ++n)
        old += "2013- 5- 7 14: 3: 9  entry " + std::to_string(n) + "\nof two lines\n\n";
    writeFile(path, old);
    logMessage("the newest");
    const std::string log = readFile(path);
    EXPECT_LE(static_cast<long>(log.size()), LogKeptSize + 100);
    EXPECT_GT(static_cast<long>(log.size()), LogKeptSize / 2);
    EXPECT_EQ(log.rfind("2013- 5- 7 14: 3: 9  entry ", 0), 0u) << log.substr(0, 80);  // a whole entry first
    EXPECT_EQ(log.substr(log.size() - 12), "the newest\n\n");
    // Before it, the old log's last part as it was.
    const std::string before = log.substr(0, log.rfind("the newest") - 21);
    ASSERT_LE(before.size(), old.size());
    EXPECT_EQ(old.substr(old.size() - before.size()), before);

    // A converter log has lines, not entries: it is cut at a whole line.
    std::string lines;
    for (long n = 0; static_cast<long>(lines.size()) <= LogSizeLimit; ++n)
        lines += "converter line " + std::to_string(n) + "\n";
    const fs::path converterLog = m_dir / "mobi.log";
    writeFile(converterLog, lines);
    trimLogFile(converterLog.string());
    const std::string kept = readFile(converterLog);
    EXPECT_LE(static_cast<long>(kept.size()), LogKeptSize);
    EXPECT_EQ(kept.rfind("converter line ", 0), 0u);
    EXPECT_EQ(lines.substr(lines.size() - kept.size()), kept);

    writeFile(converterLog, "short\n");
    trimLogFile(converterLog.string());
    EXPECT_EQ(readFile(converterLog), "short\n");
    fs::remove(path);
}

TEST_F(PlatformTest, LogTimeIsPaddedWithBlanks)
{
    std::tm time {};
    time.tm_year = 2013 - 1900;
    time.tm_mon = 4;
    time.tm_mday = 7;
    time.tm_hour = 14;
    time.tm_min = 3;
    time.tm_sec = 9;
    EXPECT_EQ(formatLogTime(time), "2013- 5- 7 14: 3: 9  ");
}

// A stand-in converter: records its arguments and folder, says something,
// and writes the output file next to the package document.
void writeFakeConverter(const fs::path &folder)
{
    writeFile(folder / "kindlegen",
              "#!/bin/sh\n"
              "here=$(dirname \"$0\")\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$here/args.txt\"\n"
              "pwd > \"$here/cwd.txt\"\n"
              "echo converter speaking\n"
              "echo mobi > \"$(dirname \"$5\")/$7\"\n");
    fs::permissions(folder / "kindlegen", fs::perms::owner_all);
}

TEST_F(PlatformTest, ConverterGetsItsArgumentsVerbatimAndIsWaitedFor)
{
    const fs::path tools = m_dir / "templates";
    writeFakeConverter(tools);
    // Quotes, blanks and shell syntax in a path must reach the program as they are.
    const fs::path work = m_dir / "epub_a \"b\" $(touch pwned); c";
    fs::create_directories(work);
    const std::string opf = (work / "content.opf").string();
    const std::string log = (m_dir / "mobi.log").string();

    EXPECT_EQ(m_platform.runKindlegen(tools.string(), opf, log, "test.mobi"), 0);

    EXPECT_EQ(readFile(tools / "args.txt"), "-locale\nen\n-verbose\n-c0\n" + opf + "\n-o\ntest.mobi\n");
    EXPECT_EQ(readFile(work / "test.mobi"), "mobi\n"); // there as soon as the call returns
    EXPECT_FALSE(fs::exists(m_dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_EQ(readFile(tools / "cwd.txt"), m_platform.appFolder() + "\n");
    EXPECT_EQ(readFile(log), "converter speaking\n");
}

TEST_F(PlatformTest, MissingConverterIsNoCrash)
{
    EXPECT_EQ(m_platform.runKindlegen((m_dir / "none").string(), (m_dir / "content.opf").string(), "", "test.mobi"), -1);
    EXPECT_FALSE(fs::exists(m_dir / "test.mobi"));
}

// The converter's word decides: its exit status is the result.
TEST_F(PlatformTest, ConverterExitStatusIsTheResult)
{
    const fs::path tools = m_dir / "failing";
    writeFile(tools / "kindlegen", "#!/bin/sh\necho cannot >&2\nexit 5\n");
    fs::permissions(tools / "kindlegen", fs::perms::owner_all);
    EXPECT_EQ(m_platform.runKindlegen(tools.string(), (m_dir / "content.opf").string(), "", "test.mobi"), 5);
}

TEST_F(PlatformTest, ProgramRunReportsStartAndExitCode)
{
    const ProgramRun ok = runProgramAndWait("/bin/sh", {"-c", "exit 3"}, m_dir.string(), "");
    EXPECT_TRUE(ok.started);
    EXPECT_EQ(ok.exitCode, 3);
    const ProgramRun missing = runProgramAndWait((m_dir / "nothing").string(), {}, "", "");
    EXPECT_FALSE(missing.started);
    // No search of PATH: a bare name is not a program here.
    EXPECT_FALSE(runProgramAndWait("sh", {"-c", "exit 0"}, "", "").started);
}

TEST_F(PlatformTest, ProgramRunUsesTheWorkingFolderAndAppendsItsOutput)
{
    const std::string out = (m_dir / "out.txt").string();
    writeFile(out, "before\n");
    const ProgramRun run = runProgramAndWait("/bin/sh", {"-c", "pwd; echo oops >&2; read x || echo no-input"}, m_dir.string(), out);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFile(out), "before\n" + m_dir.string() + "\noops\nno-input\n");
}

// True once no process has the id written in pidFile (bounded wait: the
// kernel's reaping of orphans takes a moment).
bool processOfFileEnds(const fs::path &pidFile)
{
    const long pid = std::atol(readFile(pidFile).c_str());
    if (pid <= 0)
        return false;
    for (int i = 0; i < 600; ++i) {
        if (kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            return true;
        usleep(50'000);
    }
    return false;
}

// A converter that writes its own pid and that of a child it starts, then
// waits for the child (300 s) or, with exitAtOnce, ends and leaves it running.
fs::path writeLingeringConverter(const fs::path &folder, bool exitAtOnce)
{
    const std::string pids = folder.string();
    writeFile(folder / "kindlegen", "#!/bin/sh\n"
                                    "sleep 300 &\n"
                                    "echo $! > '" + pids + "/child.tmp' && mv '" + pids + "/child.tmp' '" + pids + "/child'\n"
                                    "echo $$ > '" + pids + "/converter'\n" +
                                        (exitAtOnce ? "exit 0\n" : "wait\n"));
    fs::permissions(folder / "kindlegen", fs::perms::owner_all);
    return folder;
}

// A converter past its time limit, cancelled, or ending with a child still
// running: nothing it started outlives the call.
TEST_F(PlatformTest, NothingTheConverterStartedOutlivesTheCall)
{
    const struct {
        const char *name;
        bool exitAtOnce;
        bool cancel;
        int result;
    } cases[] = {
        {"time limit", false, false, kConverterTimedOut},
        {"cancelled", false, true, kConverterCancelled},
        {"a child left running", true, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path tools = writeLingeringConverter(freshFolder("lingering"), c.exitAtOnce);
        QZLinuxPlatform platform;
        // Time enough to start its child on a busy machine; a limit the
        // cancelled case never reaches: it is cancelled once its child runs.
        platform.setConverterTimeLimit(c.cancel ? 600 : 3);
        if (c.cancel)
            platform.setCancelCheck([&] { return fs::exists(tools / "child") && fs::exists(tools / "converter"); });
        EXPECT_EQ(platform.runKindlegen(tools.string(), (m_dir / "content.opf").string(), "", "test.mobi"), c.result);
        ASSERT_TRUE(fs::exists(tools / "child"));
        EXPECT_TRUE(processOfFileEnds(tools / "child"));
        if (fs::exists(tools / "converter"))
            EXPECT_TRUE(processOfFileEnds(tools / "converter"));
    }
}

} // namespace
