// The PDF importers of TPageImporter: Add (ImportPdf) and Replace
// (ReplaceFromPdf).
#include "pages/PageImporter.h"

#include "book/ImportSettings.h"
#include "book/MakerInfo.h"
#include "book/ProgressSink.h"
#include "book/Prompter.h"
#include "common/FileSnapshot.h"
#include "pages/PDFProcessor.h"
#include "pages/PdfDocuments.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <poppler-qt6.h>

namespace {

// Removes the listed files when it goes out of scope.
struct RemoveOnExit
{
    QStringList files;
    ~RemoveOnExit()
    {
        for (const QString &f : files)
            QFile::remove(f);
    }
};

} // namespace

int TPageImporter::ImportPdf(const QString &FileName) { return ImportPdfPages(FileName, false); }

int TPageImporter::ReplaceFromPdf(const QString &FileName) { return ImportPdfPages(FileName, true); }

int TPageImporter::ImportPdfPages(const QString &FileName, bool replace)
{
    m_completion.BeginImport();
    if (!QFileInfo(FileName).isFile()) {
        m_completion.AbandonImport();
        return 0;
    }
    m_book.FLastSourceFile = FileName;
    if (m_progress)
        m_progress->ShowProgress(QStringLiteral("Analyzing PDF, please wait..."), 0);

    const QString settingsFile = ImportSettingsFile(m_book);
    const TImportSettings settings = TImportSettings::Read(settingsFile);

    TPDFProcessor pdf(FileName, m_progress, m_target, AskPassword);
    pdf.FRenderThreads = RenderThreads;
    m_book.FTempPdfFile = pdf.FTempFile;
    m_book.FPagesMessageCount = 0;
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
        if (pdf.FPdfPageCount <= 0 && !cancelled && !pdf.FPasswordDeclined)
            prompter().MessageBox(FailToProcessText(FileName), ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        m_book.FTempPdfFile.clear();
        m_completion.AbandonImport();
        return 0;
    }

    ClearIfPending();
    const int start = m_book.FPageCount;
    m_completion.ExpectReports(pdf.FPdfPageCount, 0);

    PdfPageNumbering numbering;
    numbering.StartIndex = start;
    numbering.FirstPageWidth = pdf.FirstPageWidth;
    numbering.SplitSpreads = pdf.SplitsSpreads();

    const QString data = m_book.FProjectFolder + QStringLiteral("data/");
    const QString contentsFile = data + (replace ? QStringLiteral("contents1.xml") : QStringLiteral("contents.xml"));
    const QString linksFile = data + (replace ? QStringLiteral("hotlinks_tmp.xml") : QStringLiteral("hotlinks.xml"));
    const QString textFile = data + (replace ? QStringLiteral("search_tmp.xml") : QStringLiteral("search.xml"));
    // A Replace keeps the book's documents: what it takes goes to scratch files
    // that are removed again on every way out.
    RemoveOnExit scratch;
    if (replace) {
        scratch.files = {contentsFile, linksFile, textFile};
        for (const QString &f : scratch.files)
            QFile::remove(f);
    }

    // The documents are written before the pages are drawn: pages that cannot
    // be made take the documents back to what they were.
    auto documents = std::make_shared<const TFileSnapshot>(QStringList{contentsFile, linksFile, textFile});
    pdf.FUndoOnFailure = [documents] {
        QString error;
        if (!documents->Restore(&error))
            qWarning().noquote() << "The book's documents could not be put back:" << error;
    };
    if (std::unique_ptr<Poppler::Document> doc = pdf.OpenPopplerDocument(FileName)) {
        if (settings.ImportTable)
            ExtractPdfContents(*doc, contentsFile, numbering, m_progress);
        if (settings.ImportLinks)
            ExtractPdfLinks(*doc, linksFile, settings.LinkStyle, numbering, m_progress);
        ExtractPdfText(*doc, textFile, numbering, m_progress);
    }

    const int result = pdf.RenderPages(m_book.FPagesFolder, m_book.FDesignFolder, ThumbsFolder(), VectorFolder(),
                                       settings.Dpi, settings.ImageQuality, start);
    m_completion.ExpectReports(pdf.FPdfPageCount, pdf.FRenderMessages);

    QString name = pdf.GetTitle();
    if (name.isEmpty())
        name = m_book.FProjectFile.isEmpty()
                   ? QFileInfo(m_book.FLastSourceFile).completeBaseName().replace(QStringLiteral("%20"), QStringLiteral(" "))
                   : QFileInfo(m_book.FProjectFile).completeBaseName();
    NameBookIfEmpty(name);
    return result;
}
