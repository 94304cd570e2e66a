#include "publishing/CommandLineConversion.h"

#include "book/BookConfigContextOf.h"
#include "book/ImportSettings.h"
#include "book/PageObjectSections.h"
#include "book/PageObjectXml.h"
#include "book/PagesXml.h"
#include "book/PlayerDocumentsScript.h"
#include "book/ProjectLifecycle.h"
#include "book/SpreadNavigation.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "common/RunOwnedEntries.h"
#include "common/TerminationSignals.h"
#include "pages/CommandLine.h"
#include "publishing/PublicationStaging.h"
#include "publishing/PublishService.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

#include <cstdio>

namespace {

ProjectPaths PrivatePaths(const QTemporaryDir &work)
{
    ProjectPaths paths = ProjectPaths::Default();
    paths.tempFolder = IncludeTrailingSlash(work.path());
    return paths;
}

// The private working folders of conversions name their run's process, so
// that the next run removes those of runs that were killed.
constexpr const char *kConversionFolderPrefix = "quillora-conversion";

void SweepLeftConversions()
{
    SweepEntriesOfEndedRuns(GetTempFolder(), kConversionFolderPrefix);
}

} // namespace

TCommandLineConversion::TCommandLineConversion()
    : m_work(GetTempFolder() + RunOwnedTemplate(kConversionFolderPrefix, QCoreApplication::applicationPid())),
      m_completion(m_book),
      m_importer(m_book, m_completion, &m_progress),
      m_commands(m_book, m_importer, m_completion, &m_progress),
      m_run(m_book, m_commands, m_completion, &m_progress)
{
    // The spread a window would show stays inside the book as its pages change.
    connect(&m_book, &BookDocument::pagesChanged, this, [this] {
        if (m_book.PageCount() > 0)
            SetShownSpread(m_view, SpreadToShowBook(ShownSpread(m_view), m_book.PageCount()));
    });
    connect(&m_completion, &TImportCompletion::pagesArrived, this, [this](bool reload) {
        UpdateAfterImport(reload);
        WritePagesXml();
    });
    connect(&m_completion, &TImportCompletion::bookChanged, this, [this] { m_book.SetModified(true); });
    connect(&m_completion, &TImportCompletion::importEnded, this, [this](bool pagesMade) {
        if (!pagesMade)
            m_progress.HideProgress();
    });
    // After the run's own batch end (connected first), which may end the run.
    connect(&m_completion, &TImportCompletion::batchEnded, this, &TCommandLineConversion::EndIfLeftOpen);

    // Nobody can give a password: a protected PDF is not imported.
    m_importer.AskPassword = [](const QString &, int, QString &) { return false; };
    m_importer.GetBookName = [this] { return m_book.BookName(); };
    m_importer.SetBookName = [this](const QString &name) { m_book.SetBookName(name); };

    m_run.ProgramFolder = ProgramFolder();
    auto &publishing = m_run.publishing;
    publishing.OutputFolder = [this] { return m_outputFolder; };
    publishing.BookName = m_importer.GetBookName;
    // pages.xml is written by the publishing step itself.
    publishing.WriteDocuments = [this] { WriteBookConfig(); };
    publishing.Publish = [this](QString *reason) { return Publish(reason); };
    connect(&m_run, &TCommandLineRun::outputFolderChosen, this, [this](const QString &folder) {
        m_outputFolder = folder;
    });
    connect(&m_run, &TCommandLineRun::titleGiven, this, [this](const QString &title) { m_book.SetBookName(title); });
    // The batch end shows the book first, then ends the run or leaves it open.
    connect(&m_run, &TCommandLineRun::importsEnded, this, [this](bool reload) {
        m_batchEnding = true;
        UpdateAfterImport(reload);
    });
    connect(&m_run, &TCommandLineRun::runEnded, this, &TCommandLineConversion::End);
}

