#include "pages/PDF2JPG.h"

#include "book/ProgressSink.h"
#include "common/UsableCores.h"
#include "pages/PdfError.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// One thread per usable core, within reason on very large machines.
constexpr int kMaxThreads = 32;
constexpr int kTickMs = 30;
// After a page that held this much, the threads' heaps give their free
// memory back to the system.
constexpr int64_t kTrimAfterBytes = 64'000'000;
// And after every so many pages: each thread's heap would otherwise keep the
// most its thread ever held, and the main thread's the garbage of reading the
// PDF, so that a long book ends higher than a short one. Seldom enough that
// the pages' buffers are not mapped afresh each time.
constexpr int kPagesPerTrim = 16;

std::atomic<int> g_running{0};

// The fall-back rasteriser draws text through Qt's fonts: one page at a time
// in the whole program.
std::mutex g_fallbackMutex;

// Runners alive, so that the end of the program stops their threads before
// the libraries they use are torn down.
std::mutex g_runnersMutex;
std::vector<TRenderEngine *> &LiveEngines()
{
    static std::vector<TRenderEngine *> engines;
    return engines;
}

void StopAllEngines()
{
    std::vector<TRenderEngine *> engines;
    {
        std::lock_guard<std::mutex> lock(g_runnersMutex);
        engines = LiveEngines();
    }
    for (TRenderEngine *e : engines)
        e->Stop();
    for (TRenderEngine *e : engines)
        e->WaitFinished(INT_MAX);
}

} // namespace

TPageFileSettings TPDF2JPG::Settings() const
{
    TPageFileSettings s;
    s.PagesFolder = FPagesFolder;
    s.DesignFolder = FDesignFolder;
    s.ThumbsFolder = FThumbsFolder;
    s.VectorFolder = FVectorFolder;
    s.Dpi = FDpi;
    s.Quality = FQuality;
    s.VectorOutput = FVectorOutput;
    s.VectorProfile = FVectorProfile;
    return s;
}

QString CreatingPageCaption(int page, int total)
{
    return QStringLiteral("Creating page %1/%2, please wait...").arg(page).arg(total);
}

std::vector<TRenderItem> PlanRenderItems(std::vector<TPDF2JPG> &jobs, int pageCount,
                                         const std::function<QSizeF(int page)> &pageSize)
{
    std::vector<TRenderItem> items;
    for (size_t j = 0; j < jobs.size(); ++j) {
        TPDF2JPG &job = jobs[j];
        int made = job.FFirstIndex;
        for (int i = job.FFirstIndex; i < job.FEndIndex; ++i) {
            const int page = i - job.FStartIndex;
            if (page < 0 || page >= pageCount)
                break;
            const QSizeF size = pageSize(page);
            if (i == 0)
                job.FFirstPageWidth = float(size.width());
            TRenderItem item;
            item.Job = int(j);
            item.SourcePage = page;
            item.Size = size;
            item.BookPage = made + 1;
            item.Split = job.FSplitSpreads && size.width() > double(job.FFirstPageWidth) * 1.5;
            made += item.BookPages();
            items.push_back(item);
        }
    }
    return items;
}

// ---- TRenderEngine ----

TRenderEngine::TRenderEngine(std::vector<TPDF2JPG> jobs, TBackendFactory factory, int threads, TMemoryBudget *budget,
                             TBackendFactory fallback)
    : m_jobs(std::move(jobs)), m_factory(std::move(factory)), m_fallback(std::move(fallback)), m_threads(threads),
      m_budget(budget ? *budget : PictureMemoryBudget())
{
    for (const TPDF2JPG &job : m_jobs)
        m_settings.push_back(job.Settings());
    if (m_threads <= 0)
        m_threads = std::clamp(UsableCores(), 1, kMaxThreads);
}

TRenderEngine::~TRenderEngine()
{
    Stop();
    if (m_controller.joinable())
        m_controller.join();
}

void TRenderEngine::Start()
{
    m_controller = std::thread([this] { Control(); });
}

void TRenderEngine::Stop() { m_stop = true; }

