#include "book/BookDocument.h"
#include "pages/CommandLine.h"
#include "publishing/PublishService.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A book folder of two pages with its data folder, no page pictures needed.
struct ServiceBook
{
    ServiceBook()
    {
        book.SetProjectFolder(dir.filePath("book") + "/");
        QDir().mkpath(book.DataFolder());
        book.SetPageCount(2);
    }
    // "Tour" into out/, no run given yet.
    TPublishServiceRequest Request()
    {
        TPublishServiceRequest request;
        request.Book = &book;
        request.BookName = "Tour";
        request.OutputFolder = dir.filePath("out");
        return request;
    }
    QTemporaryDir dir;
    BookDocument book;
};

} // namespace

// What both publishers hand over reaches the pipeline: pages.xml is written
// first, the choices and folders become the options, the e-book exporter and
// the data-document writer are wired, and the caller's run gets them once.
TEST(PublishServiceTest, TheRequestReachesTheCallersRunOnce)
{
    ServiceBook b;
    TPublishServiceRequest request = b.Request();
    request.Choices.CreateiPadVersion = false;
    request.Choices.CreateEBook = request.Choices.CreateEPub = true;
    request.CommandLineMode = kPlainRun;
    request.BookConfig.ProjectFolder = b.book.ProjectFolder();
    request.WorkFolder = b.dir.filePath("work") + "/";
    int runs = 0;
    bool pagesWrittenBefore = false;
    TPublishOptions seen;
    bool exporterGiven = false, writerGiven = false;
    request.Run = [&](const TPublishOptions &options, const TPublishHooks &h) {
        ++runs;
        pagesWrittenBefore = QFileInfo::exists(b.book.DataFolder() + "pages.xml");
        seen = options;
        exporterGiven = h.Ebooks != nullptr;
        writerGiven = bool(h.WriteDataDocuments);
        TPublishResult result;
        result.Published = true;
        result.Failures << "a part";
        return result;
    };
    TPublishResult result;
    QString error;
    ASSERT_TRUE(PublishBook(request, &result, &error)) << qPrintable(error);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(pagesWrittenBefore);
    EXPECT_EQ(result.Failures, QStringList({"a part"}));  // the run's outcome as it gave it
    EXPECT_EQ(seen.OutputFolder, b.dir.filePath("out") + "/");
    EXPECT_EQ(seen.WorkFolder, b.dir.filePath("work") + "/");
    EXPECT_EQ(seen.BookTitle, "Tour");
    EXPECT_TRUE(seen.MakeEpub);
    EXPECT_FALSE(seen.IncludeMobile);
    EXPECT_EQ(seen.PageCount, 2);
    EXPECT_TRUE(exporterGiven);
    EXPECT_TRUE(writerGiven);

    // Without a work folder the pipeline keeps its own.
    request.WorkFolder.clear();
    ASSERT_TRUE(PublishBook(request, &result, &error));
    EXPECT_TRUE(seen.WorkFolder.isEmpty());
}

// Choices that cannot be used stop before anything runs, with the text to show.
TEST(PublishServiceTest, UnusableChoicesRunNothing)
{
    ServiceBook b;
    TPublishServiceRequest request = b.Request();
    request.Choices.CreateOfflineVersion = request.Choices.CustomIcon = true;
    request.Choices.IconFileName = b.dir.filePath("missing.ico");
    int runs = 0;
    request.Run = [&](const TPublishOptions &, const TPublishHooks &) {
        ++runs;
        return TPublishResult();
    };
    TPublishResult result;
    QString error;
    EXPECT_FALSE(PublishBook(request, &result, &error));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(error.startsWith("File is not found!")) << qPrintable(error);
    EXPECT_FALSE(QFileInfo::exists(b.dir.filePath("out")));
}
