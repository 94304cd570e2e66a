// The page-report handler as a table of report sequences: what the book's
// page count, the end of the import and the observers' calls come to.
#include "ImportTestSupport.h"
#include "pages/ImportCompletion.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <thread>

using namespace importtest;

namespace {

struct Message
{
    int w, l;
    bool endsImport;  // the import has ended after this message
};

struct Sequence
{
    const char *name;
    int startPages;          // book pages before the import
    int expectedPages;
    int expectedMessages;
    int designFirst, designLast;  // design pictures that exist (0, 0: none)
    std::vector<Message> messages;
    int pageCount;           // the page count at the end
    bool reload;             // ShowBook's reload at the end
};

const Sequence kSequences[] = {
    {"one picture into an empty book", 0, 1, 1, 1, 1, {{0, 1, true}}, 1, true},
    {"one picture after three pages", 3, 1, 1, 1, 4, {{0, 1, true}}, 4, false},
    {"25 pages in two jobs, in order", 3, 25, 2, 1, 28, {{3, 15, false}, {15, 28, true}}, 28, false},
    {"25 pages in two jobs, second first", 3, 25, 2, 1, 28, {{15, 28, false}, {3, 15, true}}, 28, false},
    {"25 pages into an empty book", 0, 25, 2, 1, 25, {{12, 25, false}, {0, 12, true}}, 25, true},
    {"a spread of 3 pages makes 5 book pages", 0, 3, 1, 1, 5, {{0, 5, true}}, 5, true},
    {"direct rendering reports (0, pages)", 2, 1, 1, 1, 3, {{0, 1, true}}, 3, false},
    // The second job failed on its first page: it reports no pages.
    {"a job that fails", 0, 25, 2, 1, 12, {{0, 12, false}, {12, 12, true}}, 12, true},
    // The second message claims pages whose pictures are missing: the book
    // ends at the last existing picture.
    {"a later report beyond the pictures", 0, 25, 2, 1, 12, {{0, 12, false}, {12, 25, true}}, 12, true},
    // The first message is never corrected.
    {"the first report is taken as it is", 0, 4, 1, 1, 2, {{0, 4, true}}, 4, true},
    {"every job failed", 5, 25, 2, 1, 5, {{5, 5, false}, {17, 17, true}}, 5, false},
};

class CompletionSequences : public ::testing::TestWithParam<Sequence> {};

} // namespace

TEST_P(CompletionSequences, CountsPagesAndEndsTheImport)
{
    const Sequence &s = GetParam();
    TempBook t;
    t.book.SetPageCount(s.startPages);
    if (s.designFirst > 0)
        WriteDesignPages(t.book, s.designFirst, s.designLast);

    TImportCompletion completion(t.book);
    completion.FTempPdfFile = t.dir.path() + "/temp3.pdf";
    QFile tmp(completion.FTempPdfFile);
    ASSERT_TRUE(tmp.open(QIODevice::WriteOnly));
    tmp.close();
    WindowCalls calls;
    calls.Attach(completion);
    completion.BeginImport();
    completion.ExpectReports(s.expectedPages, s.expectedMessages);

    for (size_t i = 0; i < s.messages.size(); ++i) {
        const Message &m = s.messages[i];
        EXPECT_EQ(completion.PagesRendered(m.w, m.l), m.endsImport) << "message " << i;
        EXPECT_EQ(completion.Running(), !m.endsImport) << "message " << i;
        if (!m.endsImport) {
            EXPECT_TRUE(calls.showBook.empty());
            EXPECT_TRUE(QFile::exists(completion.FTempPdfFile)) << "the working copy is kept until the end";
        }
    }
    EXPECT_EQ(t.book.PageCount(), s.pageCount);
    ASSERT_EQ(calls.showBook.size(), 1u);
    EXPECT_EQ(calls.showBook[0], s.reload);
    EXPECT_EQ(calls.pagesXml, 1);
    EXPECT_FALSE(QFile::exists(t.dir.path() + "/temp3.pdf"));
    EXPECT_TRUE(completion.FTempPdfFile.isEmpty());
    EXPECT_EQ(completion.FFilesDone, 1);
    // Counters are reset for the next import.
    EXPECT_EQ(completion.FConvertedPages, 0);
    EXPECT_EQ(completion.FExpectedPages, 0);
    EXPECT_EQ(completion.FPagesMessageCount, 0);
    // The book is marked changed when the import added pages.
    const bool added = s.pageCount > s.startPages;
    EXPECT_EQ(calls.modified, added ? std::vector<bool>{true} : std::vector<bool>{});
}

