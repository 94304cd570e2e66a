// The Settings command: the dialog on the book's settings file (the program
// settings while the book is untitled), then the book's player documents
// anew from what was confirmed.
#include "ui/MainFrm.h"

#include "book/ImportSettings.h"
#include "book/PagesXml.h"
#include "common/AppPaths.h"
#include "ui/OptionFrm.h"

#include <QAction>

bool TMainForm::ShowSettingsDialog(const QString &settingsFile)
{
    TOptionContext context;
    context.ProjectFolder = Book.ProjectFolder();
    context.PageCount = Book.PageCount();
    context.ProgramIni = ProgramIniPath();
    context.PersonalFolder = GetPersonalFolder();
    context.Themes = ThemeRoots::Default();
    return ShowSettings(settingsFile, context, this);
}

void TMainForm::btnOptionsClick()
{
    const QString settingsFile = Book.ProjectFile().isEmpty() ? ProgramIniPath() : Book.ProjectFile();
    if (!ShowSettingsDialog(settingsFile))
        return;
    Book.SetStartPage(WriteBookConfig(Book.DataFolder() + QStringLiteral("bookinfo.xml")));
    // The per-page gutter shadow lives in pages.xml.
    if (!Book.ProjectFolder().isEmpty() && Book.PageCount() > 0)
        WritePagesXml(Book, ImportSettingsFile(Book), Book.DataFolder() + QStringLiteral("pages.xml"));
    if (mniPreview->isChecked()) {
        FreePreviewPlayer();
        btnPreviewClick();
    }
}
