// The one-page importers (JPEG, SWF, other pictures), the thumbnail maker and
// the SWF picture step, on small files made by the test.
#include "ImportChain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>

using namespace importtest;

TEST(PageImporter, AJpegIntoAnEmptyBookBecomesPageOne)
{
    ImportChain b;
    ASSERT_TRUE(WriteTestJpeg(b.source("Holiday Trip.jpg"), 400, 600));
    EXPECT_TRUE(b.importer.AddJpegPage(b.source("Holiday Trip.jpg")));
    EXPECT_EQ(b.t.book.FPageCount, 0) << "the page is counted by the message";
    ASSERT_TRUE(b.finish());

    EXPECT_EQ(b.t.book.FPageCount, 1);
    EXPECT_TRUE(b.t.exists("content/pages/page1.jpg"));
    EXPECT_TRUE(b.t.exists("content/design/page1.jpg"));
    EXPECT_EQ(b.t.pictureSize("content/thumbs/thumb1.jpg"), QSize(200, 300));
    // The page file is the JPEG itself.
    QFile src(b.source("Holiday Trip.jpg")), page(b.t.path("content/pages/page1.jpg"));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly) && page.open(QIODevice::ReadOnly));
    EXPECT_EQ(src.readAll(), page.readAll());
    EXPECT_EQ(b.bookName, "Holiday Trip");
    ASSERT_EQ(b.calls.showBook.size(), 1u);
    EXPECT_TRUE(b.calls.showBook[0].second) << "a book without pages reloads its objects";
    EXPECT_EQ(b.calls.modified, std::vector<bool>{true});
    EXPECT_EQ(b.t.book.FLastSourceFile, b.source("Holiday Trip.jpg"));
}

TEST(PageImporter, PicturesAreAppendedAfterTheBooksPages)
{
    ImportChain b;
    b.bookName = "Atlas";
    b.t.book.FPageCount = 2;
    WriteDesignPages(b.t.book, 1, 2);
    ASSERT_TRUE(WriteTestPng(b.source("map.png"), 300, 100));
    ASSERT_TRUE(WriteTestJpeg(b.source("b.jpeg"), 100, 100));

    EXPECT_TRUE(b.importer.AddImagePage(b.source("map.png")));
    ASSERT_TRUE(b.finish());
    EXPECT_TRUE(b.importer.AddJpegPage(b.source("b.jpeg")));
    ASSERT_TRUE(b.finish());

    EXPECT_EQ(b.t.book.FPageCount, 4);
    // The PNG became a JPEG page picture of its own size.
    QImageReader page3(b.t.path("content/pages/page3.jpg"));
    EXPECT_EQ(page3.format(), "jpeg");
    EXPECT_EQ(page3.size(), QSize(300, 100));
    EXPECT_TRUE(b.t.exists("content/design/page3.jpg"));
    EXPECT_EQ(b.t.pictureSize("content/thumbs/thumb3.jpg"), QSize(200, 67));
    EXPECT_TRUE(b.t.exists("content/pages/page4.jpg"));
    EXPECT_EQ(b.bookName, "Atlas") << "a book name is kept";
    ASSERT_EQ(b.calls.showBook.size(), 2u);
    EXPECT_FALSE(b.calls.showBook[1].second);
}

TEST(PageImporter, AnSwfBecomesAnSwfPageWithADesignPicture1275Wide)
{
    ImportChain b;
    ASSERT_TRUE(WriteTestSwf(b.source("intro.swf"), 200, 300));
    EXPECT_TRUE(b.importer.AddSwfPage(b.source("intro.swf")));
    ASSERT_TRUE(b.finish());

    EXPECT_EQ(b.t.book.FPageCount, 1);
    EXPECT_TRUE(b.t.exists("content/pages/page1.swf"));
    EXPECT_FALSE(b.t.exists("content/pages/page1.jpg"));
    EXPECT_EQ(b.t.pictureSize("content/design/page1.jpg"), QSize(1275, 1912)) << "1275 / 200 x 300 rounded";
    EXPECT_EQ(b.t.pictureSize("content/thumbs/thumb1.jpg"), QSize(200, 300));
    // The design picture shows the movie's bitmap: red top left, blue bottom right.
    const QImage design(b.t.path("content/design/page1.jpg"));
    EXPECT_GT(qRed(design.pixel(100, 100)), 200);
    EXPECT_GT(qBlue(design.pixel(1200, 1800)), 200);
    EXPECT_EQ(b.bookName, "intro");
}

