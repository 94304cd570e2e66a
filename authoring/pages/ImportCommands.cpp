/*
 * Maps file names to import kinds by their lower-cased extension and runs the import commands over
 * the page importer. Each command first clears the state left by an earlier loop and refuses to
 * start when a page folder lies behind a link. It then passes its files to ImportFiles, which
 * waits on the shared TImportCompletion for the previous import to end before starting the next.
 * ImportFiles also shows progress and honours Cancel through the optional progress sink, and
 * dispatches each file through ImportOne. The folder of the dialog is kept in the program ini
 * under Options/LastPDFPath.
 */
#include "pages/ImportCommands.h"

#include "book/BookFolderWay.h"
#include "book/ImportSettings.h"
#include "book/MakerInfo.h"
#include "book/ProgressSink.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <QFileInfo>

const char *const kImportExtensions = "*.swf;*.pdf;*.jpg;*.jpeg;*.gif;*.tif;*.wmf;*.emf;*.png;*.bmp";

namespace {

// Gives the text after the last dot, lower-cased and prefixed with a dot, so "Scan.PDF" gives
// ".pdf" and "a.tar.GZ" gives ".gz"; a name with no suffix gives an empty string.
QString LowerExtension(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toLower();
}

// Any other extension, the empty one included, falls through to Image, which is how ChosenFileKind
// sends unknown files to the picture importer.
TImportKind KindOfExtension(const QString &ext)
{
    if (ext == QLatin1String(".pdf"))
        return TImportKind::Pdf;
    if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg"))
        return TImportKind::Jpeg;
    if (ext == QLatin1String(".swf"))
        return TImportKind::Swf;
    return TImportKind::Image;
}

} // namespace

TImportKind DroppedFileKind(const QString &fileName)
{
    const QString ext = LowerExtension(fileName);
    if (ext.isEmpty())
        return TImportKind::Unsupported;
    // Dropping the leading "*" of each pattern makes the test a whole-extension match: ".tif"
    // equals "*.tif".mid(1), while ".tiff" equals no pattern.
    for (const QString &pattern : QString::fromLatin1(kImportExtensions).split(QLatin1Char(';')))
        if (pattern.mid(1) == ext)  // "*.tif" -> ".tif"
            return KindOfExtension(ext);
    return TImportKind::Unsupported;
}

// Not checked against kImportExtensions, so a chosen file with no extension at all is classed as
// Image.
TImportKind ChosenFileKind(const QString &fileName) { return KindOfExtension(LowerExtension(fileName)); }

