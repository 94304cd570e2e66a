// Pages whose pictures would be too large to hold: drawn within the pixel
// limit at their own shape, pictures that cannot be allocated failing without
// a crash, and the render threads together within the picture memory budget.
#include "PdfFixtures.h"
#include "PdfTestSupport.h"
#include "common/JpegWriter.h"
#include "pages/PDF2JPG.h"
#include "pages/PageFileMaker.h"
#include "pages/PageRenderer.h"
#include "pages/MemoryBudget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

TPageFileSettings SettingsIn(const QTemporaryDir &dir, int dpi)
{
    TPageFileSettings s;
    s.PagesFolder = dir.filePath("pages/");
    s.DesignFolder = dir.filePath("design/");
    s.ThumbsFolder = dir.filePath("thumbs/");
    s.VectorFolder = dir.filePath("vector/");
    s.Dpi = dpi;
    return s;
}

int64_t Pixels(QSize size) { return int64_t(size.width()) * size.height(); }

// True once done() holds, false after ten seconds of asking.
bool WaitFor(const std::function<bool()> &done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A thread the test waits for a bounded time: one that never ends is
// detached, so that a fault fails the test instead of hanging it (the
// thread must own what it uses).
class BoundedThread
{
public:
    explicit BoundedThread(std::function<void()> work) : m_thread(std::move(work)) {}
    ~BoundedThread()
    {
        if (m_thread.joinable())
            m_thread.detach();
    }
    // Joins the thread once done() holds; false when it does not in time.
    bool Finished(const std::function<bool()> &done)
    {
        if (!WaitFor(done))
            return false;
        m_thread.join();
        return true;
    }

private:
    std::thread m_thread;
};

// The darkest grey of a part of a JPEG file, decoded on its own.
int DarkestIn(const QString &file, const QRect &part)
{
    QImageReader reader(file);
    reader.setClipRect(part);
    const QImage image = reader.read();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

} // namespace

TEST(PageSizeLimit, PagesAreDrawnWithinThePixelLimitAtTheirOwnShape)
{
    QTemporaryDir dir;
    const TPageFileSettings s = SettingsIn(dir, 150);
    ASSERT_TRUE(CreatePageFolders(s));
    struct Case { QSizeF points; QSize exact; } cases[] = {
        {{612, 792}, {1275, 1650}},  // a real page keeps its size at the dpi
        {{14400, 14400}, {}},        // 900 megapixels at 150 dpi
        {{1e7, 100}, {}},            // wider than a JPEG file can be
    };
    std::unique_ptr<IPageRenderBackend> backend = PopplerBackendFactory()();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(testing::Message() << c.points.width() << " x " << c.points.height() << " pt");
        const QString pdf = dir.filePath(QString("page%1.pdf").arg(i));
        ASSERT_TRUE(pdffixture::MakeCairoPdf(pdf, {c.points}));
        ASSERT_TRUE(backend->Open(pdf));
        ASSERT_EQ(backend->PageSize(0), c.points);
        const int bookPage = int(i) + 1;
        QString error;
        ASSERT_TRUE(MakePageFiles(*backend, 0, c.points, bookPage, s, &error)) << qPrintable(error);

        for (const QString &file : {PageFileName(s.PagesFolder, bookPage), ThumbFileName(s.ThumbsFolder, bookPage)}) {
            SCOPED_TRACE(qPrintable(file));
            const QSize size = QImageReader(file).size();
            ASSERT_TRUE(size.isValid());
            EXPECT_LE(Pixels(size), kMaxPagePixels);
            EXPECT_LE(std::max(size.width(), size.height()), kJpegMaxSide);
            // One scale for both sides, give or take the rounding of a pixel.
            EXPECT_NEAR(size.height(), size.width() * c.points.height() / c.points.width(), 1.0);
        }
        const QSize page = QImageReader(PageFileName(s.PagesFolder, bookPage)).size();
        if (c.exact.isValid()) {
            EXPECT_EQ(page, c.exact);
        } else {
            // The largest picture within the limits, not merely a small one.
            EXPECT_TRUE(Pixels(page) >= kMaxPagePixels * 99 / 100 || page.width() == kJpegMaxSide) << page.width();
        }
    }
    // The square page is drawn whole, scaled: its frame (10 pt in from each
    // edge) shows near the right and bottom edges, white in the middle.
    const QString square = PageFileName(s.PagesFolder, 2);
    const QSize size = QImageReader(square).size();
    EXPECT_LT(DarkestIn(square, QRect(size.width() - 20, size.height() / 2, 20, 4)), 150);
    EXPECT_LT(DarkestIn(square, QRect(size.width() / 2, size.height() - 20, 4, 20)), 150);
    EXPECT_GT(DarkestIn(square, QRect(size.width() / 2, size.height() / 2, 20, 20)), 240);
}

