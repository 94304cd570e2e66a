#include "pages/ImportCompletion.h"

#include "book/RecordLists.h"
#include "pages/PageFileMaker.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <utility>

TImportCompletion::TImportCompletion(BookDocument &book) : m_book(book)
{
    // Queued even from this thread: an importer reports before it returns,
    // and its report must not end the import under its feet.
    connect(&m_reports, &TPageReports::pagesRendered, this, &TImportCompletion::PagesRendered,
            Qt::QueuedConnection);
}

void TImportCompletion::BeginImport()
{
    FConvertedPages = 0;
    FExpectedPages = 0;
    FPagesMessageCount = 0;
    m_expectedMessages = 0;
    m_running = true;
    BeforeEnd = nullptr;
    StagedDesignFolder.clear();
    Settle = nullptr;
    emit importBegun();
}

void TImportCompletion::ExpectReports(int pages, int messages)
{
    FExpectedPages = pages;
    m_expectedMessages = messages;
    // Messages that came before the count was known may have ended it already.
    if (m_running && FPagesMessageCount > 0
        && (FConvertedPages >= pages || (messages > 0 && FPagesMessageCount >= messages)))
        EndImport(true);
}

void TImportCompletion::AbandonImport(const QString &reason)
{
    if (!m_running)
        return;
    m_abandonReason = reason;
    EndImport(false);
}

bool TImportCompletion::PagesRendered(int before, int last)
{
    const BookState &b = m_book;
    const int reported = last - before;
    FPagesMessageCount += 1;
    FConvertedPages += reported;
    int pages = b.PageCount() + reported;
    // Later messages may report ranges whose pages a failed job never made:
    // the book ends at its last existing design picture.
    const QString designFolder = StagedDesignFolder.isEmpty() ? b.DesignFolder() : StagedDesignFolder;
    if (FPagesMessageCount > 1) {
        while (pages > 0 && !QFileInfo::exists(PageFileName(designFolder, pages)))
            pages -= 1;
    }
    m_book.SetPageCount(pages);

    const bool complete = FConvertedPages >= FExpectedPages;
    const bool allReported = m_expectedMessages > 0 && FPagesMessageCount >= m_expectedMessages;
    if (!complete && !allReported)
        return false;
    EndImport(true);
    return true;
}

void TImportCompletion::EndImport(bool reported)
{
    const QString reason = std::exchange(m_abandonReason, QString());
    if (BeforeEnd)
        std::exchange(BeforeEnd, nullptr)();
    const BookState &b = m_book;
    // A staged import keeps its pages only when all of them came; otherwise
    // the book stays as it was and there is nothing to show.
    StagedDesignFolder.clear();
    if (const auto settle = std::exchange(Settle, nullptr)) {
        const bool complete = reported && FExpectedPages > 0 && FConvertedPages >= FExpectedPages;
        settle(complete);
        if (!complete) {
            FConvertedPages = 0;
            reported = false;
        }
    }
    const int converted = FConvertedPages;
    const bool reload = b.PageCount() - converted < 1 && !HasPageObjects(b);
    // The import is over before its observers hear of it: they may let
    // events run, and the next import must not see this one as running.
    m_running = false;
    m_expectedMessages = 0;
    FConvertedPages = 0;
    FExpectedPages = 0;
    FPagesMessageCount = 0;

    if (!FTempPdfFile.isEmpty() && QFileInfo::exists(FTempPdfFile))
        QFile::remove(FTempPdfFile);
    FTempPdfFile.clear();

    if (reported) {
        emit pagesArrived(reload);
        if (converted > 0)
            emit bookChanged();
    }
    emit importEnded(reported);

    FFilesDone += 1;
    if (FFileCount <= 0)
        return;  // no batch open
    if (!reported) {
        const QString file = FCommandLineFiles.value(FFilesDone - 1);
        FailedBatchFiles.append(reason.isEmpty() ? file : QStringLiteral("%1 (%2)").arg(file, reason));
    }
    if (FFilesDone >= FFileCount)
        EndBatch();
}

void TImportCompletion::LimitBatch(int started)
{
    if (FFileCount <= 0)
        return;  // no batch, or it has ended
    FFileCount = std::min(FFileCount, started);
    if (!m_running && FFilesDone >= FFileCount)
        EndBatch();
}

// The batch state ends with the batch, so a later import of the open window
// never finishes a batch again.
void TImportCompletion::EndBatch()
{
    FFileCount = 0;
    if (ProgramArgumentCount > 1)
        emit batchEnded();
}

bool HasPageObjects(const BookState &book)
{
    bool any = false;
    ForEachRecordList(book.Objects(), [&any](const auto &list) { any = any || !list.empty(); });
    return any;
}

bool WaitForImportEnd(const TImportCompletion &completion, int timeoutMs)
{
    if (!completion.Running())
        return true;
    // A local event loop delivers the page reports until the import's end
    // (from whichever thread it is told) or the deadline quits it.
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&completion, &TImportCompletion::importEnded, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (timeoutMs >= 0)
        deadline.start(timeoutMs);
    loop.exec();
    return ended || !completion.Running();
}
