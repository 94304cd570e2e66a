#include "book/MakerInfo.h"

#include "common/AppPaths.h"
#include "common/IniFile.h"

TMakerInfo ReadMakerInfo()
{
    const IniFile ini(ProgramIniPath());
    const QString section = QStringLiteral("Maker");
    TMakerInfo info;
    info.HomePage = ini.ReadString(section, "HomePage", QStringLiteral("https://quillora.example/"));
    info.SupportEmail = ini.ReadString(section, "SupportEmail", QStringLiteral("support@quillora.example"));
    info.MobileViewingPage =
        ini.ReadString(section, "MobileViewingPage", QStringLiteral("https://quillora.example/mobile-viewing/"));
    info.TutorialsPage =
        ini.ReadString(section, "TutorialsPage", QStringLiteral("https://quillora.example/tutorials/"));
    info.Copyright = ini.ReadString(section, "Copyright",
                                    QStringLiteral("Copyright (C) Quillora Software. All rights reserved."));
    return info;
}

QString ProductNameAndVersion() { return QStringLiteral("Quillora (Version 5.8.1.6)"); }

namespace {
QString &Title()
{
    static QString title = QStringLiteral("Quillora");
    return title;
}
} // namespace

QString ApplicationTitle() { return Title(); }

void SetApplicationTitle(const QString &title) { Title() = title; }
