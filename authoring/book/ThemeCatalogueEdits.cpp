/*
 * Edits the theme catalogue and the user's theme folders that the sections point at. Name lookups
 * read the whole catalogue each time through ReadThemeCatalogue. Creating a theme follows a fixed
 * order: pick a free user Path, make a new folder and check where it landed, copy the files, then
 * append the section. Each failing step undoes the steps before it, so a folder never stays
 * without its section. Deleting removes the section first, and then removes the folder only when
 * no remaining section resolves to it.
 */
#include "book/ThemeCatalogueEdits.h"

#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/Folders.h"
#include "common/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

const QString kThemes = QStringLiteral("Themes");

QString sectionOf(int index)
{
    return QStringLiteral("Theme%1").arg(index);
}

bool fail(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

int failIndex(QString *errorText, const QString &text)
{
    fail(errorText, text);
    return -1;
}

bool occupied(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so a dangling link reads as missing. Checking isSymLink as well
    // keeps such a name counted as taken.
    return info.exists() || info.isSymLink();
}

QString userThemesRoot(const ThemeRoots &roots)
{
    return roots.UserImages.isEmpty() ? QString() : IncludeTrailingSlash(roots.UserImages) + "theme";
}

// The user folder of a catalogue Path below "theme/", without a trailing
// "/"; empty when the Path is absolute, holds "." or "..", or is not below
// "theme/".
QString userFolderFor(const ThemeRoots &roots, QString path)
{
    path.replace('\\', '/');
    if (path.isEmpty() || path.startsWith('/') || roots.UserImages.isEmpty())
        return QString();
    const QStringList steps = path.split('/', Qt::SkipEmptyParts);
    for (const QString &step : steps)
        if (step == QLatin1String(".") || step == QLatin1String(".."))
            return QString();
    // The Path must be "theme/<something>". Empty steps collapse, so "theme//blue/" gives
    // UserImages + "theme/blue". A bare "theme" or a Path like "pics/blue" yields empty.
    if (steps.size() < 2 || steps.first() != QLatin1String("theme"))
        return QString();
    return IncludeTrailingSlash(roots.UserImages) + steps.join('/');
}

// The catalogue Path with "/" and without empty steps ("theme\x\" -> "theme/x").
QString normalPath(QString path)
{
    path.replace('\\', '/');
    return path.split('/', Qt::SkipEmptyParts).join('/');
}

// base, then base + "1", "2", ... the first whose user folder is free
// (bare first only when tryBare). Empty when base is not a usable Path.
QString freeUserPath(const ThemeRoots &roots, const QString &base, bool tryBare)
{
    // An unusable base returns empty here. registerCopy then refuses that empty Path, and the loop
    // below is never entered for it.
    if (userFolderFor(roots, base).isEmpty())
        return QString();
    if (tryBare && !occupied(userFolderFor(roots, base)))
        return base;
    // The loop has no upper limit and stops at the first free number. For example, with theme/blue
    // and theme/blue1 both taken, the result is "theme/blue2".
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!occupied(userFolderFor(roots, candidate)))
            return candidate;
    }
}

bool strictlyBelow(const QString &path, const QString &folder)
{
    // Also refuses an empty path, which is what canonicalFilePath gives when the new folder cannot
    // be resolved.
    return !path.isEmpty() && !folder.isEmpty() && path.startsWith(folder + '/') && path.size() > folder.size() + 1;
}

// Makes folder, which must not exist yet, and checks that it ended up below
// the user's themes folder (no link on the way leads elsewhere).
bool makeFreshFolder(const ThemeRoots &roots, const QString &folder, QString *errorText)
{
    const QString root = userThemesRoot(roots);
    // The root is created first so that its canonical path, used in the check below, is not empty.
    if (root.isEmpty() || !QDir().mkpath(root))
        return fail(errorText, QStringLiteral("Unable to create %1").arg(root));
    // An existing folder is refused so that a copy never mixes into another theme's files. It also
    // means a later RemoveFolder on failure deletes only what this call made.
    if (occupied(folder))
        return fail(errorText, QStringLiteral("The folder %1 already exists").arg(folder));
    if (!QDir().mkpath(folder))
        return fail(errorText, QStringLiteral("Unable to create %1").arg(folder));
    // Links on the way show up only after creation. rmdir then removes just the empty leaf folder
    // made here.
    if (!strictlyBelow(QFileInfo(folder).canonicalFilePath(), QFileInfo(root).canonicalFilePath())) {
        QDir().rmdir(folder);
        return fail(errorText, QStringLiteral("The folder %1 is not inside the themes folder").arg(folder));
    }
    return true;
}

