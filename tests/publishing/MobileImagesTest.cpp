/*
 * Checks the stage that makes copies of a publication's page pictures at a width of 768. It covers
 * the height that width gives, then a run over a folder with one thread and with three, then a
 * cancel set before the stage starts, and finally a picture that cannot be read. Each run goes
 * through MakeMobileImages, whose result counts the pictures made and carries a cancel flag and an
 * error text.
 */
#include "PublishingTestSupport.h"
#include "publishing/MobileImages.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The height keeps the aspect ratio at width 768. For example, 1275 x 1650 gives 768 * 1650 / 1275
// = 993.88, rounded to 994, and 400 x 300 gives 576.
TEST(MobileImagesTest, HeightIsRoundedToTheNearestWholeNumber)
{
    struct
    {
        int width, height, expected;
    } cases[] = {
        {1275, 1650, 994},  // 993.88
        {768, 1024, 1024},
        {400, 300, 576},
        {1536, 1, 0},       // 0.5: halves go to the even neighbour
        {1536, 3, 2},       // 1.5
        {0, 100, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.width).arg(c.height).toStdString());
        EXPECT_EQ(MobileImageHeight(c.width, c.height, 768), c.expected);
    }
}

TEST(MobileImagesTest, PagePicturesBecomeProgressivePicturesOfWidth768)
{
    QTemporaryDir dir;
    const QString source = dir.path() + "/design/";
    const QString target = dir.path() + "/out/content/medium/";
    QDir().mkpath(source);
    QImage wide(1275, 1650, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(source + "page1.jpg", "JPEG"));
    QImage narrow(300, 200, QImage::Format_RGB32);
    narrow.fill(Qt::blue);
    ASSERT_TRUE(narrow.save(source + "page2.JPG", "JPEG"));
    // Only the two JPEG files are made, whatever the case of their extension; the text file and
    // the PNG are not, as the Made count of 2 and the target's listing show.
    ASSERT_TRUE(WriteAll(source + "notes.txt", "not a picture"));
    ASSERT_TRUE(narrow.save(source + "page3.png", "PNG"));
    QDir().mkpath(target);
    // A file already under a target name is written over, and the three-thread pass also writes
    // over the first pass's output.
    ASSERT_TRUE(WriteAll(target + "page1.jpg", "old"));

    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        TestProgress progress;
        const TMobileImagesResult result = MakeMobileImages(source, target, 768, threads, &progress);
        EXPECT_EQ(result.Made, 2);
        EXPECT_TRUE(result.ErrorText.isEmpty()) << result.ErrorText.toStdString();
        EXPECT_EQ(QDir(target).entryList(QDir::Files, QDir::Name), QStringList({"page1.jpg", "page2.JPG"}));
        EXPECT_EQ(QImageReader(target + "page1.jpg").size(), QSize(768, 994));
        // The 300 x 200 picture is scaled up: 768 * 200 / 300 = 512.
        EXPECT_EQ(QImageReader(target + "page2.JPG").size(), QSize(768, 512));
        // 0xC2 is the JPEG start-of-frame marker for progressive coding.
        EXPECT_EQ(JpegFrameMarker(ReadAll(target + "page1.jpg")), 0xC2);
        EXPECT_EQ(JpegFrameMarker(ReadAll(target + "page2.JPG")), 0xC2);
        EXPECT_GT(QImage(target + "page1.jpg").pixelColor(384, 497).red(), 240);
    }
}

TEST(MobileImagesTest, ASetCancelMakesNothingAndAnUnreadablePictureIsReported)
{
    QTemporaryDir dir;
    const QString source = dir.path() + "/design/";
    QDir().mkpath(source);
    QImage page(64, 64, QImage::Format_RGB32);
    page.fill(Qt::green);
    for (int n = 1; n <= 40; ++n)
        ASSERT_TRUE(page.save(source + QString("page%1.jpg").arg(n), "JPEG"));
    TestProgress progress;
    progress.cancelled = true;  // the cancel is already set when the stage starts
    const TMobileImagesResult cancelled = MakeMobileImages(source, dir.path() + "/a", 768, 1, &progress);
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_EQ(cancelled.Made, 0);
    EXPECT_TRUE(QDir(dir.path() + "/a").isEmpty());

    ASSERT_TRUE(WriteAll(source + "page41.jpg", "broken"));
    // A null progress is accepted, and the broken page41.jpg is named in the error text.
    const TMobileImagesResult broken = MakeMobileImages(source, dir.path() + "/b", 768, 2, nullptr);
    EXPECT_FALSE(broken.Cancelled);
    EXPECT_TRUE(broken.ErrorText.contains("page41.jpg")) << broken.ErrorText.toStdString();
}