int TCommandLineConversion::Run(const QStringList &arguments)
{
    // Asked to end while the program started: nothing is begun.
    if (TerminationRequested()) {
        End(kRunFailed, QStringLiteral("the conversion was cancelled"));
        return m_status;
    }
    // A publication that a killed run left half moved in is made whole (or
    // put back) first, whatever this run's import does later: also in the
    // output folder named here, whose record a restart may have emptied.
    FinishCommitsOfEndedRuns();
    const TCommandLine line = ParseCommandLine(arguments, ProgramFolder());
    if (line.HasOutputFolder && !line.OutputFolder.isEmpty())
        FinishCommitsInto(QFileInfo(line.OutputFolder).absoluteFilePath());
    SweepLeftConversions();
    QString error;
    if (!m_work.isValid())
        error = QStringLiteral("cannot create a working folder: %1").arg(m_work.errorString());
    else if (!ProjectLifecycle(m_book, PrivatePaths(m_work)).PrepareWorkingFolder(&error))
        error = error.simplified();
    if (!error.isEmpty()) {
        End(kRunFailed, error);
        return m_status;
    }
    m_book.SetStartPage(QStringLiteral("1"));
    m_view = BookView();
    m_run.Run(arguments);
    EndIfLeftOpen();
    // The pages of a PDF come from its render jobs as queued reports; the
    // last import's end finishes the batch, and the batch end the run.
    if (!m_ended) {
        QEventLoop loop;
        connect(this, &TCommandLineConversion::ended, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return m_status;
}

void TCommandLineConversion::UpdateAfterImport(bool reload)
{
    m_progress.HideProgress();
    if (m_book.PageCount() <= 0)
        return;
    // A new book keeps its records in memory (the PDF's links among them);
    // only a book with a project file has records to load.
    if (reload && !m_book.ProjectFile().isEmpty()) {
        PageObjectLoadContext context;
        const int pageWidth = RightPageDesignSize(m_book, m_view).width();
        context.readHotlinksXml = [pageWidth](BookDocument &book) { ReadHotlinksXml(book, pageWidth); };
        m_book.LoadObjects(context);
    }
    WriteBookConfig();
}

void TCommandLineConversion::WritePagesXml()
{
    ::WritePagesXml(m_book, ImportSettingsFile(m_book), m_book.DataFolder() + "pages.xml");
    RefreshPlayerDocumentsScript(m_book.ProjectFolder());
}

void TCommandLineConversion::WriteBookConfig()
{
    QString startPage, error;
    if (!::WriteBookConfig(BookConfigContextOf(m_book, m_view, m_book.BookName()), m_book.ProjectFolder() + "data/bookinfo.xml",
                           &startPage, &error)) {
        qWarning("%s", qPrintable(error));
        return;
    }
    RefreshPlayerDocumentsScript(m_book.ProjectFolder());
    if (!startPage.isEmpty())
        m_book.SetStartPage(startPage);
}

bool TCommandLineConversion::Publish(QString *reason)
{
    const QString bookName = m_book.BookName();
    if (bookName.isEmpty()) {
        *reason = QStringLiteral("Please specify a book name.");
        return false;
    }
    IniFile programIni(ProgramIniPath());
    TPublishServiceRequest request;
    request.Book = &m_book;
    request.BookName = bookName;
    request.OutputFolder = m_outputFolder;
    request.Choices = ReadPublishChoices(programIni);
    request.CommandLineMode = m_run.FCommandLineMode;
    request.BookConfig = BookConfigContextOf(m_book, m_view, bookName);
    request.PageWidth = request.BookConfig.PageWidth;
    request.WorkFolder = IncludeTrailingSlash(m_work.path()) + QStringLiteral("offlinefolder/");
    // The PDF this run imported: the settings file may hold another run's by now.
    request.SourcePdf = m_importer.RecordedSourcePdf;
    // Progress as stderr lines; a termination signal is the cancel.
    request.Run = [this](const TPublishOptions &options, const TPublishHooks &hooks) {
        return TPublishPipeline(options, hooks, &m_progress).Run();
    };
    TPublishResult result;
    if (!PublishBook(request, &result, reason))
        return false;
    m_progress.HideProgress();
    // The folder is remembered as the window's publishing remembers it.
    RememberOutputFolder(programIni, m_outputFolder);
    if (!result.Published)
        *reason = result.Cancelled && result.ErrorText.isEmpty() ? QStringLiteral("the conversion was cancelled")
                                                                 : result.ErrorText;
    else if (!result.Failures.isEmpty())
        *reason = QStringLiteral("published, but these parts failed: ") + result.Failures.join("; ");
    return result.Succeeded();
}

void TCommandLineConversion::EndIfLeftOpen()
{
    // A window would stay open with the book (a cancelled run); here nobody
    // is there to go on with it.
    if (m_batchEnding && !m_ended)
        End(kRunFailed, QStringLiteral("the conversion was cancelled"));
}

void TCommandLineConversion::End(int status, const QString &reason)
{
    if (m_ended)
        return;
    m_ended = true;
    m_status = status;
    if (!reason.isEmpty())
        std::fprintf(stderr, "quillora: %s\n", qPrintable(reason.simplified()));
    emit ended(status);
}
