// Counting the pages an import reports and completing the import. Every
// importer ends by posting WM_PAGES_RENDERED(before, last) to the main window
// (a picture once, a PDF once per render job); the handler adds the reported
// ranges to the book and, when the import's pages have all come, deletes the
// working copy, shows the book and writes pages.xml.
//
// An import also ends when all the messages it will post have come although
// fewer pages were made (a failed page, Cancel), and when its importer gave up
// before posting anything; the window is then usable again and the next
// import may take its start index.
#pragma once

#include "book/BookDocument.h"

#include <QObject>
#include <QStringList>

#include <functional>

struct ImportCompletionHooks
{
    // Shows the book from the right page; reload loads the page objects.
    std::function<void(int rightPage, bool reload)> ShowBook;
    std::function<void()> WritePagesXml;   // FDataFolder + "pages.xml"
    std::function<void(bool)> SetModified;
    std::function<void()> HideProgress;    // an import that ended without pages
    std::function<void()> FinishBatch;     // the end of a command-line batch
};

class TImportCompletion
{
public:
    explicit TImportCompletion(BookDocument &book) : m_book(book) {}

    ImportCompletionHooks hooks;
    // What the running import completes before it ends, first thing at its
    // end (the documents taken on their own thread); set after BeginImport,
    // cleared when it has run.
    std::function<void()> BeforeEnd;
    // An import that makes its pages away from the book (TImportStaging):
    // the design folder its pages are counted in, and what it does at its end
    // with complete true when every expected page came (the pages move in)
    // and false after Cancel or a failure (the book is left as it was). Set
    // after BeginImport, cleared when the import ends.
    QString StagedDesignFolder;
    std::function<void(bool complete)> Settle;
    // Arguments the program was started with; more than one makes a batch.
    int ProgramArgumentCount = 0;
    // The command-line files whose import ended without pages (missing,
    // unreadable, cancelled), in the order they ended.
    QStringList FailedBatchFiles;

    // An importer starts: the counters are reset and the import runs until
    // it ends (below).
    void BeginImport();
    // What the running import will report: FExpectedPages and the number of
    // WM_PAGES_RENDERED messages that carry them (0: not known, then only the
    // pages end the import).
    void ExpectReports(int pages, int messages);
    // The importer gave up before posting anything: the import is over.
    void AbandonImport();
    bool Running() const { return m_running; }

    // WM_PAGES_RENDERED(wParam, lParam). True when the message ended the import.
    bool PagesRendered(int wParam, int lParam);

    // A command-line batch of FFileCount files is open while FFileCount > 0;
    // it ends when that many imports have ended (FinishBatch when the program
    // has more than one argument) and imports after it count for nothing.
    // No file after the first `started` will start (a cancel stopped the
    // loop): the batch ends with theirs, at once when they have all ended.
    void LimitBatch(int started);

private:
    void EndImport(bool pagesMade);
    void EndBatch();

    BookDocument &m_book;
    bool m_running = false;
    int m_expectedMessages = 0;
};

// True when the book holds page-object records (audio, links, videos,
// buttons, galleries). Loading them again from the project file would add
// every record a second time, so the book is reloaded only without them.
bool HasPageObjects(const BookState &book);

// Hands the WM_PAGES_RENDERED messages posted to a target object (the main
// window) to a completion handler.
class TPagesRenderedReceiver : public QObject
{
public:
    // A child of owner (of target when no owner is given): it must not
    // outlive the completion handler it calls.
    TPagesRenderedReceiver(QObject *target, TImportCompletion &completion, QObject *owner = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QObject *m_target;
    TImportCompletion &m_completion;
};

// Lets messages run until no import is running, so that the next import
// takes its start index after every page of the previous one was counted.
// timeoutMs < 0 waits as long as it takes; false when the time ran out.
bool WaitForImportEnd(const TImportCompletion &completion, int timeoutMs = -1);
