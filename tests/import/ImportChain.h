// A book with the whole import chain: completion handler, importer and
// commands, what their signals would have the window do recorded, and
// pages.xml written for real.
#pragma once

#include "ImportTestSupport.h"
#include "book/ImportSettings.h"
#include "book/PagesXml.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "pages/ImportCommands.h"
#include "pages/PageImporter.h"

#include <QObject>

namespace importtest {

struct ImportChain
{
    // Declaration order matters: completion, importer and commands take references to the members
    // above them, which are constructed first.
    TempBook t;
    TImportCompletion completion{t.book};
    WindowCalls calls;
    TPageImporter importer{t.book, completion, nullptr};
    TImportCommands commands{t.book, importer, completion, nullptr};
    QString bookName;
    int passwordAsks = 0;

    ImportChain()
    {
        calls.Attach(completion);
        // Shared by both connections below, so pages.xml is rewritten from the book and its import
        // settings whenever pages arrive or dropped files are taken.
        const auto writePagesXml = [this] {
            WritePagesXml(t.book, ImportSettingsFile(t.book), t.book.DataFolder() + "pages.xml");
        };
        QObject::connect(&completion, &TImportCompletion::pagesArrived, writePagesXml);
        importer.GetBookName = [this] { return bookName; };
        importer.SetBookName = [this](const QString &n) { bookName = n; };
        // Every password prompt succeeds with the same password; passwordAsks counts prompts so
        // tests can check how often one was needed.
        importer.AskPassword = [this](const QString &, int, QString &password) {
            ++passwordAsks;
            password = "openpassword";
            return true;
        };
        // Records the reload flag as a showBook call and counts a pages.xml write before doing it.
        QObject::connect(&commands, &TImportCommands::droppedFilesTaken, [this, writePagesXml](bool reload) {
            calls.showBook.push_back(reload);
            ++calls.pagesXml;
            writePagesXml();
        });
    }
    QString source(const QString &name) const { return t.dir.path() + "/" + name; }
    // Gives the import at most 60 s to end.
    bool finish() { return WaitForImportEnd(completion, 60000); }
};

} // namespace importtest
