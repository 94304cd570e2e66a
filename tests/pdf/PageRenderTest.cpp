// Page rendering: the size table, page/design/thumbnail files, spreads split
// in halves, SWF pages, direct rendering and its fall-back, and render jobs
// with their WM_PAGES_RENDERED ranges (real poppler and a fake rasteriser).
#include "FakePrompter.h"
#include "PdfFixtures.h"
#include "PdfTestSupport.h"
#include "TestPaths.h"
#include "common/SwfFileInfo.h"
#include "pages/PDF2JPG.h"
#include "pages/PDFProcessor.h"
#include "pages/PageFileMaker.h"
#include "pages/SwfPicture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using Messages = std::vector<std::pair<intptr_t, intptr_t>>;

QSize ImageSize(const QString &file) { return QImageReader(file).size(); }

bool IsProgressiveJpeg(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b = f.readAll();
    for (qsizetype i = 2; i + 3 < b.size();) {
        if (uint8_t(b[i]) != 0xFF)
            return false;
        const uint8_t marker = uint8_t(b[i + 1]);
        if (marker == 0xC2)
            return true;
        if (marker == 0xC0 || marker == 0xDA)
            return false;
        i += 2 + ((uint8_t(b[i + 2]) << 8) | uint8_t(b[i + 3]));
    }
    return false;
}

QByteArray Bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Messages Sorted(Messages m)
{
    std::sort(m.begin(), m.end());
    return m;
}

class PageRenderTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FakePrompter prompter;
    MessageReceiver window;
    QString book;

    void SetUp() override { book = dir.filePath("book/"); }
    QString Pages() const { return book + "content/pages/"; }
    QString Design() const { return book + "content/design/"; }
    QString Thumbs() const { return book + "content/thumbs/"; }
    QString Vector() const { return book + "content/vector/"; }

    QString Pdf(const QString &name, const std::vector<QSizeF> &sizes)
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(pdffixture::MakeCairoPdf(file, sizes));
        return file;
    }
    std::unique_ptr<TPDFProcessor> Processor(const QString &file, IProgress *progress = nullptr)
    {
        return std::make_unique<TPDFProcessor>(file, progress, &window,
                                               [](const QString &, int, QString &) { return false; });
    }
    int Render(TPDFProcessor &pdf, int dpi, int start)
    {
        return pdf.RenderPages(Pages(), Design(), Thumbs(), Vector(), dpi, 76, start);
    }
    bool WaitMessages(size_t n)
    {
        return WaitUntil([&] { return window.messages.size() >= n && TRenderJobRunner::Running() == 0; });
    }
    QStringList PageFiles() const { return QDir(Pages()).entryList({"page*.jpg"}, QDir::Files, QDir::Name); }
    int CountPages() const { return int(PageFiles().size()); }
    bool HasBookPage(int n) const
    {
        return QFile::exists(PageFileName(Pages(), n)) && QFile::exists(PageFileName(Design(), n)) &&
               QFile::exists(ThumbFileName(Thumbs(), n));
    }
};

} // namespace

TEST(PageSizes, PointsToPixelsTable)
{
    struct Case { double points, dpi; int pixels; } cases[] = {
        {612, 150, 1275}, {792, 150, 1650}, {612, 18, 153}, {792, 18, 198},
        {595.276, 150, 1240}, {841.89, 150, 1754}, {595.276, 18, 149}, {841.89, 18, 210},
        {612, 72, 612}, {612, 75, 638},  // 637.5 rounds to the even 638
        {36, 25, 12},                     // 12.5 rounds to the even 12
        {1224, 150, 2550}, {612, 300, 2550},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PointsToPixels(c.points, c.dpi), c.pixels) << c.points << " pt at " << c.dpi << " dpi";
}

