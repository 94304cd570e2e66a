/*
 * Installs a ZIP theme archive through checks ordered from cheapest to costliest. First come the
 * extension and existence, then the totals stated in the archive's directory before anything is
 * unpacked. Then the archive is unpacked into a temporary work folder and the theme's folder is
 * located. Next the name is read and checked for use and uniqueness, and the files are counted.
 * Finally the folder is handed to InstallUserTheme. The result separates the warning for the user
 * (Message, left empty for internal failures) from the text for the log.
 */
#include "book/ThemeImport.h"

#include "book/ThemeCatalogueEdits.h"
#include "book/ThemeXml.h"
#include "common/AppPaths.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "common/ZipFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString kNotValid = QStringLiteral("This is not a valid theme file.");

// An archive that unpacked but holds no theme says what a theme archive holds.
QString notValidContents()
{
    return kNotValid + QStringLiteral("\r\n\r\nA theme archive holds the theme's theme.xml and its pictures, "
                                      "at least %1 files in all, at its top or inside one folder.")
                           .arg(kMinThemeFiles);
}

// The folder that holds the theme: the unpacked folder itself, or the one
// folder that is all it holds (archives are often made of a theme's folder).
QString themeFolderIn(const QString &unpacked)
{
    if (QFileInfo(unpacked + "theme.xml").isFile())
        return unpacked;
    const QFileInfoList top =
        QDir(unpacked).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // For example, an archive holding only "Blue/" gives unpacked + "Blue/". A single link is not
    // followed. With more than one top entry, the unpacked folder itself is returned and the
    // theme.xml check then refuses it.
    if (top.size() == 1 && top.first().isDir() && !top.first().isSymLink())
        return IncludeTrailingSlash(top.first().absoluteFilePath());
    return unpacked;
}

ThemeImportResult refused(ThemeImportResult result, const QString &message, const QString &errorText)
{
    result.Message = message;
    result.ErrorText = errorText;
    return result;
}

} // namespace

ThemeImportResult ImportTheme(const ThemeRoots &roots, const QString &archive)
{
    ThemeImportResult result;
    // The extension test ignores case, so "THEME.ZIP" passes.
    if (!archive.toLower().endsWith(QLatin1String(".zip")) || !QFileInfo(archive).isFile())
        return refused(result, kNotValid, QStringLiteral("%1 is no .zip file").arg(archive));

    qint64 entries = 0;
    qint64 bytes = 0;
    if (!ZipArchiveTotals(archive, &entries, &bytes))
        return refused(result, kNotValid, QStringLiteral("%1 is not a readable ZIP archive").arg(archive));
    // These totals come from the archive's directory, so an archive that would be too large is
    // refused before anything is written.
    if (entries > kMaxThemeArchiveEntries || bytes > kMaxThemeUnpackedBytes)
        return refused(result, kNotValid,
                       QStringLiteral("%1 holds %2 entries, %3 bytes unpacked: too large for a theme")
                           .arg(archive).arg(entries).arg(bytes));

    // QTemporaryDir removes its folder when work goes out of scope, so every return below also
    // cleans up the unpacked files.
    QTemporaryDir work(GetTempFolder() + "themeXXXXXX");
    if (!work.isValid())
        return refused(result, QString(), QStringLiteral("Unable to create a work folder: %1").arg(work.errorString()));
    const QString unpacked = IncludeTrailingSlash(work.path());
    QString unzipError;
    if (!UnzipToFolder(archive, unpacked, &unzipError))
        return refused(result, kNotValid, unzipError);

    const QString folder = themeFolderIn(unpacked);
    if (!QFileInfo(folder + "theme.xml").isFile())
        return refused(result, notValidContents(), QStringLiteral("The archive holds no theme.xml"));
    result.Name = ReadThemeName(folder + "theme.xml");
    if (!IsUsableThemeName(result.Name))
        return refused(result, kNotValid, QStringLiteral("The theme name \"%1\" can not be used").arg(result.Name));
    // ThemeExists compares names exactly. A name that differs only in case passes, and
    // freeUserPath then gives it a numbered folder.
    if (ThemeExists(roots, result.Name))
        return refused(result, QStringLiteral("A theme with the same name \"%1\" aleary exists.").arg(result.Name),
                       QString());
    // Top-level and nested files count alike toward kMinThemeFiles, as CountFolderFiles reports
    // them.
    const int files = CountFolderFiles(folder);
    if (files < kMinThemeFiles)
        return refused(result, notValidContents(), QStringLiteral("The archive holds only %1 files").arg(files));

    QString installError;
    if (InstallUserTheme(roots, folder, result.Name, &installError) < 0)
        return refused(result, QString(), installError);
    result.Imported = true;
    return result;
}

QString ThemePickerStartFolder(const QString &programIni, const QString &personalFolder)
{
    const IniFile ini(programIni);
    // LastPath is tried before LastProjectPath. An empty value or a folder that no longer exists
    // falls through to the next key.
    for (const char *key : {"LastPath", "LastProjectPath"}) {
        const QString folder = ini.ReadString("Main", key, QString());
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return personalFolder;
}

void RememberThemePickerFolder(const QString &programIni, const QString &pickedFile)
{
    IniFile(programIni).WriteString("Main", "LastPath", QFileInfo(pickedFile).absolutePath());
}
