// What the publish panel keeps between runs, and where a run publishes: the
// choices of the panel in the Options section (of the program settings file
// and of the project file), the recent output folders in RecentDestPath
// (keys "0" to "9", newest first), and the publication's own sub-folder.
#pragma once

#include <QString>
#include <QStringList>

class IniFile;

struct TPublishChoices
{
    bool CreateOfflineVersion = false;
    bool CreateMacApp = false;
    bool CustomIcon = false;
    QString IconFileName;
    bool CreateiPadVersion = true;
    bool CreateEBook = false;
    bool CreateEPub = false;
    bool CreateMobi = false;
};

TPublishChoices ReadPublishChoices(const IniFile &ini);
void WritePublishChoices(IniFile &ini, const TPublishChoices &choices);

// The recent output folders, empty values skipped.
QStringList RecentOutputFolders(const IniFile &programIni);

// After a run: a folder new to the list becomes "0", followed by the first
// nine of the list as it stands in the file; a folder already listed leaves
// the section as it is. LastOutputFolder becomes folder.
void RememberOutputFolder(IniFile &programIni, const QString &folder);

// The folder a run publishes into: in command-line mode 3 outputFolder
// itself; otherwise the first of N, N1, N2, ... (N the book name made a
// valid file name) that does not exist inside outputFolder. Trailing "/".
QString PublicationFolder(const QString &outputFolder, const QString &bookName, int commandLineMode);
