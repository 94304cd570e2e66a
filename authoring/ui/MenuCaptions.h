// The page view's pop-up menu and the command bar's drop-downs word some
// commands differently from the menu bar ("&Previouse Page", "Add Video").
// They still show the command's one action: its text is this menu's caption
// while the menu is open and the menu bar's text again once it closes.
#pragma once

#include <QString>

class QAction;
class QMenu;

// Adds the action to the menu, shown there as caption.
void AddActionWithCaption(QMenu *menu, QAction *action, const QString &caption);
