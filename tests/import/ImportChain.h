// A book with the whole import chain: completion handler, importer and
// commands, messages posted to a window object, the window hooks recorded
// and pages.xml written for real.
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
    TempBook t;
    TImportCompletion completion{t.book};
    WindowCalls calls;
    QObject window;
    TPageImporter importer{t.book, completion, &window, nullptr};
    TImportCommands commands{t.book, importer, completion, nullptr};
    QString bookName;
    int passwordAsks = 0;

    ImportChain()
    {
        calls.Attach(completion);
        completion.hooks.WritePagesXml = [this] {
            ++calls.pagesXml;
            WritePagesXml(t.book, ImportSettingsFile(t.book), t.book.FDataFolder + "pages.xml");
        };
        new TPagesRenderedReceiver(&window, completion);
        importer.GetBookName = [this] { return bookName; };
        importer.SetBookName = [this](const QString &n) { bookName = n; };
        importer.AskPassword = [this](const QString &, int, QString &password) {
            ++passwordAsks;
            password = "openpassword";
            return true;
        };
        commands.WaitForImport = [this] { WaitForImportEnd(completion, 60000); };
        commands.ShowBook = [this](int right, bool reload) { calls.showBook.emplace_back(right, reload); };
        commands.WritePagesXml = completion.hooks.WritePagesXml;
    }
    QString source(const QString &name) const { return t.dir.path() + "/" + name; }
    bool finish() { return WaitForImportEnd(completion, 60000); }
};

} // namespace importtest