bool TRenderEngine::WaitFinished(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_finished.load(); });
}

QString TRenderEngine::FailureText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failure;
}

void TRenderEngine::Fail(const QString &why)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_failure.isEmpty())
            m_failure = why;
    }
    m_failed = true;
    m_stop = true;
}

void TRenderEngine::Control()
{
    std::unique_ptr<IPageRenderBackend> backend;
    std::vector<TRenderItem> items;
    const QString pdfFile = m_jobs.empty() ? QString() : m_jobs.front().FPdfFile;
    const QString cannotOpen = QStringLiteral("The pages cannot be drawn: %1 cannot be opened.").arg(pdfFile);
    try {
        backend = m_factory && !m_jobs.empty() ? m_factory() : nullptr;
        if (backend && backend->Open(pdfFile)) {
            const int count = backend->PageCount();
            for (TPDF2JPG &job : m_jobs)
                job.FTotalPages = count;
            m_totalPages = count;
            items = PlanRenderItems(m_jobs, count, [&backend](int page) { return backend->PageSize(page); });
        } else if (!m_jobs.empty()) {
            Fail(cannotOpen);
        }
    } catch (...) {
        items.clear();
        Fail(cannotOpen);
    }
    // The jobs' ranges come from the source's own page count: a working copy
    // that shows fewer pages leaves pages unmade.
    int wanted = 0;
    for (const TPDF2JPG &job : m_jobs)
        wanted += std::max(job.FEndIndex - job.FFirstIndex, 0);
    const int planned = int(items.size());
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_items = std::move(items);
        m_state.reset(new std::atomic<int>[m_items.size()]);
        for (size_t i = 0; i < m_items.size(); ++i)
            m_state[i] = Pending;
        m_jobEnd.assign(m_jobs.size(), 0);
        for (size_t i = 0; i < m_items.size(); ++i)
            m_jobEnd[size_t(m_items[i].Job)] = i + 1;
        for (size_t j = 1; j < m_jobEnd.size(); ++j)
            m_jobEnd[j] = std::max(m_jobEnd[j], m_jobEnd[j - 1]);
        m_planned = true;
    }

    if (!m_items.empty()) {
        for (const TPageFileSettings &s : m_settings)
            CreatePageFolders(s);
        const int extra = std::min(m_threads, int(m_items.size())) - 1;
        std::vector<std::thread> workers;
        for (int t = 0; t < extra; ++t) {
            workers.emplace_back([this, &pdfFile, &cannotOpen] {
                try {
                    std::unique_ptr<IPageRenderBackend> own = m_factory();
                    // A page is taken before the working copy is opened: a
                    // job is reported (and the import ends, removing the
                    // working copy) only once its pages are made, so a page
                    // taken keeps the copy there until it is drawn. A thread
                    // that starts after every page was taken opens nothing.
                    const size_t first = m_next++;
                    if (first >= m_items.size())
                        return;
                    if (own && own->Open(pdfFile))
                        Work(*own, first);
                    else
                        Fail(cannotOpen);
                } catch (...) {
                    Fail(cannotOpen);
                }
            });
        }
        Work(*backend, m_next++);
        for (std::thread &w : workers)
            w.join();
        ReturnFreeHeapMemory();
    }
    if (planned < wanted && !m_failed && !m_stop)
        Fail(QStringLiteral("Only %1 of the %2 pages of %3 can be drawn.").arg(planned).arg(wanted).arg(pdfFile));
    backend.reset();
    Finish();
}

