// Counting the pages an import reports and completing the import. Every
// importer ends by reporting the pages it made on the completion's page
// reports (a picture once, a PDF once per render job); the completion adds
// the reported ranges to the book and, when the import's pages have all
// come, deletes the working copy and tells its observers that the pages
// arrived (they show the book and write pages.xml).
//
// An import also ends when all the reports it will send have come although
// fewer pages were made (a failed page, Cancel), and when its importer gave up
// before reporting anything; the window is then usable again and the next
// import may take its start index.
#pragma once

#include "book/BookDocument.h"
#include "pages/PageReports.h"

#include <QObject>
#include <QStringList>

#include <functional>

class TImportCompletion : public QObject
{
    Q_OBJECT
public:
    explicit TImportCompletion(BookDocument &book);

    // Where the importers report their pages; each report reaches
    // PagesRendered through the event loop.
    TPageReports &Reports() { return m_reports; }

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
    // unreadable, cancelled), in the order they ended, each followed by
    // " (why)" when its importer said why.
    QStringList FailedBatchFiles;

    // The running import: pages and reports counted so far, pages expected
    // (all reset when it begins and when it ends).
    int FConvertedPages = 0;
    int FExpectedPages = 0;
    int FPagesMessageCount = 0;
    // The working copy of the PDF being imported, deleted at the import's end.
    QString FTempPdfFile;
    // A command-line batch: its files, how many of their imports have ended
    // and how many it holds (0: no batch open).
    QStringList FCommandLineFiles;
    int FFilesDone = 0;
    int FFileCount = 0;

    // An importer starts: the counters are reset and the import runs until
    // it ends (below).
    void BeginImport();
    // What the running import will report: FExpectedPages and the number of
    // reports that carry them (0: not known, then only the pages end the
    // import).
    void ExpectReports(int pages, int messages);
    // The importer gave up before reporting anything: the import is over;
    // reason (one line) says why for a batch's list of failed files.
    void AbandonImport(const QString &reason = QString());
    bool Running() const { return m_running; }
    // A Replace emptied the book's page folders.
    void BookEmptied() { emit bookChanged(); }

    // A page report (before, last). True when it ended the import.
    bool PagesRendered(int before, int last);

    // A command-line batch of FFileCount files is open while FFileCount > 0;
    // it ends when that many imports have ended (batchEnded when the program
    // has more than one argument) and imports after it count for nothing.
    // No file after the first `started` will start (a cancel stopped the
    // loop): the batch ends with theirs, at once when they have all ended.
    void LimitBatch(int started);

signals:
    // An importer started (Running from now until importEnded).
    void importBegun();
    // The import ended with its pages reported: the book is to be shown
    // and its pages.xml written; reload: the book held no page-object
    // records, so they may be loaded from the project file.
    void pagesArrived(bool reload);
    // The import changed the book: pages came in, or a Replace emptied it.
    void bookChanged();
    // The import is over (after pagesArrived when it made pages); without
    // pages nothing will hide its progress display but an observer.
    void importEnded(bool pagesMade);
    // A command-line batch of more than one program argument has ended.
    void batchEnded();

private:
    void EndImport(bool pagesMade);
    void EndBatch();

    BookDocument &m_book;
    TPageReports m_reports;
    bool m_running = false;
    int m_expectedMessages = 0;
    QString m_abandonReason;
};

// True when the book holds page-object records (audio, links, videos,
// buttons, galleries). Loading them again from the project file would add
// every record a second time, so the book is reloaded only without them.
bool HasPageObjects(const BookState &book);

// Runs the event loop until the running import has ended (its importEnded),
// so that the next import takes its start index after every page of the
// previous one was counted. timeoutMs < 0 waits as long as it takes; false
// when the time ran out.
bool WaitForImportEnd(const TImportCompletion &completion, int timeoutMs = -1);
