// The main window's import commands: Add PDF / SWF / Image Files, Replace
// Pages from PDF, files dropped on the window, WM_PAGES_RENDERED and the
// command-line run of one source file. The work is done by the import
// classes of authoring/pages; this file connects them to the window.
#include "ui/ImportSession.h"
#include "ui/MainFrm.h"

#include "book/ImportSettings.h"
#include "book/PagesXml.h"
#include "pages/ImportCommands.h"
#include "pages/ImportCompletion.h"
#include "pages/PageImporter.h"
#include "ui/PasswdDlg.h"
#include "ui/ProgressFrm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

TImportSession &Session(TMainForm *form)
{
    if (!form->FImportSession)
        form->FImportSession = new TImportSession(form);
    return *form->FImportSession;
}

} // namespace

TImportSession::TImportSession(TMainForm *form)
    : QObject(form),
      Completion(form->Book),
      Importer(form->Book, Completion, form, &ProgressWindow()),
      Commands(form->Book, Importer, Completion, &ProgressWindow())
{
    new TPagesRenderedReceiver(form, Completion, this);

    Completion.ProgramArgumentCount = int(QCoreApplication::arguments().size()) - 1;
    Completion.hooks.ShowBook = [form](int right, bool reload) { form->ShowBook(right, reload); };
    Completion.hooks.WritePagesXml = [form] {
        WritePagesXml(form->Book, ImportSettingsFile(form->Book), form->Book.FDataFolder + "pages.xml");
        form->WritePlayerDocuments();
    };
    Completion.hooks.SetModified = [form](bool modified) { form->SetModified(modified); };
    Completion.hooks.HideProgress = [] { HideProgress(); };
    // The batch end of a command-line run with several arguments comes
    // with the command-line runs' own work.

    Importer.AskPassword = AskPasswordWithDialog;
    Importer.GetBookName = [form] {
        return form->edtBookName ? form->edtBookName->text() : form->Book.FBookName;
    };
    Importer.SetBookName = [form](const QString &name) {
        if (form->edtBookName)
            form->edtBookName->setText(name);
        form->Book.FBookName = name;
    };

    Commands.WaitForImport = [this] { WaitForImportEnd(Completion); };
    Commands.ShowBook = Completion.hooks.ShowBook;
    Commands.WritePagesXml = Completion.hooks.WritePagesXml;
    Commands.ActivateApplication = [form] {
        form->show();
        if (form->isMinimized())
            form->showNormal();
        form->raise();
        form->activateWindow();
    };
}

void TMainForm::btnAddPDFClick() { Session(this).Commands.AddPagesFromFiles(); }

void TMainForm::dmnSwitchPDFClick() { Session(this).Commands.SwitchPdfCommand(windowTitle()); }

void TMainForm::FilesDropped(const QStringList &files) { Session(this).Commands.ImportDroppedFiles(files); }

void TMainForm::RunCommandLine()
{
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Only the run of one source file is handled here; a project file
    // argument opens with the project life cycle.
    if (arguments.size() != 1 || arguments[0].toLower().endsWith(QLatin1String(".qlp")))
        return;
    Session(this);  // WM_PAGES_RENDERED reaches the window from now on
    // The run starts once the window is on screen.
    QTimer::singleShot(0, this, [this, file = arguments[0]] { Session(this).Commands.ImportCommandLineFile(file); });
}