void ShowUnsupportedFile(const QString &fileName)
{
    prompter().MessageBox(QStringLiteral("This format of file is not supported!\r\n\r\n%1").arg(fileName),
                          ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
}

QString LoadingImageCaption(int index, int count)
{
    return QStringLiteral("Loading image %1/%2, please wait...").arg(index).arg(count);
}

QString AddPagesDialogTitle() { return QStringLiteral("Select PDF or Image Documents"); }

QString AddPagesDialogFilter()
{
    return QStringLiteral("PDF and Image files (*.pdf *.jpg *.jpeg *.gif *.tif *.bmp *.png *.wmf *.emf *.swf);;"
                          "PDF files (*.pdf);;"
                          "Image files (*.jpg *.jpeg *.gif *.tif *.bmp *.png *.wmf *.emf);;"
                          "SWF files (*.swf);;"
                          "All files (*)");
}

// progress may be null; every use below checks it first.
TImportCommands::TImportCommands(BookState &book, TPageImporter &importer, TImportCompletion &completion,
                                 IProgress *progress)
    : m_book(book), m_importer(importer), m_completion(completion), m_progress(progress)
{
}

void TImportCommands::ResetForLoop()
{
    // Drops the working-copy name an earlier loop may have left, so this loop's imports start with
    // none.
    m_completion.FTempPdfFile.clear();
    if (m_progress)
        m_progress->SetCancelled(false);
}

bool TImportCommands::AddPagesFromFiles() { return ChooseAndImport(false); }

bool TImportCommands::ReplacePagesFromFiles() { return ChooseAndImport(true); }

bool TImportCommands::PagesCanChange() const
{
    const QString linked = LinkedWayText(m_book.ProjectFolder(), PageChangePaths(m_book));
    if (linked.isEmpty())
        return true;
    prompter().MessageBox(linked, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    return false;
}

bool TImportCommands::ChooseAndImport(bool replace)
{
    ResetForLoop();
    if (!PagesCanChange())
        return false;

    const QString programIni = ProgramIniPath();
    // The folder the dialog last opened in; the user's personal folder when none was stored yet.
    QString folder = IniFile(programIni).ReadString(QStringLiteral("Options"), QStringLiteral("LastPDFPath"), QString());
    if (folder.isEmpty())
        folder = GetPersonalFolder();
    const QStringList files = prompter().OpenFiles(AddPagesDialogTitle(), folder, AddPagesDialogFilter(), true);
    if (files.isEmpty())
        return false;

    // The importer is armed to empty the book before the loop and disarmed after it, whether or
    // not a file used the flag.
    if (replace)
        m_importer.SetClearPending(true);
    const int taken = ImportFiles(files, TLoop::Chosen, replace);
    // No file could make pages: the book stays as it was.
    m_importer.SetClearPending(false);

    // The PDFs whose imports complete record themselves as the book's source
    // PDF (TPageImporter::RecordsSourcePdf).
    const QString chosenFolder = QFileInfo(files.first()).absolutePath();
    // The folder of the first chosen file is stored with a trailing slash for the next dialog.
    if (!chosenFolder.isEmpty())
        IniFile(programIni).WriteString(QStringLiteral("Options"), QStringLiteral("LastPDFPath"),
                                        IncludeTrailingSlash(chosenFolder));
    return taken > 0;
}

void TImportCommands::SwitchPdfCommand(const QString &caption)
{
    if (m_book.PageCount() > 0) {
        ReplacePagesFromFiles();
        return;
    }
    prompter().MessageBox(QStringLiteral("This book is empty now. ") + QStringLiteral("\r\n\r\n") +
                              QStringLiteral("Please click \"Add PDF\" button to load PDF or images first."),
                          caption, TMsgButtons::Ok, TMsgIcon::Information);
}

void TImportCommands::ImportDroppedFiles(const QStringList &files)
{
    ResetForLoop();
    if (!PagesCanChange())
        return;
    // Decided before any file is imported: reload only when the book had neither pages nor
    // page-object records to begin with.
    const bool reload = m_book.PageCount() == 0 && !HasPageObjects(m_book);
    ImportFiles(files, TLoop::Dropped, false);
    emit droppedFilesTaken(reload);
}

bool TImportCommands::ImportCommandLineFile(const QString &fileName)
{
    ResetForLoop();
    // Only the extension is checked here; whether the file exists is not.
    if (DroppedFileKind(fileName) == TImportKind::Unsupported) {
        ShowUnsupportedFile(fileName);
        return false;
    }
    ImportCommandLineFiles({fileName});
    return true;
}

int TImportCommands::ImportCommandLineFiles(const QStringList &files)
{
    ResetForLoop();
    // The batch is opened before the loop so that each import's end counts toward it; LimitBatch
    // then trims the count to the imports that started, e.g. 3 files with a Cancel after the first
    // leave a batch of 1.
    m_completion.FFilesDone = 0;
    m_completion.FFileCount = int(files.size());
    m_completion.FCommandLineFiles = files;
    m_completion.FailedBatchFiles.clear();
    const int started = ImportFiles(files, TLoop::CommandLine, false);
    m_completion.LimitBatch(started);
    return started;
}

int TImportCommands::ImportFiles(const QStringList &files, TLoop loop, bool replace)
{
    m_lastPdf.clear();
    // A PDF chosen by the user or named on the command line becomes the
    // book's source PDF once its import completes: publishing makes the
    // text-based e-books from it.
    m_importer.RecordsSourcePdf = loop == TLoop::Chosen || loop == TLoop::CommandLine;
    const int n = int(files.size());
    int taken = 0;
    for (int i = 0; i < n; ++i) {
        const QString &file = files[i];
        // Chosen and command-line files are classed by ChosenFileKind alone; only dropped files
        // must exist and match kImportExtensions.
        TImportKind kind = ChosenFileKind(file);
        if (loop == TLoop::Dropped) {
            if (!QFileInfo(file).isFile())
                continue;
            kind = DroppedFileKind(file);
            if (kind == TImportKind::Unsupported)
                continue;
        }
        // The previous import must have counted all its pages before this
        // one takes its start index.
        WaitForImportEnd(m_completion);
        if (loop == TLoop::CommandLine && m_progress)
            m_progress->ShowProgress(QStringLiteral("Analyzing PDF, please wait..."), 0);

        // A PDF skips the picture caption and the Cancel checks, and m_lastPdf ends as the last
        // PDF in the list.
        if (kind == TImportKind::Pdf) {
            ++taken;
            m_lastPdf = file;
            ImportOne(file, kind, replace);
            continue;
        }
        const QString caption = LoadingImageCaption(i, n);
        // The index is 0-based, so the first of 4 pictures shows 0% and the second shows 25%.
        const int percent = int(RoundHalfEven(double(i) / n * 100));
        if (m_progress) {
            // A command-line loop stops on a Cancel left from before this caption. Any loop stops
            // when Cancel is pressed while the caption shows, before the file is imported, so
            // taken counts only the imports that started.
            if (loop == TLoop::CommandLine && m_progress->Cancelled())
                break;
            m_progress->ShowProgress(caption, percent);
            if (m_progress->Cancelled())
                break;
        }
        ++taken;
        ImportOne(file, kind, replace);
        if (m_progress)
            m_progress->ShowProgress(caption, percent);
    }
    // Also reached after a Cancel breaks the loop.
    EndOfLoop();
    return taken;
}

void TImportCommands::ImportOne(const QString &file, TImportKind kind, bool replace)
{
    switch (kind) {
    case TImportKind::Pdf:
        if (replace)
            m_importer.ReplaceFromPdf(file);
        else
            m_importer.ImportPdf(file);
        break;
    case TImportKind::Jpeg:
        m_importer.AddJpegPage(file);
        break;
    case TImportKind::Swf:
        m_importer.AddSwfPage(file);
        break;
    case TImportKind::Image:
        m_importer.AddImagePage(file);
        break;
    case TImportKind::Unsupported:
        break;
    }
}

// With no import left running (the last one ended, failed or was never
// started), nothing will hide the progress window: hide it here.
void TImportCommands::EndOfLoop()
{
    // With an import still running, its own end is left to hide the progress display.
    if (!m_completion.Running() && m_progress)
        m_progress->HideProgress();
}
