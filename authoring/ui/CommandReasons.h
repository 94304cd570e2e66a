// Why a command of the main window cannot run in the window's present
// situation: the one rule behind the enabled state and the tips of the
// editing commands, so that every place that shows a command gives the
// reason that holds now, the mode first.
#pragma once

#include "ui/ActionRegistry.h"

#include <QString>

struct CommandSituation
{
    bool Design = true;          // the Design panel is shown (not Preview or Publish)
    bool Importing = false;      // an import of pages is running
    bool Editing = false;        // a book with pages is open for editing
    bool Selection = false;      // an object on the page is selected
    bool ObjectsCopied = false;  // the clipboard holds objects of this book
    bool LeftPage = false;       // the shown spread has a page on its left
    bool RightPage = false;      // ... and on its right
    bool Unsaved = false;        // changed since the last save, or never saved
};

// True for the commands whose state follows the situation.
bool FollowsSituation(CommandId id);

// Empty when the command can run; otherwise why not, as its tips say it.
QString WhyCommandIsOff(CommandId id, const CommandSituation &s);
