// The property dialogs a double click on a page object opens. Each fills
// the record and returns true on OK; this base opens nothing, so the editor
// works (and is tested) before the dialogs exist.
#pragma once

#include "book/PageObjects.h"

class TObjectEditors
{
public:
    virtual ~TObjectEditors() = default;
    virtual bool EditAudio(TAudioInfo &) { return false; }
    virtual bool EditLink(TLinkInfo &) { return false; }
    virtual bool EditVideo(TVideoInfo &) { return false; }
    virtual bool EditButton(TButtonInfo &) { return false; }
    // A picture object is a button record of ButtonType 5.
    virtual bool EditPicture(TButtonInfo &) { return false; }
    virtual bool EditGallery(TGalleryInfo &) { return false; }
};
