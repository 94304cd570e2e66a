// The entry by which the program loads the player control when it first
// shows a book, so that Qt WebEngine is not loaded (tens of megabytes) by a
// run that never previews.
#include "ui/WebPlayerControl.h"

extern "C" Q_DECL_EXPORT PlayerControl *CreateWebPlayerControl(QWidget *parent)
{
    return new WebPlayerControl(parent);
}

// Where the outside addresses the book asks for go (the offline player hands
// them to the desktop); without it they are dropped.
extern "C" Q_DECL_EXPORT void SetWebPlayerOpenOutside(PlayerControl *control, void (*open)(const QUrl &))
{
    if (control)
        control->SetOutsideOpener(open);
}
