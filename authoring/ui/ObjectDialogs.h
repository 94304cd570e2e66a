// The property dialogs behind a double click on a page object. The link and
// button dialogs are defined in ObjectLinkDialogs.cpp, the picture, gallery,
// sound and video dialogs in ObjectMediaDialogs.cpp.
#pragma once

#include "ui/ObjectEditors.h"

class TMainForm;

class TObjectDialogs final : public TObjectEditors
{
public:
    explicit TObjectDialogs(TMainForm &form) : Form(form) {}

    bool EditLink(TLinkInfo &link) override;
    bool EditButton(TButtonInfo &button) override;

    bool EditAudio(TAudioInfo &audio) override;
    bool EditVideo(TVideoInfo &video) override;
    bool EditGallery(TGalleryInfo &gallery) override;
    bool EditPicture(TButtonInfo &picture) override;

private:
    TMainForm &Form;
};
