#include "pages/ImportCompletion.h"

#include "common/WindowMessage.h"
#include "pages/PageFileMaker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <utility>

void TImportCompletion::BeginImport()
{
    m_book.FConvertedPages = 0;
    m_book.FExpectedPages = 0;
    m_book.FPagesMessageCount = 0;
    m_expectedMessages = 0;
    m_running = true;
    BeforeEnd = nullptr;
    StagedDesignFolder.clear();
    Settle = nullptr;
}

void TImportCompletion::ExpectReports(int pages, int messages)
{
    m_book.FExpectedPages = pages;
    m_expectedMessages = messages;
    // Messages that came before the count was known may have ended it already.
    if (m_running && m_book.FPagesMessageCount > 0
        && (m_book.FConvertedPages >= pages || (messages > 0 && m_book.FPagesMessageCount >= messages)))
        EndImport(true);
}

void TImportCompletion::AbandonImport()
{
    if (!m_running)
        return;
    EndImport(false);
    if (hooks.HideProgress)
        hooks.HideProgress();
}

bool TImportCompletion::PagesRendered(int wParam, int lParam)
{
    BookState &b = m_book;
    const int reported = lParam - wParam;
    b.FPagesMessageCount += 1;
    b.FConvertedPages += reported;
    int pages = b.PageCount() + reported;
    // Later messages may report ranges whose pages a failed job never made:
    // the book ends at its last existing design picture.
    const QString designFolder = StagedDesignFolder.isEmpty() ? b.FDesignFolder : StagedDesignFolder;
    if (b.FPagesMessageCount > 1) {
        while (pages > 0 && !QFileInfo::exists(PageFileName(designFolder, pages)))
            pages -= 1;
    }
    m_book.SetPageCount(pages);

    const bool complete = b.FConvertedPages >= b.FExpectedPages;
    const bool allReported = m_expectedMessages > 0 && b.FPagesMessageCount >= m_expectedMessages;
    if (!complete && !allReported)
        return false;
    EndImport(true);
    return true;
}

void TImportCompletion::EndImport(bool reported)
{
    if (BeforeEnd)
        std::exchange(BeforeEnd, nullptr)();
    BookState &b = m_book;
    // A staged import keeps its pages only when all of them came; otherwise
    // the book stays as it was and there is nothing to show.
    StagedDesignFolder.clear();
    if (const auto settle = std::exchange(Settle, nullptr)) {
        const bool complete = reported && b.FExpectedPages > 0 && b.FConvertedPages >= b.FExpectedPages;
        settle(complete);
        if (!complete) {
            b.FConvertedPages = 0;
            reported = false;
            if (hooks.HideProgress)
                hooks.HideProgress();
        }
    }
    const int converted = b.FConvertedPages;
    const bool reload = b.PageCount() - converted < 1 && !HasPageObjects(b);
    // The import is over before the window is updated: the hooks may let
    // messages run, and the next import must not see this one as running.
    m_running = false;
    m_expectedMessages = 0;
    b.FConvertedPages = 0;
    b.FExpectedPages = 0;
    b.FPagesMessageCount = 0;

    if (!b.FTempPdfFile.isEmpty() && QFileInfo::exists(b.FTempPdfFile))
        QFile::remove(b.FTempPdfFile);
    b.FTempPdfFile.clear();

    if (reported) {
        if (hooks.ShowBook)
            hooks.ShowBook(b.FRightPage != 0 ? b.FRightPage : 1, reload);
        if (hooks.WritePagesXml)
            hooks.WritePagesXml();
        if (converted > 0 && hooks.SetModified)
            hooks.SetModified(true);
    }

    b.FFilesDone += 1;
    if (b.FFileCount <= 0)
        return;  // no batch open
    if (!reported)
        FailedBatchFiles.append(b.FCommandLineFiles.value(b.FFilesDone - 1));
    if (b.FFilesDone >= b.FFileCount)
        EndBatch();
}

void TImportCompletion::LimitBatch(int started)
{
    if (m_book.FFileCount <= 0)
        return;  // no batch, or it has ended
    m_book.FFileCount = std::min(m_book.FFileCount, started);
    if (!m_running && m_book.FFilesDone >= m_book.FFileCount)
        EndBatch();
}

// The batch state ends with the batch, so a later import of the open window
// never finishes a batch again.
void TImportCompletion::EndBatch()
{
    m_book.FFileCount = 0;
    if (ProgramArgumentCount > 1 && hooks.FinishBatch)
        hooks.FinishBatch();
}

bool HasPageObjects(const BookState &book)
{
    return !book.FAudioInfos.empty() || !book.FLinkInfos.empty() || !book.FVideoInfos.empty() ||
           !book.FButtonInfos.empty() || !book.FGalleryInfos.empty();
}

TPagesRenderedReceiver::TPagesRenderedReceiver(QObject *target, TImportCompletion &completion, QObject *owner)
    : QObject(owner ? owner : target), m_target(target), m_completion(completion)
{
    target->installEventFilter(this);
}

bool TPagesRenderedReceiver::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == TWindowMessage::EventType() && watched == m_target) {
        const auto *m = static_cast<const TWindowMessage *>(e);
        if (m->Msg == WM_PAGES_RENDERED) {
            m_completion.PagesRendered(int(m->WParam), int(m->LParam));
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

bool WaitForImportEnd(const TImportCompletion &completion, int timeoutMs)
{
    if (!completion.Running())
        return true;
    // A local event loop delivers the importers' messages; it looks at the
    // completion now and then and ends when the import does or time runs out.
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (!completion.Running())
            loop.quit();
    });
    look.start(10);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (timeoutMs >= 0)
        deadline.start(timeoutMs);
    loop.exec();
    return !completion.Running();
}