TEST(RenderPlan, NumbersPagesSplitsSpreadsAndStopsAtMissingPages)
{
    const std::vector<QSizeF> sizes = {{612, 792}, {1224, 792}, {612, 792}, {1224, 792}};
    auto size = [&](int p) { return sizes.at(size_t(p)); };

    // Empty book: index 0 takes the first page's width; wide pages give two book pages.
    std::vector<TPDF2JPG> jobs(1);
    jobs[0].FStartIndex = 0;
    jobs[0].FFirstIndex = 0;
    jobs[0].FEndIndex = 4;
    jobs[0].FSplitSpreads = true;
    std::vector<TRenderItem> items = PlanRenderItems(jobs, 4, size);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(jobs[0].FFirstPageWidth, 612.0f);
    const int bookPages[] = {1, 2, 4, 5};
    const bool split[] = {false, true, false, true};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[size_t(i)].BookPage, bookPages[i]);
        EXPECT_EQ(items[size_t(i)].Split, split[i]);
        EXPECT_EQ(items[size_t(i)].SourcePage, i);
    }

    // After 7 book pages the job keeps the processor's first-page width.
    jobs[0].FStartIndex = jobs[0].FFirstIndex = 7;
    jobs[0].FEndIndex = 11;
    jobs[0].FFirstPageWidth = 1224;
    items = PlanRenderItems(jobs, 4, size);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_FALSE(items[1].Split);
    EXPECT_EQ(items[3].BookPage, 11);

    // Two jobs never split and number from their own first index; a working
    // copy with fewer pages ends the plan early.
    std::vector<TPDF2JPG> two(2);
    for (TPDF2JPG &j : two)
        j.FStartIndex = 3;
    two[0].FFirstIndex = 3;
    two[0].FEndIndex = 5;
    two[1].FFirstIndex = 5;
    two[1].FEndIndex = 9;
    items = PlanRenderItems(two, 4, size);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2].Job, 1);
    EXPECT_EQ(items[2].BookPage, 6);
    EXPECT_EQ(items[3].BookPage, 7);
}

TEST_F(PageRenderTest, OnePageDirectAtTheTableSizes)
{
    const QString file = Pdf("letter.pdf", {{612, 792}});
    auto pdf = Processor(file);
    ASSERT_EQ(pdf->FPdfPageCount, 1);
    EXPECT_EQ(Render(*pdf, 150, 4), 1);  // mode 2 with one page: direct
    EXPECT_EQ(pdf->FRenderMessages, 1);
    ASSERT_TRUE(WaitMessages(1));
    EXPECT_EQ(window.messages, (Messages{{0, 1}}));
    EXPECT_EQ(ImageSize(PageFileName(Pages(), 5)), QSize(1275, 1650));
    EXPECT_EQ(ImageSize(ThumbFileName(Thumbs(), 5)), QSize(153, 198));
    EXPECT_TRUE(IsProgressiveJpeg(PageFileName(Pages(), 5)));
    EXPECT_TRUE(IsProgressiveJpeg(ThumbFileName(Thumbs(), 5)));
    EXPECT_EQ(Bytes(PageFileName(Pages(), 5)), Bytes(PageFileName(Design(), 5)));
    EXPECT_TRUE(QDir(Vector()).exists());
    EXPECT_TRUE(QDir(Vector()).isEmpty());
    // The page is drawn: its blue frame shows near the edge, white inside.
    QImage page(PageFileName(Pages(), 5));
    EXPECT_LT(qRed(page.pixel(26, 800)), 100);
    EXPECT_GT(qGray(page.pixel(600, 1200)), 240);
}

