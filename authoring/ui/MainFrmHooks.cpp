// The list of main-window commands whose handler is not built: every menu
// item, button and context-menu item that runs one stays disabled, its tips
// saying "Not available yet". A module that leaves a command unbuilt lists
// its handler here, with an empty body beside it.
#include "ui/MainFrm.h"

const std::vector<TMainForm::TCommandHandler> &TMainForm::NotBuiltCommands()
{
    // Design is left out: it is the one mode there is, and the window is in it.
    static const std::vector<TCommandHandler> handlers = {};
    return handlers;
}
