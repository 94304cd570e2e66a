// Double click on a link area or a button.
#include "ui/ObjectDialogs.h"

#include "ui/AddLinkFrm.h"
#include "ui/ButtonPropertyFrm.h"
#include "ui/MainFrm.h"

bool TObjectDialogs::EditLink(TLinkInfo &link) { return ShowEditLink(link, Form.Book.ProjectFolder()); }
bool TObjectDialogs::EditButton(TButtonInfo &button) { return ShowEditButton(button, Form.Book.ProjectFolder()); }