TEST_F(PageRenderTest, SpreadDocumentSplitsWidePagesIntoHalvesWithSwfPages)
{
    const QString file = Pdf("spread.pdf", {{612, 792}, {1224, 792}, {1224, 792}});
    auto pdf = Processor(file);
    ASSERT_TRUE(pdf->FIsSpread);
    pdf->FVectorOutput = true;
    EXPECT_EQ(Render(*pdf, 150, 0), 0);
    EXPECT_EQ(pdf->FRenderMessages, 1);
    ASSERT_TRUE(WaitMessages(1));
    EXPECT_EQ(window.messages, (Messages{{0, 5}}));
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(HasBookPage(n));
        EXPECT_EQ(ImageSize(PageFileName(Pages(), n)), QSize(1275, 1650));
        EXPECT_EQ(ImageSize(ThumbFileName(Thumbs(), n)), QSize(153, 198));
        EXPECT_TRUE(IsProgressiveJpeg(PageFileName(Design(), n)));
        TSwfInfo info;
        ASSERT_TRUE(ReadSwfInfo(SwfPageFileName(Vector(), n), info));
        EXPECT_EQ(info.Xmax, 1275 * 20);
        EXPECT_EQ(info.Ymax, 1650 * 20);
    }
    EXPECT_FALSE(QFile::exists(PageFileName(Pages(), 6)));
    // Left half: the frame on its left edge; right half: on its right edge.
    QImage left(PageFileName(Pages(), 2)), right(PageFileName(Pages(), 3));
    EXPECT_LT(qRed(left.pixel(26, 800)), 100);
    EXPECT_GT(qGray(left.pixel(1260, 800)), 240);
    EXPECT_LT(qRed(right.pixel(1248, 800)), 100);
    EXPECT_GT(qGray(right.pixel(15, 800)), 240);
    // The SWF page of the right half shows the same picture.
    QImage swf;
    ASSERT_TRUE(LoadSwfPicture(SwfPageFileName(Vector(), 3), 0, 0, swf));
    EXPECT_EQ(swf.size(), QSize(1275, 1650));
    EXPECT_LT(qRed(swf.pixel(1248, 800)), 110);
}

TEST_F(PageRenderTest, LayoutModeZeroRendersDirectlyWithoutSplitting)
{
    const QString file = Pdf("spread0.pdf", {{612, 792}, {1224, 792}, {612, 792}});
    auto pdf = Processor(file);
    pdf->FLayoutMode = 0;
    EXPECT_EQ(Render(*pdf, 72, 2), 3);
    ASSERT_TRUE(WaitMessages(1));
    EXPECT_EQ(window.messages, (Messages{{0, 3}}));
    EXPECT_EQ(ImageSize(PageFileName(Pages(), 4)), QSize(1224, 792));
    EXPECT_EQ(ImageSize(ThumbFileName(Thumbs(), 4)), QSize(306, 198));
    EXPECT_EQ(CountPages(), 3);
}

TEST_F(PageRenderTest, EncryptedCorpusFileRendersFromItsWorkingCopy)
{
    const QString file = dir.filePath("protected.pdf");
    ASSERT_TRUE(QFile::copy(testpaths::corpusFile(
                                "005-libreoffice-writer-password/libreoffice-writer-password.pdf"),
                            file));
    TPDFProcessor pdf(file, nullptr, &window, [](const QString &, int, QString &pw) {
        pw = "openpassword";
        return true;
    });
    ASSERT_EQ(pdf.FPdfPageCount, 1);
    EXPECT_EQ(Render(pdf, 150, 0), 1);
    ASSERT_TRUE(WaitMessages(1));
    EXPECT_EQ(window.messages, (Messages{{0, 1}}));
    EXPECT_EQ(ImageSize(PageFileName(Pages(), 1)), QSize(1240, 1754));  // 595.304 x 841.89 pt
}

// ---- render jobs with a fake rasteriser ----

class RenderJobTest : public PageRenderTest
{
protected:
    std::shared_ptr<FakeBackend::Shared> fake = std::make_shared<FakeBackend::Shared>();
    // The fall-back rasteriser; it opens nothing unless a test lets it.
    std::shared_ptr<FakeBackend::Shared> kit = std::make_shared<FakeBackend::Shared>();
    std::unique_ptr<TPDFProcessor> pdf;

