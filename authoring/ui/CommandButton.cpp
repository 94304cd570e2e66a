/*
 * A QToolButton bound to one QAction that keeps its own caption, picture and hint. The action
 * still drives enabling, shortcut and checking, but after each change of the action, ShowOwnLook
 * restores this button's own texts.
 */
#include "ui/CommandButton.h"

#include <QAction>
#include <QActionEvent>

TCommandButton::TCommandButton(QAction *command, const QString &caption, const QString &hint, QWidget *parent)
    : QToolButton(parent), FCaption(caption), FHint(hint)
{
    setDefaultAction(command);
    ShowOwnLook();
}

void TCommandButton::SetPicture(const QIcon &picture)
{
    FPicture = picture;
    setIcon(FPicture);
}

void TCommandButton::actionEvent(QActionEvent *e)
{
    QToolButton::actionEvent(e);
    if (e->type() == QEvent::ActionChanged && e->action() == defaultAction())
        ShowOwnLook();
}

void TCommandButton::ShowOwnLook()
{
    setText(FCaption);
    setIcon(FPicture);
    const QAction *command = defaultAction();
    // While the command is off, the action's tooltip is shown, since that tip says why.
    if (command && !command->isEnabled())
        setToolTip(command->toolTip());
    else
        setToolTip(FHint.isEmpty() ? FCaption : FHint);
}
