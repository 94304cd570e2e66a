// The book documents an import takes from a PDF (contents.xml, hotlinks.xml
// and search.xml), made on a thread of their own with a document of their
// own while the render threads draw the pages, so the page work starts at
// once. The files are complete only once Finish has returned.
#pragma once

#include "book/ImportSettings.h"
#include "pages/PdfBookPages.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

struct TDocumentFiles
{
    QString Contents;  // empty: not taken
    QString Links;
    QString Text;
    bool RightToLeftText = false;  // the page text is of a right-to-left script
};

class TDocumentExtraction
{
public:
    TDocumentExtraction() = default;
    TDocumentExtraction(const TDocumentExtraction &) = delete;
    TDocumentExtraction &operator=(const TDocumentExtraction &) = delete;
    ~TDocumentExtraction() { Finish(true); }

    // Opens pdfFile (the import's unprotected working copy) here and starts
    // the thread. False when the file cannot be opened: nothing is written.
    bool Start(const QString &pdfFile, const TDocumentFiles &files, const PdfLinkStyle &linkStyle,
               const PdfPageNumbering &numbering);
    // Waits for the thread; with cancel it first asks the thread to stop (a
    // step that stops writes nothing). Then removes the files named by
    // RemoveWhenFinished. Safe to call more than once.
    void Finish(bool cancel = false);

    // Files that go once the documents are finished (scratch documents).
    QStringList RemoveWhenFinished;
    // The links the last run added to the end of the link file; read it
    // after Finish.
    int LinksWritten() const { return m_linksWritten.load(); }

private:
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_linksWritten{0};
};
