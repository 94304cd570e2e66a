// Render jobs: the pages of a PDF import turned into page pictures, design
// copies, thumbnails and SWF pages on worker threads (each thread with its own
// document), reported on the import's page reports once per job.
#pragma once

#include "pages/PageFileMaker.h"
#include "pages/PageRenderer.h"
#include "pages/MemoryBudget.h"
#include "pages/PageReports.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class IProgress;
class QTimer;

// One render job over the book indexes [FFirstIndex, FEndIndex): book index i
// is page i - FStartIndex of the working copy.
class TPDF2JPG
{
public:
    QString FPdfFile;       // the working copy
    QString FPagesFolder;   // target folders, each with a trailing "/"
    QString FDesignFolder;
    QString FThumbsFolder;
    QString FVectorFolder;
    int FDpi = 150;
    int FQuality = 76;
    int FStartIndex = 0;    // book pages before the import
    int FFirstIndex = 0;
    int FEndIndex = 0;      // exclusive
    int FTotalPages = 0;    // pages of the working copy, once opened
    bool FSplitSpreads = false;
    bool FVectorOutput = false;
    bool FVectorProfile = false;
    float FFirstPageWidth = 0;  // points; the first page of an empty book sets it

    TPageFileSettings Settings() const;
};

// One PDF page to make: one book page, or two when a wide page is split.
struct TRenderItem
{
    int Job = 0;
    int SourcePage = 0;  // 0-based page of the working copy
    QSizeF Size;         // points
    int BookPage = 0;    // 1-based book page (the left half of a split page)
    bool Split = false;
    int BookPages() const { return Split ? 2 : 1; }
};

// The pages of the jobs in order, numbered as each job counts them: a job's
// running count starts at FFirstIndex and grows by one per page, by two per
// split page. A page is split when its job splits spreads and it is wider than
// 1.5 x FFirstPageWidth; book index 0 sets FFirstPageWidth to its own width.
// A job stops at the first page that the working copy lacks.
std::vector<TRenderItem> PlanRenderItems(std::vector<TPDF2JPG> &jobs, int pageCount,
                                         const std::function<QSizeF(int page)> &pageSize);

// What a job reports: the pages (FirstIndex, Made).
struct TJobReport
{
    int FirstIndex = 0;
    int Made = 0;
};

// Runs jobs on worker threads. Pages are taken in book order by every thread;
// a failed page, or Stop, ends the run, and only the unbroken run of pages
// from the start counts: files of pages made after a gap are removed again, so
// the reports never leave holes in the book. A thread that cannot open the
// working copy fails the run, and so does a working copy with fewer pages
// than the jobs ask for. A page the rasteriser fails on is drawn again by the
// fall-back rasteriser when there is one (one page at a time); only when that
// fails too does the page fail. Each page holds the bytes it needs
// (PageFilesMemory) from the picture memory budget while it is made, and a
// rasteriser's drawing buffer kept for the next page stays counted in it.
class TRenderEngine
{
public:
    // threads <= 0: one per usable core (UsableCores). budget null: the
    // program's. fallback may be empty.
    TRenderEngine(std::vector<TPDF2JPG> jobs, TBackendFactory factory, int threads = 0,
                  TMemoryBudget *budget = nullptr, TBackendFactory fallback = {});
    ~TRenderEngine();  // stops and waits for the threads

    void Start();
    void Stop();  // no page starts after this
    bool WaitFinished(int milliseconds);
    bool Finished() const { return m_finished.load(); }
    bool PageFailed() const { return m_failed.load(); }
    QString FailureText() const;  // why the run failed: the first failure's reason
    int TotalPages() const { return m_totalPages.load(); }  // 0 until the working copy is open
    int PagesDone() const { return m_pagesDone.load(); }    // PDF pages made so far
    // Reports that became final since the last call, in job order. A job is
    // final when every page up to its end is made, or when the run ended and
    // runEnded says the caller saw it end (Finished()).
    std::vector<TJobReport> TakeReports(bool runEnded);
    int JobCount() const { return int(m_jobs.size()); }

private:
    enum State : int { Pending, Running, Made, Failed };
    void Control();
    // Draws the item index this thread took, then the items it takes next.
    void Work(IPageRenderBackend &backend, size_t index);
    bool MakeItem(IPageRenderBackend &backend, const TRenderItem &item, QString *error);
    bool MakeWithFallback(std::unique_ptr<IPageRenderBackend> &fallback, const TRenderItem &item, QString *error);
    void Finish();
    void Fail(const QString &why);
    int MadeOf(size_t job, size_t goodEnd) const;

    std::vector<TPDF2JPG> m_jobs;
    std::vector<TPageFileSettings> m_settings;
    TBackendFactory m_factory;
    TBackendFactory m_fallback;
    int m_threads;
    TMemoryBudget &m_budget;
    std::vector<TRenderItem> m_items;
    std::vector<size_t> m_jobEnd;  // item index after each job's last item
    std::unique_ptr<std::atomic<int>[]> m_state;
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_finished{false};
    std::atomic<int> m_totalPages{0};
    std::atomic<int> m_pagesDone{0};
    std::thread m_controller;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_planned = false;  // m_items, m_state and m_jobEnd are set (under m_mutex)
    size_t m_reported = 0;  // jobs already handed out by TakeReports
    QString m_failure;      // under m_mutex
};

// The main-thread side of a render started by RenderPagesInJobs: advances the
// progress display ("Creating page %d/%d, please wait..."), turns its Cancel
// into a stop, reports each job's pages on reports and deletes
// itself after the last one. A run that failed (not one cancelled) calls
// onFailed with the reason before its last report.
class TRenderJobRunner : public QObject
{
    Q_OBJECT
public:
    // keepAlive is held until the run ends (the working copy). fallback
    // draws the pages factory's rasteriser fails on; may be empty.
    static TRenderJobRunner *Start(std::vector<TPDF2JPG> jobs, TBackendFactory factory, TPageReports *reports,
                                   IProgress *progress, std::shared_ptr<void> keepAlive, int threads = 0,
                                   std::function<void(const QString &why)> onFailed = {},
                                   TBackendFactory fallback = {});
    ~TRenderJobRunner() override;

    // Runners not yet ended (tests and the benchmark wait on this).
    static int Running();

private:
    TRenderJobRunner(std::vector<TPDF2JPG> jobs, TBackendFactory factory, TPageReports *reports, IProgress *progress,
                     std::shared_ptr<void> keepAlive, int threads, std::function<void(const QString &)> onFailed,
                     TBackendFactory fallback);
    void Tick();

    TRenderEngine m_engine;
    QTimer *m_timer = nullptr;
    QPointer<TPageReports> m_reports;
    IProgress *m_progress;
    std::shared_ptr<void> m_keepAlive;
    std::function<void(const QString &)> m_onFailed;
    int m_posted = 0;
    int m_shownDone = -1;
    bool m_inTick = false;
};

// The caption of the progress display while pages are made.
QString CreatingPageCaption(int page, int total);
