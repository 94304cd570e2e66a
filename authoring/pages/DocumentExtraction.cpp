/*
 * Runs the PDF document extraction on one worker thread per instance. Start joins any earlier
 * thread, resets the stop flag and link count, opens the mapped document on the caller's thread
 * and hands it to a new thread. That thread writes contents, then links, then text, each only when
 * its file name is set. Finish joins the thread and then deletes the RemoveWhenFinished files, so
 * the documents and LinksWritten are only complete after it.
 */
#include "pages/DocumentExtraction.h"

#include "book/ProgressSink.h"
#include "pages/MappedPopplerDocument.h"
#include "pages/PdfDocuments.h"

#include <QFile>

#include <poppler-qt6.h>


namespace {

// What the steps see of progress on their thread: no display, only the stop.
class StopFlag : public IProgress
{
public:
    explicit StopFlag(const std::atomic<bool> &stop) : m_stop(stop) {}
    bool ShowProgress(const QString &, int) override { return true; }
    bool HideProgress() override { return true; }
    bool Cancelled() const override { return m_stop.load(); }
    void SetCancelled(bool) override {}

private:
    // The reference is to the owner's m_cancel; it stays valid because the owner joins the thread
    // in Finish, which its destructor calls.
    const std::atomic<bool> &m_stop;
};

} // namespace

bool TDocumentExtraction::Start(const QString &pdfFile, const TDocumentFiles &files, const PdfLinkStyle &linkStyle,
                                const PdfPageNumbering &numbering)
{
    // A second Start cancels the running extraction and waits for it, so one thread at a time
    // writes; m_cancel is cleared only after the join, or the new run would start stopped.
    if (m_thread.joinable()) {
        m_cancel = true;
        m_thread.join();
    }
    m_cancel = false;
    m_linksWritten = 0;
    // Opened here: the working copy may be gone from its folder before the
    // thread runs (the open document keeps reading it).
    std::shared_ptr<TMappedPopplerDocument> mapped = TMappedPopplerDocument::Open(pdfFile);
    if (!mapped)
        return false;
    // The lambda holds its own copy of the shared pointer, so the document stays open until the
    // thread ends even though Start has returned.
    m_thread = std::thread([this, mapped, files, linkStyle, numbering] {
        StopFlag stop(m_cancel);
        if (!files.Contents.isEmpty())
            ExtractPdfContents(mapped->Document(), files.Contents, numbering, &stop);
        if (!files.Links.isEmpty())
            m_linksWritten = ExtractPdfLinks(PdfPageSource(*mapped), files.Links, linkStyle, numbering, &stop);
        if (!files.Text.isEmpty())
            ExtractPdfText(PdfPageSource(*mapped), files.Text, numbering, &stop, files.RightToLeftText);
    });
    return true;
}

void TDocumentExtraction::Finish(bool cancel)
{
    if (cancel)
        m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    // Removal follows the join, and the list is cleared, so a second Finish removes nothing.
    for (const QString &file : RemoveWhenFinished)
        QFile::remove(file);
    RemoveWhenFinished.clear();
}
