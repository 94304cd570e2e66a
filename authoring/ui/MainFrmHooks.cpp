// Empty bodies of main-window commands that other modules implement. Each
// module defines its commands in its own MainFrm*.cpp file and deletes the
// matching lines here in the same commit.
#include "ui/MainFrm.h"

// Page deletion and structure dialogs.
void TMainForm::mniDeleteLeftPageClick() {}
void TMainForm::mniDeleteRightPageClick() {}
void TMainForm::mniPageOrderClick() {}
void TMainForm::mniEditViewTextClick() {}
void TMainForm::btnContentsClick() {}
void TMainForm::btnBookmarkClick() {}
void TMainForm::mniLibraryClick() {}

// Modes.
void TMainForm::btnDesignClick() {}
void TMainForm::btnPreviewClick() {}
void TMainForm::btnPublishClick() {}
void TMainForm::LoadPublishOptions() {}
void TMainForm::FreePreviewPlayer() {}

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
void TMainForm::mniCopyClick() {}
void TMainForm::mniPasteClick() {}
void TMainForm::mniDeleteClick() {}
bool TMainForm::FormKeyDown(QKeyEvent *) { return false; }
void TMainForm::FreeAudioIcons() {}
void TMainForm::ShowAudioIcons() {}
void TMainForm::FreeLinkPanels() {}
void TMainForm::ShowLinkPanels() {}
void TMainForm::FreeVideoIcons() {}
void TMainForm::ShowVideoIcons() {}
void TMainForm::FreeButtonIcons() {}
void TMainForm::ShowButtonIcons() {}
void TMainForm::FreeGalleryIcons() {}
void TMainForm::ShowGalleryIcons() {}
void TMainForm::RestoreLinkColors() {}

// Settings dialog and book configuration.
bool TMainForm::ShowSettingsDialog(const QString &) { return false; }
QString TMainForm::WriteBookConfig(const QString &) { return Book.FStartPage; }
