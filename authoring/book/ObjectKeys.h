// What a key typed in the book area does to the page objects and the view:
// Ctrl+arrow moves the selected objects by one screen pixel, Shift+arrow
// resizes them, other Left/Right, Home and End turn the spread, Delete,
// Ctrl+C and Ctrl+V delete, copy and paste, Esc leaves the one-page zoom.
#pragma once

#include <Qt>

enum class ObjectKeyAction {
    None, Nudge, PreviousSpread, NextSpread, FirstSpread, LastSpread, Delete, LeaveZoom, Copy, Paste
};

enum class NudgeProperty { Left, Top, Width, Height };

struct ObjectKeyCommand
{
    ObjectKeyAction Action = ObjectKeyAction::None;
    NudgeProperty Property = NudgeProperty::Left;  // for Nudge
    int Step = 0;                                  // for Nudge, screen pixels

    friend bool operator==(const ObjectKeyCommand &, const ObjectKeyCommand &) = default;
};

// The command of a key with the modifiers and mouse buttons held. zoomed:
// one page is enlarged (only then does Esc do anything).
ObjectKeyCommand ObjectKeyFor(int key, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool zoomed);
