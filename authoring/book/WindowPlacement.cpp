#include "book/WindowPlacement.h"

#include "common/IniFile.h"

namespace {
const QString Main = QStringLiteral("Main");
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

bool ReadShowTextLabel(const IniFile &ini) { return ini.ReadBool(Main, "ShowTextLabel", true); }

void WriteShowTextLabel(IniFile &ini, bool show) { ini.WriteBool(Main, "ShowTextLabel", show); }

bool ReadShowWelcomeScreen(const IniFile &ini) { return ini.ReadBool(Main, "ShowWelcomeScreen", true); }

void WriteShowWelcomeScreen(IniFile &ini, bool show) { ini.WriteBool(Main, "ShowWelcomeScreen", show); }

QString StatusHintText(const QString &hint)
{
    return hint.isEmpty() ? QString() : QLatin1Char(' ') + hint;
}