// Copies source into the new folder target; a failed or empty copy removes
// target again.
bool copyIntoFreshFolder(const ThemeRoots &roots, const QString &source, const QString &target,
                         QString *errorText)
{
    if (!makeFreshFolder(roots, target, errorText))
        return false;
    int copied = 0;
    if (!CopyThemeFiles(IncludeTrailingSlash(source), IncludeTrailingSlash(target), errorText, &copied)) {
        RemoveFolder(target);
        return false;
    }
    // copied counts only top-level entries. Zero means the source held nothing, or only links and
    // special entries.
    if (copied == 0) {
        RemoveFolder(target);
        return fail(errorText, QStringLiteral("The theme folder %1 holds nothing to copy").arg(source));
    }
    return true;
}

// Copies source into the user folder of path and registers it as name.
int registerCopy(const ThemeRoots &roots, const QString &source, const QString &path, const QString &name,
                 QString *errorText)
{
    const QString target = userFolderFor(roots, path);
    if (target.isEmpty())
        return failIndex(errorText, QStringLiteral("\"%1\" is not a folder inside the themes folder").arg(path));
    if (!copyIntoFreshFolder(roots, source, target, errorText))
        return -1;
    // The section is appended only after the files are in place. If the catalogue write fails, the
    // new folder is removed, so no orphan folder remains.
    const int index = AppendThemeEntry(roots, {name, path, true}, errorText);
    if (index < 0)
        RemoveFolder(target);
    return index;
}

// The folder of the first theme of that name; empty when missing or unsafe.
QString folderOfTheme(const ThemeRoots &roots, const QString &name, ThemeEntry *entry = nullptr)
{
    const int index = FindTheme(roots, name);
    if (index < 0)
        return QString();
    // Both lookups read ThemeCatalogueFile, so the index from FindTheme refers to the same
    // catalogue.
    const std::optional<ThemeEntry> found = ReadThemeEntry(ThemeCatalogueFile(roots), index);
    if (!found)
        return QString();
    if (entry)
        *entry = *found;
    return ThemeFolder(roots, *found);
}

} // namespace

std::vector<ThemeEntry> ReadThemeCatalogue(const ThemeRoots &roots)
{
    IniFile ini(ThemeCatalogueFile(roots));
    ini.BeginUpdate();  // one reading of the file
    std::vector<ThemeEntry> entries;
    // A catalogue without Count gives an empty list.
    const int count = ini.ReadInteger(kThemes, "Count", 0);
    for (int index = 0; index < count; ++index) {
        const QString section = sectionOf(index);
        entries.push_back({ini.ReadString(section, "Name", QString()), ini.ReadString(section, "Path", QString()),
                           ini.ReadString(section, "EnableChange", QString()) == QLatin1String("true")});
    }
    ini.EndUpdate();
    return entries;
}

int FindTheme(const ThemeRoots &roots, const QString &name)
{
    const std::vector<ThemeEntry> entries = ReadThemeCatalogue(roots);
    for (size_t index = 0; index < entries.size(); ++index)
        if (entries[index].Name == name)
            return int(index);
    return -1;
}

QString GetThemePath(const ThemeRoots &roots, const QString &name)
{
    const int index = FindTheme(roots, name);
    return index < 0 ? QString() : ReadThemeCatalogue(roots)[size_t(index)].Path;
}

bool ThemeExists(const ThemeRoots &roots, const QString &name)
{
    return FindTheme(roots, name) >= 0;
}

bool IsThemeChangeable(const ThemeRoots &roots, const QString &name)
{
    const int index = FindTheme(roots, name);
    return index >= 0 && ReadThemeCatalogue(roots)[size_t(index)].EnableChange;
}

