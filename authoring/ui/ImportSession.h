// The main window's import helper: the import classes of one window and the
// receiver of its WM_PAGES_RENDERED messages and its command-line run (MainFrmImport.cpp wires them).
#pragma once

#include "pages/CommandLineRun.h"
#include "pages/ImportCommands.h"
#include "pages/ImportCompletion.h"
#include "pages/PageImporter.h"

#include <QObject>

class TMainForm;

// A child object of the window, so that messages posted to the window reach
// its receiver.
class TImportSession : public QObject
{
public:
    explicit TImportSession(TMainForm *form);

    TImportCompletion Completion;
    TPageImporter Importer;
    TImportCommands Commands;
    TCommandLineRun CommandLine;
};
