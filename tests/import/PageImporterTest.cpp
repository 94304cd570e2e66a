// The one-page importers (JPEG, SWF, other pictures), the thumbnail maker and
// the SWF picture step, on small files made by the test.
#include "FakePrompter.h"
#include "FolderListing.h"
#include "ImportChain.h"
#include "MetafileFixtures.h"
#include "PdfFixtures.h"
#include "common/Formats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <cmath>
#include <functional>
#include <optional>

using namespace importtest;

// A JPEG added to a book with no pages: its bytes become the page file unchanged, a design picture
// and a thumbnail are made beside it, and the book takes the file's base name. The page is counted
// only once finish has run.
TEST(PageImporter, AJpegIntoAnEmptyBookBecomesPageOne)
{
    ImportChain b;
    // At 400 x 600 the thumbnail is 200 wide and 600 * 200 / 400 = 300 tall, as checked below.
    ASSERT_TRUE(WriteTestJpeg(b.source("Holiday Trip.jpg"), 400, 600));
    EXPECT_TRUE(b.importer.AddJpegPage(b.source("Holiday Trip.jpg")));
    EXPECT_EQ(b.t.book.PageCount(), 0) << "the page is counted by the message";
    // finish lets the pending end of the import run; the page count of 1 and the showBook and
    // modified calls are only seen after it.
    ASSERT_TRUE(b.finish());

    EXPECT_EQ(b.t.book.PageCount(), 1);
    EXPECT_TRUE(b.t.exists("content/pages/page1.jpg"));
    EXPECT_TRUE(b.t.exists("content/design/page1.jpg"));
    EXPECT_EQ(b.t.pictureSize("content/thumbs/thumb1.jpg"), QSize(200, 300));
    // The page file is the JPEG itself.
    QFile src(b.source("Holiday Trip.jpg")), page(b.t.path("content/pages/page1.jpg"));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly) && page.open(QIODevice::ReadOnly));
    EXPECT_EQ(src.readAll(), page.readAll());
    EXPECT_EQ(b.bookName, "Holiday Trip");
    ASSERT_EQ(b.calls.showBook.size(), 1u);
    EXPECT_TRUE(b.calls.showBook[0]) << "a book without pages reloads its objects";
    // The book is marked modified exactly once, with true, for the one page added.
    EXPECT_EQ(b.calls.modified, std::vector<bool>{true});
    // The book remembers the path of the file it was last given.
    EXPECT_EQ(b.t.book.LastSourceFile(), b.source("Holiday Trip.jpg"));
}

// New pages follow the pages a book already has: with two pages there, a PNG and then a JPEG
// become pages 3 and 4, and a book that already has a name keeps it.
TEST(PageImporter, PicturesAreAppendedAfterTheBooksPages)
{
    ImportChain b;
    b.bookName = "Atlas";
    b.t.book.SetPageCount(2);
    // Design pictures for the two existing pages, so the book on disk matches its count of 2.
    WriteDesignPages(b.t.book, 1, 2);
    ASSERT_TRUE(WriteTestPng(b.source("map.png"), 300, 100));
    ASSERT_TRUE(WriteTestJpeg(b.source("b.jpeg"), 100, 100));

    // Each import is finished before the next starts; each finish adds one page to the count.
    EXPECT_TRUE(b.importer.AddImagePage(b.source("map.png")));
    ASSERT_TRUE(b.finish());
    EXPECT_TRUE(b.importer.AddJpegPage(b.source("b.jpeg")));
    ASSERT_TRUE(b.finish());

    EXPECT_EQ(b.t.book.PageCount(), 4);
    // The PNG became a JPEG page picture of its own size.
    QImageReader page3(b.t.path("content/pages/page3.jpg"));
    EXPECT_EQ(page3.format(), "jpeg");
    EXPECT_EQ(page3.size(), QSize(300, 100));
    EXPECT_TRUE(b.t.exists("content/design/page3.jpg"));
    // 300 x 100 gives a thumbnail 200 wide and 100 * 200 / 300 = 66.7 tall, which becomes 67.
    EXPECT_EQ(b.t.pictureSize("content/thumbs/thumb3.jpg"), QSize(200, 67));
    EXPECT_TRUE(b.t.exists("content/pages/page4.jpg"));
    EXPECT_EQ(b.bookName, "Atlas") << "a book name is kept";
    // Two imports give two showBook calls; the second comes when the book already has pages and is
    // passed false, unlike the first test's empty book.
    ASSERT_EQ(b.calls.showBook.size(), 2u);
    EXPECT_FALSE(b.calls.showBook[1]);
}