TEST(PageSizeLimit, CopyOnWhiteNeverWritesIntoAPictureItCouldNotMake)
{
    QImage black(10, 10, QImage::Format_RGB32);
    black.fill(Qt::black);
    // A null source gives white at the asked size.
    const QImage white = CopyOnWhite(QImage(), 0, 8, 6);
    ASSERT_EQ(white.size(), QSize(8, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(white.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    // A picture too large to allocate comes back null.
    constexpr int kTooWide = 1 << 27;
    EXPECT_TRUE(CopyOnWhite(black, 0, kTooWide, 2).isNull());
    EXPECT_TRUE(CopyOnWhite(QImage(), 0, kTooWide, 2).isNull());
}

TEST(PageSizeLimit, RenderThreadsNeverHoldMoreThanTheMemoryBudgetAtOnce)
{
    // At 72 dpi a page of n x n points is n x n pixels.
    std::vector<QSizeF> mixed;
    for (int i = 0; i < 30; ++i)
        mixed.push_back(i % 3 == 0 ? QSizeF(200, 200) : QSizeF(100, 100));
    mixed[10] = QSizeF(400, 400);  // alone larger than the whole budget
    const std::vector<QSizeF> even(30, QSizeF(200, 200));
    // The rasteriser's buffer kept from page to page counts in the budget too:
    // with pages of one size, threads keeping theirs beside two drawing ones
    // would pass it.
    struct Case { const char *what; const std::vector<QSizeF> &sizes; bool keepBuffer; int budgetPages; } cases[] = {
        {"mixed pages, buffers freed", mixed, false, 3},
        {"mixed pages, buffers kept", mixed, true, 3},
        {"pages of one size, buffers kept", even, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        auto fake = std::make_shared<FakeBackend::Shared>();
        fake->sizes = c.sizes;
        fake->keepBuffer = c.keepBuffer;
        fake->drawMs = 5;  // drawings overlap

        TPDF2JPG job;
        const TPageFileSettings s = SettingsIn(dir, 72);
        job.FPdfFile = dir.filePath("fake.pdf");
        job.FPagesFolder = s.PagesFolder;
        job.FDesignFolder = s.DesignFolder;
        job.FThumbsFolder = s.ThumbsFolder;
        job.FDpi = 72;
        job.FEndIndex = int(fake->sizes.size());
        TMemoryBudget budget(c.budgetPages * PageFilesMemory(QSizeF(200, 200), s, false));
        ASSERT_GT(PageFilesMemory(QSizeF(400, 400), s, false), budget.Total());
        fake->byteLimit = budget.Total();
        TRenderEngine engine({job}, FakeBackend::Factory(fake), 8, &budget);
        engine.Start();
        ASSERT_TRUE(engine.WaitFinished(60000));

        EXPECT_FALSE(engine.PageFailed()) << qPrintable(engine.FailureText());
        EXPECT_EQ(engine.PagesDone(), 30) << "the page larger than the budget went through on its own";
        EXPECT_EQ(fake->timesOverLimit, 0);
        EXPECT_GT(fake->mostPagesAtOnce, 1) << "the threads drew side by side";
        EXPECT_EQ(budget.Used(), 0) << "every byte went back, kept buffers too";
        EXPECT_EQ(fake->heldBytes, 0);
    }
}

TEST(PageSizeLimit, PageMemoryCoversTheDrawingAndGrowsWithThePicture)
{
    QTemporaryDir dir;
    TPageFileSettings s = SettingsIn(dir, 150);
    struct Case { QSizeF points; bool split; } cases[] = {
        {{612, 792}, false}, {{1224, 792}, true}, {{14400, 14400}, false}, {{14400, 14400}, true}, {{1e7, 100}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.points.width() << " x " << c.points.height() << (c.split ? " split" : ""));
        const int64_t pixels = Pixels(FitPagePicture(c.points, s.Dpi).Size);
        s.VectorOutput = false;
        const int64_t plain = PageFilesMemory(c.points, s, c.split);
        // The drawing with its coverage, and the encoding on top.
        EXPECT_GE(plain, 8 * pixels);
        // Within the largest page's share: one such page fits the program's budget alone.
        EXPECT_LE(plain, kPictureMemoryBudget);
        s.VectorOutput = true;
        EXPECT_GE(PageFilesMemory(c.points, s, c.split), plain);
    }
    s.VectorOutput = false;
    EXPECT_LT(PageFilesMemory({612, 792}, s, false) * 30, kPictureMemoryBudget) << "ordinary pages go many at once";
}

// poppler's rasteriser keeps its drawing buffer for the next page: the render
// threads count it in the budget by what the backend tells, and free it.
TEST(PageSizeLimit, TheRasterisersKeptBufferIsToldAndLetGo)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("two.pdf");
    ASSERT_TRUE(pdffixture::MakeCairoPdf(pdf, {QSizeF(612, 792), QSizeF(612, 792)}));
    std::unique_ptr<IPageRenderBackend> backend = PopplerBackendFactory()();
    ASSERT_TRUE(backend->Open(pdf));
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const QImage drawn = backend->Render(page, 150, 1275, 1650);
        ASSERT_EQ(drawn.size(), QSize(1275, 1650));
        EXPECT_GE(backend->KeptBytes(), 4 * 1275 * 1650) << "the picture lives in the kept buffer";
        // Every page is drawn whole, also after a release: the frame 10 pt in
        // from the left edge shows.
        int darkest = 255;
        for (int x = 0; x < 40; ++x)
            darkest = std::min(darkest, qGray(drawn.pixel(x, 825)));
        EXPECT_LT(darkest, 150);
        backend->ReleaseBuffer();
        EXPECT_LT(backend->KeptBytes(), 64) << "only a token buffer stays";
    }
}

TEST(MemoryBudget, ReservationsWaitTheirTurnAndAnOversizeOneGoesAlone)
{
    // Threads that wait on the budget share it by ownership: a budget that
    // lets a waiter block forever fails the test, which detaches the waiter.
    struct Shared
    {
        TMemoryBudget budget{100};
        std::atomic<bool> second{false};
        std::atomic<bool> huge{false};
    };
    const auto shared = std::make_shared<Shared>();
    TMemoryBudget &budget = shared->budget;
    budget.Acquire(60);
    EXPECT_FALSE(budget.TryAcquire(50)) << "does not fit beside the first";
    EXPECT_TRUE(budget.TryAcquire(40));
    budget.Release(40);

    // A reservation in the queue makes TryAcquire refuse even what would fit.
    const auto queued = [&budget] {
        return WaitFor([&budget] {
            if (!budget.TryAcquire(1))
                return true;
            budget.Release(1);
            return false;
        });
    };

    // A second reservation that does not fit waits until the first is given back.
    BoundedThread waiter([shared] {
        shared->budget.Acquire(50);
        shared->second = true;
    });
    ASSERT_TRUE(queued()) << "the second reservation never waited";
    EXPECT_FALSE(shared->second.load());
    EXPECT_FALSE(budget.TryAcquire(1)) << "nobody passes a reservation that waits";
    budget.Release(60);
    ASSERT_TRUE(waiter.Finished([shared] { return shared->second.load(); })) << "the second reservation never got its bytes";
    EXPECT_EQ(budget.Used(), 50);

    // Larger than the whole budget: only once nothing else is held.
    BoundedThread big([shared] {
        shared->budget.Acquire(500);
        shared->huge = true;
    });
    ASSERT_TRUE(queued()) << "the oversize reservation never waited";
    EXPECT_FALSE(shared->huge.load());
    budget.Release(50);
    ASSERT_TRUE(big.Finished([shared] { return shared->huge.load(); })) << "the oversize reservation never got its bytes";
    EXPECT_EQ(budget.Used(), 500);
    budget.Release(500);
    EXPECT_TRUE(budget.TryAcquire(100));
    budget.Release(100);
}
