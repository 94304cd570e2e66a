/*
 * Reads a theme folder's theme.xml into a description for display, and writes the Appearance
 * values and replacement button pictures back into it, all through tinyxml2. Every reader and
 * writer here first loads the document with loadThemeRoot and stops when it yields null.
 * ThemeIconSlots drives both the reading of icons and their saving, and ThemeIconKey is the shared
 * key between ThemeDescription::Icons and the picked map. Names taken from the document pass
 * IsPlainThemeFileName before they are joined to the folder. ApplyThemeEdits and SaveThemeEdits
 * work through the theme catalogue and may first make a modified copy of a theme, then write into
 * that copy.
 */
#include "book/ThemeXml.h"

#include "book/ThemeCatalogueEdits.h"
#include "book/XmlDocumentFile.h"
#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/FileSystemPath.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <tinyxml2.h>

#include <filesystem>
#include <iterator>

using tinyxml2::XMLElement;

namespace {

// Stores the text only when a destination was given and always returns false, so a caller can
// write "return fail(...)".
bool fail(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

// The bgPosition values, indexed by ThemeAppearance::Position, so their order must stay 0 center,
// 1 stretch, 2 fit, 3 fill, 4 tile.
const char *const kPositions[] = {"center", "stretch", "fit", "fill", "tile"};

// The bookinfo root of themeFolder/theme.xml loaded into doc; null when the
// file is missing, damaged or has another root.
XMLElement *loadThemeRoot(tinyxml2::XMLDocument &doc, const QString &themeXml, QString *errorText = nullptr)
{
    // Checked before loading so a missing file gets its own message, apart from the read and parse
    // errors of LoadXmlDocument.
    if (!QFileInfo(themeXml).isFile()) {
        fail(errorText, QStringLiteral("%1 is missing").arg(themeXml));
        return nullptr;
    }
    if (!LoadXmlDocument(doc, themeXml, errorText))
        return nullptr;
    XMLElement *root = doc.RootElement();
    // A well-formed document with another root is refused, so no caller sets theme attributes on a
    // foreign document.
    if (!root || qstrcmp(root->Name(), "bookinfo") != 0) {
        fail(errorText, QStringLiteral("%1 is not a theme description").arg(themeXml));
        return nullptr;
    }
    return root;
}

// folder + value when value is a plain name of an existing file there.
QString existingFile(const QString &folder, const QString &value)
{
    // An unsafe name yields empty before any path is built. With folder "/t/", "bg.png" gives
    // "/t/bg.png" when that file exists, while "../bg.png" gives empty.
    if (!IsPlainThemeFileName(value))
        return QString();
    const QString path = folder + value;
    return QFileInfo(path).isFile() ? path : QString();
}

// Uses the error_code overload, so a path that does not exist gives false instead of an exception,
// and the caller then copies.
bool sameFile(const QString &a, const QString &b)
{
    std::error_code ec;
    return std::filesystem::equivalent(FileSystemPath(a), FileSystemPath(b), ec);
}

QString htmlColor(TColor colour)
{
    return ColorToHtml(colour).trimmed();
}

} // namespace

// The side menu's 11 slots come first, then the bottom bar; zoom, fullscreen and sound each appear
// twice, once with "icon" and once with "dicon".
const std::vector<ThemeIconSlot> &ThemeIconSlots()
{
    static const std::vector<ThemeIconSlot> table = {
        {"leftmenu", "toc", "icon", "Table of Contents"},
        {"leftmenu", "thumbs", "icon", "Thumbnails"},
        {"leftmenu", "email", "icon", "Share via email"},
        {"leftmenu", "sns", "icon", "Share on Social Networks"},
        {"leftmenu", "print", "icon", "Print"},
        {"leftmenu", "pdf", "icon", "Save as PDF"},
        {"leftmenu", "download", "icon", "Download Offline Version"},
        {"leftmenu", "issues", "icon", "Library"},
        {"leftmenu", "setting", "icon", "Settings"},
        {"leftmenu", "about", "icon", "About"},
        {"leftmenu", "close", "icon", "Close"},
        {"bottommenu", "help", "icon", "Help"},
        {"bottommenu", "info", "icon", "Information"},
        {"bottommenu", "back", "icon", "Back"},
        {"bottommenu", "forward", "icon", "Forward"},
        {"bottommenu", "firstpage", "icon", "First Page"},
        {"bottommenu", "prevpage", "icon", "Previous Page"},
        {"bottommenu", "nextpage", "icon", "Next Page"},
        {"bottommenu", "lastpage", "icon", "Last Page"},
        {"bottommenu", "zoom", "icon", "Zoom in"},
        {"bottommenu", "zoom", "dicon", "Zoom out"},
        {"bottommenu", "search", "icon", "Search"},
        {"bottommenu", "autoflip", "icon", "Auto Flip"},
        {"bottommenu", "bookmark", "icon", "Bookmark"},
        {"bottommenu", "notes", "icon", "Notes"},
        {"bottommenu", "highlight", "icon", "Highlight"},
        {"bottommenu", "fullscreen", "icon", "Full Screen"},
        {"bottommenu", "fullscreen", "dicon", "Exit Full Screen"},
        {"bottommenu", "sound", "icon", "Audio Off"},
        {"bottommenu", "sound", "dicon", "Audio On"},
    };
    return table;
}

// The menu is not part of the key, which stays unique because no element name occurs under both
// menus. For example, {"bottommenu", "zoom", "dicon"} gives "zoom.dicon" and {"leftmenu", "toc",
// "icon"} gives "toc".
QString ThemeIconKey(const ThemeIconSlot &slot)
{
    const QString element = QString::fromLatin1(slot.Element);
    return qstrcmp(slot.Attribute, "icon") == 0 ? element : element + ".dicon";
}

bool IsPlainThemeFileName(const QString &value)
{
    // Empty, "." and "..", and any name holding "/", "\" or a NUL character are refused. Names
    // such as "a..b" or ".bg" pass.
    if (value.isEmpty() || value == QLatin1String(".") || value == QLatin1String(".."))
        return false;
    for (const QChar c : value)
        if (c == '/' || c == '\\' || c == QChar(0))
            return false;
    return true;
}

ThemeDescription ReadThemeDescription(const QString &themeFolder)
{
    ThemeDescription theme;
    // An empty folder returns the default description, with Valid false, without looking for any
    // file.
    if (themeFolder.isEmpty())
        return theme;
    const QString folder = IncludeTrailingSlash(themeFolder);
    tinyxml2::XMLDocument doc;
    const XMLElement *root = loadThemeRoot(doc, folder + "theme.xml");
    if (!root)
        return theme;
    theme.Valid = true;
    theme.ThemeName = XmlAttribute(root, "themeName");
    theme.Background = HtmlToColor(XmlAttribute(root, "bgColor"));
    theme.Window = HtmlToColor(XmlAttribute(root, "windowColor"));
    // Stays empty when the attribute is missing, unsafe or names no existing file in the folder.
    theme.BackgroundImage = existingFile(folder, XmlAttribute(root, "bgImage"));
    theme.Position = XmlAttribute(root, "bgPosition");
    // Each slot uses the first matching menu and the first matching button. A missing menu or
    // button skips only that slot, and Icons gets only pictures that exist.
    for (const ThemeIconSlot &slot : ThemeIconSlots()) {
        const XMLElement *menu = root->FirstChildElement(slot.Menu);
        const XMLElement *button = menu ? menu->FirstChildElement(slot.Element) : nullptr;
        if (!button)
            continue;
        const QString file = existingFile(folder, XmlAttribute(button, slot.Attribute));
        if (!file.isEmpty())
            theme.Icons.insert(ThemeIconKey(slot), file);
    }
    return theme;
}

// Takes the path of theme.xml itself, not the folder; any load error is dropped and gives an empty
// name.
QString ReadThemeName(const QString &themeXml)
{
    tinyxml2::XMLDocument doc;
    const XMLElement *root = loadThemeRoot(doc, themeXml);
    return root ? XmlAttribute(root, "themeName") : QString();
}

bool WriteThemeAppearance(const QString &themeFolder, const ThemeAppearance &look, QString *errorText)
{
    const QString folder = IncludeTrailingSlash(themeFolder);
    const QString themeXml = folder + "theme.xml";
    tinyxml2::XMLDocument doc;
    XMLElement *root = loadThemeRoot(doc, themeXml, errorText);
    if (!root)
        return false;
    SetXmlAttribute(root, "bgColor", htmlColor(look.Background));
    SetXmlAttribute(root, "windowColor", htmlColor(look.Window));
    QString image;
    // A missing or non-existent picture leaves image empty, so bgImage is written empty and the
    // theme loses its background picture.
    if (!look.BackgroundImage.isEmpty() && QFileInfo(look.BackgroundImage).isFile()) {
        image = QFileInfo(look.BackgroundImage).fileName();
        const QString target = folder + image;
        // Refused because the copy would overwrite the document being edited. Nothing has been
        // saved yet, so theme.xml stays as it was.
        if (image == QLatin1String("theme.xml"))
            return fail(errorText, QStringLiteral("A background picture can not be named theme.xml"));
        // The picture may already be this theme's own file: never copy it onto itself.
        if (!sameFile(look.BackgroundImage, target) && !CopyFileOver(look.BackgroundImage, target, errorText))
            return false;
    }
    SetXmlAttribute(root, "bgImage", image);
    // Out-of-range positions, the default -1 among them, leave bgPosition as it is.
    if (look.Position >= 0 && look.Position < int(std::size(kPositions)))
        SetXmlAttribute(root, "bgPosition", QString::fromLatin1(kPositions[look.Position]));
    // The document is written only here, so any failure above leaves theme.xml unchanged.
    return SaveXmlDocument(doc, themeXml, errorText);
}

bool ApplyThemeEdits(const ThemeRoots &roots, const QString &selectedName, const ThemeAppearance &look,
                     QString *errorText)
{
    // For "Blue (Modified2)" the base is "Blue". The copy is made only when the selected name is
    // not in the catalogue yet, that is, for an entry not yet saved.
    const int marker = selectedName.indexOf(QLatin1String("(Modified"));
    if (!ThemeExists(roots, selectedName) && marker >= 0) {
        const QString base = selectedName.left(marker).trimmed();
        // A negative index means the copy failed; its reason is already in errorText.
        if (MakeModifiedCopy(roots, base, selectedName, errorText) < 0)
            return false;
    }
    if (!IsThemeChangeable(roots, selectedName))
        return true;  // a built-in theme is never written
    // The entry is read back by the index FindTheme gives. A missing entry, or a folder without
    // theme.xml, counts as nothing to write and returns true.
    const std::optional<ThemeEntry> entry =
        ReadThemeEntry(ThemeCatalogueFile(roots), FindTheme(roots, selectedName));
    const QString folder = entry ? ThemeFolder(roots, *entry) : QString();
    if (folder.isEmpty() || !QFileInfo(folder + "theme.xml").isFile())
        return true;
    return WriteThemeAppearance(folder, look, errorText);
}

bool SaveIcons(const QString &themeFolder, const QHash<QString, QString> &picked, QString *errorText)
{
    const QString folder = IncludeTrailingSlash(themeFolder);
    tinyxml2::XMLDocument doc;
    const XMLElement *root = loadThemeRoot(doc, folder + "theme.xml", errorText);
    // An unreadable document fails only when something was picked. errorText may still hold the
    // load message even when the result is true.
    if (!root)
        return picked.isEmpty();
    QStringList problems;
    for (const ThemeIconSlot &slot : ThemeIconSlots()) {
        // A key that is absent from picked gives an empty value, so unpicked slots, and picks
        // naming no existing file, are skipped without a problem.
        const QString chosen = picked.value(ThemeIconKey(slot));
        if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
            continue;
        // Each menu on its own: a theme without a side menu still gets its bottom bar.
        const XMLElement *menu = root->FirstChildElement(slot.Menu);
        const XMLElement *button = menu ? menu->FirstChildElement(slot.Element) : nullptr;
        if (!button)
            continue;
        const QString name = XmlAttribute(button, slot.Attribute);
        // The name in the document is the copy's target. An unsafe name, or "theme.xml", is
        // recorded as a problem so that no copy writes outside the folder or over the document.
        if (!IsPlainThemeFileName(name) || name == QLatin1String("theme.xml")) {
            problems << QStringLiteral("The picture name \"%1\" of %2 is not a file of the theme").arg(name, QString::fromLatin1(slot.Hint));
            continue;
        }
        QString copyError;
        // A failed copy is recorded and the loop goes on, so the other slots are still stored.
        if (!CopyFileOver(chosen, folder + name, &copyError))
            problems << copyError;
    }
    // All reasons are joined, one per line, into one message.
    if (!problems.isEmpty())
        return fail(errorText, problems.join('\n'));
    return true;
}

int SaveThemeEdits(const ThemeRoots &roots, int index, const QHash<QString, QString> &picked, QString *errorText)
{
    const std::optional<ThemeEntry> entry = ReadThemeEntry(ThemeCatalogueFile(roots), index);
    if (!entry) {
        fail(errorText, QStringLiteral("There is no theme %1").arg(index));
        return 2;
    }
    // A changeable theme is edited in place and the result is 1 whether or not the folder was
    // found or the icons were saved; errorText is the only sign of a failure.
    if (entry->EnableChange) {
        const QString folder = ThemeFolder(roots, *entry);
        if (folder.isEmpty())
            fail(errorText, QStringLiteral("The folder of theme \"%1\" is missing").arg(entry->Name));
        else
            SaveIcons(folder, picked, errorText);
        return 1;
    }
    // Asks NextModifiedName for the first name that ThemeExists does not report, so no existing
    // theme is overwritten.
    const QString name =
        NextModifiedName(entry->Name, [&roots](const QString &candidate) { return ThemeExists(roots, candidate); });
    // A negative index means no copy was made, so nothing is stored; the result is still 2.
    const int copy = MakeModifiedCopy(roots, entry->Name, name, errorText);
    if (copy >= 0) {
        // The new entry is read back by its index to find the copy's folder.
        const std::optional<ThemeEntry> made = ReadThemeEntry(ThemeCatalogueFile(roots), copy);
        if (made)
            SaveIcons(ThemeFolder(roots, *made), picked, errorText);
    }
    return 2;
}