// An SWF is kept as page1.swf with no JPEG page picture; only its design picture and thumbnail are
// drawn from the movie.
TEST(PageImporter, AnSwfBecomesAnSwfPageWithADesignPicture1275Wide)
{
    ImportChain b;
    ASSERT_TRUE(WriteTestSwf(b.source("intro.swf"), 200, 300));
    EXPECT_TRUE(b.importer.AddSwfPage(b.source("intro.swf")));
    ASSERT_TRUE(b.finish());

    EXPECT_EQ(b.t.book.PageCount(), 1);
    EXPECT_TRUE(b.t.exists("content/pages/page1.swf"));
    EXPECT_FALSE(b.t.exists("content/pages/page1.jpg"));
    EXPECT_EQ(b.t.pictureSize("content/design/page1.jpg"), QSize(1275, 1912)) << "1275 / 200 x 300 rounded";
    // The 200 x 300 frame already has the thumbnail width, so the thumbnail keeps the frame's
    // size.
    EXPECT_EQ(b.t.pictureSize("content/thumbs/thumb1.jpg"), QSize(200, 300));
    // The design picture shows the movie's bitmap: red top left, blue bottom right.
    const QImage design(b.t.path("content/design/page1.jpg"));
    // (100, 100) lies in the top left and (1200, 1800) in the bottom right of the 1275 x 1912
    // design picture, so each point samples one of the movie's two colours.
    EXPECT_GT(qRed(design.pixel(100, 100)), 200);
    EXPECT_GT(qBlue(design.pixel(1200, 1800)), 200);
    EXPECT_EQ(b.bookName, "intro");
}

