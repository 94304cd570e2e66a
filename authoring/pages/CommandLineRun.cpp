#include "pages/CommandLineRun.h"

#include "book/MakerInfo.h"
#include "book/ProgressSink.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/ConvertPublic.h"
#include "common/Folders.h"
#include "common/MadeFolders.h"
#include "pages/CommandLine.h"
#include "pages/ImportCommands.h"
#include "pages/ImportCompletion.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

// A message that comes with the end of the run, whose reason goes to
// stderr: where message boxes only go to stderr too (no screen), the
// reason line says it once.
void ShowRunEndingMessage(const QString &text)
{
    if (&prompter() != &LoggingPrompter())
        prompter().MessageBox(text, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
}

} // namespace

TCommandLineRun::TCommandLineRun(BookState &book, TImportCommands &commands, TImportCompletion &completion,
                                 IProgress *progress)
    : m_book(book), m_commands(commands), m_completion(completion), m_progress(progress)
{
    connect(&completion, &TImportCompletion::batchEnded, this, &TCommandLineRun::FinishBatch);
}

void TCommandLineRun::Run(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return;
    if (IsProjectArgument(arguments.first())) {
        emit projectNamed(arguments.first());
        return;
    }
    m_completion.FTempPdfFile.clear();
    if (m_progress)
        m_progress->SetCancelled(false);
    const TCommandLine line = ParseCommandLine(arguments, ProgramFolder);
    // A switch left without its value took an argument meant otherwise (a
    // file "-Tutorial.pdf" is the title switch): nothing is done.
    const QString unfinished = SwitchesWithoutValueText(line);
    if (!unfinished.isEmpty()) {
        ShowRunEndingMessage(unfinished);
        return End(kRunFailed, unfinished);
    }
    // A run of one argument never publishes: the window it leaves open
    // publishes as the user's own publishing does (see FinishBatch).
    const bool batch = arguments.size() > 1;
    FCommandLineMode = batch ? line.Mode : int(kNoCommandLine);
    if (line.HasOutputFolder)
        emit outputFolderChosen(line.OutputFolder);
    if (line.HasTitle)
        emit titleGiven(line.Title);
    m_unsupported = line.Unsupported;
    for (const QString &file : line.Unsupported)
        ShowUnsupportedFile(file);
    if (!line.HasItem)
        return End(kRunUsage, QStringLiteral("no source file or project named"));

    m_completion.ProgramArgumentCount = int(arguments.size());
    QStringList files;
    for (const QString &file : line.Files)
        files.append(QFileInfo(file).absoluteFilePath());
    if (files.isEmpty()) {
        // No import will end the batch: it ends here.
        if (batch)
            FinishBatch();
        return;
    }
    m_looping = true;
    m_commands.ImportCommandLineFiles(files);
    m_looping = false;
    // A batch whose last import ended inside the loop finishes now, with the
    // loop off the stack.
    if (std::exchange(m_finishPending, false))
        FinishBatch();
}

void TCommandLineRun::FinishBatch()
{
    if (m_looping) {
        m_finishPending = true;
        return;
    }
    emit importsEnded(!HasPageObjects(m_book));
    const int mode = FCommandLineMode;
    // The window stays open from here on: what it publishes later is the
    // user's own publishing, into a sub-folder named after the book.
    const auto stayOpen = [this] { FCommandLineMode = kNoCommandLine; };
    if (mode == kAddRun || (m_progress && m_progress->Cancelled()))
        return stayOpen();
    if (m_book.PageCount() <= 0) {
        const QString problems = ImportProblems();
        return End(kRunFailed, problems.isEmpty() ? QStringLiteral("no page was imported") : problems);
    }

    QString output = publishing.OutputFolder ? publishing.OutputFolder() : QString();
    if (output.isEmpty()) {
        const QString bookName = publishing.BookName ? publishing.BookName() : m_book.BookName();
        output = QFileInfo(m_book.LastSourceFile()).absolutePath() + QLatin1Char('/') + MakeValidFileName(bookName);
    }
    output = IncludeTrailingSlash(QFileInfo(output).absoluteFilePath());
    // Recorded before it is made, for as long as the run publishes into it:
    // a kill leaves no empty folder that a later run does not remove.
    SweepFoldersOfEndedRuns();
    TMadeFolders made;
    QString why;
    if (!made.Make(output, &why)) {
        const QString text = QStringLiteral("Create directory error!") + QStringLiteral("\r\n\r\n") +
                             QLatin1Char('"') + output + QStringLiteral("\": ") + why;
        ShowRunEndingMessage(text);
        return End(kRunFailed, QStringLiteral("cannot create the output folder \"%1\": %2").arg(output, why));
    }
    emit outputFolderChosen(output);
    if (publishing.WriteDocuments)
        publishing.WriteDocuments();

    QString reason;
    if (!publishing.Publish || !publishing.Publish(&reason)) {
        made.RemoveEmpty();  // nothing was published into it
        return End(kRunFailed, reason.isEmpty() ? QStringLiteral("the book was not published") : reason);
    }
    const QString problems = ImportProblems();
    End(problems.isEmpty() ? kRunSucceeded : kRunFailed, problems);
}

QString TCommandLineRun::ImportProblems() const
{
    QStringList parts;
    if (!m_completion.FailedBatchFiles.isEmpty())
        parts << QStringLiteral("not imported: %1").arg(m_completion.FailedBatchFiles.join(QStringLiteral(", ")));
    if (!m_unsupported.isEmpty())
        parts << QStringLiteral("not a supported kind of file: %1").arg(m_unsupported.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("; "));
}

void TCommandLineRun::End(int status, const QString &reason) { emit runEnded(status, reason); }
