/*
 * Exercises MediaConverterRunner, which probes a source's duration with ffprobe and then converts
 * it to a target with ffmpeg. It reports through its ProgressChanged and Finished signals, and
 * afterwards through Succeeded, Cancelled, ErrorText, Percent and PartialFile. Some tests run the
 * installed ffmpeg on clips made from its test sources. Others hand the runner fake shell scripts
 * through ConverterTools, so that exit codes, hangs, cancels and destruction can be forced. Each
 * test waits for Finished and then checks the outcome and the exact files left in the folder.
 */
#include "MediaTestSupport.h"
#include "common/Formats.h"
#include "pages/MediaConverterRunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace mediatest;

namespace {

// Each test gets a fresh temporary folder, removed with the fixture. SetUp stops the test when the
// folder could not be made.
class MediaConverterRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString &name) const { return dir.filePath(name); }

    // Runs a conversion to its end (bounded); the progress values seen.
    QList<int> Convert(MediaConverterRunner &runner, TConversionKind kind, const QString &source, const QString &target)
    {
        QList<int> seen;
        // Connected before Start, so progress sent while Start itself runs is also kept.
        QObject::connect(&runner, &MediaConverterRunner::ProgressChanged, [&seen](int p) { seen.append(p); });
        QSignalSpy finished(&runner, &MediaConverterRunner::Finished);
        runner.Start(kind, source, target);
        // Start can emit Finished before it returns, as the missing-piece cases show. The spy then
        // already holds the signal, and waiting for another would only run into the timeout.
        if (finished.isEmpty()) {
            EXPECT_TRUE(finished.wait(60000)) << "the conversion did not end";
        }
        // A run must end with exactly one Finished, whatever the outcome.
        EXPECT_EQ(finished.count(), 1);
        EXPECT_FALSE(runner.IsRunning());
        return seen;
    }

    ConverterTools FakeTools(const QString &ffmpegBody, int stallMs = 30000)
    {
        ConverterTools tools;
        // The script has a fixed name so the FolderEntries lists can name it. Calling this again
        // in one test overwrites the same file, as the loop over failing converters does.
        tools.ffmpeg = WriteFakeConverter(dir.path(), "fake-ffmpeg", ffmpegBody);
        tools.ffprobe = WriteFakeProbe(dir.path());
        tools.stallTimeoutMs = stallMs;
        return tools;
    }

    QTemporaryDir dir;
};

// Real ffmpeg: a video becomes H.264 (yuv420p) with AAC at 44,100 Hz in MP4,
// odd frame sizes included, and nothing but the target is left beside it.
TEST_F(MediaConverterRunnerTest, ConvertsVideoToH264AndAac)
{
    // The odd size checks that the target still gets an even width, which the assertion on width %
    // 2 below tests.
    for (const QString &size : {QStringLiteral("160x120"), QStringLiteral("161x121")}) {
        SCOPED_TRACE(size.toStdString());
        // A folder per size, so the folder listing sees only this run's files.
        QTemporaryDir work;
        const QString source = work.filePath("clip.avi");
        const QString target = work.filePath("clip.mp4");
        ASSERT_TRUE(MakeVideoClip(source, size));

        // A default-built ConverterTools, with which these tests expect the installed ffmpeg and
        // ffprobe to run.
        MediaConverterRunner runner(ConverterTools{});
        const QList<int> seen = Convert(runner, TConversionKind::Video, source, target);
        ASSERT_TRUE(runner.Succeeded()) << runner.ErrorText().toStdString();
        EXPECT_TRUE(runner.ErrorText().isEmpty());
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.last(), 100);
        // Progress may repeat but must never fall, and it must end at 100.
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

        const QList<StreamFacts> streams = ProbeStreams(target);
        ASSERT_EQ(streams.size(), 2);
        EXPECT_EQ(streams[0].type, "video");
        EXPECT_EQ(streams[0].codec, "h264");
        EXPECT_EQ(streams[0].pixelFormat, "yuv420p");
        EXPECT_EQ(streams[0].width % 2, 0);
        EXPECT_EQ(streams[1].codec, "aac");
        EXPECT_EQ(streams[1].sampleRate, "44100");
        // Only source and target remain, so no partial or temporary file is left beside them.
        EXPECT_EQ(FolderEntries(work.path()), QStringList({"clip.avi", "clip.mp4"}));
    }
}

