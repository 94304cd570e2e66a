// Where the main window opens and the shell's options, as kept in the
// program settings file's "Main" section, and the status bar's hint text.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class IniFile;

struct TWindowPlacement
{
    int Left = 0;
    int Top = 0;
    int Width = 820;
    int Height = 500;
    bool Maximized = true;
};

// Reads Width and Height (820 x 500 by default), then Left and Top, which
// default to the window centred on a screen of the given size (halves cut
// towards zero), and Maximized (default true).
TWindowPlacement ReadWindowPlacement(const IniFile &ini, QSize screen);

// Writes Maximized; the bounds only when the window is not maximised, so the
// restored bounds of an earlier run survive a maximised exit.
void WriteWindowPlacement(IniFile &ini, const TWindowPlacement &placement);

// Left, Top, Width and Height are the window's inside (without the frame the
// desktop draws around it): what is read back is set exactly as it was,
// whatever the frame, and a window never walks by its frame's size.

// Moves a placement whose title bar would lie off the work area back onto
// it: the frame's top edge (frame.top() above Top) inside the work area with
// the whole title bar below it, and at least part of the title bar's width
// on it. A placement that shows its title bar stays as it is.
TWindowPlacement KeepTitleBarOnScreen(TWindowPlacement placement, QRect workArea, QMargins frame);

// Whether a window whose frame covers this rectangle fills the work area: a
// desktop that maximised it without telling the program leaves it so.
bool FillsWorkArea(QRect frameGeometry, QRect workArea);

// "Show &Text Label in Toolbar" and "Show Welcome Screen" (both default true).
bool ReadShowTextLabel(const IniFile &ini);
void WriteShowTextLabel(IniFile &ini, bool show);
bool ReadShowWelcomeScreen(const IniFile &ini);
void WriteShowWelcomeScreen(IniFile &ini, bool show);

// The status bar's text for the application hint: empty for an empty hint
// (the bar shows its panels again), else a blank and the hint.
QString StatusHintText(const QString &hint);

// Edge of the command bar's buttons while their labels are off.
constexpr int ToolButtonSizeNoLabels = 39;