INSTANTIATE_TEST_SUITE_P(Table, CompletionSequences, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence> &info) {
                             std::string n;
                             for (const char *c = info.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

TEST(ImportCompletion, WithoutAKnownMessageCountOnlyThePagesEndTheImport)
{
    TempBook t;
    WriteDesignPages(t.book, 1, 10);
    TImportCompletion completion(t.book);
    WindowCalls calls;
    calls.Attach(completion);
    completion.BeginImport();
    completion.ExpectReports(25, 0);
    EXPECT_FALSE(completion.PagesRendered(0, 10));
    EXPECT_TRUE(completion.Running());
    // The count becomes known after the only message came: the import ends then.
    completion.ExpectReports(25, 1);
    EXPECT_FALSE(completion.Running());
    EXPECT_EQ(t.book.PageCount(), 10);
    EXPECT_EQ(calls.showBook.size(), 1u);
}

TEST(ImportCompletion, AnAbandonedImportEndsWithoutShowingTheBook)
{
    TempBook t;
    t.book.SetPageCount(2);
    TImportCompletion completion(t.book);
    WindowCalls calls;
    calls.Attach(completion);
    completion.BeginImport();
    completion.ExpectReports(1, 1);
    completion.AbandonImport();
    EXPECT_FALSE(completion.Running());
    EXPECT_EQ(calls.hideProgress, 1);
    EXPECT_TRUE(calls.showBook.empty());
    EXPECT_EQ(calls.pagesXml, 0);
    EXPECT_TRUE(calls.modified.empty());
    EXPECT_EQ(t.book.PageCount(), 2);
}

TEST(ImportCompletion, ABookWithPageObjectsIsNotLoadedTwice)
{
    TempBook t;
    t.book.EditObjects().FLinkInfos.push_back(std::make_unique<TLinkInfo>());
    WriteDesignPages(t.book, 1, 1);
    TImportCompletion completion(t.book);
    WindowCalls calls;
    calls.Attach(completion);
    completion.BeginImport();
    completion.ExpectReports(1, 1);
    completion.PagesRendered(0, 1);
    ASSERT_EQ(calls.showBook.size(), 1u);
    EXPECT_FALSE(calls.showBook[0]);
}

TEST(ImportCompletion, TheBatchEndsWhenEveryFileOfABatchHasEnded)
{
    TempBook t;
    WriteDesignPages(t.book, 1, 2);
    TImportCompletion completion(t.book);
    completion.FFileCount = 2;
    completion.ProgramArgumentCount = 2;
    int batchEnds = 0;
    QObject::connect(&completion, &TImportCompletion::batchEnded, [&] { ++batchEnds; });
    completion.BeginImport();
    completion.ExpectReports(1, 1);
    completion.PagesRendered(0, 1);
    EXPECT_EQ(batchEnds, 0);
    completion.BeginImport();
    completion.ExpectReports(1, 1);
    completion.AbandonImport();  // a file that did not import still ends the batch
    EXPECT_EQ(batchEnds, 1);

    // A single-file run never ends in a batch.
    TempBook single;
    TImportCompletion one(single.book);
    one.FFileCount = 1;
    one.ProgramArgumentCount = 1;
    QObject::connect(&one, &TImportCompletion::batchEnded, [&] { ++batchEnds; });
    one.BeginImport();
    one.ExpectReports(1, 1);
    one.PagesRendered(0, 1);
    EXPECT_EQ(batchEnds, 1);
}

// Reports come from the importers on this thread and from render threads;
// either way they are counted only when the event loop runs, and the wait
// for the import's end returns when the last one has ended it.
TEST(ImportCompletion, ReportsReachTheHandlerThroughTheEventLoopFromAnyThread)
{
    for (const bool fromWorker : {false, true}) {
        SCOPED_TRACE(fromWorker ? "worker thread" : "this thread");
        TempBook t;
        WriteDesignPages(t.book, 1, 3);
        TImportCompletion completion(t.book);
        int ends = 0;
        QObject::connect(&completion, &TImportCompletion::importEnded, [&](bool pagesMade) {
            ++ends;
            EXPECT_TRUE(pagesMade);
        });
        completion.BeginImport();
        completion.ExpectReports(3, 2);
        const auto report = [&] {
            completion.Reports().Report(1, 3);
            completion.Reports().Report(0, 1);
        };
        std::thread worker;
        if (fromWorker)
            worker = std::thread(report);
        else
            report();
        EXPECT_TRUE(WaitForImportEnd(completion, 10000));
        if (worker.joinable())
            worker.join();
        EXPECT_FALSE(completion.Running());
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(t.book.PageCount(), 3);
    }
}

TEST(ImportCompletion, AReportIsNotCountedBeforeTheEventLoopRuns)
{
    TempBook t;
    WriteDesignPages(t.book, 1, 1);
    TImportCompletion completion(t.book);
    completion.BeginImport();
    completion.ExpectReports(1, 1);
    completion.Reports().Report(0, 1);
    EXPECT_TRUE(completion.Running()) << "queued, not sent";
    EXPECT_EQ(t.book.PageCount(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(completion.Running());
    EXPECT_EQ(t.book.PageCount(), 1);
}

TEST(ImportCompletion, TheWaitEndsAtItsDeadlineWhenNoReportComes)
{
    TempBook t;
    TImportCompletion completion(t.book);
    EXPECT_TRUE(WaitForImportEnd(completion, 0)) << "no import runs";
    completion.BeginImport();
    completion.ExpectReports(1, 1);
    EXPECT_FALSE(WaitForImportEnd(completion, 50));
    EXPECT_TRUE(completion.Running());
    // An import that ends while the wait runs (here: its importer gives up).
    QTimer::singleShot(0, &completion, [&] { completion.AbandonImport(); });
    EXPECT_TRUE(WaitForImportEnd(completion, 10000));
}