bool TRenderEngine::MakeItem(IPageRenderBackend &backend, const TRenderItem &item, QString *error)
{
    const TPageFileSettings &s = m_settings[size_t(item.Job)];
    try {
        return item.Split ? MakeSpreadFiles(backend, item.SourcePage, item.Size, item.BookPage, s, error)
                          : MakePageFiles(backend, item.SourcePage, item.Size, item.BookPage, s, error);
    } catch (const std::exception &e) {
        *error = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return false;
}

bool TRenderEngine::MakeWithFallback(std::unique_ptr<IPageRenderBackend> &fallback, const TRenderItem &item,
                                     QString *error)
{
    std::lock_guard<std::mutex> lock(g_fallbackMutex);
    try {
        if (!fallback) {
            fallback = m_fallback ? m_fallback() : nullptr;
            if (fallback && !fallback->Open(m_jobs.front().FPdfFile))
                fallback.reset();
        }
    } catch (...) {
        fallback.reset();
    }
    if (!fallback)
        return false;
    QString why;
    const bool ok = MakeItem(*fallback, item, &why);
    fallback->ReleaseBuffer();
    if (!ok && !why.isEmpty())
        *error = why;
    return ok;
}

void TRenderEngine::Work(IPageRenderBackend &backend, size_t index)
{
    std::unique_ptr<IPageRenderBackend> fallback;  // opened at this thread's first failed page
    // Budget held for the drawing buffer the backend keeps for its next page.
    int64_t kept = 0;
    for (; !m_stop && index < m_items.size(); index = m_next++) {
        const TRenderItem &item = m_items[index];
        const TPageFileSettings &s = m_settings[size_t(item.Job)];
        // The page draws into the kept buffer's room (the rasteriser frees a
        // buffer of another size before it makes the new one); what more it
        // needs is taken beside it when that is free at once, else the
        // buffer goes and the whole page waits its turn holding nothing.
        const int64_t need = PageFilesMemory(item.Size, s, item.Split);
        int64_t held = std::exchange(kept, 0);
        if (need > held) {
            if (!m_budget.TryAcquire(need - held)) {
                backend.ReleaseBuffer();
                m_budget.Release(held);
                m_budget.Acquire(need);
            }
            held = need;
        }
        if (m_stop) {  // stopped while waiting: the page stays pending
            backend.ReleaseBuffer();
            m_budget.Release(held);
            return;
        }
        m_state[index] = Running;
        QString error;
        bool ok = MakeItem(backend, item, &error);
        // A page file the system refused (a full disk) would be refused again.
        if (!ok && m_fallback && !m_stop && !IsPageWriteFailure(error)) {
            backend.ReleaseBuffer();  // the fall-back draws in its room
            ok = MakeWithFallback(fallback, item, &error);
        }
        kept = std::min(backend.KeptBytes(), held);
        m_budget.Release(held - kept);
        // Counted before it shows as made: a count read after the reports
        // is never behind the pages they carry.
        const int done = ok ? ++m_pagesDone : m_pagesDone.load();
        m_state[index] = ok ? Made : Failed;
        if (held - kept >= kTrimAfterBytes || (ok && done % kPagesPerTrim == 0))
            ReturnFreeHeapMemory();
        if (!ok)
            Fail(error.isEmpty() ? QStringLiteral("Page %1 could not be made").arg(item.SourcePage + 1) : error);
    }
    backend.ReleaseBuffer();
    m_budget.Release(kept);
}

void TRenderEngine::Finish()
{
    // Pages after the first gap do not count: remove what was written for them.
    size_t good = 0;
    while (good < m_items.size() && m_state[good] == Made)
        ++good;
    for (size_t i = good; i < m_items.size(); ++i) {
        if (m_state[i] == Pending)
            continue;
        const TRenderItem &item = m_items[i];
        for (int p = 0; p < item.BookPages(); ++p)
            RemovePageFiles(item.BookPage + p, m_settings[size_t(item.Job)]);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished = true;
    }
    m_cv.notify_all();
}

int TRenderEngine::MadeOf(size_t job, size_t goodEnd) const
{
    int made = m_jobs[job].FFirstIndex;
    for (size_t i = 0; i < goodEnd && i < m_items.size(); ++i)
        if (size_t(m_items[i].Job) == job)
            made += m_items[i].BookPages();
    return made;
}

std::vector<TJobReport> TRenderEngine::TakeReports(bool runEnded)
{
    std::vector<TJobReport> reports;
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool finished = runEnded && m_finished.load();
    if (!m_planned)
        return reports;  // still opening the working copy
    size_t good = 0;
    while (good < m_items.size() && m_state[good] == Made)
        ++good;
    while (m_reported < m_jobs.size()) {
        const size_t j = m_reported;
        const bool complete = good >= m_jobEnd[j];
        if (!finished && !complete)
            break;
        reports.push_back({m_jobs[j].FFirstIndex, MadeOf(j, good)});
        ++m_reported;
    }
    return reports;
}

// ---- TRenderJobRunner ----

TRenderJobRunner *TRenderJobRunner::Start(std::vector<TPDF2JPG> jobs, TBackendFactory factory, TPageReports *reports,
                                          IProgress *progress, std::shared_ptr<void> keepAlive, int threads,
                                          std::function<void(const QString &)> onFailed, TBackendFactory fallback)
{
    return new TRenderJobRunner(std::move(jobs), std::move(factory), reports, progress, std::move(keepAlive),
                                threads, std::move(onFailed), std::move(fallback));
}

TRenderJobRunner::TRenderJobRunner(std::vector<TPDF2JPG> jobs, TBackendFactory factory, TPageReports *reports,
                                   IProgress *progress, std::shared_ptr<void> keepAlive, int threads,
                                   std::function<void(const QString &)> onFailed, TBackendFactory fallback)
    : m_engine(std::move(jobs), std::move(factory), threads, nullptr, std::move(fallback)), m_reports(reports),
      m_progress(progress),
      m_keepAlive(std::move(keepAlive)), m_onFailed(std::move(onFailed))
{
    ++g_running;
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TRenderJobRunner::Tick);
    m_timer->start(kTickMs);
    // The program may end while pages are made: stop and wait for the threads.
    {
        std::lock_guard<std::mutex> lock(g_runnersMutex);
        static bool routineAdded = false;
        if (!routineAdded) {
            qAddPostRoutine(StopAllEngines);
            routineAdded = true;
        }
        LiveEngines().push_back(&m_engine);
    }
    m_engine.Start();
}