    // A processor whose pages are the fake's (the source is a one-page PDF).
    void Make(int pages, bool spread = false, std::vector<QSizeF> sizes = {})
    {
        if (sizes.empty())
            sizes.assign(size_t(pages), QSizeF(72, 96));
        fake->sizes = sizes;
        pdf = Processor(Pdf("source.pdf", {{612, 792}}), &progress);
        ASSERT_EQ(pdf->FPdfPageCount, 1);
        pdf->FPdfPageCount = pages;
        pdf->FIsSpread = spread;
        pdf->FirstPageWidth = float(sizes.front().width());
        pdf->FBackendFactory = FakeBackend::Factory(fake);
        kit = std::make_shared<FakeBackend::Shared>();
        kit->sizes = sizes;
        kit->failOpen = true;
        pdf->FKitBackendFactory = FakeBackend::Factory(kit);
        pdf->FRenderThreads = 3;
        progress.texts.clear();
        progress.percents.clear();
    }
    RecordingProgress progress;
};

TEST_F(RenderJobTest, JobRangesAndMessages)
{
    struct Case { int pages, start; Messages expected; } cases[] = {
        {9, 0, {{0, 9}}},
        {9, 6, {{6, 15}}},
        {10, 0, {{0, 5}, {5, 10}}},
        {25, 0, {{0, 12}, {12, 25}}},
        {25, 3, {{3, 15}, {15, 28}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages after " << c.start);
        window.messages.clear();
        QDir(book).removeRecursively();
        Make(c.pages);
        EXPECT_EQ(Render(*pdf, 150, c.start), 0);
        EXPECT_EQ(pdf->FRenderMessages, int(c.expected.size()));
        ASSERT_TRUE(WaitMessages(c.expected.size()));
        EXPECT_EQ(Sorted(window.messages), c.expected);
        EXPECT_EQ(CountPages(), c.pages);
        for (int n = c.start + 1; n <= c.start + c.pages; ++n)
            ASSERT_TRUE(HasBookPage(n)) << n;
        EXPECT_EQ(ImageSize(PageFileName(Pages(), c.start + 1)), QSize(150, 200));
        EXPECT_EQ(ImageSize(ThumbFileName(Thumbs(), c.start + 1)), QSize(18, 24));
        EXPECT_EQ(progress.texts.last(), CreatingPageCaption(c.pages, c.pages));
        EXPECT_EQ(progress.percents.back(), 100);
        EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
        pdf.reset();
    }
    EXPECT_EQ(CreatingPageCaption(3, 25), "Creating page 3/25, please wait...");
}

TEST_F(RenderJobTest, SpreadJobCountsHalves)
{
    Make(4, true, {{612, 792}, {1224, 792}, {612, 792}, {1300, 792}});
    Render(*pdf, 18, 0);
    ASSERT_TRUE(WaitMessages(1));
    EXPECT_EQ(window.messages, (Messages{{0, 6}}));
    EXPECT_EQ(CountPages(), 6);
    EXPECT_EQ(ImageSize(PageFileName(Pages(), 2)), QSize(153, 198));  // half of 306
    EXPECT_EQ(ImageSize(PageFileName(Pages(), 6)), QSize(162, 198));  // Round(325 / 2) = 162
    EXPECT_EQ(ImageSize(ThumbFileName(Thumbs(), 6)), QSize(162, 198));
}

TEST_F(RenderJobTest, FailedPageReportsTheUnbrokenPagesAndRemovesTheRest)
{
    struct Case { int failPage; Messages expected; int pages; } cases[] = {
        {3, {{0, 3}, {12, 12}}, 3},    // in the first job: the second reports nothing
        {20, {{0, 12}, {12, 20}}, 20}, // in the second job
        {0, {{0, 0}, {12, 12}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failPage);
        window.messages.clear();
        QDir(book).removeRecursively();
        Make(25);
        fake->failPage = c.failPage;
        Render(*pdf, 72, 0);
        ASSERT_TRUE(WaitMessages(2));
        EXPECT_EQ(Sorted(window.messages), c.expected);
        EXPECT_EQ(CountPages(), c.pages);
        for (int n = 1; n <= c.pages; ++n)
            EXPECT_TRUE(HasBookPage(n)) << n;
        EXPECT_TRUE(QDir(Thumbs()).entryList({"thumb*.jpg"}, QDir::Files).size() == c.pages);
        pdf.reset();
    }
}

TEST_F(RenderJobTest, PagesTheRasteriserFailsOnAreDrawnByTheFallBack)
{
    struct Case { const char *what; int kitFailPage; Messages expected; int pages; bool failureBox; } cases[] = {
        {"the fall-back draws them", -1, {{0, 12}, {12, 25}}, 25, false},
        {"the fall-back fails too", 20, {{0, 12}, {12, 20}}, 20, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window.messages.clear();
        prompter.messages.clear();
        QDir(book).removeRecursively();
        Make(25);
        fake->failPage = 20;
        kit->failOpen = false;
        kit->failPage = c.kitFailPage;
        Render(*pdf, 72, 0);
        ASSERT_TRUE(WaitMessages(2));
        EXPECT_EQ(Sorted(window.messages), c.expected);
        EXPECT_EQ(CountPages(), c.pages);
        for (int n = 1; n <= c.pages; ++n)
            EXPECT_TRUE(HasBookPage(n)) << n;
        EXPECT_EQ(kit->renders.load(), 1) << "only the failed page is drawn again";
        EXPECT_EQ(prompter.messages.size(), c.failureBox ? 1 : 0);
        // Page 21 is the fall-back's picture at the page's size.
        if (!c.failureBox) {
            EXPECT_EQ(QImage(PageFileName(Pages(), 21)).size(), QSize(72, 96));
        }
        pdf.reset();
    }
}

TEST_F(RenderJobTest, UnreadableWorkingCopyReportsEmptyRanges)
{
    Make(25);
    fake->failOpen = true;
    Render(*pdf, 72, 5);
    ASSERT_TRUE(WaitMessages(2));
    EXPECT_EQ(Sorted(window.messages), (Messages{{5, 5}, {17, 17}}));
    EXPECT_EQ(CountPages(), 0);
}

TEST_F(RenderJobTest, AWorkingCopyAThreadCannotOpenIsToldByTheFailureBox)
{
    struct Case { const char *what; bool failOpen; int opensBeforeFailing; } cases[] = {
        {"no thread opens it", true, -1},
        {"only the first thread opens it", false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window.messages.clear();
        prompter.messages.clear();
        QDir(book).removeRecursively();
        Make(25);
        fake->failOpen = c.failOpen;
        fake->opensBeforeFailing = c.opensBeforeFailing;
        fake->drawMs = 5;
        Render(*pdf, 72, 0);
        ASSERT_TRUE(WaitMessages(2));
        ASSERT_EQ(prompter.messages.size(), 1);
        const ShownMessage &box = prompter.messages.first();
        EXPECT_TRUE(box.text.startsWith(FailToProcessText(pdf->FSourceFile))) << qPrintable(box.text);
        EXPECT_TRUE(box.text.contains("cannot be opened")) << qPrintable(box.text);
        // The box names the user's file, never the program's working copy of it.
        EXPECT_TRUE(box.text.contains(pdf->FSourceFile + " cannot be opened")) << qPrintable(box.text);
        EXPECT_FALSE(box.text.contains(pdf->FTempFile)) << qPrintable(box.text);
        EXPECT_EQ(box.icon, TMsgIcon::Error);
        // What is reported is what exists, from the start, and not every page.
        int reported = 0;
        for (const auto &m : window.messages)
            reported += int(m.second - m.first);
        EXPECT_LT(reported, 25);
        EXPECT_EQ(CountPages(), reported);
        pdf.reset();
    }
}

TEST_F(RenderJobTest, AFullDiskIsToldAsSuchWithoutBlamingThePdf)
{
    // Render jobs (layout mode 2) and direct rendering (0); the fall-back
    // renderer could draw every page, but a full disk is no drawing fault.
    for (const int layoutMode : {2, 0}) {
        SCOPED_TRACE(layoutMode);
        window.messages.clear();
        prompter.messages.clear();
        QDir(book).removeRecursively();
        Make(6);
        pdf->FLayoutMode = layoutMode;
        kit->failOpen = false;
        ASSERT_TRUE(QDir().mkpath(Pages()));
        // The third page picture meets a full disk.
        const QString full = PageFileName(Pages(), 3);
        ASSERT_TRUE(QFile::link("/dev/full", full));
        Render(*pdf, 72, 0);
        ASSERT_TRUE(WaitMessages(1));
        ASSERT_EQ(prompter.messages.size(), 1);
        const QString text = prompter.messages.first().text;
        EXPECT_TRUE(text.contains("Cannot write " + full + ": " + QString::fromLocal8Bit(strerror(ENOSPC))))
            << qPrintable(text);
        EXPECT_TRUE(text.contains(pdf->FSourceFile)) << qPrintable(text);
        EXPECT_FALSE(text.contains(FailToProcessText(pdf->FSourceFile))) << qPrintable(text);
        EXPECT_FALSE(QFileInfo(full).isSymLink()) << "the failed page file is not left";
        EXPECT_EQ(kit->renders.load(), 0) << "the fall-back is not asked to draw for a full disk";
        pdf.reset();
    }
}

TEST_F(RenderJobTest, CancelStopsTheJobsAndEveryJobStillReports)
{
    Make(40);
    fake->hold = true;  // nothing is drawn until the cancel is in
    progress.cancelAfter = 1;
    Render(*pdf, 72, 0);
    ASSERT_TRUE(progress.Cancelled());
    // The runner's first step shows the count after it has seen the cancel.
    ASSERT_TRUE(WaitUntil([&] { return progress.texts.size() >= 2; }, 10000));
    fake->hold = false;
    ASSERT_TRUE(WaitMessages(2));
    ASSERT_EQ(window.messages.size(), 2u);
    int reported = 0;
    for (const auto &m : window.messages)
        reported += int(m.second - m.first);
    EXPECT_LT(reported, 40);
    EXPECT_LE(fake->renders.load(), 3);  // only the pages already started, one per thread
    // What is reported is what exists, from the start, without holes.
    EXPECT_EQ(CountPages(), reported);
    for (int n = 1; n <= reported; ++n)
        EXPECT_TRUE(HasBookPage(n)) << n;
}

// The last page is made while the progress display shows the count before
// it: its report goes out in that same step, the import may end and hide
// the display, and a later step must not show it again (the window would
// stay disabled under a finished import).
TEST_F(RenderJobTest, NothingShowsTheProgressAfterTheLastReport)
{
    Make(17);
    pdf->FRenderThreads = 1;
    fake->holdPage = 16;
    fake->hold = true;
    bool lastPageMade = false;
    progress.onShow = [&](const QString &text) {
        if (text != CreatingPageCaption(16, 17))
            return;
        fake->hold = false;
        // The thread's buffer goes after its last page is counted as made.
        for (int i = 0; i < 10000 && fake->releases.load() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lastPageMade = fake->releases.load() > 0;
    };
    qsizetype shownAtLastReport = -1;
    QObject::connect(&window, &TPageReports::pagesRendered, &window, [&] { shownAtLastReport = progress.texts.size(); });
    Render(*pdf, 72, 0);
    ASSERT_TRUE(WaitMessages(2));
    ASSERT_TRUE(lastPageMade);
    EXPECT_EQ(Sorted(window.messages), (Messages{{0, 8}, {8, 17}}));
    EXPECT_EQ(progress.texts.size(), shownAtLastReport) << progress.texts.join(" | ").toStdString();
    EXPECT_EQ(progress.texts.last(), CreatingPageCaption(17, 17));
}

TEST_F(RenderJobTest, WorkingCopyStaysUntilTheLastJobHasRun)
{
    Make(12);
    fake->hold = true;
    Render(*pdf, 72, 0);
    const QString copy = pdf->FTempFile;
    ASSERT_TRUE(QFile::exists(copy));
    pdf.reset();  // the importer frees the processor before the jobs run
    EXPECT_TRUE(QFile::exists(copy));
    fake->hold = false;
    ASSERT_TRUE(WaitMessages(2));
    EXPECT_EQ(Sorted(window.messages), (Messages{{0, 6}, {6, 12}}));
    EXPECT_FALSE(QFile::exists(copy));
}

// The import ends with the last page's report and removes the working copy
// then, while render threads that started late may not have opened it yet:
// they find every page taken and open nothing, and the import stands.
TEST_F(RenderJobTest, ThreadsThatStartAfterTheLastPageOpenNothing)
{
    Make(3);
    const QString copy = pdf->FTempFile;
    QObject::connect(&window, &TPageReports::pagesRendered, &window, [copy] { QFile::remove(copy); });
    fake->opensNeedFile = true;
    fake->laterBackendsWaitFor = [copy] { return !QFileInfo::exists(copy); };
    Render(*pdf, 72, 0);
    ASSERT_TRUE(WaitMessages(1));
    EXPECT_EQ(window.messages, (Messages{{0, 3}}));
    EXPECT_EQ(CountPages(), 3);
    EXPECT_EQ(fake->opens.load(), 1) << "only the thread that drew the pages opened the copy";
    EXPECT_TRUE(prompter.messages.isEmpty()) << qPrintable(prompter.messages.value(0).text);
}

TEST_F(RenderJobTest, DirectRenderingFallsBackAndCancelReportsPagesMade)
{
    // A failed page has the fall-back renderer make every page again.
    Make(4);
    pdf->FLayoutMode = 0;
    fake->failPage = 2;
    auto kit = std::make_shared<FakeBackend::Shared>();
    kit->sizes = fake->sizes;
    pdf->FKitBackendFactory = FakeBackend::Factory(kit);
    EXPECT_EQ(Render(*pdf, 72, 0), 4);
    ASSERT_TRUE(WaitMessages(1));
    EXPECT_EQ(window.messages, (Messages{{0, 4}}));
    EXPECT_EQ(CountPages(), 4);
    EXPECT_GT(kit->renders.load(), 0);
    EXPECT_TRUE(prompter.messages.isEmpty()) << "the fall-back made every page";

    // Both failing: only the pages before the failure count.
    window.messages.clear();
    QDir(book).removeRecursively();
    kit->failPage = 1;
    EXPECT_EQ(Render(*pdf, 72, 0), 1);
    ASSERT_TRUE(WaitMessages(1));
    EXPECT_EQ(window.messages, (Messages{{0, 1}}));
    EXPECT_EQ(CountPages(), 1);
    ASSERT_EQ(prompter.messages.size(), 1) << "the failure box tells of the pages not made";
    EXPECT_TRUE(prompter.messages[0].text.startsWith(FailToProcessText(pdf->FSourceFile)));
    prompter.messages.clear();

    // Cancel: the pages made are reported, and they exist.
    window.messages.clear();
    QDir(book).removeRecursively();
    fake->failPage = -1;
    progress.cancelAfter = int(progress.texts.size()) + 2;
    const int made = Render(*pdf, 72, 0);
    ASSERT_TRUE(WaitMessages(1));
    EXPECT_EQ(window.messages, (Messages{{0, made}}));
    EXPECT_EQ(CountPages(), made);
    EXPECT_TRUE(prompter.messages.isEmpty()) << "a cancel is no failure";
}
