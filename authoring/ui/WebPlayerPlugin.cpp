// The entry by which the program loads the player control when it first
// shows a book, so that Qt WebEngine is not loaded (tens of megabytes) by a
// run that never previews.
#include "ui/WebPlayerControl.h"

extern "C" Q_DECL_EXPORT PlayerControl *CreateWebPlayerControl(QWidget *parent)
{
    return new WebPlayerControl(parent);
}