// Each way a single source can fail (missing, empty, misnamed, damaged, cut off, or a metafile
// that draws nothing) must end the import at once, leave the one-page book as it was, and show at
// most one error box.
TEST(PageImporter, ASourceThatCannotMakeItsPageEndsTheImportWithoutAPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestPng(dir.path() + "/p.png", 20, 20));
    ASSERT_TRUE(WriteTestSwf(dir.path() + "/m.swf", 20, 20));
    // A real PNG and SWF are written first so that their bytes can be reused, renamed or altered,
    // as cases below.
    const QByteArray png = ReadBytesFile(dir.path() + "/p.png");
    const QByteArray movie = ReadBytesFile(dir.path() + "/m.swf");
    // The movie compressed with its header intact, stating an inflated length
    // far beyond what a movie may have.
    const QByteArray hugeMovie =
        "CWS" + movie.mid(3, 1) + QByteArray("\xF0\xFF\xFF\xFF", 4) + qCompress(movie.mid(8)).mid(4);
    // The movie's header, frame rectangle, rate and count over bytes that are no tags.
    const int rectBytes = (5 + 4 * (uint8_t(movie[8]) >> 3) + 7) / 8;
    // After the 8 bytes of signature, version and length come the rectangle's rectBytes and 4
    // bytes of rate and count; 3000 filler bytes then stand where tags should be. rectBytes counts
    // the rectangle's 5 + 4n bits in whole bytes, n being the top five bits of byte 8: n = 15
    // gives 65 bits, so 9 bytes.
    const QByteArray garbageBody = movie.left(8 + rectBytes + 4) + QByteArray(3000, '\xA7');
    // Every picture and movie that cannot be read gets this same text, whatever is wrong with it.
    const QString notAnImage = "This File must be an image file!";
    // Metafiles say what is wrong with them; %1 is the file.
    const QString metafile = "The metafile \"%1\" could not be drawn: ";
    const QByteArray wmf = metafilefixture::TwoShapesWmf(true);
    const QByteArray emf = metafilefixture::TwoShapesEmf();
    QByteArray emfBadRecord = emf;
    emfBadRecord.replace(108 + 4, 4, QByteArray(4, '\0'));  // the first record after the header has no size
    // The plain file's 18-byte header followed by one six-byte record and nothing else; the
    // importer reports it as drawing nothing.
    const QByteArray wmfNothingDrawn = metafilefixture::TwoShapesWmf(false).left(18) + QByteArray("\3\0\0\0\0\0", 6);

    // add points to a member function, so one table covers the JPEG, picture and SWF importers
    // alike.
    struct Case
    {
        const char *name;
        // An empty optional means no file is written, which is not the same case as an empty file.
        std::optional<QByteArray> bytes;  // none: the file does not exist
        bool (TPageImporter::*add)(const QString &);
        QString message;  // the error box shown; empty: none
    };
    // Missing files end the import without any box; every other case expects exactly one error
    // box, metafiles naming their own reason.
    const Case cases[] = {
        {"missing.jpg", {}, &TPageImporter::AddJpegPage, {}},
        {"missing.png", {}, &TPageImporter::AddImagePage, {}},
        {"missing.swf", {}, &TPageImporter::AddSwfPage, {}},
        {"empty.jpg", QByteArray(), &TPageImporter::AddJpegPage, notAnImage},
        {"renamed-pdf.jpg", QByteArray("%PDF-1.4\n1 0 obj << >> endobj\n%%EOF\n"), &TPageImporter::AddJpegPage,
         notAnImage},
        {"png-named.jpg", png, &TPageImporter::AddJpegPage, notAnImage},
        {"empty.png", QByteArray(), &TPageImporter::AddImagePage, notAnImage},
        {"broken.png", QByteArray("not a picture"), &TPageImporter::AddImagePage, notAnImage},
        {"broken.gif", QByteArray("GIF89a but nothing more"), &TPageImporter::AddImagePage, notAnImage},
        {"broken.tif", QByteArray("II*\0 cut short"), &TPageImporter::AddImagePage, notAnImage},
        {"broken.bmp", QByteArray("BM cut short"), &TPageImporter::AddImagePage, notAnImage},
        {"empty.swf", QByteArray(), &TPageImporter::AddSwfPage, notAnImage},
        {"broken.swf", QByteArray("not a movie at all"), &TPageImporter::AddSwfPage, notAnImage},
        {"huge.swf", hugeMovie, &TPageImporter::AddSwfPage, notAnImage},
        {"garbage-body.swf", garbageBody, &TPageImporter::AddSwfPage, notAnImage},
        {"empty.wmf", QByteArray(), &TPageImporter::AddImagePage, metafile + "the file is empty."},
        {"empty.emf", QByteArray(), &TPageImporter::AddImagePage, metafile + "the file is empty."},
        {"truncated.wmf", wmf.left(wmf.size() - 4), &TPageImporter::AddImagePage,
         metafile + "the metafile is cut off before its end record."},
        {"truncated.emf", emf.left(140), &TPageImporter::AddImagePage,
         metafile + "a record of the metafile is damaged or cut off."},
        {"cut-in-a-drawing.wmf", wmf.left(wmf.size() - 6 - 4), &TPageImporter::AddImagePage,
         metafile + "a record of the metafile is damaged or cut off."},  // inside the ellipse
        {"cut-before-end.emf", emf.left(emf.size() - 20), &TPageImporter::AddImagePage,
         metafile + "the metafile is cut off before its end record."},
        {"header-only.emf", emf.left(60), &TPageImporter::AddImagePage,
         metafile + "the metafile ends inside its header."},
        {"damaged.emf", emfBadRecord, &TPageImporter::AddImagePage,
         metafile + "a record of the metafile is damaged or cut off."},
        {"png-named.wmf", png, &TPageImporter::AddImagePage, metafile + "this is no Windows metafile."},
        {"nothing-drawn.wmf", wmfNothingDrawn, &TPageImporter::AddImagePage,
         metafile + "the metafile draws nothing."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakePrompter prompts;
        ImportChain b;
        // A book with one page and its design picture, so any page left behind or any page removed
        // shows in the checks below.
        b.t.book.SetPageCount(1);
        WriteDesignPages(b.t.book, 1, 1);
        b.importer.SetClearPending(true);  // a Replace: the book must stay as it was
        if (c.bytes) {
            ASSERT_TRUE(WriteBytesFile(b.source(c.name), *c.bytes));
        }
        // The importer is called through its member pointer and must fail for every case.
        EXPECT_FALSE((b.importer.*c.add)(b.source(c.name)));
        // The failure is reported synchronously: nothing is left running and the progress display
        // is hidden exactly once.
        EXPECT_FALSE(b.completion.Running()) << "nothing waits for it";
        EXPECT_EQ(b.calls.hideProgress, 1);
        // Queued events are run before the checks, so work posted by the importer would otherwise
        // show as a changed book.
        QCoreApplication::processEvents();
        EXPECT_EQ(b.t.book.PageCount(), 1);
        EXPECT_TRUE(b.t.exists("content/design/page1.jpg"));
        // Only the existing design picture remains, and the pages and thumbs folders hold nothing:
        // no half-written file of the new page is left behind.
        EXPECT_EQ(QDir(b.t.path("content/design")).entryList(QDir::Files), QStringList{"page1.jpg"});
        EXPECT_TRUE(QDir(b.t.path("content/pages")).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(b.t.path("content/thumbs")).entryList(QDir::Files).isEmpty());
        // A failed import neither marks the book modified nor gives it a name.
        EXPECT_TRUE(b.calls.modified.empty());
        EXPECT_TRUE(b.bookName.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.messages.isEmpty());
        } else {
            EXPECT_EQ(prompts.messages.size(), 1);
            for (const ShownMessage &m : prompts.messages) {
                // %1 in the expected text stands for the source path, so it is replaced before
                // comparing.
                EXPECT_EQ(m.text, QString(c.message).replace("%1", b.source(c.name)));
                EXPECT_EQ(m.icon, TMsgIcon::Error);
            }
        }
    }
}

