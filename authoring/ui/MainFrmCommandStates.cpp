// The enabled state and tips of the commands that follow the window's
// situation; the rule is CommandReasons, this file reads the situation.
#include "ui/MainFrm.h"

#include "book/ObjectClipboard.h"
#include "ui/CommandReasons.h"
#include "ui/ImportSession.h"
#include "ui/Selection.h"

#include <QAction>
#include <QStatusBar>

bool TMainForm::ImportRunning() const { return FImportSession && FImportSession->Completion.Running(); }

void TMainForm::UpdateCommandStates()
{
    CommandSituation s;
    s.Design = !pnlDesign->isHidden();
    s.Importing = ImportRunning();
    s.Editing = FEditing;
    s.Selection = FObjectSelection && FObjectSelection->Count() > 0;
    s.ObjectsCopied = Book.PageCount() > 0 && !ParseObjectClipboard(FClipboardText, Book.ProjectFolder()).empty();
    s.LeftPage = View.FLeftPage > 0 && View.FLeftPage <= Book.PageCount();
    s.RightPage = View.FRightPage > 0 && View.FRightPage <= Book.PageCount();
    s.Unsaved = Book.Modified() || Book.ProjectFile().isEmpty();
    for (CommandId id : AllCommandIds()) {
        QAction *a = Command(id);
        if (!a || !FollowsSituation(id))
            continue;
        const QString why = WhyCommandIsOff(id, s);
        SetCommandEnabled(a, why.isEmpty(), why);
    }
    // A tip shown while the mouse rested on a command may no longer hold;
    // the next one the mouse meets is shown afresh.
    statusBar()->clearMessage();
}