TEST(PageImporter, ASourceThatCannotMakeItsPageEndsTheImportWithoutAPage)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;  // empty: the file does not exist
        bool (TPageImporter::*add)(const QString &);
    };
    const Case cases[] = {
        {"missing.jpg", {}, &TPageImporter::AddJpegPage},
        {"missing.png", {}, &TPageImporter::AddImagePage},
        {"broken.png", "not a picture", &TPageImporter::AddImagePage},
        {"broken.swf", "not a movie at all", &TPageImporter::AddSwfPage},
        {"missing.swf", {}, &TPageImporter::AddSwfPage},
    };
    for (const Case &c : cases) {
        ImportChain b;
        b.t.book.FPageCount = 1;
        WriteDesignPages(b.t.book, 1, 1);
        if (!c.bytes.isEmpty()) {
            QFile f(b.source(c.name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        EXPECT_FALSE((b.importer.*c.add)(b.source(c.name))) << c.name;
        EXPECT_FALSE(b.completion.Running()) << c.name << ": nothing waits for it";
        EXPECT_EQ(b.calls.hideProgress, 1) << c.name;
        QCoreApplication::processEvents();
        EXPECT_EQ(b.t.book.FPageCount, 1) << c.name;
        EXPECT_FALSE(b.t.exists("content/pages/page2.jpg")) << c.name;
        EXPECT_FALSE(b.t.exists("content/pages/page2.swf")) << c.name;
        EXPECT_TRUE(b.calls.modified.empty()) << c.name;
        EXPECT_TRUE(b.bookName.isEmpty()) << c.name;
    }
}

TEST(PageImporter, ThumbnailsAre200PixelsWideInProportion)
{
    QTemporaryDir dir;
    const struct { int w, h; QSize thumb; } cases[] = {
        {1275, 1650, {200, 259}},  // 258.8
        {400, 100, {200, 50}},
        {100, 50, {200, 100}},     // small pictures grow
        {3000, 1, {200, 1}},       // never below one row
    };
    for (const auto &c : cases) {
        const QString src = dir.path() + QStringLiteral("/p%1x%2.jpg").arg(c.w).arg(c.h);
        ASSERT_TRUE(WriteTestJpeg(src, c.w, c.h));
        ASSERT_TRUE(MakeThumbnail(src, dir.path() + "/thumb.jpg"));
        QImageReader r(dir.path() + "/thumb.jpg");
        EXPECT_EQ(r.format(), "jpeg");
        EXPECT_EQ(r.size(), c.thumb) << c.w << "x" << c.h;
    }
    EXPECT_FALSE(MakeThumbnail(dir.path() + "/none.jpg", dir.path() + "/t2.jpg"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/t2.jpg"));
}

TEST(PageImporter, SwfPicturesTakeTheFramesProportion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestSwf(dir.path() + "/m.swf", 320, 240));
    ASSERT_TRUE(RenderSwfToJpeg(dir.path() + "/m.swf", dir.path() + "/v.jpg", 640));
    EXPECT_EQ(QImageReader(dir.path() + "/v.jpg").size(), QSize(640, 480));
    EXPECT_FALSE(RenderSwfToJpeg(dir.path() + "/none.swf", dir.path() + "/w.jpg", 640));
    EXPECT_FALSE(RenderSwfToJpeg(dir.path() + "/m.swf", dir.path() + "/w.jpg", 0));
}

TEST(PageImporter, ClearPageFoldersEmptiesThePageFoldersOnly)
{
    ImportChain b;
    b.t.book.FPageCount = 2;
    for (const char *f : {"content/pages/page1.jpg", "content/design/page1.jpg", "content/thumbs/thumb1.jpg",
                          "content/vector/page1.swf", "data/contents.xml", "content/audios/a.mp3"}) {
        QDir().mkpath(QFileInfo(b.t.path(f)).path());
        QFile file(b.t.path(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    b.importer.ClearPageFolders();
    EXPECT_EQ(b.t.book.FPageCount, 0);
    for (const char *f : {"content/pages/page1.jpg", "content/design/page1.jpg", "content/thumbs/thumb1.jpg",
                          "content/vector/page1.swf"})
        EXPECT_FALSE(b.t.exists(f)) << f;
    EXPECT_TRUE(QFileInfo(b.t.path("content/pages")).isDir());
    EXPECT_TRUE(b.t.exists("data/contents.xml"));
    EXPECT_TRUE(b.t.exists("content/audios/a.mp3"));
    EXPECT_EQ(b.calls.modified, std::vector<bool>{true}) << "removing pages changes the book";
}
