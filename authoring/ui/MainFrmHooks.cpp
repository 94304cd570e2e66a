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
        &TMainForm::btnAddAudioClick, &TMainForm::btnAddLinkClick, &TMainForm::btnAddVideoClick,
        &TMainForm::dmnAddYouTubeVideoClick, &TMainForm::btnAddButtonClick, &TMainForm::btnAddPictureClick,
        &TMainForm::mniAddGalleryClick,
        &TMainForm::btnOptionsClick,      // its dialog, ShowSettingsDialog, is empty
        &TMainForm::mniShowToolBoxClick,  // ShowInsertToolBox and HideInsertToolBox are empty
    };
    return handlers;
}


// Insert tool box.
void TMainForm::ShowInsertToolBox() {}
void TMainForm::HideInsertToolBox() {}

// Page objects.
void TMainForm::btnAddAudioClick() {}
void TMainForm::btnAddLinkClick() {}
void TMainForm::btnAddVideoClick() {}
void TMainForm::dmnAddYouTubeVideoClick() {}
void TMainForm::btnAddButtonClick() {}
void TMainForm::btnAddPictureClick() {}
void TMainForm::mniAddGalleryClick() {}

// Settings dialog.
bool TMainForm::ShowSettingsDialog(const QString &) { return false; }
