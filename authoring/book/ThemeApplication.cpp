/*
 * Applies a theme chosen by its catalogue number to a book's folder and to the bookinfo document
 * the caller holds. Number 0 removes the book's theme. Any other number is looked up in the
 * catalogue, and its folder is copied over content/images/theme through a staged rename. The
 * theme.xml of that copy then supplies button icons and a few layout attributes to the document.
 * ApplyTheme returns themeIndex on success and 0 both for number 0 and on any failure, with the
 * reason in errorText.
 */
#include "book/ThemeApplication.h"

#include "book/BookConfig.h"
#include "book/ThemeCatalogueEdits.h"
#include "book/XmlDocumentFile.h"
#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <tinyxml2.h>

using tinyxml2::XMLElement;

namespace {

bool fail(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

// A button element's name, and whether it takes a second icon in dicon besides icon.
struct ThemeButton
{
    const char *element;
    bool dicon;
};

const ThemeButton kLeftButtons[] = {
    {"toc", false},   {"issues", false},   {"thumbs", false},  {"email", false},
    {"sns", false},   {"print", false},    {"pdf", false},     {"download", false},
    {"setting", false}, {"about", false},  {"close", false},
};

const ThemeButton kBottomButtons[] = {
    {"help", false},     {"info", false},     {"zoom", true},     {"autoflip", false},
    {"search", false},   {"highlight", false}, {"bookmark", false}, {"notes", false},
    {"fullscreen", true}, {"sound", true},    {"back", false},    {"forward", false},
};

// Page buttons are created in bottommenu when missing; the other buttons change only if the
// document already has them.
const char *const kPageButtons[] = {"firstpage", "prevpage", "nextpage", "lastpage"};

// An icon value names a file inside the theme folder. One that is absolute
// or steps out with ".." (also percent-encoded: the player reads it as a URL)
// could point anywhere.
bool safeIconName(const QString &value)
{
    // Decoding first means %2E%2E is caught as ..; a backslash is refused outright.
    const QString decoded = QUrl::fromPercentEncoding(value.toUtf8());
    if (decoded.startsWith('/') || decoded.contains('\\'))
        return false;
    for (const QString &step : decoded.split('/'))
        if (step == QLatin1String(".."))
            return false;
    return true;
}

void takeIcon(XMLElement *target, const XMLElement *theme, const char *attribute)
{
    bool present = false;
    const QString value = XmlAttribute(theme, attribute, &present);
    // A missing value, or one safeIconName refuses, removes the attribute, so no icon path of an
    // earlier theme is left behind.
    if (!present || !safeIconName(value))
        target->DeleteAttribute(attribute);
    else
        SetXmlAttribute(target, attribute, "content/images/theme/" + XmlSafeText(value));
}

void takeAttribute(XMLElement *target, const XMLElement *theme, const char *attribute)
{
    bool present = false;
    const QString value = XmlAttribute(theme, attribute, &present);
    // Unlike icons, an attribute the theme lacks leaves the document's value as it is.
    if (present)
        SetXmlAttribute(target, attribute, XmlSafeText(value));
}

void takeButton(XMLElement *targetMenu, const XMLElement *themeMenu, const ThemeButton &button, bool append)
{
    const XMLElement *theme = themeMenu->FirstChildElement(button.element);
    // A button the theme does not list keeps its current icons.
    if (!theme)
        return;
    XMLElement *target = targetMenu->FirstChildElement(button.element);
    if (!target && append)
        target = targetMenu->InsertNewChildElement(button.element);
    if (!target)
        return;
    takeIcon(target, theme, "icon");
    if (button.dicon)
        takeIcon(target, theme, "dicon");
}

// Points the document's buttons at the icons of themeXml (a theme.xml in the
// book's theme folder). Nothing changes without both documents' bookinfo and
// leftmenu.
void takeIcons(tinyxml2::XMLDocument &doc, const QString &themeXml)
{
    if (!QFileInfo(themeXml).isFile())
        return;
    tinyxml2::XMLDocument themeDoc;
    if (!LoadXmlDocument(themeDoc, themeXml))
        return;
    const XMLElement *themeRoot = themeDoc.RootElement();
    XMLElement *root = doc.RootElement();
    if (!themeRoot || !root || qstrcmp(themeRoot->Name(), "bookinfo") != 0 || qstrcmp(root->Name(), "bookinfo") != 0)
        return;
    const XMLElement *themeLeft = themeRoot->FirstChildElement("leftmenu");
    XMLElement *left = root->FirstChildElement("leftmenu");
    if (!themeLeft || !left)
        return;

    takeAttribute(root, themeRoot, "bgPosition");
    takeAttribute(left, themeLeft, "showTabBackground");
    for (const ThemeButton &button : kLeftButtons)
        takeButton(left, themeLeft, button, false);

    const XMLElement *themeBottom = themeRoot->FirstChildElement("bottommenu");
    XMLElement *bottom = root->FirstChildElement("bottommenu");
    // Left-menu changes made above stay even when either bottommenu is missing.
    if (!themeBottom || !bottom)
        return;
    takeAttribute(bottom, themeBottom, "iconSameSize");
    for (const ThemeButton &button : kBottomButtons)
        takeButton(bottom, themeBottom, button, false);
    for (const char *page : kPageButtons)
        takeButton(bottom, themeBottom, {page, false}, true);
}

// Puts a copy of the theme folder in place of the book's theme folder; the
// old one stays when anything fails.
bool replaceThemeFolder(const QString &themeFolder, const QString &bookThemes, QString *errorText)
{
    // Both staging folders sit beside the theme folder, so each rename stays within one parent
    // folder.
    const QString images = QFileInfo(bookThemes).absolutePath() + '/';
    const QString fresh = images + ".theme-new";
    const QString old = images + ".theme-old";
    RemoveFolder(fresh);  // left by a write that did not end
    RemoveFolder(old);
    if (!QDir().mkpath(fresh))
        return fail(errorText, QStringLiteral("Unable to create %1").arg(fresh));
    if (!CopyThemeFiles(themeFolder, fresh + '/', errorText)) {
        RemoveFolder(fresh);
        return false;
    }
    // isSymLink is asked too: a link whose target is gone is not reported by exists but still
    // holds the name.
    const bool hadOld = QFileInfo(bookThemes).exists() || QFileInfo(bookThemes).isSymLink();
    if (hadOld && !QDir().rename(bookThemes, old)) {
        RemoveFolder(fresh);
        return fail(errorText, QStringLiteral("Unable to replace %1").arg(bookThemes));
    }
    if (!QDir().rename(fresh, bookThemes)) {
        // Puts the old theme back under its name before reporting the failure.
        if (hadOld)
            QDir().rename(old, bookThemes);
        RemoveFolder(fresh);
        return fail(errorText, QStringLiteral("Unable to replace %1").arg(bookThemes));
    }
    RemoveFolder(old);
    return true;
}

} // namespace

int ApplyTheme(tinyxml2::XMLDocument &doc, int themeIndex, const ThemeContext &context, QString *errorText)
{
    if (errorText)
        errorText->clear();
    // No trailing slash, so isSymLink and remove act on the folder entry itself rather than
    // through it.
    const QString bookThemes = IncludeTrailingSlash(context.ProjectFolder) + "content/images/theme";

    // Number 0 leaves the document unchanged and returns 0.
    if (themeIndex == 0) {
        if (QFileInfo(bookThemes).isSymLink())
            QFile::remove(bookThemes);  // a link is dropped, never emptied through
        else
            ClearFolder(bookThemes);
        return 0;
    }

    // Whatever keeps the new theme out, the book keeps the one it has.
    auto keepOldTheme = [&](const QString &reason) {
        fail(errorText, reason);
        // Points the document back at the icons of the theme folder still in the book, so the two
        // match; a linked folder is left unread.
        if (!QFileInfo(bookThemes).isSymLink())
            takeIcons(doc, bookThemes + "/theme.xml");
        return 0;
    };

    const QString catalogue = ThemeCatalogueFile(context.Roots);
    const std::optional<ThemeEntry> entry = ReadThemeEntry(catalogue, themeIndex);
    if (!entry)
        return keepOldTheme(QStringLiteral("Theme %1 is not in %2").arg(themeIndex).arg(catalogue));
    const QString folder = ThemeFolder(context.Roots, *entry);
    if (folder.isEmpty())
        return keepOldTheme(QStringLiteral("The folder \"%1\" of theme \"%2\" is missing or not inside the themes folder")
                                .arg(entry->Path, entry->Name));
    QString copyError;
    if (!replaceThemeFolder(folder, bookThemes, &copyError))
        return keepOldTheme(copyError);
    // Icons come from the copy now in the book, not from the catalogue's folder.
    takeIcons(doc, bookThemes + "/theme.xml");
    return themeIndex;
}
