// The benchmarks' import: an import's page set (150 dpi) of a PDF made into a
// book folder, counted by the page reports it sends here.
#pragma once

#include "pages/PDFProcessor.h"
#include "pages/PageReports.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>

class BenchImport : public TPageReports
{
public:
    int messages = 0;
    int pages = 0;

    BenchImport()
    {
        connect(this, &TPageReports::pagesRendered, this, [this](int before, int last) {
            ++messages;
            pages += last - before;
        }, Qt::QueuedConnection);
    }

    // Makes the page set and waits for all of it; copied() runs once the
    // working copy is made.
    void Run(const QString &pdfFile, const QString &book, int threads, IProgress *progress,
             const std::function<void()> &copied = {})
    {
        int expected = 0;
        {
            TPDFProcessor pdf(pdfFile, progress, this, [](const QString &, int, QString &) { return false; });
            if (copied)
                copied();
            pdf.FRenderThreads = threads;
            pdf.RenderPages(book + "content/pages/", book + "content/design/", book + "content/thumbs/",
                            book + "content/vector/", 150, 76, 0);
            expected = pdf.FRenderMessages;
        }
        QTimer wake;  // the loop sleeps between events, never spins
        wake.start(20);
        while (messages < expected || TRenderJobRunner::Running() > 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};
