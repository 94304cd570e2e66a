/*
 * Maps a key, the modifiers and the mouse buttons held to one command for the book area. Only
 * Shift, Ctrl and Alt count as modifiers. Arrows nudge with Ctrl alone and resize with Shift
 * alone; otherwise Left and Right turn the spread. The remaining keys map to single actions, and
 * anything else gives None.
 */
#include "book/ObjectKeys.h"

namespace {

constexpr Qt::KeyboardModifiers kShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

ObjectKeyCommand Nudge(NudgeProperty property, int step) { return {ObjectKeyAction::Nudge, property, step}; }
ObjectKeyCommand Do(ObjectKeyAction action) { return {action, NudgeProperty::Left, 0}; }

} // namespace

ObjectKeyCommand ObjectKeyFor(int key, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool zoomed)
{
    // The keypad flag of arrow keys is no modifier the user chose.
    const Qt::KeyboardModifiers held = modifiers & kShiftCtrlAlt;
    // Any mouse button held rules out the Ctrl and Shift commands.
    const bool noButton = buttons == Qt::NoButton;
    const bool ctrlAlone = noButton && held == Qt::ControlModifier;
    const bool shiftAlone = noButton && held == Qt::ShiftModifier;

    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
        // Left and Up step by -1 pixel, Right and Down by +1.
        const int step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
        if (ctrlAlone)
            return Nudge(horizontal ? NudgeProperty::Left : NudgeProperty::Top, step);
        if (shiftAlone)
            return Nudge(horizontal ? NudgeProperty::Width : NudgeProperty::Height, step);
        // Up and Down do nothing without a single modifier. Left and Right turn the spread with
        // any other combination held, e.g. Alt+Left.
        if (!horizontal)
            return {};
        return Do(step < 0 ? ObjectKeyAction::PreviousSpread : ObjectKeyAction::NextSpread);
    }
    // Home, End and Delete act whatever modifiers or buttons are held.
    case Qt::Key_Home:
        return Do(ObjectKeyAction::FirstSpread);
    case Qt::Key_End:
        return Do(ObjectKeyAction::LastSpread);
    case Qt::Key_Delete:
        return Do(ObjectKeyAction::Delete);
    case Qt::Key_Escape:
        return zoomed ? Do(ObjectKeyAction::LeaveZoom) : ObjectKeyCommand{};
    case Qt::Key_C:
        return ctrlAlone ? Do(ObjectKeyAction::Copy) : ObjectKeyCommand{};
    case Qt::Key_V:
        return ctrlAlone ? Do(ObjectKeyAction::Paste) : ObjectKeyCommand{};
    default:
        return {};
    }
}
