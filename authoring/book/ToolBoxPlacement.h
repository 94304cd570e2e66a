// Where the Insert tool box opens: its last place, kept in the program
// settings file's "ToolBoxOptions" section, brought back onto a screen.
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class IniFile;

namespace toolbox {

constexpr int kWidth = 72;         // the box's width, set when it is made
constexpr int kDefaultTop = 120;   // also the highest place it may take
constexpr int kRightMargin = 15;   // first place: this far from the right edge

// The stored Left and Top, each none when its key is missing: the place of
// the box's inside, without the frame the desktop draws around it, so that
// what is read back is set exactly as it was, whatever the frame.
struct TStoredPosition
{
    std::optional<int> Left, Top;
};
TStoredPosition ReadToolBoxPosition(const IniFile &ini);
void WriteToolBoxPosition(IniFile &ini, QPoint insideTopLeft);

// The top-left of the inside of a box of the given inside size, with the
// frame around it. Screens are the available areas of the screens, the
// primary one first (an empty list: a 1024 x 768 one). A missing Left puts
// the framed box kRightMargin pixels left of the primary screen's right
// edge, a missing Top its frame kDefaultTop down. The framed box stays on
// the screen it overlaps most, or moves to the primary screen when it
// overlaps none (a monitor unplugged), and is pulled inside that screen:
// never right of or below its edges, never left of it, never above
// kDefaultTop. A stored place that needs no pulling comes back as it is.
QPoint ToolBoxPlace(const TStoredPosition &stored, QSize box, QMargins frame, const QList<QRect> &screens);

} // namespace toolbox
