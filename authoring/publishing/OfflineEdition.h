// The offline forms of a publication, in its offline/ folder: the ZIP
// archive of the book (<safe title>.zip), the offline package, a Linux
// program named <safe title> (a copy of the player program with that
// archive and the offset trailer appended, common/ArchiveOffsetTrailer.h)
// and the Mac application folder (<safe title>.app). Their copies of the book hide the
// player's download, e-mail, social network, PDF and close menu items. The
// web edition's bookinfo.xml gets links to the files really made.
#pragma once

#include "common/ArchiveOffsetTrailer.h"

#include <QString>
#include <QStringList>

class IProgress;

// In bookFolder + "data/bookinfo.xml", the children download, email, sns,
// pdf and close of leftmenu get visible="false" (those that are there).
// False with the reason when the document cannot be read or written.
[[nodiscard]] bool HideOfflineMenuItems(const QString &bookFolder, QString *errorText = nullptr);

// Sets the root attributes zipUrl and exeUrl of bookInfoFile to "offline/" +
// the file name of zipFile and exeFile, or empty for an empty name. False
// when the document cannot be read or written; nothing happens without it.
bool SetDownloadLinks(const QString &bookInfoFile, const QString &zipFile, const QString &exeFile);

enum class TPackageResult { Made, Cancelled, Failed };

// The offline package exeFile: the player program copied (mode 0755), then
// zipFile appended in blocks of 8192 bytes, then the trailer. progress (may
// be null) is asked for the cancel after each block. A cancelled or failed
// package is removed.
TPackageResult MakeOfflineExe(const QString &playerProgram, const QString &zipFile, const QString &exeFile,
                              IProgress *progress, QString *errorText = nullptr);

struct TOfflineInput
{
    QString OutputFolder;   // the publication, trailing "/"
    QString WorkFolder;     // emptied scratch folder for the book's offline copy
    QString BookTitle;      // the files are named after it (MakeValidFileName)
    QString PlayerProgram;  // the offline player program file
    QString IconFile;       // the custom icon, empty for none
    bool WantExe = false;
    bool WantZip = false;
};

struct TOfflineResult
{
    QString ZipFile;  // made and kept, else empty
    QString ExeFile;
    bool Cancelled = false;
    QStringList Failures;  // what failed, for the result view
};

// The archive (and, with WantExe, the package) of the book as the output
// folder holds it, without content/design/ and offline/, with the menu
// items hidden; then the download links of what was made. The work folder
// is emptied at the end.
TOfflineResult MakeOfflineVersion(const TOfflineInput &input, IProgress *progress);

// offline/<safe title>.app: the program folder's data/Contents skeleton, and
// in Contents/Resources/template/ the publication without offline/, its menu
// items hidden. False with the reason.
[[nodiscard]] bool MakeMacApp(const QString &outputFolder, const QString &programFolder, const QString &bookTitle,
                              QString *errorText = nullptr);
