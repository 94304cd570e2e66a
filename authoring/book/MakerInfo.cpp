#include "book/MakerInfo.h"

#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

TMakerInfo ReadMakerInfo()
{
    const IniFile ini(ProgramIniPath());
    const QString section = QStringLiteral("Maker");
    TMakerInfo info;
    // An address nobody set stays empty: what would open it is not offered.
    info.HomePage = ini.ReadString(section, "HomePage", QString()).trimmed();
    info.SupportEmail = ini.ReadString(section, "SupportEmail", QString()).trimmed();
    info.MobileViewingPage = ini.ReadString(section, "MobileViewingPage", QString()).trimmed();
    info.TutorialsPage = ini.ReadString(section, "TutorialsPage", QString()).trimmed();
    info.MobrixDownloadPage = ini.ReadString(section, "MobrixDownloadPage", QString()).trimmed();
    info.MobrixTutorialsPage = ini.ReadString(section, "MobrixTutorialsPage", QString()).trimmed();
    info.UploadHelpPage = ini.ReadString(section, "UploadHelpPage", QString()).trimmed();
    info.Copyright = ini.ReadString(section, "Copyright",
                                    QStringLiteral("Copyright (C) Quillora Software. All rights reserved."));
    return info;
}

QString MakerSitePage(const QString &relative)
{
    // The whole section is read again on each call; nothing is cached.
    const QString home = ReadMakerInfo().HomePage;
    // An unset home page gives an empty result, which OpenMakerAddress ignores.
    return home.isEmpty() ? QString() : IncludeTrailingSlash(home) + relative;
}

void OpenMakerAddress(const QString &address)
{
    if (!address.isEmpty())
        prompter().OpenUrl(QUrl(address));
}

QString ProductNameAndVersion() { return QStringLiteral("Quillora (Version 5.8.1.6)"); }

namespace {
QString &Title()
{
    // A static local, so the title lasts for the whole run and keeps the default until set.
    static QString title = QStringLiteral("Quillora");
    return title;
}
} // namespace

QString ApplicationTitle() { return Title(); }

void SetApplicationTitle(const QString &title) { Title() = title; }
