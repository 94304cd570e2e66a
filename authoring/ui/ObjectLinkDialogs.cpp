// Double click on a link area or a button.
#include "ui/ObjectDialogs.h"

#include "book/MediaUse.h"
#include "ui/AddLinkFrm.h"
#include "ui/ButtonPropertyFrm.h"
#include "ui/MainFrm.h"

// Their dialogs may bring a sound, video or picture into the book.
bool TObjectDialogs::EditLink(TLinkInfo &link)
{
    return EditRecordMedia(RecordFiles(link), [&] { return ShowEditLink(link, Form.Book.ProjectFolder()); });
}

bool TObjectDialogs::EditButton(TButtonInfo &button)
{
    return EditRecordMedia(RecordFiles(button), [&] { return ShowEditButton(button, Form.Book.ProjectFolder()); });
}
