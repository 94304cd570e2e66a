#include "FakePrompter.h"
#include "MediaTestSupport.h"
#include "ui/MediaConvertFrm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace mediatest;

namespace {

TVideoConverterForm *ShownForm()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TVideoConverterForm *>(w); form && form->isVisible())
            return form;
    return nullptr;
}

// The label shows the whole path when it fits its width, else the path
// shortened in the middle: its start and its end around an ellipsis.
bool ShowsPath(const QString &shown, const QString &path, const QFontMetrics &font, int width)
{
    if (font.horizontalAdvance(path) <= width)
        return shown == path;
    const qsizetype cut = shown.indexOf(QChar(0x2026));
    return cut > 0 && cut < shown.size() - 1 && path.startsWith(shown.left(cut)) &&
           path.endsWith(shown.mid(cut + 1)) && font.horizontalAdvance(shown) <= width;
}

// Drives the modal converter window from timers while it runs: step is called
// with the shown window every 20 ms until it returns true; after the deadline
// the window is closed so that no test can hang.
class FormDriver : public QObject
{
public:
    explicit FormDriver(std::function<bool(TVideoConverterForm *)> step, int deadlineMs = 30000)
        : m_step(std::move(step)), m_deadlineMs(deadlineMs)
    {
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, &FormDriver::Tick);
        m_timer.start(20);
    }
    bool timedOut = false;

private:
    void Tick()
    {
        TVideoConverterForm *form = ShownForm();
        if (m_clock.elapsed() > m_deadlineMs) {
            timedOut = true;
            m_timer.stop();
            if (form)
                form->done(QDialog::Rejected);
            return;
        }
        if (form && m_step && m_step(form)) {
            m_step = nullptr;
            m_timer.stop();
        }
    }
    std::function<bool(TVideoConverterForm *)> m_step;
    int m_deadlineMs;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

class MediaConvertFrmTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString &name) const { return dir.filePath(name); }

    // Each call writes a script of its own, so that a table can hold several.
    ConverterTools FakeTools(const QString &ffmpegBody, int stallMs = 30000)
    {
        ConverterTools tools;
        tools.ffmpeg = WriteFakeConverter(dir.path(), QStringLiteral("fake-ffmpeg-%1").arg(++fakeCount), ffmpegBody);
        tools.ffprobe = WriteFakeProbe(dir.path());
        tools.stallTimeoutMs = stallMs;
        return tools;
    }

    // A fake converter that writes its pid and keeps working until it is ended.
    ConverterTools EndlessTools()
    {
        return FakeTools("echo $$ > \"" + Path("pid") + "\"\n"
                         "t=0; while true; do t=$((t+10000)); printf 'x' >> \"$out\"; "
                         "printf 'out_time_us=%s\\nprogress=continue\\n' $t; sleep 0.05; done");
    }

    QTemporaryDir dir;
    int fakeCount = 0;
    FakePrompter fakePrompter;
};

// The real converter through the two entries: the targets are made, no message is shown.
TEST_F(MediaConvertFrmTest, EntriesConvertWithTheRealConverter)
{
    qunsetenv("QUILLORA_FFMPEG");
    qunsetenv("QUILLORA_FFPROBE");
    ASSERT_TRUE(MakeVideoClip(Path("clip.avi")));
    ASSERT_TRUE(MakeWavClip(Path("tone.wav")));
    FormDriver watchdog(nullptr, 60000);

    EXPECT_TRUE(ConvertVideo(Path("clip.avi"), Path("clip.mp4")));
    EXPECT_TRUE(ConvertAudio(Path("tone.wav"), Path("tone.mp3")));
    EXPECT_FALSE(watchdog.timedOut);
    EXPECT_TRUE(fakePrompter.messages.isEmpty());
    ASSERT_EQ(ProbeStreams(Path("clip.mp4")).size(), 2);
    EXPECT_EQ(ProbeStreams(Path("clip.mp4"))[0].codec, "h264");
    ASSERT_EQ(ProbeStreams(Path("tone.mp3")).size(), 1);
    EXPECT_EQ(ProbeStreams(Path("tone.mp3"))[0].codec, "mp3");
}

