// The main window's import helper: the import classes of one window and its
// command-line run; MainFrmImport.cpp connects their signals to the window.
#pragma once

#include "pages/CommandLineRun.h"
#include "pages/ImportCommands.h"
#include "pages/ImportCompletion.h"
#include "pages/PageImporter.h"

#include <QObject>

class TMainForm;

// A child object of the window: it goes with the window, and the window's
// reactions to the import's signals go with it.
class TImportSession : public QObject
{
public:
    explicit TImportSession(TMainForm *form);

    TImportCompletion Completion;
    TPageImporter Importer;
    TImportCommands Commands;
    TCommandLineRun CommandLine;
};
