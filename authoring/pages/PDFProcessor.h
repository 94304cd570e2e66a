// The PDF processor of one PDF import: opens the source (asking for its
// password at most once per import), reads its title, page count and whether
// it holds spreads, writes the unprotected working copy that the renderers
// read, and renders the pages directly or by render jobs.
//
// The importer creates one per source PDF:
//   TPDFProcessor pdf(fileName, &progress, &completion.Reports(), AskPasswordWithDialog);
//   FExpectedPages = pdf.FPdfPageCount; FTempPdfFile = pdf.FTempFile; ...options...
//   pdf.RenderPages(pages, design, thumbs, vector, dpi, quality, start);
// and counts pdf.FRenderMessages page reports for the import.
#pragma once

#include "pages/PDF2JPG.h"
#include "pages/PdfError.h"
#include "pages/PdfPassword.h"
#include "pages/PdfWorkingCopy.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class IProgress;
class QObject;
class QPDF;
namespace Poppler {
class Document;
}

class TPDFProcessor
{
public:
    // Create: opens SourceFile and builds the working copy. progress may be
    // null; reports (may be null) hears of the pages made; askPassword is asked when
    // the source is protected (AskPasswordWithDialog in the program).
    TPDFProcessor(const QString &SourceFile, IProgress *progress, TPageReports *reports, TAskPassword askPassword);
    // Lets go of the working copy: it is removed once no render job reads it.
    ~TPDFProcessor();

    TPDFProcessor(const TPDFProcessor &) = delete;
    TPDFProcessor &operator=(const TPDFProcessor &) = delete;

    QString FTitle;          // document title of the source; empty when none
    QString FSourceFile;
    QString FTempFile;       // the working copy
    int FPdfPageCount = 0;   // 0 until read, and when the source cannot be used
    bool FIsSpread = false;
    bool FRightToLeft = false;
    bool FVectorOutput = false;
    bool FVectorProfile = false;
    uint8_t FLayoutMode = 2;
    // Width in points of the source's first page, set by the spread test; the
    // render jobs and the extraction steps number wide pages by it.
    float FirstPageWidth = 0;
    // Text of the last failed open (kept, not shown).
    QString FLastError;
    // The user cancelled a password ask: the error box names the file, and
    // nobody is asked to send the PDF in.
    bool FPasswordDeclined = false;
    // The working copy could not be made or written (no name free, a full
    // disk): not the PDF's fault, so nobody is asked to send the PDF in.
    bool FWorkingCopyFailed = false;
    // Page reports that the last RenderPages call sends. Each one
    // tells the pages really made, so an import whose pages are
    // cut short (a failed page, Cancel) is complete when this many arrived.
    int FRenderMessages = 0;

    // Opens FileName with qpdf, trying the password this import already
    // accepted before asking. Doc is replaced.
    TPdfResult OpenDocument(const QString &FileName, std::unique_ptr<QPDF> &Doc);
    // The same open for poppler (outline, links, text); null with result set on failure.
    std::unique_ptr<Poppler::Document> OpenPopplerDocument(const QString &FileName, TPdfResult *result = nullptr);

    // Title, page count and spread test of the open source. False after an
    // error box.
    bool ImportPages(const QString &SourceFile);
    // Builds the working copy into TempFile. False after an error box or a cancel.
    bool BuildWorkingCopy(const QString &TempFile);
    // Writes Doc's pages unprotected to TempFile; Doc null gives success.
    TPdfResult SaveDocument(const QString &TempFile, QPDF *Doc);
    QString GetTitle() const { return FTitle; }

    // RenderPages renders directly (layout mode 0, or mode 2 with one page)
    // rather than by render jobs.
    bool RendersDirectly() const;
    // Only render jobs split wide pages, and only those of a source that holds spreads.
    bool SplitsSpreads() const { return FIsSpread && !RendersDirectly(); }

    // Picks direct rendering or render jobs by RendersDirectly. Folders with a
    // trailing "/". Returns the pages made directly, 0 for jobs.
    int RenderPages(const QString &PagesFolder, const QString &DesignFolder, const QString &ThumbsFolder,
                    const QString &VectorFolder, int Dpi, int Quality, int StartIndex);
    // One job over the whole range when the source holds spreads or has fewer
    // than 10 pages (splitting spreads), else two jobs over its halves; returns
    // 0 at once, the jobs report their pages later. A page the rasteriser
    // fails on is drawn again by the fall-back renderer (FKitBackendFactory).
    // Pages that could not be made (not a Cancel) are told by the failure box
    // before the last report.
    int RenderPagesInJobs(const QString &PagesFolder, const QString &DesignFolder, const QString &ThumbsFolder,
                          const QString &VectorFolder, int Dpi, int Quality, int StartIndex);
    // Renders every page (never split) before it returns, Cancel stopping it
    // between pages; a failed page has the fall-back renderer start again,
    // and when that fails too the failure box is shown. Reports (0, pages
    // made) and returns that count.
    int RenderPagesDirect(const QString &PagesFolder, const QString &DesignFolder, const QString &ThumbsFolder,
                          const QString &VectorFolder, int Dpi, int Quality, int StartIndex);
    // The fall-back renderer (poppler through QPainter): every page again, no
    // vector pages, stopping at the first page it cannot make; pages made.
    // failure: why it stopped short; empty when it did not (or was cancelled).
    int RenderPagesWithKit(const QString &PagesFolder, const QString &DesignFolder, const QString &ThumbsFolder,
                           int Dpi, int StartIndex, QString *failure = nullptr);

    // Rasterisers (tests put fakes here): the main one and the fall-back.
    TBackendFactory FBackendFactory;
    TBackendFactory FKitBackendFactory;
    int FRenderThreads = 0;  // 0: one per usable core
    // What the import undoes when its pages could not be made: called on the
    // main thread, possibly after this processor is gone, before the "Fail to
    // process this PDF" box (which names the reason) is shown.
    std::function<void()> FUndoOnFailure;

private:
    TPDF2JPG MakeJob(const QString &PagesFolder, const QString &DesignFolder, const QString &ThumbsFolder,
                     const QString &VectorFolder, int Dpi, int Quality, int StartIndex) const;
    // The password loop with the password this import accepted; a cancelled
    // ask becomes an error (and sets FPasswordDeclined), and an
    // error is kept in FLastError.
    TPdfResult OpenWithImportPassword(
        const std::function<TOpenAttempt(const QString &password, TPdfResult &result)> &tryOpen);
    // Runs the jobs to their end on this call, pumping messages; pages made.
    // failure: why the run failed; empty when it did not (or was cancelled).
    int RunAndWait(std::vector<TPDF2JPG> jobs, const TBackendFactory &factory, int threads, QString *failure);
    // Undoes the import's writing and shows the failure box with the reason;
    // holds what it needs, so it outlives the processor.
    std::function<void(const QString &why)> FailureHandler() const;
    bool Cancelled() const;
    void LetEventsRun() const;  // through the progress display, when there is one
    void ShowError(const QString &text) const;

    IProgress *m_progress;
    QPointer<TPageReports> m_reports;
    TAskPassword m_askPassword;
    QString m_password;  // the password this import accepted
    std::shared_ptr<TWorkingCopyFile> m_workingCopy;
    std::unique_ptr<QPDF> m_source;  // open while the working copy is built
};
