/*
 * Tests MakeVideoThumbnail, which makes a JPEG picture from a video by running a converter. When
 * the converter is missing, fails or hangs, or the input is not a video, it writes the stock
 * picture from the program folder instead and still returns true. In every case only the target
 * file is left in its folder. The suite makes one test clip with ffmpeg, once, and each test
 * writes into its own temporary folder. VideoThumbnailArguments is checked for how it passes file
 * names to the converter.
 */
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/VideoThumbnail.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

class VideoThumbnailTest : public ::testing::Test
{
protected:
    // Makes a one-second 320x240 clip whose name holds a colon and a space. If ffmpeg is absent or
    // fails, the file is missing or empty and SetUp fails every test.
    static void SetUpTestSuite()
    {
        videoDir = new QTemporaryDir;
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                "testsrc=duration=1:size=320x240:rate=10", "-pix_fmt", "yuv420p",
                                videoDir->filePath("clip: one.mp4")});
        ffmpeg.waitForFinished(60000);
    }
    static void TearDownTestSuite()
    {
        delete videoDir;
        videoDir = nullptr;
    }
    static QString video() { return videoDir->filePath("clip: one.mp4"); }
    static QByteArray stock() { return ReadBytesFile(ProgramFolder() + "images/video-thumb.jpg"); }
    // The target's name starts with a dash.
    QString thumb() const { return dir.filePath("assets/-thumb.jpg"); }

    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(video()).size() > 0) << "ffmpeg could not make the test video";
        ASSERT_FALSE(stock().isEmpty()) << "stock picture missing from the program folder";
        QDir().mkpath(dir.filePath("assets"));
    }

    static QTemporaryDir *videoDir;
    QTemporaryDir dir;
};

QTemporaryDir *VideoThumbnailTest::videoDir = nullptr;

TEST_F(VideoThumbnailTest, GrabsAFrameAsJpeg)
{
    ASSERT_TRUE(WriteBytesFile(thumb(), "an older picture"));
    VideoThumbnailTools tools;
    tools.ffmpeg = "ffmpeg";
    // The picture has the mode of the user's other new files (the umask's).
    const mode_t kept = ::umask(027);
    const bool made = MakeVideoThumbnail(video(), thumb(), tools);
    ::umask(kept);
    ASSERT_TRUE(made);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(thumb()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    const QByteArray bytes = ReadBytesFile(thumb());
    // The picture must start with the JPEG start marker, differ from the stock picture and keep
    // the clip's 320x240 size.
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF"));
    EXPECT_NE(bytes, stock());
    const QImage picture(thumb());
    EXPECT_EQ(picture.size(), QSize(320, 240));
    // No other file is left beside the picture, hidden ones included.
    EXPECT_EQ(QDir(dir.filePath("assets")).entryList(QDir::Files | QDir::Hidden), QStringList({"-thumb.jpg"}));
}

TEST_F(VideoThumbnailTest, FallsBackToTheStockPicture)
{
    ASSERT_TRUE(WriteBytesFile(dir.filePath("not-a-video.mp4"), "plain text"));
    // Each case first writes an older picture, which must then be replaced by the stock bytes.
    struct Case { const char *what; QString ffmpeg; QString video; } cases[] = {
        {"converter missing", dir.filePath("no-such-ffmpeg"), video()},
        {"converter not in PATH", "quillora-no-such-converter", video()},
        {"not a video", "ffmpeg", dir.filePath("not-a-video.mp4")},
        {"video missing", "ffmpeg", dir.filePath("gone.mp4")},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(WriteBytesFile(thumb(), "an older picture"));
        VideoThumbnailTools tools;
        tools.ffmpeg = c.ffmpeg;
        EXPECT_TRUE(MakeVideoThumbnail(c.video, thumb(), tools)) << c.what;
        EXPECT_EQ(ReadBytesFile(thumb()), stock()) << c.what;
        EXPECT_EQ(QDir(dir.filePath("assets")).entryList(QDir::Files | QDir::Hidden), QStringList({"-thumb.jpg"}))
            << c.what;
    }
}

TEST_F(VideoThumbnailTest, ConverterThatHangsIsEnded)
{
    const QString fake = dir.filePath("slow-ffmpeg");
    ASSERT_TRUE(WriteBytesFile(fake, "#!/bin/sh\nexec sleep 30\n"));
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::ExeOwner);
    VideoThumbnailTools tools;
    tools.ffmpeg = fake;
    // The fake converter sleeps 30 seconds, so with a 500 ms limit it must be ended and the stock
    // picture used.
    tools.timeoutMs = 500;
    EXPECT_TRUE(MakeVideoThumbnail(video(), thumb(), tools));
    EXPECT_EQ(ReadBytesFile(thumb()), stock());
}

TEST(VideoThumbnailArguments, NamesCannotBeTakenAsOptions)
{
    // Both names are made absolute and given a file: prefix, so a leading dash or a colon is read
    // as part of a path.
    const QStringList args = VideoThumbnailArguments("-i.mp4", "rel/out:x.jpg");
    EXPECT_TRUE(args.contains("file:" + QDir::currentPath() + "/-i.mp4"));
    EXPECT_EQ(args.last(), "file:" + QDir::currentPath() + "/rel/out:x.jpg");
}