// The window's texts for each kind, the gauge following the converter, and
// the three ways to leave it (Cancel, the close box, Escape) all ending the
// converter, removing its partial output and returning false without a message.
TEST_F(MediaConvertFrmTest, LeavingTheWindowEndsTheConverter)
{
    QFile(Path("clip.avi")).open(QIODevice::WriteOnly);
    const struct { const char *how; std::function<void(TVideoConverterForm *)> leave; } ways[] = {
        {"Cancel", [](TVideoConverterForm *f) { QTest::mouseClick(f->btnCancel, Qt::LeftButton); }},
        {"close box", [](TVideoConverterForm *f) { f->close(); }},
        {"Escape", [](TVideoConverterForm *f) { QTest::keyClick(f, Qt::Key_Escape); }},
    };
    for (TConversionKind kind : {TConversionKind::Video, TConversionKind::Audio}) {
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(way.how) + (kind == TConversionKind::Video ? " video" : " audio"));
            QFile::remove(Path("pid"));
            QString title, label1, label2, partial;
            QFontMetrics labelFont(QFont{});
            int labelWidth = 0;
            int gauge = 0;
            FormDriver driver([&](TVideoConverterForm *f) {
                if (f->FProgressBar->value() < 2)
                    return false;
                title = f->windowTitle();
                label1 = f->Label1->text();
                label2 = f->Label2->text();
                labelFont = f->Label2->fontMetrics();
                labelWidth = f->Label2->width();
                gauge = f->FProgressBar->value();
                partial = f->Runner().PartialFile();
                way.leave(f);
                return true;
            });
            const QString target = Path(kind == TConversionKind::Video ? "clip.mp4" : "clip.mp3");
            EXPECT_FALSE(RunConverterForm(kind, Path("clip.avi"), target, EndlessTools()));
            EXPECT_FALSE(driver.timedOut);
            if (kind == TConversionKind::Video) {
                EXPECT_EQ(title, "Video Converter");
                EXPECT_EQ(label1, "Converting video to MP4 (H.264 + AAC), please wait...");
            } else {
                EXPECT_EQ(title, "Audio Converter");
                EXPECT_EQ(label1, "Converting your WAV to MP3 format, please wait...");
            }
            EXPECT_TRUE(ShowsPath(label2, Path("clip.avi"), labelFont, labelWidth)) << label2.toStdString();
            EXPECT_GE(gauge, 2);
            EXPECT_FALSE(partial.isEmpty());
            EXPECT_TRUE(ProcessGone(ReadPid(Path("pid"))));
            EXPECT_FALSE(QFileInfo::exists(partial));
            EXPECT_FALSE(QFileInfo::exists(target));
            EXPECT_TRUE(fakePrompter.messages.isEmpty());
        }
    }
}

// Failures end the window and are told in one error box titled with its caption.
TEST_F(MediaConvertFrmTest, FailuresAreToldInAMessageBox)
{
    QFile(Path("clip.avi")).open(QIODevice::WriteOnly);
    ConverterTools missing;
    missing.ffmpeg = Path("no-such-ffmpeg");
    const struct { const char *what; TConversionKind kind; ConverterTools tools; const char *caption; const char *text; } cases[] = {
        {"exit code", TConversionKind::Video, FakeTools("echo 'Unknown encoder' >&2\nexit 1"), "Video Converter", "Unknown encoder"},
        {"hang", TConversionKind::Video, FakeTools("printf 'out_time_us=1\\n'\nexec sleep 60", 500), "Video Converter", "stopped responding"},
        {"missing converter", TConversionKind::Audio, missing, "Audio Converter", "cannot be found"},
        {"no source", TConversionKind::Audio, ConverterTools{}, "Audio Converter", "cannot be found or cannot be read"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fakePrompter.messages.clear();
        FormDriver watchdog(nullptr, 30000);
        const QString source = QString(c.what) == "no source" ? Path("none.wav") : Path("clip.avi");
        EXPECT_FALSE(RunConverterForm(c.kind, source, Path("target.out"), c.tools));
        EXPECT_FALSE(watchdog.timedOut);
        ASSERT_EQ(fakePrompter.messages.size(), 1);
        EXPECT_EQ(fakePrompter.messages[0].caption, c.caption);
        EXPECT_EQ(fakePrompter.messages[0].icon, TMsgIcon::Error);
        EXPECT_TRUE(fakePrompter.messages[0].text.contains(c.text)) << fakePrompter.messages[0].text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path("target.out")));
    }
}

// The program paths come from the environment when it names them.
TEST_F(MediaConvertFrmTest, ConverterProgramsCanBeNamedInTheEnvironment)
{
    QFile(Path("clip.avi")).open(QIODevice::WriteOnly);
    const ConverterTools fake = FakeTools("printf 'converted' > \"$out\"\nprintf 'progress=end\\n'");
    qputenv("QUILLORA_FFMPEG", fake.ffmpeg.toUtf8());
    qputenv("QUILLORA_FFPROBE", fake.ffprobe.toUtf8());
    FormDriver watchdog(nullptr, 30000);
    const bool ok = ConvertVideo(Path("clip.avi"), Path("clip.mp4"));
    qunsetenv("QUILLORA_FFMPEG");
    qunsetenv("QUILLORA_FFPROBE");
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadBytes(Path("clip.mp4")), "converted");
    EXPECT_TRUE(fakePrompter.messages.isEmpty());
}

} // namespace