int ResolveThemeIndex(const ThemeRoots &roots, int storedIndex, const QString &storedName)
{
    // The name wins because deleting a theme moves later numbers down. For example, stored index 5
    // with name "Blue", now at section 4, gives 4. An empty or unknown name returns storedIndex
    // unchecked against Count.
    if (!storedName.isEmpty()) {
        const int index = FindTheme(roots, storedName);
        if (index >= 0)
            return index;
    }
    return storedIndex;
}

bool IsUsableThemeName(const QString &name)
{
    // Emptiness and the dot names are judged after trimming, so " .. " is refused. Surrounding
    // spaces are otherwise kept in the name.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == '/' || c == '\\' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString NextModifiedName(const QString &base, const std::function<bool(const QString &)> &taken)
{
    QString candidate = base + " (Modified)";
    // For example, when "X (Modified)" and "X (Modified1)" are taken, the result is "X
    // (Modified2)". The loop runs for as long as taken returns true.
    for (int n = 1; taken(candidate); ++n)
        candidate = base + QStringLiteral(" (Modified%1)").arg(n);
    return candidate;
}

int AppendThemeEntry(const ThemeRoots &roots, const ThemeEntry &entry, QString *errorText)
{
    const QString catalogue = EditableThemeCatalogue(roots, errorText);
    if (catalogue.isEmpty())
        return -1;
    IniFile ini(catalogue);
    ini.BeginUpdate();
    // A negative Count is treated as 0, so the new section is at least Theme0.
    const int index = std::max(0, ini.ReadInteger(kThemes, "Count", 0));
    const QString section = sectionOf(index);
    // Erasing first keeps keys of a leftover section with the same number from merging into the
    // new entry.
    ini.EraseSection(section);  // a stale section beyond Count
    ini.WriteString(section, "Name", entry.Name);
    ini.WriteString(section, "Path", entry.Path);
    if (entry.EnableChange)
        ini.WriteString(section, "EnableChange", "true");
    ini.WriteInteger(kThemes, "Count", index + 1);
    if (!ini.EndUpdate())
        return failIndex(errorText, QStringLiteral("Unable to write to %1").arg(catalogue));
    return index;
}

bool RemoveThemeEntry(const ThemeRoots &roots, const QString &name, QString *errorText)
{
    const std::vector<ThemeEntry> entries = ReadThemeCatalogue(roots);
    int found = -1;
    // Searching from the end picks the last section with that name. Sections with an equal name
    // but a lower number stay.
    for (int index = int(entries.size()) - 1; index >= 0 && found < 0; --index)
        if (entries[size_t(index)].Name == name)
            found = index;
    if (found < 0)
        return fail(errorText, QStringLiteral("There is no theme \"%1\"").arg(name));
    const QString catalogue = EditableThemeCatalogue(roots, errorText);
    if (catalogue.isEmpty())
        return false;
    IniFile ini(catalogue);
    ini.BeginUpdate();
    const int count = int(entries.size());
    ini.EraseSection(sectionOf(found));
    // For example, with Count 4 and found 1, Theme2 moves to Theme1 and Theme3 to Theme2, Theme3
    // is erased, and Count becomes 3.
    for (int index = found + 1; index < count; ++index) {
        // The whole section moves, keys this program does not know included.
        ini.WriteSection(sectionOf(index - 1), ini.ReadSectionValues(sectionOf(index)));
        ini.EraseSection(sectionOf(index));
    }
    ini.WriteInteger(kThemes, "Count", count - 1);
    if (!ini.EndUpdate())
        return fail(errorText, QStringLiteral("Unable to write to %1").arg(catalogue));
    return true;
}

bool CopyThemeFiles(const QString &source, const QString &target, QString *errorText, int *copied)
{
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString to = target + entry.fileName();
        if (entry.isDir()) {
            // An existing subfolder in target is reused and merged into. Files in it are
            // overwritten by CopyFileOver.
            if (!QFileInfo(to).isDir() && !QDir().mkdir(to))
                return fail(errorText, QStringLiteral("Unable to create %1").arg(to));
            // The recursive call passes no counter, so only top-level entries are counted.
            if (!CopyThemeFiles(entry.filePath() + '/', to + '/', errorText))
                return false;
        } else if (entry.isFile()) {
            if (!CopyFileOver(entry.filePath(), to, errorText))
                return false;
        } else {
            // Entries that are neither a folder nor a regular file are skipped and not counted.
            continue;
        }
        if (copied)
            ++*copied;
    }
    return true;
}