TRenderJobRunner::~TRenderJobRunner()
{
    {
        std::lock_guard<std::mutex> lock(g_runnersMutex);
        std::erase(LiveEngines(), &m_engine);
    }
    m_engine.Stop();
    m_engine.WaitFinished(INT_MAX);
    --g_running;
}

int TRenderJobRunner::Running() { return g_running.load(); }

void TRenderJobRunner::Tick()
{
    if (m_inTick)
        return;  // the progress display pumps events; a nested tick waits for the next one
    m_inTick = true;
    // Read first, so that a run that ends during this step still shows its
    // last count in the next one before the runner goes; the reports are
    // final only as far as this step saw the run end, so that a failure is
    // told before the last of them.
    const bool finished = m_engine.Finished();
    QPointer<TRenderJobRunner> self(this);
    const std::vector<TJobReport> reports = m_engine.TakeReports(finished);
    // Once the last report is out the import may end (and hide the progress
    // display) at any moment: nothing shows it again after that.
    if (m_progress && m_posted < m_engine.JobCount()) {
        if (m_progress->Cancelled())
            m_engine.Stop();
        // Read after the reports were taken: never behind the pages they carry.
        const int done = m_engine.PagesDone();
        const int total = m_engine.TotalPages();
        if (done != m_shownDone && total > 0) {
            m_shownDone = done;
            m_progress->ShowProgress(CreatingPageCaption(done, total), done * 100 / total);
            if (!self)
                return;
            if (m_progress->Cancelled())
                m_engine.Stop();
        }
    }
    // A failure is told before the last report ends the import.
    if (finished && m_engine.PageFailed() && m_onFailed && !(m_progress && m_progress->Cancelled())) {
        const auto onFailed = std::exchange(m_onFailed, {});
        onFailed(m_engine.FailureText());
        if (!self)
            return;
    }
    for (const TJobReport &r : reports) {
        if (m_reports)
            m_reports->Report(r.FirstIndex, r.Made);
        ++m_posted;
    }
    m_inTick = false;
    if (m_posted >= m_engine.JobCount() && finished) {
        m_timer->stop();
        m_keepAlive.reset();
        deleteLater();
    }
}
