// The main window's import commands: Add PDF / SWF / Image Files, Replace
// Pages from PDF, files dropped on the window, the end of each import and the
// command-line run. The work is done by the import classes of
// authoring/pages; this file connects them to the window.
#include "ui/ImportSession.h"
#include "ui/MainFrm.h"

#include "book/ImportSettings.h"
#include "book/PagesXml.h"
#include "common/AppPaths.h"
#include "pages/ImportCommands.h"
#include "pages/ImportCompletion.h"
#include "pages/PageImporter.h"
#include "ui/PasswdDlg.h"
#include "ui/ProgressFrm.h"
#include "ui/WidgetPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

TImportSession &TMainForm::ImportSession()
{
    if (!FImportSession)
        FImportSession = new TImportSession(this);
    return *FImportSession;
}

int TMainForm::CommandLineMode() const
{
    return FImportSession ? FImportSession->CommandLine.FCommandLineMode : int(kNoCommandLine);
}

TImportSession::TImportSession(TMainForm *form)
    : QObject(form),
      Completion(form->Book),
      Importer(form->Book, Completion, &ProgressWindow()),
      Commands(form->Book, Importer, Completion, &ProgressWindow()),
      CommandLine(form->Book, Commands, Completion, &ProgressWindow())
{
    Completion.ProgramArgumentCount = int(QCoreApplication::arguments().size()) - 1;
    const auto writePagesXml = [form] {
        WritePagesXml(form->Book, ImportSettingsFile(form->Book), form->Book.DataFolder() + "pages.xml");
        form->WritePlayerDocuments();
    };
    connect(&Completion, &TImportCompletion::pagesArrived, this, [form, writePagesXml](bool reload) {
        const int right = form->View.FRightPage;
        form->ShowBook(right != 0 ? right : 1, reload);
        writePagesXml();
    });
    connect(&Completion, &TImportCompletion::bookChanged, this, [form] { form->SetModified(true); });
    // The window's status and commands tell whether pages are coming.
    const auto followImport = [form] {
        form->UpdateBookStatus();
        form->UpdateCommandStates();
    };
    connect(&Completion, &TImportCompletion::importBegun, this, followImport);
    connect(&Completion, &TImportCompletion::importEnded, this, [followImport](bool pagesMade) {
        if (!pagesMade)
            HideProgress();
        followImport();
    });

    // Without a screen nobody can give a password: the PDF is not imported.
    Importer.AskPassword = [](const QString &file, int round, QString &password) {
        return !RunsWithoutScreen() && AskPasswordWithDialog(file, round, password);
    };
    Importer.GetBookName = [form] {
        return form->edtBookName ? form->edtBookName->text() : form->Book.BookName();
    };
    Importer.SetBookName = [form](const QString &name) {
        if (form->edtBookName)
            form->edtBookName->setText(name);
        form->Book.SetBookName(name);
    };

    connect(&Commands, &TImportCommands::droppedFilesTaken, this, [form, writePagesXml](bool reload) {
        form->show();
        if (form->isMinimized())
            form->showNormal();
        form->raise();
        form->activateWindow();
        form->ShowBook(1, reload);
        writePagesXml();
    });

    CommandLine.ProgramFolder = ProgramFolder();
    connect(&CommandLine, &TCommandLineRun::projectNamed, this, [form] { form->OpenProjectFromCommandLine(); });
    connect(&CommandLine, &TCommandLineRun::outputFolderChosen, this,
            [form](const QString &folder) { form->cbxOutputFolder->setCurrentText(folder); });
    connect(&CommandLine, &TCommandLineRun::titleGiven, this, Importer.SetBookName);
    connect(&CommandLine, &TCommandLineRun::importsEnded, this, [form](bool reload) { form->ShowBook(1, reload); });
    connect(&CommandLine, &TCommandLineRun::runEnded, form, &TMainForm::EndCommandLineRun);
}

void TMainForm::btnAddPDFClick() { ImportSession().Commands.AddPagesFromFiles(); }

void TMainForm::dmnSwitchPDFClick() { ImportSession().Commands.SwitchPdfCommand(windowTitle()); }

void TMainForm::FilesDropped(const QStringList &files) { ImportSession().Commands.ImportDroppedFiles(files); }

void TMainForm::RunCommandLine()
{
    // The run starts once the window is on screen.
    QTimer::singleShot(0, this, [this] { ImportSession().CommandLine.Run(QCoreApplication::arguments().mid(1)); });
}

void TMainForm::EndCommandLineRun(int status, const QString &reason)
{
    FCommandLineStatus = status;
    if (!reason.isEmpty()) {
        // One line on the terminal, whatever line breaks the text carries.
        const QString line = reason.simplified();
        std::fprintf(stderr, "quillora: %s\n", line.toLocal8Bit().constData());
    }
    SetModified(false);
    HideProgress();
    CloseWithoutQuestion();
    QCoreApplication::exit(status);
}
