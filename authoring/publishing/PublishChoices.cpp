/*
 * Keeps the publish options in the "Options" section of an ini file and a list of recent output
 * folders, and picks output folders. RememberOutputFolder puts a new folder first in the recent
 * list and also stores it as "LastOutputFolder", which SuggestOutputFolder reads back. Suggestions
 * and the book-named fallback avoid any folder inside the book folder. PublicationFolder gives
 * each non-plain run a fresh subfolder named after the book.
 */
#include "publishing/PublishChoices.h"

#include "common/AppPaths.h"
#include "common/ConvertPublic.h"
#include "common/IniFile.h"
#include "common/MadeFolders.h"
#include "pages/CommandLine.h"

#include <QDir>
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
    // The iPad version is the only choice that defaults to on.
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
    // Keys are read as "0" up to the section's entry count minus one; empty values are dropped.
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
    // may never have been opened: comparing with an empty list wiped it. It
    // is read and written as one change, so that the folder of a run beside
    // this one, written meanwhile, stays in it.
    programIni.Change([&programIni, &folder] {
        const QStringList recent = RecentOutputFolders(programIni);
        // A folder already in the list changes nothing in it. A new one goes to "0" and at most
        // nine earlier ones follow, so the list never holds more than ten: with [A, B] and folder
        // C it becomes 0=C, 1=A, 2=B.
        if (!recent.contains(folder)) {
            programIni.EraseSection(kRecent);
            programIni.WriteString(kRecent, "0", folder);
            for (int i = 0; i < recent.size() && i < 9; ++i)
                programIni.WriteString(kRecent, QString::number(i + 1), recent[i]);
        }
        programIni.WriteString(kOptions, "LastOutputFolder", folder);
    });
}

QString PublicationFolder(const QString &outputFolder, const QString &bookName, int commandLineMode)
{
    const QString output = IncludeTrailingSlash(outputFolder);
    // A plain run publishes straight into the output folder, with no subfolder.
    if (commandLineMode == kPlainRun)
        return output;
    // Every run gets a folder of its own: an earlier publication, of this
    // book too, stays as it is. A folder that a killed run made and left
    // empty is nobody's: it goes first, and its name is free again.
    SweepFoldersOfEndedRuns();
    const QString name = MakeValidFileName(bookName);
    QString candidate = output + name;
    // The first free name wins: with "Book" and "Book1" taken it is "Book2". The isSymLink test
    // also counts a link whose target is gone, which exists() alone misses.
    for (int n = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = output + name + QString::number(n);
    return candidate + "/";
}

QString BookNamedOutputFolder(const TBookPlace &book, const QString &bookName)
{
    QString parent;
    // Parent folder, in order of preference: the project file's folder, the last source file's
    // folder, the personal folder.
    if (!book.ProjectFile.isEmpty())
        parent = QFileInfo(book.ProjectFile).absolutePath();
    else if (!book.LastSourceFile.isEmpty())
        parent = QFileInfo(book.LastSourceFile).absolutePath();
    else
        parent = book.PersonalFolder;
    QString folder = IncludeTrailingSlash(parent) + MakeValidFileName(bookName);
    // The "_publication" suffix is added only when the plain book name would fall inside the book
    // folder.
    if (LiesInsideBookFolder(folder, book.BookFolder))
        folder = IncludeTrailingSlash(parent) + MakeValidFileName(bookName) + "_publication";
    return IncludeTrailingSlash(folder);
}

bool LiesInsideBookFolder(const QString &outputFolder, const QString &bookFolder)
{
    const auto clean = [](const QString &folder) {
        // Both paths end in "/" before the prefix test, so "/a/book2/" is not taken as inside
        // "/a/book/". The book folder itself counts as inside, and an empty book folder contains
        // nothing.
        return IncludeTrailingSlash(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    };
    return !bookFolder.isEmpty() && clean(outputFolder).startsWith(clean(bookFolder));
}

QString SuggestOutputFolder(const TBookPlace &book, const QString &bookName, const QString &programIni)
{
    QStringList candidates;
    if (!book.ProjectFile.isEmpty())
        candidates << IniFile(book.ProjectFile).ReadString(kOptions, "LastOutputFolder", QString());
    const QString sourceFolder = book.LastSourceFile.isEmpty() ? QString() : QFileInfo(book.LastSourceFile).path();
    // The program's last folder falls back to the last source file's folder, which is "." for a
    // bare file name; that value is skipped below.
    candidates << IniFile(programIni).ReadString(kOptions, "LastOutputFolder", sourceFolder);
    for (const QString &folder : std::as_const(candidates))
        if (!folder.isEmpty() && folder != "." && !LiesInsideBookFolder(folder, book.BookFolder))
            return folder;
    return BookNamedOutputFolder(book, bookName);
}

QString OutputPickerStartFolder(const QString &boxText, const TBookPlace &book, const QString &bookName)
{
    QString folder = boxText.isEmpty() ? BookNamedOutputFolder(book, bookName) : boxText;
    // The trailing "/" is dropped, except when the folder is the root "/" itself.
    if (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    // A missing start folder is created with all its parents.
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    return folder;
}