// Real ffmpeg: a 22,050 Hz WAV becomes MP3 at 44,100 Hz. The names hold
// characters a shell or ffmpeg would read as commands, options or protocols,
// and an older target is replaced.
TEST_F(MediaConverterRunnerTest, ConvertsSoundToMp3WhateverTheNames)
{
    const QString source = Path("-i $(touch pwned) a|b;c'.wav");
    const QString target = Path("concat:-y `touch pwned2`.mp3");
    ASSERT_TRUE(MakeWavClip(source));
    ASSERT_TRUE(WriteBytesFile(target, "old"));

    MediaConverterRunner runner(ConverterTools{});
    Convert(runner, TConversionKind::Audio, source, target);
    ASSERT_TRUE(runner.Succeeded()) << runner.ErrorText().toStdString();

    const QList<StreamFacts> streams = ProbeStreams(target);
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams[0].codec, "mp3");
    EXPECT_EQ(streams[0].sampleRate, "44100");
    // Only these two names remain: the old target was replaced under its own name, and no file
    // named by a word of either path was made.
    EXPECT_EQ(FolderEntries(dir.path()), Sorted({QFileInfo(target).fileName(), QFileInfo(source).fileName()}));
    // The file "pwned" would appear in the current directory only if some shell had run the $(...)
    // part of the source name.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("pwned")));
}

// A file ffmpeg cannot read is told, and the older target stays as it was.
TEST_F(MediaConverterRunnerTest, UnreadableSourceKeepsTheOldTarget)
{
    const QString source = Path("broken.avi");
    const QString target = Path("broken.mp4");
    ASSERT_TRUE(WriteBytesFile(source, "this is no video at all"));
    // An existing target with known bytes, so the test can see whether a failed run touched it.
    ASSERT_TRUE(WriteBytesFile(target, "old"));

    MediaConverterRunner runner(ConverterTools{});
    Convert(runner, TConversionKind::Video, source, target);
    EXPECT_FALSE(runner.Succeeded());
    EXPECT_TRUE(runner.ErrorText().contains("cannot be read")) << runner.ErrorText().toStdString();
    // The old bytes survive, so the runner does not write the target itself before the conversion
    // has succeeded.
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(FolderEntries(dir.path()), QStringList({"broken.avi", "broken.mp4"}));
}

// The source or the target folder missing, or a converter program that is not there.
TEST_F(MediaConverterRunnerTest, MissingPiecesAreToldBeforeAnythingRuns)
{
    const QString source = Path("clip.wav");
    ASSERT_TRUE(MakeWavClip(source));
    const QString notExecutable = Path("plain-file");
    QFile(notExecutable).open(QIODevice::WriteOnly);

    // Each case gives the text its error must contain. The bare-name cases expect the missing
    // program's name in quotes. The last case names a file that exists but has no execute
    // permission.
    const struct { const char *what; QString source; QString target; QString ffmpeg; QString ffprobe; const char *text; } cases[] = {
        {"no source", Path("none.wav"), Path("a.mp3"), "ffmpeg", "ffprobe", "cannot be found or cannot be read"},
        {"no folder", source, Path("missing/a.mp3"), "ffmpeg", "ffprobe", "cannot be written to"},
        {"ffmpeg path", source, Path("a.mp3"), Path("no-such-ffmpeg"), "ffprobe", "cannot be found. Please install ffmpeg"},
        {"ffmpeg name", source, Path("a.mp3"), "quillora-no-such-ffmpeg", "ffprobe", "\"quillora-no-such-ffmpeg\" cannot be found"},
        {"ffprobe name", source, Path("a.mp3"), "ffmpeg", "quillora-no-such-ffprobe", "\"quillora-no-such-ffprobe\" cannot be found"},
        {"not executable", source, Path("a.mp3"), notExecutable, "ffprobe", "cannot be found"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ConverterTools tools;
        tools.ffmpeg = c.ffmpeg;
        tools.ffprobe = c.ffprobe;
        MediaConverterRunner runner(tools);
        Convert(runner, TConversionKind::Audio, c.source, c.target);
        EXPECT_FALSE(runner.Succeeded());
        EXPECT_TRUE(runner.ErrorText().contains(c.text)) << runner.ErrorText().toStdString();
        // These failures are reported before a target is made.
        EXPECT_FALSE(QFileInfo::exists(c.target));
    }
}

// Fake converters that fail in their own ways: each is told, the partial
// output is removed and no target is made.
TEST_F(MediaConverterRunnerTest, FailingConverterLeavesNoTarget)
{
    const QString source = Path("clip.avi");
    QFile(source).open(QIODevice::WriteOnly);  // the fakes never read it

    // With exit 3 the error names the code, and with exit 1 it shows the converter's error output.
    // An exit 0 that leaves a zero-byte or missing file still fails. A kill by signal gives no
    // exit code at all.
    const struct { const char *what; QString body; const char *text; } cases[] = {
        {"exit code", "printf 'partial' > \"$out\"\necho 'Encoder exploded' >&2\nexit 3",
         "ended with code 3"},
        {"error text", "echo 'Encoder exploded' >&2\nexit 1", "Encoder exploded"},
        {"empty output", ": > \"$out\"\nexit 0", "wrote nothing"},
        {"no output", "exit 0", "wrote nothing"},
        {"killed", "printf 'partial' > \"$out\"\nkill -9 $$", "stopped unexpectedly"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = Path("clip.mp4");
        MediaConverterRunner runner(FakeTools(c.body));
        Convert(runner, TConversionKind::Video, source, target);
        EXPECT_FALSE(runner.Succeeded());
        EXPECT_TRUE(runner.ErrorText().contains(c.text)) << runner.ErrorText().toStdString();
        // Only the source and the fake scripts remain: the partial output written by the "exit
        // code" and "killed" fakes has been removed.
        EXPECT_EQ(FolderEntries(dir.path()), QStringList({"clip.avi", "fake-ffmpeg", "fake-ffprobe"}));
    }
}

TEST_F(MediaConverterRunnerTest, ConverterThatCannotStartIsTold)
{
    const QString source = Path("clip.avi");
    QFile(source).open(QIODevice::WriteOnly);
    // FakeTools makes the script executable. Overwriting it with Truncate keeps that permission,
    // so the start fails on the missing interpreter instead of the script exiting with a code.
    ConverterTools tools = FakeTools("exit 0");
    // An executable whose interpreter is missing: the start itself fails.
    QFile script(tools.ffmpeg);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("#!/nonexistent/interpreter\n");
    script.close();

    MediaConverterRunner runner(tools);
    Convert(runner, TConversionKind::Video, source, Path("clip.mp4"));
    EXPECT_FALSE(runner.Succeeded());
    EXPECT_TRUE(runner.ErrorText().contains("could not be started")) << runner.ErrorText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("clip.mp4")));
}

