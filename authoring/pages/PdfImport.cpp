// The PDF importers of TPageImporter: Add (ImportPdf) and Replace
// (ReplaceFromPdf).
#include "pages/PageImporter.h"

#include "book/BookFolderWay.h"
#include "book/BookRollback.h"
#include "book/ImportSettings.h"
#include "book/MakerInfo.h"
#include "book/PageObjectXml.h"
#include "book/ProgressSink.h"
#include "book/Prompter.h"
#include "common/FileSnapshot.h"
#include "pages/PDFProcessor.h"
#include "pages/DocumentExtraction.h"
#include "pages/ImportStaging.h"
#include "pages/PageFileMaker.h"
#include "pages/SourceFileProblem.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <memory>


int TPageImporter::ImportPdf(const QString &FileName) { return ImportPdfPages(FileName, false); }

int TPageImporter::ReplaceFromPdf(const QString &FileName) { return ImportPdfPages(FileName, true); }

int TPageImporter::ImportPdfPages(const QString &FileName, bool replace)
{
    m_completion.BeginImport();
    QString problem = SourceFileProblem(FileName);
    if (!QFileInfo(FileName).isFile()) {
        m_completion.AbandonImport(problem);
        return 0;
    }
    // A file that cannot be read, or holds nothing, is not the PDF's fault:
    // the box says so instead of asking for the file.
    if (problem.isEmpty() && QFileInfo(FileName).size() == 0)
        problem = QStringLiteral("the file is empty (0 bytes)");
    const QString linked = LinkedWayText(m_book.ProjectFolder(), PageChangePaths(m_book));
    if (!problem.isEmpty() || !linked.isEmpty()) {
        const QString text = problem.isEmpty() ? linked : CannotReadSourceText(FileName, problem);
        prompter().MessageBox(text, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        m_completion.AbandonImport(problem.isEmpty() ? linked : problem);
        return 0;
    }
    m_book.SetLastSourceFile(FileName);
    if (m_progress)
        m_progress->ShowProgress(QStringLiteral("Analyzing PDF, please wait..."), 0);

    const QString settingsFile = ImportSettingsFile(m_book);
    const TImportSettings settings = TImportSettings::Read(settingsFile);

    TPDFProcessor pdf(FileName, m_progress, &m_completion.Reports(), AskPassword);
    pdf.FRenderThreads = RenderThreads;
    m_completion.FTempPdfFile = pdf.FTempFile;
    m_completion.FPagesMessageCount = 0;
    pdf.FVectorOutput = settings.VectorOutput == 1;
    pdf.FVectorProfile = settings.VectorProfile == 1;
    if (!replace) {
        pdf.FLayoutMode = uint8_t(settings.LayoutMode());
        pdf.FRightToLeft = settings.TextDirection == 1;
    }

    // A PDF that gave no pages (unreadable, a cancelled password, Cancel)
    // ends its import here; a Replace has not emptied the book yet.
    const bool cancelled = m_progress && m_progress->Cancelled();
    if (pdf.FPdfPageCount <= 0 || pdf.FTempFile.isEmpty() || !QFileInfo::exists(pdf.FTempFile)) {
        if (m_progress)
            m_progress->HideProgress();
        if (pdf.FPdfPageCount <= 0 && !cancelled && !pdf.FPasswordDeclined && !pdf.FWorkingCopyFailed)
            prompter().MessageBox(FailToProcessText(FileName), ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        m_completion.FTempPdfFile.clear();
        m_completion.AbandonImport(cancelled                ? QStringLiteral("the import was cancelled")
                                   : pdf.FPasswordDeclined ? QStringLiteral("the PDF is protected by a password, "
                                                                            "and none was given")
                                   : !pdf.FLastError.isEmpty() ? pdf.FLastError.simplified()
                                                               : QStringLiteral("the PDF could not be processed"));
        return 0;
    }

    // The pages are made in the staging folder and move in only when all of
    // them came; a Replace empties the book only then.
    auto staging = std::make_shared<TImportStaging>(m_book);
    QString stagingError;
    const bool keptBefore = BookRollback(m_book).Pending();
    if (!BookRollback(m_book).Begin(&stagingError) || !staging->Prepare(&stagingError)) {
        if (m_progress)
            m_progress->HideProgress();
        prompter().MessageBox(stagingError, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        m_completion.FTempPdfFile.clear();
        m_completion.AbandonImport(stagingError.simplified());
        return 0;
    }
    const bool emptiesBook = replace && m_clearPending;
    const int pagesBefore = m_book.PageCount();
    if (emptiesBook)
        m_book.SetPageCount(0);
    const int start = m_book.PageCount();
    m_completion.ExpectReports(pdf.FPdfPageCount, 0);

    PdfPageNumbering numbering;
    numbering.StartIndex = start;
    numbering.FirstPageWidth = pdf.FirstPageWidth;
    numbering.SplitSpreads = pdf.SplitsSpreads();

    const QString data = m_book.ProjectFolder() + QStringLiteral("data/");
    TDocumentFiles files;
    files.Contents = data + (replace ? QStringLiteral("contents1.xml") : QStringLiteral("contents.xml"));
    files.Links = data + (replace ? QStringLiteral("hotlinks_tmp.xml") : QStringLiteral("hotlinks.xml"));
    files.Text = data + (replace ? QStringLiteral("search_tmp.xml") : QStringLiteral("search.xml"));
    files.RightToLeftText = pdf.FRightToLeft;
    const QStringList documentFiles{files.Contents, files.Links, files.Text};
    if (replace) {
        // A Replace keeps the book's documents: what it takes goes to scratch
        // files that are removed again once they are finished.
        for (const QString &f : documentFiles)
            QFile::remove(f);
    }
    // The documents are taken before the pages are counted in: pages that
    // cannot be made take the documents back to what they were.
    auto documents = std::make_shared<const TFileSnapshot>(documentFiles);
    auto extraction = std::make_shared<TDocumentExtraction>();
    if (replace)
        extraction->RemoveWhenFinished = documentFiles;
    if (!settings.ImportTable)
        files.Contents.clear();
    if (!settings.ImportLinks)
        files.Links.clear();
    // Taken on their own thread while the pages are drawn; the import ends
    // (and a failure restores) only once they are finished.
    extraction->Start(pdf.FTempFile, files, settings.LinkStyle, numbering);
    IProgress *progress = m_progress;
    m_completion.BeforeEnd = [extraction, progress] { extraction->Finish(progress && progress->Cancelled()); };
    m_completion.StagedDesignFolder = staging->DesignFolder();
    const auto restoreDocuments = [documents] {
        QString error;
        if (!documents->Restore(&error))
            qWarning().noquote() << "The book's documents could not be put back:" << error;
    };
    const QString linkFile = replace ? QString() : files.Links;
    const QString sourcePdf = RecordsSourcePdf ? FileName : QString();
    m_completion.Settle = [this, staging, restoreDocuments, emptiesBook, pagesBefore, extraction, linkFile, start,
                           sourcePdf, keptBefore](bool complete) {
        if (complete && emptiesBook) {
            const int made = m_book.PageCount();
            ClearPageFolders();
            m_clearPending = false;
            m_book.SetPageCount(made);
        }
        QString error;
        BookRollback rollback(m_book);
        const auto setAside = [&rollback](const QString &file) {
            QString why;
            if (!rollback.SetAside(file, &why))
                qWarning().noquote() << why;
        };
        if (complete && staging->MoveIn(setAside, &error)) {
            // The links this import added to the book's link file become
            // link records, so that Save and Publish keep them.
            if (!linkFile.isEmpty())
                AppendHotlinksFromXml(m_book, linkFile, extraction->LinksWritten(),
                                      QImageReader(PageFileName(m_book.DesignFolder(), start + 1)).size().width());
            // Only an import that completed changes the book's source PDF.
            if (!sourcePdf.isEmpty()) {
                RecordedSourcePdf = sourcePdf;
                if (!RecordLastSourceFileName(m_book, sourcePdf, &error))
                    qWarning().noquote() << "The source PDF could not be recorded:" << error;
            }
            return;
        }
        if (complete)
            prompter().MessageBox(QStringLiteral("The pages could not be moved into the book: %1").arg(error),
                                  ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        staging->Discard();
        m_book.SetPageCount(pagesBefore);
        restoreDocuments();
        // The book is as it was: a saved state taken for this import alone goes.
        if (!keptBefore)
            BookRollback(m_book).Forget();
    };
    pdf.FUndoOnFailure = [extraction, restoreDocuments] {
        extraction->Finish(true);
        restoreDocuments();
    };

    const int result = pdf.RenderPages(staging->PagesFolder(), staging->DesignFolder(), staging->ThumbsFolder(),
                                       staging->VectorFolder(), settings.Dpi, settings.ImageQuality, start);
    m_completion.ExpectReports(pdf.FPdfPageCount, pdf.FRenderMessages);

    QString name = pdf.GetTitle();
    if (name.isEmpty())
        name = m_book.ProjectFile().isEmpty()
                   ? QFileInfo(m_book.LastSourceFile()).completeBaseName().replace(QStringLiteral("%20"), QStringLiteral(" "))
                   : QFileInfo(m_book.ProjectFile()).completeBaseName();
    NameBookIfEmpty(name);
    return result;
}
