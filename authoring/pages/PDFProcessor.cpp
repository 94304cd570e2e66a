/*
 * Builds and renders one PDF import. The constructor creates a temporary working-copy file, opens
 * the source with qpdf through the password loop, reads its title, page boxes and spread test, and
 * writes an unprotected copy; the source is then released, and everything later reads only the
 * working copy. RenderPages then either runs one unsplit job to its end on this call, pumping
 * events and retrying with the QPainter renderer, or hands one or two jobs to a self-deleting
 * TRenderJobRunner and returns at once. A password accepted once is kept in m_password, so later
 * opens of the same import do not ask again.
 */
#include "pages/PDFProcessor.h"

#include "book/MakerInfo.h"
#include "book/ProgressSink.h"
#include "book/Prompter.h"


// Defined before the qpdf header so that header sees it.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>

#include <poppler-qt6.h>

namespace {

// RunAndWait waits at most this long per turn, so progress, events and Cancel are looked at every
// 20 ms while pages are made.
constexpr int kWaitSliceMs = 20;

} // namespace

TPDFProcessor::TPDFProcessor(const QString &SourceFile, IProgress *progress, TPageReports *reports,
                             TAskPassword askPassword)
    : FSourceFile(SourceFile), FBackendFactory(PopplerBackendFactory()),
      FKitBackendFactory(PopplerPainterBackendFactory()), m_progress(progress), m_reports(reports),
      m_askPassword(std::move(askPassword))
{
    QString error;
    m_workingCopy = TWorkingCopyFile::Create(&error);
    // FPdfPageCount stays 0 here, so RenderPages has no pages to ask for.
    if (!m_workingCopy) {
        FWorkingCopyFailed = true;
        FLastError = FormatPdfError(TPdfResult::Error(kPdfErrSave, QStringLiteral("System"), error));
        ShowError(FLastError + QStringLiteral("\r\n'%1'").arg(FSourceFile));
        return;
    }
    FTempFile = m_workingCopy->Path();
    // The result is not needed: a failure leaves its mark in FWorkingCopyFailed, FLastError or
    // FPdfPageCount, which the importer reads.
    BuildWorkingCopy(FTempFile);
}

TPDFProcessor::~TPDFProcessor() = default;

// Without a progress display nothing can cancel.
bool TPDFProcessor::Cancelled() const { return m_progress && m_progress->Cancelled(); }

void TPDFProcessor::LetEventsRun() const
{
    if (m_progress)
        m_progress->LetEventsRun();
}

