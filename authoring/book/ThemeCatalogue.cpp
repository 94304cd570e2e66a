/*
 * Finds which catalogue to read or write, and turns a catalogue section into a theme folder.
 * Reading prefers the user's edited catalogue. Writing makes that edited copy from the shipped
 * catalogue the first time it is needed. ReadThemeEntry reads a single section. ThemeFolder checks
 * the Path as text, resolves it with links followed, and accepts it only when the result lies
 * strictly below the chosen root's "theme" folder.
 */
#include "book/ThemeCatalogue.h"

#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString kCatalogue = QStringLiteral("theme/theme.ini");

// True when path lies strictly below folder (both canonical, no trailing "/").
bool isBelow(const QString &path, const QString &folder)
{
    // Comparing against folder + '/' refuses a sibling that only shares a prefix, such as
    // "/x/themes2" against "/x/theme". The size test refuses the folder itself. An empty folder,
    // which is what canonicalFilePath gives for a missing root, refuses everything.
    return !folder.isEmpty() && path.startsWith(folder + '/') && path.size() > folder.size() + 1;
}

} // namespace

ThemeRoots ThemeRoots::Default()
{
    return {ProgramFolder() + "images/", UserDataFolder() + "images/"};
}

QString ThemeCatalogueFile(const ThemeRoots &roots)
{
    // With no user images folder, no edited copy is looked for and the shipped catalogue is used.
    if (!roots.UserImages.isEmpty()) {
        const QString edited = IncludeTrailingSlash(roots.UserImages) + kCatalogue;
        if (QFileInfo(edited).isFile())
            return edited;
    }
    return IncludeTrailingSlash(roots.ProgramImages) + kCatalogue;
}

QString EditableThemeCatalogue(const ThemeRoots &roots, QString *errorText)
{
    if (roots.UserImages.isEmpty()) {
        if (errorText)
            *errorText = QStringLiteral("There is no folder for the user's themes.");
        return QString();
    }
    const QString edited = IncludeTrailingSlash(roots.UserImages) + kCatalogue;
    if (QFileInfo(edited).isFile())
        return edited;
    const QString shipped = IncludeTrailingSlash(roots.ProgramImages) + kCatalogue;
    // On the first edit the user's images/theme folder may not exist yet, so it is created before
    // the copy goes into it.
    if (!QDir().mkpath(QFileInfo(edited).absolutePath())) {
        if (errorText)
            *errorText = QStringLiteral("Unable to create %1").arg(QFileInfo(edited).absolutePath());
        return QString();
    }
    // Without a shipped catalogue the user's starts empty.
    if (QFileInfo(shipped).isFile() && !CopyFileOver(shipped, edited, errorText))
        return QString();
    return edited;
}

std::optional<ThemeEntry> ReadThemeEntry(const QString &catalogue, int index)
{
    IniFile ini(catalogue);
    ini.BeginUpdate();  // one reading of the file
    // A missing Count reads as 0, so every index yields nothing. Sections numbered at or past
    // Count are ignored even when they are present in the file.
    const int count = ini.ReadInteger("Themes", "Count", 0);
    std::optional<ThemeEntry> entry;
    if (index >= 0 && index < count) {
        const QString section = QStringLiteral("Theme%1").arg(index);
        // EnableChange counts only when its value is exactly "true". Any other value makes the
        // section a built-in theme.
        entry = ThemeEntry{ini.ReadString(section, "Name", QString()), ini.ReadString(section, "Path", QString()),
                           ini.ReadString(section, "EnableChange", QString()) == QLatin1String("true")};
    }
    ini.EndUpdate();
    return entry;
}

QString ThemeFolder(const ThemeRoots &roots, const ThemeEntry &entry)
{
    QString path = entry.Path;
    path.replace('\\', '/');  // catalogues written on other systems
    // The text checks come before any file is touched. For example, "theme/../x", "/etc" and
    // "theme/./x" are all refused here.
    if (path.isEmpty() || path.startsWith('/'))
        return QString();
    const QStringList steps = path.split('/', Qt::SkipEmptyParts);
    for (const QString &step : steps)
        if (step == QLatin1String(".") || step == QLatin1String(".."))
            return QString();
    // A user theme is resolved only against UserImages, and a built-in theme only against
    // ProgramImages.
    const QString images = entry.EnableChange ? roots.UserImages : roots.ProgramImages;
    if (images.isEmpty())
        return QString();
    const QString themes = QFileInfo(IncludeTrailingSlash(images) + "theme").canonicalFilePath();
    const QString folder = QFileInfo(IncludeTrailingSlash(images) + steps.join('/')).canonicalFilePath();
    // canonicalFilePath follows links. If "<images>/theme/blue" is a link to "/tmp/x", the folder
    // becomes "/tmp/x", which is not below "<images>/theme", so the result is empty.
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !isBelow(folder, themes))
        return QString();
    return folder + '/';
}
