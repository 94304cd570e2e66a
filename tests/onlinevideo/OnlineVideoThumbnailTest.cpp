/*
 * Sets up a local HTTP server serving vi/<id>/0.jpg files: a green JPEG for abc123 and HTML bytes
 * for not-a-picture. The program ini's OnlineVideo/ThumbnailHost key is pointed at that server so
 * that MakeOnlineVideoThumbnail fetches from it. The tests check how the picture's URL is built,
 * that the saved file is a progressive JPEG of the preview's size with the play and control
 * pictures drawn on it, and that failures leave no file. The key lives in the shared program ini,
 * so TearDown deletes it after each test.
 */
#include "pages/OnlineVideoThumbnail.h"

#include "LocalHttpServer.h"
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class OnlineVideoThumbnailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps any proxy in the environment from handling requests to the local server.
        qputenv("no_proxy", "127.0.0.1");
        // thumb() writes into assets, which must exist before the picture is saved.
        QDir().mkpath(dir.path() + "/assets");
        QImage still(480, 360, QImage::Format_RGB32);
        still.fill(QColor(20, 200, 40));
        // The served layout matches the URL built from ThumbnailHost: host, "vi/", id, "/0.jpg".
        QDir().mkpath(served() + "/vi/abc123");
        ASSERT_TRUE(still.save(served() + "/vi/abc123/0.jpg", "JPEG", 95));
        QDir().mkpath(served() + "/vi/not-a-picture");
        ASSERT_TRUE(WriteBytesFile(served() + "/vi/not-a-picture/0.jpg", "<html>nope</html>"));
        server = std::make_unique<LocalHttpServer>(served());
        ASSERT_GT(server->port(), 0);
        // Every fetch in these tests goes to this local server.
        IniFile(ProgramIniPath()).WriteString("OnlineVideo", "ThumbnailHost", server->url("/"));
    }
    void TearDown() override { IniFile(ProgramIniPath()).DeleteKey("OnlineVideo", "ThumbnailHost"); }

    QString served() const { return dir.path() + "/served"; }
    QString thumb() const { return dir.path() + "/assets/abc123.jpg"; }

    QTemporaryDir dir;
    std::unique_ptr<LocalHttpServer> server;
};

TEST_F(OnlineVideoThumbnailTest, UrlKeepsTheIdOneSegment)
{
    // The id is percent-encoded, so "../x?y#z" stays one path segment and cannot climb or add a
    // query. With the key deleted the default host is used.
    IniFile(ProgramIniPath()).WriteString("OnlineVideo", "ThumbnailHost", "https://images.example.org/");
    EXPECT_EQ(OnlineVideoThumbnailUrl("abc_-9"), "https://images.example.org/vi/abc_-9/0.jpg");
    EXPECT_EQ(OnlineVideoThumbnailUrl("../x?y#z"), "https://images.example.org/vi/..%2Fx%3Fy%23z/0.jpg");
    IniFile(ProgramIniPath()).DeleteKey("OnlineVideo", "ThumbnailHost");
    EXPECT_EQ(OnlineVideoThumbnailUrl("id"), "https://img.youtube.com/vi/id/0.jpg");
}

TEST_F(OnlineVideoThumbnailTest, DrawsControlsOverThePreview)
{
    QString error;
    ASSERT_TRUE(MakeOnlineVideoThumbnail("abc123", thumb(), &error)) << error.toStdString();
    const QByteArray bytes = ReadBytesFile(thumb());
    // These are byte searches: FF D8 opens a JPEG, and FF C2 anywhere is taken as the progressive
    // frame.
    ASSERT_TRUE(bytes.startsWith("\xFF\xD8"));
    EXPECT_TRUE(bytes.contains("\xFF\xC2"));  // progressive frame header

    const QImage picture(thumb());
    ASSERT_EQ(picture.size(), QSize(480, 360));
    const QImage play(ProgramFolder() + "images/youtube-play.bmp");
    const QImage control(ProgramFolder() + "images/youtube-control.bmp");
    ASSERT_FALSE(play.isNull());
    ASSERT_FALSE(control.isNull());
    auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40 && qAbs(qBlue(a) - qBlue(b)) < 40;
    };
    // The play button's centre, the control strip's middle, and a corner of the preview.
    const QPoint playCentre((480 - play.width()) / 2 + play.width() / 2, (360 - play.height()) / 2 + play.height() / 2);
    // Each channel may differ by up to 40 to allow for JPEG loss. The play picture is centred, the
    // control strip sits at the bottom-left corner, and the top-right corner stays the served
    // green.
    EXPECT_TRUE(near(picture.pixel(playCentre), play.pixel(play.width() / 2, play.height() / 2)));
    EXPECT_TRUE(near(picture.pixel(control.width() - 4, 360 - 3), control.pixel(control.width() - 4, control.height() - 3)));
    EXPECT_TRUE(near(picture.pixel(470, 10), qRgb(20, 200, 40)));
}

// A 404 names the URL it tried, while bytes that do not decode give the "cannot be read" text.
// Either way no file is left behind.
TEST_F(OnlineVideoThumbnailTest, FailuresLeaveNoFile)
{
    // A download that fails says the picture could not be fetched, not
    // that the (accepted) id is wrong.
    const struct { const char *id; QString error; } cases[] = {
        {"missing-id", "The preview picture could not be fetched from " + OnlineVideoThumbnailUrl("missing-id") + "."},
        {"not-a-picture", "The preview picture of the video cannot be read."},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(MakeOnlineVideoThumbnail(c.id, thumb(), &error)) << c.id;
        EXPECT_EQ(error, c.error) << c.id;
        EXPECT_FALSE(QFile::exists(thumb())) << c.id;
    }
}