// Progress is read line by line as it comes and measured against the probed duration.
TEST_F(MediaConverterRunnerTest, ProgressFollowsTheConverterOutput)
{
    const QString source = Path("clip.avi");
    QFile(source).open(QIODevice::WriteOnly);
    // The probe reports 2.000000 s, which is 2000000 µs. The frame and N/A lines give no percent.
    // The times give 25, 50, 75 and 100, and progress=end gives 100 again. The expected list holds
    // a single 100, so a repeated value is not sent twice.
    ConverterTools tools = FakeTools(
        "printf 'data' > \"$out\"\n"
        "printf 'frame=1\\nout_time_us=N/A\\nprogress=continue\\n'\n"
        "for t in 500000 1000000 1500000; do printf 'out_time_us=%s\\nprogress=continue\\n' $t; sleep 0.05; done\n"
        "printf 'out_time_us=2000000\\nprogress=end\\n'");
    // Replaces the default one-second probe written by FakeTools.
    tools.ffprobe = WriteFakeProbe(dir.path(), "2.000000");

    MediaConverterRunner runner(tools);
    const QList<int> seen = Convert(runner, TConversionKind::Video, source, Path("clip.mp4"));
    ASSERT_TRUE(runner.Succeeded()) << runner.ErrorText().toStdString();
    EXPECT_EQ(seen, QList<int>({25, 50, 75, 100}));
    EXPECT_EQ(ReadBytes(Path("clip.mp4")), "data");
}

// A converter that goes silent is ended after the stall time and told.
TEST_F(MediaConverterRunnerTest, HangingConverterIsEnded)
{
    const QString source = Path("clip.avi");
    QFile(source).open(QIODevice::WriteOnly);
    // exec makes sleep take over the shell's pid, so the pid file names the process that must be
    // ended. The 500 ms stall time passes after the single progress line.
    MediaConverterRunner runner(FakeTools(
        "echo $$ > \"" + Path("pid") + "\"\nprintf 'partial' > \"$out\"\n"
        "printf 'out_time_us=100000\\nprogress=continue\\n'\nexec sleep 60", 500));
    Convert(runner, TConversionKind::Video, source, Path("clip.mp4"));
    EXPECT_FALSE(runner.Succeeded());
    // A stall counts as a failure with an error text, not as a cancel.
    EXPECT_FALSE(runner.Cancelled());
    EXPECT_TRUE(runner.ErrorText().contains("stopped responding")) << runner.ErrorText().toStdString();
    EXPECT_TRUE(ProcessGone(ReadPid(Path("pid"))));
    // The pid file is the test's own; the partial output is gone.
    EXPECT_EQ(FolderEntries(dir.path()), QStringList({"clip.avi", "fake-ffmpeg", "fake-ffprobe", "pid"}));
}

