// The built-in themes of the program folder: every catalogue entry has its
// folder and theme.xml, and every picture theme.xml names is there, a PNG of
// the size its bar shows.
#include "TestPaths.h"
#include "book/ThemeCatalogue.h"
#include "book/XmlDocumentFile.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImageReader>

#include <tinyxml2.h>

namespace {

// dicon marks a button whose element also names a second picture in its dicon attribute; it must
// meet the same checks as icon.
struct Button
{
    const char *menu;
    const char *element;
    bool dicon;
};

// There are 11 left-menu buttons and 16 bottom-menu buttons; each one must be present in every
// theme.xml.
const Button kButtons[] = {
    {"leftmenu", "toc", false},          {"leftmenu", "thumbs", false},       {"leftmenu", "email", false},
    {"leftmenu", "sns", false},          {"leftmenu", "print", false},        {"leftmenu", "pdf", false},
    {"leftmenu", "download", false},     {"leftmenu", "issues", false},       {"leftmenu", "setting", false},
    {"leftmenu", "about", false},        {"leftmenu", "close", false},        {"bottommenu", "firstpage", false},
    {"bottommenu", "prevpage", false},   {"bottommenu", "nextpage", false},   {"bottommenu", "lastpage", false},
    {"bottommenu", "zoom", true},        {"bottommenu", "search", false},     {"bottommenu", "autoflip", false},
    {"bottommenu", "bookmark", false},   {"bottommenu", "notes", false},      {"bottommenu", "highlight", false},
    {"bottommenu", "fullscreen", true},  {"bottommenu", "sound", true},       {"bottommenu", "help", false},
    {"bottommenu", "info", false},       {"bottommenu", "back", false},       {"bottommenu", "forward", false},
};

} // namespace

TEST(ShippedThemes, EveryThemeHasEveryPictureItNames)
{
    // Only the program folder's images root is given; the second root is left empty.
    const ThemeRoots roots{testpaths::programFolder() + "images/", QString()};
    const QString catalogue = ThemeCatalogueFile(roots);
    // A missing count reads as 0 and fails the check below.
    const int count = IniFile(catalogue).ReadInteger("Themes", "Count", 0);
    ASSERT_GE(count, 4) << "no theme beside the one that stands for none: " << catalogue.toStdString();

    for (int n = 0; n < count; ++n) {
        const std::optional<ThemeEntry> entry = ReadThemeEntry(catalogue, n);
        ASSERT_TRUE(entry);
        SCOPED_TRACE(entry->Name.toStdString());
        EXPECT_FALSE(entry->Name.isEmpty());
        // A shipped theme must be marked as not changeable.
        EXPECT_FALSE(entry->EnableChange);  // built in: never edited in place
        const QString folder = ThemeFolder(roots, *entry);
        ASSERT_FALSE(folder.isEmpty()) << entry->Path.toStdString();

        tinyxml2::XMLDocument doc;
        QString error;
        // The root must be a bookinfo element whose themeName matches the catalogue entry's name.
        ASSERT_TRUE(LoadXmlDocument(doc, folder + "theme.xml", &error)) << error.toStdString();
        const tinyxml2::XMLElement *root = doc.RootElement();
        ASSERT_TRUE(root && QByteArray(root->Name()) == "bookinfo");
        EXPECT_EQ(XmlAttribute(root, "themeName"), entry->Name);
        const QString background = XmlAttribute(root, "bgImage");
        // The background is optional; when one is named, it must be a picture whose size the
        // reader can read.
        if (!background.isEmpty())
            EXPECT_FALSE(QImageReader(folder + background).size().isEmpty()) << background.toStdString();

        for (const Button &button : kButtons) {
            SCOPED_TRACE(button.element);
            const tinyxml2::XMLElement *menu = root->FirstChildElement(button.menu);
            const tinyxml2::XMLElement *element = menu ? menu->FirstChildElement(button.element) : nullptr;
            ASSERT_NE(element, nullptr);
            // Left-menu icons are 27 pixels square and bottom-menu icons 32.
            const int side = QByteArray(button.menu) == "leftmenu" ? 27 : 32;
            QStringList pictures{XmlAttribute(element, "icon")};
            if (button.dicon)
                pictures << XmlAttribute(element, "dicon");
            for (const QString &picture : pictures) {
                ASSERT_FALSE(picture.isEmpty());
                QImageReader reader(folder + picture);
                // QImageReader reports the format and size it reads from the file, so a misnamed
                // or wrongly sized picture fails here.
                EXPECT_EQ(reader.format(), "png") << picture.toStdString();
                EXPECT_EQ(reader.size(), QSize(side, side)) << picture.toStdString();
            }
        }
    }
}
