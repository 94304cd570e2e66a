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
#include "pages/CommandLine.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class IProgress;
class TImportCommands;
class TImportCompletion;

// Exit statuses of a run that ends the program.
enum TCommandLineStatus { kRunSucceeded = 0, kRunFailed = 1, kRunUsage = 2 };

// How the program that hosts the run publishes: the conversion without a
// window. A window's run (one argument, a project, ADD) never publishes.
struct CommandLinePublishing
{
    // The output folder chosen so far; empty when none.
    std::function<QString()> OutputFolder;
    // The name the book is published under.
    std::function<QString()> BookName;
    // data/bookinfo.xml of the book (pages.xml comes with the publishing);
    // failures are ignored.
    std::function<void()> WriteDocuments;
    // Publishes the book; false with the reason when nothing was published
    // or a part of the publication failed.
    std::function<bool(QString *reason)> Publish;
};

class TCommandLineRun : public QObject
{
    Q_OBJECT
public:
    // The run finishes its batch when the completion's batch ends.
    TCommandLineRun(BookState &book, TImportCommands &commands, TImportCompletion &completion, IProgress *progress);

    CommandLinePublishing publishing;
    QString ProgramFolder;  // ends with "/"
    // How the host publishes while the run lasts (a TCommandLineMode): the
    // run's mode, kNoCommandLine once the window stays open as the user's.
    int FCommandLineMode = kNoCommandLine;

    // arguments: those after the program name. Source files start importing
    // at once; the batch end may come later, from the last import's end.
    void Run(const QStringList &arguments);

signals:
    // The first argument names a project file: nothing else is done.
    void projectNamed(const QString &projectFile);
    // The output folder of the publication ("-o", then the folder made).
    void outputFolderChosen(const QString &folder);
    // The book's title ("-t").
    void titleGiven(const QString &title);
    // Every import of the batch has ended: the book is to be shown from its
    // first page; reload: no page-object records are in memory.
    void importsEnded(bool reload);
    // The run is over and the program is to end without asking to save,
    // with the exit status and, unless it succeeded, the reason.
    void runEnded(int status, const QString &reason);

private:
    void FinishBatch();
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