int CopyThemeAs(const ThemeRoots &roots, const QString &sourceName, const QString &newName, QString *errorText)
{
    if (!IsUsableThemeName(newName))
        return failIndex(errorText, QStringLiteral("\"%1\" can not be a theme name").arg(newName));
    if (ThemeExists(roots, newName))
        return failIndex(errorText, QStringLiteral("A theme named \"%1\" exists").arg(newName));
    const QString source = folderOfTheme(roots, sourceName);
    if (source.isEmpty())
        return failIndex(errorText, QStringLiteral("The folder of theme \"%1\" is missing").arg(sourceName));
    // The folder name is the lower-cased theme name. For example, "Blue Sky" gives "theme/blue
    // sky", or "theme/blue sky1" when that folder is taken.
    const QString path = freeUserPath(roots, "theme/" + newName.toLower(), true);
    return registerCopy(roots, source, path, newName, errorText);
}

int MakeModifiedCopy(const ThemeRoots &roots, const QString &baseName, const QString &newName, QString *errorText)
{
    // newName does not become a folder name here, because the folder comes from the base theme's
    // Path. So only emptiness and uniqueness are checked.
    if (newName.isEmpty() || ThemeExists(roots, newName))
        return failIndex(errorText, QStringLiteral("A theme named \"%1\" exists").arg(newName));
    ThemeEntry base;
    const QString source = folderOfTheme(roots, baseName, &base);
    if (source.isEmpty())
        return failIndex(errorText, QStringLiteral("The folder of theme \"%1\" is missing").arg(baseName));
    // tryBare is false, so the copy always gets a number. For example, "theme\classic\" gives
    // "theme/classic1" or higher. A Path that does not start with "theme/" ends in registerCopy's
    // refusal.
    const QString path = freeUserPath(roots, normalPath(base.Path), false);
    return registerCopy(roots, source, path, newName, errorText);
}

bool DeleteUserTheme(const ThemeRoots &roots, const QString &name, QString *errorText)
{
    ThemeEntry entry;
    // The folder and entry are read while the section still exists, since the name may not be
    // found once the section is removed.
    const QString folder = folderOfTheme(roots, name, &entry);
    if (!IsThemeChangeable(roots, name))
        return fail(errorText, QStringLiteral("This theme can not be deleted."));
    if (!RemoveThemeEntry(roots, name, errorText))
        return false;
    // Only the theme's own folder below the user's themes goes, and only
    // when no other section still uses it.
    const QString own = userFolderFor(roots, entry.Path);
    // A link at the theme's own user path is removed as a link. The folder it points to is left
    // untouched.
    if (!own.isEmpty() && QFileInfo(own).isSymLink()) {
        QFile::remove(own);
        return true;
    }
    if (folder.isEmpty())
        return true;
    // The folder is kept when another section still resolves to the same canonical folder.
    for (const ThemeEntry &other : ReadThemeCatalogue(roots))
        if (ThemeFolder(roots, other) == folder)
            return true;
    RemoveFolder(folder);
    return true;
}

int InstallUserTheme(const ThemeRoots &roots, const QString &sourceFolder, const QString &name, QString *errorText)
{
    if (!IsUsableThemeName(name))
        return failIndex(errorText, QStringLiteral("\"%1\" can not be a theme name").arg(name));
    if (ThemeExists(roots, name))
        return failIndex(errorText, QStringLiteral("A theme named \"%1\" exists").arg(name));
    const QString path = freeUserPath(roots, "theme/" + name.toLower(), true);
    // The name has passed IsUsableThemeName, so its lower-cased form holds no "/" and no "\", and
    // cannot add a step to the Path.
    return registerCopy(roots, sourceFolder, path, name, errorText);
}
