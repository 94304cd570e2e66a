#include "book/WindowPlacement.h"

#include "common/IniFile.h"

#include <algorithm>

namespace {
const QString Main = QStringLiteral("Main");
// How much of the title bar's width stays on the work area.
constexpr int kTitleBarGrip = 100;
}

TWindowPlacement ReadWindowPlacement(const IniFile &ini, QSize screen)
{
    TWindowPlacement p;
    p.Width = ini.ReadInteger(Main, "Width", 820);
    p.Height = ini.ReadInteger(Main, "Height", 500);
    // C++ division cuts towards zero, as the centring rule asks.
    p.Left = ini.ReadInteger(Main, "Left", (screen.width() - p.Width) / 2);
    p.Top = ini.ReadInteger(Main, "Top", (screen.height() - p.Height) / 2);
    p.Maximized = ini.ReadBool(Main, "Maximized", true);
    return p;
}

void WriteWindowPlacement(IniFile &ini, const TWindowPlacement &placement)
{
    ini.WriteBool(Main, "Maximized", placement.Maximized);
    if (placement.Maximized)
        return;
    ini.WriteInteger(Main, "Left", placement.Left);
    ini.WriteInteger(Main, "Top", placement.Top);
    ini.WriteInteger(Main, "Width", placement.Width);
    ini.WriteInteger(Main, "Height", placement.Height);
}

TWindowPlacement KeepTitleBarOnScreen(TWindowPlacement p, QRect workArea, QMargins frame)
{
    if (workArea.isEmpty())
        return p;
    // The title bar is the frame's top; a desktop whose frame is not known
    // yet is taken to draw none.
    const int titleBar = std::max(frame.top(), 1);
    const int highest = workArea.top() + frame.top();
    const int lowest = workArea.bottom() + 1 - titleBar + frame.top();
    p.Top = std::clamp(p.Top, highest, std::max(highest, lowest));
    // Enough of the title bar to take hold of it stays on the area.
    const int frameWidth = p.Width + frame.left() + frame.right();
    const int grip = std::min(kTitleBarGrip, std::max(frameWidth, 1));
    const int leftmost = workArea.left() - frameWidth + grip + frame.left();
    const int rightmost = workArea.right() + 1 - grip + frame.left();
    p.Left = std::clamp(p.Left, leftmost, std::max(leftmost, rightmost));
    return p;
}

bool FillsWorkArea(QRect frameGeometry, QRect workArea)
{
    return !workArea.isEmpty() && frameGeometry.contains(workArea);
}

bool ReadShowTextLabel(const IniFile &ini) { return ini.ReadBool(Main, "ShowTextLabel", true); }

void WriteShowTextLabel(IniFile &ini, bool show) { ini.WriteBool(Main, "ShowTextLabel", show); }

bool ReadShowWelcomeScreen(const IniFile &ini) { return ini.ReadBool(Main, "ShowWelcomeScreen", true); }

void WriteShowWelcomeScreen(IniFile &ini, bool show) { ini.WriteBool(Main, "ShowWelcomeScreen", show); }

QString StatusHintText(const QString &hint)
{
    return hint.isEmpty() ? QString() : QLatin1Char(' ') + hint;
}
