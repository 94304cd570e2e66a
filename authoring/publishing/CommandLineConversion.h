// A converting command-line run without a window: the files named are
// imported into a new book in a private working folder, the book is
// published with the publish choices of the program settings, and the run
// returns its exit status. Progress goes to stderr as lines, questions to
// the prompter in use (the logging one in the program). It runs beside an
// instance of the program open in a window: nothing it writes while it runs
// is shared with that instance's untitled book or offline work folder.
#pragma once

#include "book/BookDocument.h"
#include "book/BookView.h"
#include "pages/CommandLineRun.h"
#include "pages/ImportCommands.h"
#include "pages/ImportCompletion.h"
#include "pages/PageImporter.h"
#include "publishing/LineProgress.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TCommandLineConversion : public QObject
{
    Q_OBJECT
public:
    TCommandLineConversion();

    // The arguments after the program name. Returns the exit status
    // (TCommandLineStatus); unless it is 0 the one-line reason went to stderr.
    int Run(const QStringList &arguments);
    // Stops the run at its next step (a termination signal): the output
    // folder is left as it was, the status is non-zero.
    void Cancel() { m_progress.SetCancelled(true); }

signals:
    // The run has its exit status (once).
    void ended(int status);

private:
    // After pages arrived: progress hidden, the spread to show, the
    // page-object records and data/bookinfo.xml brought up to date.
    void UpdateAfterImport(bool reload);
    void WritePagesXml();
    void WriteBookConfig();
    bool Publish(QString *reason);
    void End(int status, const QString &reason);
    void EndIfLeftOpen();

    QTemporaryDir m_work;
    BookDocument m_book;
    BookView m_view;  // the spread a window would show
    TLineProgress m_progress;
    TImportCompletion m_completion;
    TPageImporter m_importer;
    TImportCommands m_commands;
    TCommandLineRun m_run;
    QString m_outputFolder;
    bool m_batchEnding = false;  // the batch end has begun
    bool m_ended = false;
    int m_status = kRunFailed;
};
