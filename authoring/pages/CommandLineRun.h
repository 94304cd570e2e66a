// A run of the program started with arguments (grammar in
// pages/CommandLine.h): it opens the project file named first, or imports the
// files named into the new book as one batch. When every import has ended,
// a run with more than one argument shows the book and, unless it is an ADD
// run or the user cancelled, writes the book's documents, publishes and
// ends the program; an ADD run, a cancelled run and a run of one file stay
// open with the book.
//
// A run that ends the program gives it an exit status: 0 only when every
// file named was imported and the publication was made; otherwise non-zero
// with a one-line reason.
#pragma once

#include "book/BookState.h"

#include <QString>
#include <QStringList>

#include <functional>

class IProgress;
class TImportCommands;
class TImportCompletion;

// Exit statuses of a run that ends the program.
enum TCommandLineStatus { kRunSucceeded = 0, kRunFailed = 1, kRunUsage = 2 };

struct CommandLineRunHooks
{
    std::function<void(const QString &projectFile)> OpenProject;
    // The publish panel's output folder and book name boxes.
    std::function<QString()> OutputFolder;
    std::function<void(const QString &)> SetOutputFolder;
    std::function<QString()> BookName;
    std::function<void(const QString &)> SetBookName;
    std::function<void(int rightPage, bool reload)> ShowBook;
    // pages.xml and data/bookinfo.xml of the book; failures are ignored.
    std::function<void()> WriteDocuments;
    // The publish command; false with the reason when nothing was published
    // or a part of the publication failed.
    std::function<bool(QString *reason)> Publish;
    // Ends the program without asking to save, with the exit status and,
    // unless it succeeded, the reason.
    std::function<void(int status, const QString &reason)> EndProgram;
};

class TCommandLineRun
{
public:
    TCommandLineRun(BookState &book, TImportCommands &commands, TImportCompletion &completion, IProgress *progress);

    CommandLineRunHooks hooks;
    QString ProgramFolder;  // ends with "/"

    // arguments: those after the program name. Source files start importing
    // at once; the batch end may come later, from the last import's end.
    void Run(const QStringList &arguments);
    // The batch end (the completion handler's FinishBatch).
    void FinishBatch();

private:
    void End(int status, const QString &reason);
    // Why a run that published is not a full success; empty when it is.
    QString ImportProblems() const;

    BookState &m_book;
    TImportCommands &m_commands;
    TImportCompletion &m_completion;
    IProgress *m_progress;
    QStringList m_unsupported;
    bool m_looping = false;        // the import loop is on the stack
    bool m_finishPending = false;  // the batch ended inside the loop
};
