// Double click on a link area or a button.
#include "ui/ObjectDialogs.h"

#include "book/MediaUse.h"
#include "ui/AddLinkFrm.h"
#include "ui/ButtonPropertyFrm.h"
#include "ui/MainFrm.h"

// Their dialogs may bring a sound, video or picture into the book; what the
// record named before goes once nothing names it.
bool TObjectDialogs::EditLink(TLinkInfo &link)
{
    const TLinkInfo before = link;
    return Form.EditMedia([&] {
        if (!ShowEditLink(link, Form.Book.ProjectFolder()))
            return false;
        SetAsideUnusedBookFiles(Form.Book, RecordFiles(before));
        return true;
    });
}

bool TObjectDialogs::EditButton(TButtonInfo &button)
{
    const TButtonInfo before = button;
    return Form.EditMedia([&] {
        if (!ShowEditButton(button, Form.Book.ProjectFolder()))
            return false;
        SetAsideUnusedBookFiles(Form.Book, RecordFiles(before));
        return true;
    });
}
