// Empty bodies of main-window commands that other modules implement, and the
// list of the commands that therefore stay disabled. Each module defines its
// commands in its own MainFrm*.cpp file and deletes the matching lines here,
// list entries included, in the same commit.
#include "ui/MainFrm.h"

// The handlers still empty below, and those that only call an empty one.
// Remove a handler here when you build it: its commands come on.
const std::vector<TMainForm::TCommandHandler> &TMainForm::NotBuiltCommands()
{
    // Design is left out: it is the one mode there is, and the window is in it.
    static const std::vector<TCommandHandler> handlers = {
        &TMainForm::mniDeleteLeftPageClick, &TMainForm::mniDeleteRightPageClick, &TMainForm::mniPageOrderClick,
        &TMainForm::mniEditViewTextClick, &TMainForm::btnContentsClick, &TMainForm::btnBookmarkClick,
        &TMainForm::mniLibraryClick,
    };
    return handlers;
}

// Page deletion and structure dialogs.
void TMainForm::mniDeleteLeftPageClick() {}
void TMainForm::mniDeleteRightPageClick() {}
void TMainForm::mniPageOrderClick() {}
void TMainForm::mniEditViewTextClick() {}
void TMainForm::btnContentsClick() {}
void TMainForm::btnBookmarkClick() {}
void TMainForm::mniLibraryClick() {}