void TPDFProcessor::ShowError(const QString &text) const
{
    prompter().MessageBox(text, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
}

std::function<void(const QString &why)> TPDFProcessor::FailureHandler() const
{
    // Everything is captured by value, so the handler still works when called from the job runner
    // after this processor is gone. The import is undone before the box is shown.
    return [progress = m_progress, source = FSourceFile, copy = FTempFile, undo = FUndoOnFailure](const QString &why) {
        if (undo)
            undo();
        if (progress)
            progress->HideProgress();
        prompter().MessageBox(ImportFailureText(source, copy, why), ApplicationTitle(), TMsgButtons::Ok,
                              TMsgIcon::Error);
    };
}

TPdfResult TPDFProcessor::OpenWithImportPassword(
    const std::function<TOpenAttempt(const QString &password, TPdfResult &result)> &tryOpen)
{
    TPdfResult result;
    bool cancelled = false;
    // tryOpen writes each attempt's outcome into result, so the last attempt's result is what
    // stands.
    OpenWithPassword([&](const QString &password) { return tryOpen(password, result); }, FSourceFile,
                     m_askPassword, m_password, cancelled);
    if (cancelled) {
        // A cancelled ask replaces whatever error the last attempt left.
        FPasswordDeclined = true;
        result = TPdfResult::Error(kPdfErrPasswordCancelled, QStringLiteral("Security"),
                                   QStringLiteral("The document is protected and no password was given."));
    }
    if (result.Failed())
        FLastError = FormatPdfError(result);
    return result;
}

TPdfResult TPDFProcessor::OpenDocument(const QString &FileName, std::unique_ptr<QPDF> &Doc)
{
    const TPdfResult result = OpenWithImportPassword(
        [&](const QString &password, TPdfResult &r) { return TryOpenQpdf(FileName, password, Doc, r); });
    // The caller never gets a document from a failed open.
    if (result.Failed())
        Doc.reset();
    return result;
}

std::unique_ptr<Poppler::Document> TPDFProcessor::OpenPopplerDocument(const QString &FileName, TPdfResult *result)
{
    std::unique_ptr<Poppler::Document> doc;
    const TPdfResult opened = OpenWithImportPassword([&](const QString &password, TPdfResult &r) {
        const QByteArray pw = password.toUtf8();
        // The same password is given as both owner and user password.
        doc = Poppler::Document::load(FileName, pw, pw);
        if (!doc) {
            r = TPdfResult::Error(kPdfErrOpen, QStringLiteral("PDF Structure"),
                                  QStringLiteral("The document cannot be read."));
            return TOpenAttempt::Failed;
        }
        // A locked document counts as needing a password, so the loop asks for one, or tries
        // again, rather than failing.
        if (doc->isLocked()) {
            doc.reset();
            r = TPdfResult::Error(kPdfErrEncrypted, QStringLiteral("Security"), QStringLiteral("Document is encrypted"));
            return TOpenAttempt::NeedsPassword;
        }
        r = TPdfResult::Ok();
        return TOpenAttempt::Opened;
    });
    if (opened.Failed())
        doc.reset();
    if (result)
        *result = opened;
    return doc;
}

bool TPDFProcessor::ImportPages(const QString &SourceFile)
{
    const TPdfResult code = OpenDocument(SourceFile, m_source);
    LetEventsRun();
    // A cancel returns true without an error box; callers check Cancelled themselves.
    if (Cancelled())
        return true;
    const QString text = FormatPdfError(code);
    if (!text.isEmpty()) {
        ShowError(text + QStringLiteral("\r\n'%1'").arg(SourceFile));
        return false;
    }
    LetEventsRun();
    if (Cancelled())
        return true;
    FTitle = ReadPdfTitle(*m_source);
    const std::vector<TPageBox> boxes = ReadPageBoxes(*m_source);
    // A source with no page boxes keeps FPdfPageCount at 0, so nothing is saved or rendered.
    if (boxes.empty())
        return true;
    // TestSpread also sets FirstPageWidth, which MakeJob copies into every job for splitting wide
    // pages.
    FIsSpread = TestSpread(boxes, FirstPageWidth);
    FPdfPageCount = int(boxes.size());
    LetEventsRun();
    return true;
}

bool TPDFProcessor::BuildWorkingCopy(const QString &TempFile)
{
    if (m_progress)
        m_progress->ShowProgress(QStringLiteral("Loading PDF files, please wait..."), 0);
    LetEventsRun();
    BusyScope busy(m_progress);
    bool result = ImportPages(FSourceFile);
    LetEventsRun();
    if (Cancelled()) {
        m_source.reset();
        return false;
    }
    // Only a source that opened and has pages is saved.
    if (result && m_source && FPdfPageCount > 0) {
        const TPdfResult code = SaveDocument(TempFile, m_source.get());
        const QString text = FormatPdfError(code);
        if (!text.isEmpty()) {
            ShowError(QStringLiteral("Error occurred when saving image file.\r\n") + text);
            FWorkingCopyFailed = true;
            FLastError = text;
            // Without a working copy there is nothing to render: the import
            // must not go on to write data for pages that never come.
            FPdfPageCount = 0;
            result = false;
        }
    }
    // The source is closed whatever happened: the renderers read only the working copy.
    m_source.reset();
    if (Cancelled())
        result = false;
    return result;
}

TPdfResult TPDFProcessor::SaveDocument(const QString &TempFile, QPDF *Doc)
{
    if (!Doc)
        return TPdfResult::Ok();
    return WriteUnprotectedCopy(*Doc, TempFile);
}

// Mode 0 always renders directly, and mode 2 does so only for a single page; a 5-page source in
// mode 2, or any source in mode 1, goes by jobs.
bool TPDFProcessor::RendersDirectly() const { return FLayoutMode == 0 || (FLayoutMode == 2 && FPdfPageCount == 1); }

TPDF2JPG TPDFProcessor::MakeJob(const QString &PagesFolder, const QString &DesignFolder, const QString &ThumbsFolder,
                                const QString &VectorFolder, int Dpi, int Quality, int StartIndex) const
{
    TPDF2JPG job;
    job.FPdfFile = FTempFile;
    job.FPagesFolder = PagesFolder;
    job.FDesignFolder = DesignFolder;
    job.FThumbsFolder = ThumbsFolder;
    job.FVectorFolder = VectorFolder;
    job.FDpi = Dpi;
    job.FQuality = Quality;
    job.FStartIndex = StartIndex;
    job.FVectorOutput = FVectorOutput;
    job.FVectorProfile = FVectorProfile;
    job.FFirstPageWidth = FirstPageWidth;
    return job;
}

int TPDFProcessor::RenderPages(const QString &PagesFolder, const QString &DesignFolder, const QString &ThumbsFolder,
                               const QString &VectorFolder, int Dpi, int Quality, int StartIndex)
{
    if (RendersDirectly())
        return RenderPagesDirect(PagesFolder, DesignFolder, ThumbsFolder, VectorFolder, Dpi, Quality, StartIndex);
    return RenderPagesInJobs(PagesFolder, DesignFolder, ThumbsFolder, VectorFolder, Dpi, Quality, StartIndex);
}

int TPDFProcessor::RenderPagesInJobs(const QString &PagesFolder, const QString &DesignFolder,
                                     const QString &ThumbsFolder, const QString &VectorFolder, int Dpi, int Quality,
                                     int StartIndex)
{
    const int c = FPdfPageCount;
    const int S = StartIndex;
    if (m_progress)
        m_progress->ShowProgress(CreatingPageCaption(0, c), 0);
    std::vector<TPDF2JPG> jobs;
    const TPDF2JPG base = MakeJob(PagesFolder, DesignFolder, ThumbsFolder, VectorFolder, Dpi, Quality, StartIndex);
    // For example, c = 25 and S = 3 give the jobs [3, 15) and [15, 28). A spread source, or c = 9,
    // gives one job over [S, S + c).
    if (FIsSpread || c < 10) {
        TPDF2JPG job = base;
        job.FFirstIndex = S;
        job.FEndIndex = S + c;
        job.FSplitSpreads = FIsSpread;
        jobs.push_back(job);
    } else {
        TPDF2JPG first = base;
        first.FFirstIndex = S;
        first.FEndIndex = S + c / 2;
        TPDF2JPG second = base;
        second.FFirstIndex = S + c / 2;
        second.FEndIndex = S + c;
        jobs.push_back(first);
        jobs.push_back(second);
    }
    // Each job sends exactly one page report, so the importer waits for this many.
    FRenderMessages = int(jobs.size());
    // The working copy goes in as keepAlive, so the temporary file outlives this processor until
    // the run ends.
    TRenderJobRunner::Start(std::move(jobs), FBackendFactory, m_reports, m_progress, m_workingCopy,
                            FRenderThreads, FailureHandler(), FKitBackendFactory);
    return 0;
}

int TPDFProcessor::RunAndWait(std::vector<TPDF2JPG> jobs, const TBackendFactory &factory, int threads,
                              QString *failure)
{
    TRenderEngine engine(std::move(jobs), factory, threads);
    engine.Start();
    int shown = -1;
    while (!engine.WaitFinished(kWaitSliceMs)) {
        if (m_progress) {
            const int done = engine.PagesDone();
            const int total = engine.TotalPages();
            // The display changes only when the count moves and the page total is known. For
            // example, done = 4 and total = 10 show page 5/10 at 40%.
            if (done != shown && total > 0) {
                shown = done;
                m_progress->ShowProgress(CreatingPageCaption(std::min(done + 1, total), total), done * 100 / total);
            }
        }
        LetEventsRun();
        if (Cancelled())
            engine.Stop();
    }
    if (failure)
        *failure = engine.PageFailed() && !Cancelled() ? engine.FailureText() : QString();
    const std::vector<TJobReport> reports = engine.TakeReports(true);
    // The run has ended, so TakeReports(true) hands out the final reports. Made less FirstIndex of
    // the only job is returned; no report gives 0.
    return reports.empty() ? 0 : reports.front().Made - reports.front().FirstIndex;
}

int TPDFProcessor::RenderPagesDirect(const QString &PagesFolder, const QString &DesignFolder,
                                     const QString &ThumbsFolder, const QString &VectorFolder, int Dpi, int Quality,
                                     int StartIndex)
{
    TPDF2JPG job = MakeJob(PagesFolder, DesignFolder, ThumbsFolder, VectorFolder, Dpi, Quality, StartIndex);
    job.FFirstIndex = StartIndex;
    job.FEndIndex = StartIndex + FPdfPageCount;
    QString failure;
    // FSplitSpreads keeps its default false, so wide pages stay whole here.
    int made = RunAndWait({job}, FBackendFactory, FRenderThreads, &failure);
    // The fall-back draws again what could not be drawn; a full disk stays full.
    if (!failure.isEmpty() && !IsPageWriteFailure(failure))
        made = RenderPagesWithKit(PagesFolder, DesignFolder, ThumbsFolder, Dpi, StartIndex, &failure);
    // The kit's count and failure replace the first run's, so the box shows only when the
    // fall-back failed too.
    if (!failure.isEmpty())
        FailureHandler()(failure);
    FRenderMessages = 1;
    // m_reports is a QPointer and is null once the reports object is gone.
    if (m_reports)
        m_reports->Report(0, made);
    return made;
}

int TPDFProcessor::RenderPagesWithKit(const QString &PagesFolder, const QString &DesignFolder,
                                      const QString &ThumbsFolder, int Dpi, int StartIndex, QString *failure)
{
    if (failure)
        failure->clear();
    // A cancel clears failure as well, so the caller shows no box.
    if (Cancelled())
        return 0;
    // Quality is fixed at 75 and no SWF folder is given. MakeJob copied the processor's vector
    // flag, so it is turned off on the next line.
    TPDF2JPG job = MakeJob(PagesFolder, DesignFolder, ThumbsFolder, QString(), Dpi, 75, StartIndex);
    job.FVectorOutput = false;
    job.FFirstIndex = StartIndex;
    job.FEndIndex = StartIndex + FPdfPageCount;
    // The QPainter rasteriser draws text through Qt's fonts: one thread.
    return RunAndWait({job}, FKitBackendFactory, 1, failure);
}
