#include "publishing/PublishChoices.h"

#include "common/ConvertPublic.h"
#include "common/IniFile.h"

#include <QFileInfo>

namespace {
const QString kOptions = QStringLiteral("Options");
const QString kRecent = QStringLiteral("RecentDestPath");
} // namespace

TPublishChoices ReadPublishChoices(const IniFile &ini)
{
    TPublishChoices c;
    c.CreateOfflineVersion = ini.ReadBool(kOptions, "CreateOfflineVersion", false);
    c.CreateMacApp = ini.ReadBool(kOptions, "CreateMacApp", false);
    c.CustomIcon = ini.ReadBool(kOptions, "CustomIcon", false);
    c.IconFileName = ini.ReadString(kOptions, "IconFileName", QString());
    c.CreateiPadVersion = ini.ReadBool(kOptions, "CreateiPadVersion", true);
    c.CreateEBook = ini.ReadBool(kOptions, "CreateEBook", false);
    c.CreateEPub = ini.ReadBool(kOptions, "CreateEPub", false);
    c.CreateMobi = ini.ReadBool(kOptions, "CreateMobi", false);
    return c;
}

void WritePublishChoices(IniFile &ini, const TPublishChoices &c)
{
    ini.WriteBool(kOptions, "CreateOfflineVersion", c.CreateOfflineVersion);
    ini.WriteBool(kOptions, "CreateMacApp", c.CreateMacApp);
    ini.WriteBool(kOptions, "CustomIcon", c.CustomIcon);
    ini.WriteString(kOptions, "IconFileName", c.IconFileName);
    ini.WriteBool(kOptions, "CreateiPadVersion", c.CreateiPadVersion);
    ini.WriteBool(kOptions, "CreateEBook", c.CreateEBook);
    ini.WriteBool(kOptions, "CreateEPub", c.CreateEPub);
    ini.WriteBool(kOptions, "CreateMobi", c.CreateMobi);
}

QStringList RecentOutputFolders(const IniFile &programIni)
{
    QStringList folders;
    const int count = int(programIni.ReadSection(kRecent).size());
    for (int i = 0; i < count; ++i) {
        const QString folder = programIni.ReadString(kRecent, QString::number(i), QString());
        if (!folder.isEmpty())
            folders << folder;
    }
    return folders;
}

void RememberOutputFolder(IniFile &programIni, const QString &folder)
{
    // The list is read from the file here, not taken from a drop-down that
    // may never have been opened: comparing with an empty list wiped it.
    const QStringList recent = RecentOutputFolders(programIni);
    if (!recent.contains(folder)) {
        programIni.EraseSection(kRecent);
        programIni.WriteString(kRecent, "0", folder);
        for (int i = 0; i < recent.size() && i < 9; ++i)
            programIni.WriteString(kRecent, QString::number(i + 1), recent[i]);
    }
    programIni.WriteString(kOptions, "LastOutputFolder", folder);
}

QString PublicationFolder(const QString &outputFolder, const QString &bookName, int commandLineMode)
{
    const QString output = IncludeTrailingSlash(outputFolder);
    if (commandLineMode == 3)
        return output;
    const QString name = MakeValidFileName(bookName);
    QString candidate = output + name;
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = output + name + QString::number(n);
    return candidate + "/";
}