// Real pictures of many megapixels become pages up to a page's limit (100
// megapixels); beyond it the box says the picture is too large and gives its
// size, and the book stays as it was.
TEST(PageImporter, LargePicturesImportUpToThePageLimit)
{
    struct Case
    {
        const char *name;
        int width, height;
        bool (TPageImporter::*add)(const QString &);
        bool imported;
        // Empty unless the page picture differs from the source's size.
        QSize page;  // of the page picture, when not the picture's own
    };
    // The limit is inclusive: 10000 x 10000 is exactly 100,000,000 pixels and is imported, while
    // one more row or column is refused.
    const Case cases[] = {
        {"poster.jpg", 6000, 6000, &TPageImporter::AddJpegPage, true},
        {"wide.jpg", 10000, 7000, &TPageImporter::AddJpegPage, true},
        {"poster.png", 6000, 6000, &TPageImporter::AddImagePage, true},
        {"at the limit.jpg", 10000, 10000, &TPageImporter::AddJpegPage, true},
        {"over.jpg", 10000, 10001, &TPageImporter::AddJpegPage, false},
        {"over.png", 10001, 10000, &TPageImporter::AddImagePage, false},
        // Longer than a JPEG file's side: the page picture keeps the shape.
        {"banner.png", 70000, 700, &TPageImporter::AddImagePage, true, {65500, 655}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakePrompter prompts;
        ImportChain b;
        const QString file = b.source(c.name);
        // The kind of file to write is chosen from the name, so JPEG and PNG cases both use
        // uniform pictures of the size given.
        const bool jpeg = QString(c.name).endsWith(".jpg");
        ASSERT_TRUE(jpeg ? WriteUniformJpeg(file, c.width, c.height) : WriteUniformPng(file, c.width, c.height));
        // The size is checked before importing, so a failure below can only come from the
        // importer.
        ASSERT_EQ(QImageReader(file).size(), QSize(c.width, c.height));
        EXPECT_EQ((b.importer.*c.add)(file), c.imported);
        if (c.imported) {
            ASSERT_TRUE(b.finish());
            EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.value(0).text.toStdString();
            EXPECT_EQ(b.t.book.PageCount(), 1);
            // The banner's 70000 x 700 becomes 65500 x 655: its width is reduced and its height
            // follows, 700 * 65500 / 70000 = 655.
            const QSize page = c.page.isEmpty() ? QSize(c.width, c.height) : c.page;
            EXPECT_EQ(b.t.pictureSize("content/pages/page1.jpg"), page);
            EXPECT_EQ(b.t.pictureSize("content/design/page1.jpg"), page);
            // The thumbnail follows the source's shape, not the page picture's: 10000 x 7000 gives
            // 200 x 140, and the banner gives 200 x 2.
            EXPECT_EQ(b.t.pictureSize("content/thumbs/thumb1.jpg"),
                      QSize(200, int(std::lround(200.0 * c.height / c.width))));
        } else {
            // A refusal shows one box giving the size and the file, and no page is added.
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_EQ(prompts.messages[0].text,
                      QString("This picture is too large: %1 x %2 pixels. A page may have at most 100 megapixels."
                              "\r\n\r\n%3")
                          .arg(c.width)
                          .arg(c.height)
                          .arg(file));
            EXPECT_EQ(b.t.book.PageCount(), 0);
            EXPECT_FALSE(b.t.exists("content/pages/page1.jpg"));
        }
    }
}

TEST(PageImporter, APageThatCannotBeWrittenIsReportedAndNotAdded)
{
    struct Case
    {
        const char *source;
        bool (*write)(const QString &, int, int);
        bool (TPageImporter::*add)(const QString &);
        const char *blocked;  // a folder where the importer writes a file of the page
    };
    const Case cases[] = {
        {"a.jpg", WriteTestJpeg, &TPageImporter::AddJpegPage, "content/pages/page2.jpg"},
        {"a.jpg", WriteTestJpeg, &TPageImporter::AddJpegPage, "content/design/page2.jpg"},
        {"a.jpg", WriteTestJpeg, &TPageImporter::AddJpegPage, "content/thumbs/thumb2.jpg"},
        {"a.png", WriteTestPng, &TPageImporter::AddImagePage, "content/pages/page2.jpg"},
        {"a.png", WriteTestPng, &TPageImporter::AddImagePage, "content/design/page2.jpg"},
        {"a.png", WriteTestPng, &TPageImporter::AddImagePage, "content/thumbs/thumb2.jpg"},
        {"a.swf", WriteTestSwf, &TPageImporter::AddSwfPage, "content/pages/page2.swf"},
        {"a.swf", WriteTestSwf, &TPageImporter::AddSwfPage, "content/design/page2.jpg"},
        {"a.swf", WriteTestSwf, &TPageImporter::AddSwfPage, "content/thumbs/thumb2.jpg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.source) + " with " + c.blocked + " in the way");
        FakePrompter prompts;
        ImportChain b;
        b.t.book.SetPageCount(1);
        WriteDesignPages(b.t.book, 1, 1);
        ASSERT_TRUE(c.write(b.source(c.source), 40, 30));
        // A folder with an entry in it stands where the page file would go, so writing that file
        // fails.
        ASSERT_TRUE(QDir().mkpath(b.t.path(c.blocked) + "/in-the-way"));

        // Whichever of the page's files is blocked, the whole page fails: the count stays 1, the
        // book is neither shown nor marked modified, and none of its page 2 files remain.
        EXPECT_FALSE((b.importer.*c.add)(b.source(c.source)));
        EXPECT_FALSE(b.completion.Running());
        EXPECT_EQ(b.calls.hideProgress, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(b.t.book.PageCount(), 1);
        EXPECT_TRUE(b.calls.showBook.empty());
        EXPECT_TRUE(b.calls.modified.empty());
        for (const char *f : {"content/pages/page2.jpg", "content/pages/page2.swf", "content/design/page2.jpg",
                              "content/thumbs/thumb2.jpg"})
            EXPECT_FALSE(b.t.exists(f)) << f;
        EXPECT_EQ(prompts.messages.size(), 1);
        for (const ShownMessage &m : prompts.messages) {
            // The error box names the path that could not be written.
            EXPECT_TRUE(m.text.contains(b.t.path(c.blocked))) << m.text.toStdString();
            EXPECT_EQ(m.icon, TMsgIcon::Error);
        }
    }
}

// Thumbnails are 200 wide with the height in proportion, rounded; for tall pictures the height is
// held at 400 and the width follows. Each side stays at least one pixel.
TEST(PageImporter, ThumbnailsAre200PixelsWideInProportion)
{
    QTemporaryDir dir;
    const struct { int w, h; QSize thumb; } cases[] = {
        {1275, 1650, {200, 259}},  // 258.8
        {400, 100, {200, 50}},
        {100, 50, {200, 100}},     // small pictures grow
        {3000, 1, {200, 1}},       // never below one row
        {100, 1000, {40, 400}},    // a tall, narrow picture: within the thumbnail box, at its shape
        {1, 3000, {1, 400}},       // never below one column
    };
    for (const auto &c : cases) {
        const QString src = dir.path() + QStringLiteral("/p%1x%2.jpg").arg(c.w).arg(c.h);
        ASSERT_TRUE(WriteTestJpeg(src, c.w, c.h));
        // For 100 x 1000, a width of 200 would make it 2000 tall, so it is held at 400 tall and
        // 400 * 100 / 1000 = 40 wide.
        ASSERT_TRUE(MakeThumbnail(src, dir.path() + "/thumb.jpg"));
        QImageReader r(dir.path() + "/thumb.jpg");
        EXPECT_EQ(r.format(), "jpeg");
        EXPECT_EQ(r.size(), c.thumb) << c.w << "x" << c.h;
    }
    // A missing source makes no thumbnail and leaves no file behind.
    EXPECT_FALSE(MakeThumbnail(dir.path() + "/none.jpg", dir.path() + "/t2.jpg"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/t2.jpg"));
}

TEST(PageImporter, SwfPicturesTakeTheFramesProportion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestSwf(dir.path() + "/m.swf", 320, 240));
    // At 640 wide the 320 x 240 frame gives 640 x 240 * 640 / 320 = 480.
    ASSERT_TRUE(RenderSwfToJpeg(dir.path() + "/m.swf", dir.path() + "/v.jpg", 640));
    EXPECT_EQ(QImageReader(dir.path() + "/v.jpg").size(), QSize(640, 480));
    // Rendering fails for a missing movie and for a width of zero.
    EXPECT_FALSE(RenderSwfToJpeg(dir.path() + "/none.swf", dir.path() + "/w.jpg", 640));
    EXPECT_FALSE(RenderSwfToJpeg(dir.path() + "/m.swf", dir.path() + "/w.jpg", 0));
}

// ClearPageFolders removes the files of the page folders and sets the count to 0, but keeps the
// folders and leaves data and audio files alone.
TEST(PageImporter, ClearPageFoldersEmptiesThePageFoldersOnly)
{
    ImportChain b;
    b.t.book.SetPageCount(2);
    // Files in the page folders and in folders that are not page folders, so both what is removed
    // and what is kept can be checked.
    for (const char *f : {"content/pages/page1.jpg", "content/design/page1.jpg", "content/thumbs/thumb1.jpg",
                          "content/vector/page1.swf", "data/contents.xml", "content/audios/a.mp3"}) {
        QDir().mkpath(QFileInfo(b.t.path(f)).path());
        QFile file(b.t.path(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    b.importer.ClearPageFolders();
    EXPECT_EQ(b.t.book.PageCount(), 0);
    for (const char *f : {"content/pages/page1.jpg", "content/design/page1.jpg", "content/thumbs/thumb1.jpg",
                          "content/vector/page1.swf"})
        EXPECT_FALSE(b.t.exists(f)) << f;
    // The pages folder itself remains after it is emptied.
    EXPECT_TRUE(QFileInfo(b.t.path("content/pages")).isDir());
    EXPECT_TRUE(b.t.exists("data/contents.xml"));
    EXPECT_TRUE(b.t.exists("content/audios/a.mp3"));
    EXPECT_EQ(b.calls.modified, std::vector<bool>{true}) << "removing pages changes the book";
}

// A book whose content/, content/pages/ or data/ folder is a link to a folder
// elsewhere: no importer, and no Replace emptying the book, writes, renames
// or deletes there. An import is refused before it starts, with a box that
// names the link; the command-line runs call the importers without the
// commands' own check.
TEST(PageImporter, NothingIsImportedOrClearedBehindALinkedFolder)
{
    struct Importer
    {
        const char *name;
        std::function<void(ImportChain &, const QString &source)> run;
        bool boxed;  // refused with the box (ClearPageFolders only passes the folder over)
    } const importers[] = {
        {"AddJpegPage", [](ImportChain &b, const QString &s) { b.importer.AddJpegPage(s + ".jpg"); }, true},
        {"AddImagePage", [](ImportChain &b, const QString &s) { b.importer.AddImagePage(s + ".png"); }, true},
        {"ImportPdf", [](ImportChain &b, const QString &s) { b.importer.ImportPdf(s + ".pdf"); }, true},
        {"ReplaceFromPdf", [](ImportChain &b, const QString &s) {
             // A Replace is pending, so ReplaceFromPdf would first empty the book if it were not
             // refused.
             b.importer.SetClearPending(true);
             b.importer.ReplaceFromPdf(s + ".pdf");
         }, true},
        {"ClearPageFolders", [](ImportChain &b, const QString &) { b.importer.ClearPageFolders(); }, false},
    };
    // Each of the three folders is made a link in turn, and every importer is run against it.
    for (const char *linked : {"content", "content/pages", "data"}) {
        for (const Importer &importer : importers) {
            SCOPED_TRACE(std::string(linked) + ", " + importer.name);
            FakePrompter prompts;
            ImportChain b;
            const QString source = b.source("source");
            ASSERT_TRUE(WriteTestJpeg(source + ".jpg", 40, 60));
            ASSERT_TRUE(WriteTestPng(source + ".png", 40, 60));
            ASSERT_TRUE(pdffixture::MakeCairoPdf(source + ".pdf", {QSizeF(144, 144)}));
            for (const char *page : {"content/pages/page1.jpg", "content/design/page1.jpg", "content/thumbs/thumb1.jpg"}) {
                QDir().mkpath(QFileInfo(b.t.path(page)).path());
                ASSERT_TRUE(WriteTestJpeg(b.t.path(page), 40, 60));
            }
            ASSERT_TRUE(WriteBytesFile(b.t.path("data/search.xml"), "<eBook/>"));
            b.t.book.SetPageCount(1);
            const QString elsewhere = b.source("elsewhere");
            // The real folder is moved out of the book and a symbolic link put in its place, so
            // the book's paths now lead to elsewhere.
            ASSERT_TRUE(QDir().rename(b.t.path(linked), elsewhere));
            ASSERT_TRUE(QFile::link(elsewhere, b.t.path(linked)));
            // The listing taken before the run must match the one after it: nothing behind the
            // link is written, renamed or deleted.
            const QStringList theirs = FolderListing(elsewhere);

            importer.run(b, source);
            // finish still succeeds when the import was refused.
            ASSERT_TRUE(b.finish());
            EXPECT_EQ(FolderListing(elsewhere), theirs);
            // The link is still a link afterwards: it was not removed or replaced by a real
            // folder.
            EXPECT_TRUE(QFileInfo(b.t.path(linked)).isSymLink());
            // ClearPageFolders shows no box; the others leave the page count at 1 and show one box
            // naming the link.
            if (importer.boxed) {
                EXPECT_EQ(b.t.book.PageCount(), 1);
                ASSERT_EQ(prompts.messages.size(), 1);
                EXPECT_EQ(prompts.messages[0].text,
                          QStringLiteral("\"%1\" is a link to another folder: nothing was changed.").arg(b.t.path(linked)));
            }
        }
    }
}
