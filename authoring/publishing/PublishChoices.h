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

// The folder a run publishes into: in a plain command-line run (kPlainRun) outputFolder
// itself; otherwise the first of N, N1, N2, ... (N the book name made a
// valid file name) that does not exist inside outputFolder, once the empty
// folders that killed runs made are gone (SweepFoldersOfEndedRuns). Trailing "/".
QString PublicationFolder(const QString &outputFolder, const QString &bookName, int commandLineMode);

// Where the open book lies, for the output folders the panel suggests.
struct TBookPlace
{
    QString ProjectFile;     // empty for an untitled book
    QString BookFolder;      // the book folder (beside the project file)
    QString LastSourceFile;  // the last imported file, may be empty
    QString PersonalFolder;  // the user's documents folder
};

// A folder named after the book (MakeValidFileName of bookName) beside it:
// in the folder of the project file, or, for an untitled book, in the folder
// of the last imported file (else the documents folder). When that is the
// book folder itself, "_publication" is added to the name. Trailing "/".
QString BookNamedOutputFolder(const TBookPlace &book, const QString &bookName);

// True when a publication made in outputFolder would lie inside the book
// folder, which publishing refuses.
bool LiesInsideBookFolder(const QString &outputFolder, const QString &bookFolder);

// What the empty output box is filled with: the first of the project file's
// Options LastOutputFolder, the program settings' LastOutputFolder (by
// default the folder of the last imported file) that is set and does not
// lie inside the book folder, else BookNamedOutputFolder.
QString SuggestOutputFolder(const TBookPlace &book, const QString &bookName, const QString &programIni);

// Where the output folder picker opens: the box's text, else
// BookNamedOutputFolder; without its trailing "/" and created with its
// parents when missing.
QString OutputPickerStartFolder(const QString &boxText, const TBookPlace &book, const QString &bookName);
