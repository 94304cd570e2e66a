// Double click on a link area or a button.
#include "ui/ObjectDialogs.h"

bool TObjectDialogs::EditLink(TLinkInfo &) { return false; }
bool TObjectDialogs::EditButton(TButtonInfo &) { return false; }
