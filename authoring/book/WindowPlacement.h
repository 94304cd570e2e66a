// Where the main window opens and the shell's options, as kept in the
// program settings file's "Main" section, and the status bar's hint text.
#pragma once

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