// Cancel while the converter works: it is ended and its partial output removed.
TEST_F(MediaConverterRunnerTest, CancelEndsTheConverter)
{
    const QString source = Path("clip.avi");
    QFile(source).open(QIODevice::WriteOnly);
    MediaConverterRunner runner(FakeTools(
        "echo $$ > \"" + Path("pid") + "\"\n"
        "t=0; while true; do t=$((t+10000)); printf 'x' >> \"$out\"; "
        "printf 'out_time_us=%s\\nprogress=continue\\n' $t; sleep 0.05; done"));
    QSignalSpy finished(&runner, &MediaConverterRunner::Finished);
    QSignalSpy progress(&runner, &MediaConverterRunner::ProgressChanged);
    runner.Start(TConversionKind::Video, source, Path("clip.mp4"));
    // Against the default 1 s probe, each line of the loop adds 10000 µs, which is 1 %. Two
    // percent therefore arrives after about two lines, 100 ms.
    while (runner.Percent() < 2 && progress.wait(10000)) {}
    ASSERT_GE(runner.Percent(), 2);
    ASSERT_TRUE(QFileInfo::exists(runner.PartialFile()));
    const QString partial = runner.PartialFile();

    // Cancel finishes synchronously: Finished has been emitted by the time it returns, and a
    // cancel leaves ErrorText empty.
    runner.Cancel();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(runner.Cancelled());
    EXPECT_FALSE(runner.Succeeded());
    EXPECT_TRUE(runner.ErrorText().isEmpty());
    EXPECT_TRUE(ProcessGone(ReadPid(Path("pid"))));
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_FALSE(QFileInfo::exists(Path("clip.mp4")));
}

// Cancel while the duration is still being read ends the probe; nothing is converted.
TEST_F(MediaConverterRunnerTest, CancelWhileProbingEndsTheProbe)
{
    const QString source = Path("clip.avi");
    QFile(source).open(QIODevice::WriteOnly);
    ConverterTools tools = FakeTools("printf 'converted' > \"$out\"");
    // A probe that never ends and writes its pid, so the cancel lands in the probing stage.
    tools.ffprobe = WriteFakeConverter(dir.path(), "slow-ffprobe", "echo $$ > \"" + Path("pid") + "\"\nexec sleep 60");
    MediaConverterRunner runner(tools);
    QSignalSpy finished(&runner, &MediaConverterRunner::Finished);
    runner.Start(TConversionKind::Video, source, Path("clip.mp4"));
    // Polls up to 500 × 20 ms, which is 10 s, for the probe to write its pid.
    for (int i = 0; i < 500 && ReadPid(Path("pid")) == 0; ++i)
        QTest::qWait(20);
    ASSERT_NE(ReadPid(Path("pid")), 0);

    runner.Cancel();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(runner.Cancelled());
    EXPECT_TRUE(ProcessGone(ReadPid(Path("pid"))));
    // Lets a late signal from the ended probe arrive. The count stays 1, and the converter never
    // ran, so no target exists.
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(Path("clip.mp4")));
}

// Ending the runner while it works (its window closed) ends the converter too.
TEST_F(MediaConverterRunnerTest, DestroyingTheRunnerEndsTheConverter)
{
    const QString source = Path("clip.avi");
    QFile(source).open(QIODevice::WriteOnly);
    QString partial;
    {
        MediaConverterRunner runner(FakeTools(
            "echo $$ > \"" + Path("pid") + "\"\nprintf 'partial' > \"$out\"\n"
            "printf 'out_time_us=500000\\nprogress=continue\\n'\nexec sleep 60"));
        QSignalSpy progress(&runner, &MediaConverterRunner::ProgressChanged);
        runner.Start(TConversionKind::Video, source, Path("clip.mp4"));
        // 500000 µs of the default 1 s probe gives 50.
        while (runner.Percent() < 50 && progress.wait(10000)) {}
        ASSERT_EQ(runner.Percent(), 50);
        partial = runner.PartialFile();
        ASSERT_TRUE(QFileInfo::exists(partial));
    }
    // Destroying the runner ended the converter and removed its partial output.
    EXPECT_TRUE(ProcessGone(ReadPid(Path("pid"))));
    EXPECT_FALSE(QFileInfo::exists(partial));
}

} // namespace
