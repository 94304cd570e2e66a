// The property dialogs behind a double click on a page object: each fills
// the record and returns true on OK. The link and button dialogs are defined
// in ObjectLinkDialogs.cpp, the picture, gallery, sound and video dialogs in
// ObjectMediaDialogs.cpp. The functions are virtual so that a test can stand
// in for a dialog.
#pragma once

#include "book/PageObjects.h"

#include <QStringList>

#include <functional>

class TMainForm;

class TObjectDialogs
{
public:
    explicit TObjectDialogs(TMainForm &form) : Form(form) {}
    virtual ~TObjectDialogs() = default;

    virtual bool EditLink(TLinkInfo &link);
    virtual bool EditButton(TButtonInfo &button);

    virtual bool EditAudio(TAudioInfo &audio);
    virtual bool EditVideo(TVideoInfo &video);
    virtual bool EditGallery(TGalleryInfo &gallery);
    // A picture object is a button record of ButtonType 5.
    virtual bool EditPicture(TButtonInfo &picture);

private:
    // Runs show, a record's dialog that may bring a file into the book, as
    // one media edit of the form: on OK the files that the record named
    // before (namedBefore) leave once nothing names them.
    bool EditRecordMedia(const QStringList &namedBefore, const std::function<bool()> &show);

    TMainForm &Form;
};
