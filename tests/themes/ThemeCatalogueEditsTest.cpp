// Catalogue writes: Save As, the modified copy, Delete with renumbering, the
// "(Modified)" names, the Appearance values written into a user theme.
#include "ThemeFixture.h"
#include "book/BookSettings.h"
#include "book/ThemeCatalogueEdits.h"
#include "book/ThemeXml.h"

#include <QSet>

namespace {

// Runs each test on ThemeFixture's fresh program and user folders, where the shipped catalogue
// holds Default, Light and Classic at indices 0 to 2.
class ThemeCatalogueEdits : public ThemeFixture
{
};

TEST_F(ThemeCatalogueEdits, SaveAsKeepsTheTypedNameAndNumbersACaseCollision)
{
    const QStringList shipped = FolderListing(roots.ProgramImages);
    QString error;
    // Copies go after the three shipped entries, so the first lands at 3 and the second at 4.
    EXPECT_EQ(CopyThemeAs(roots, "Classic", "Ocean Blue", &error), 3) << error.toStdString();
    EXPECT_EQ(CopyThemeAs(roots, "Light", "OCEAN blue", &error), 4) << error.toStdString();
    // The three shipped entries plus the two copies.
    EXPECT_EQ(count(), 4 + 1);
    EXPECT_EQ(entry(3, "Name"), "Ocean Blue");
    EXPECT_EQ(entry(3, "Path"), "theme/ocean blue");
    EXPECT_EQ(entry(3, "EnableChange"), "true");
    EXPECT_EQ(entry(4, "Name"), "OCEAN blue");
    // The folder name is the lower-cased theme name, so "OCEAN blue" meets the existing "ocean
    // blue" folder and takes the first numbered variant.
    EXPECT_EQ(entry(4, "Path"), "theme/ocean blue1");
    EXPECT_EQ(ReadBytesFile(userTheme("theme/ocean blue/toc.png")), "Classic:toc.png");
    EXPECT_EQ(ReadBytesFile(userTheme("theme/ocean blue1/toc.png")), "Light:toc.png");
    // The shipped catalogue and themes stay as shipped; the user's copy keeps their numbers.
    EXPECT_EQ(FolderListing(roots.ProgramImages), shipped);
    EXPECT_EQ(entry(2, "Name"), "Classic");
    EXPECT_EQ(FindTheme(roots, "Ocean Blue"), 3);
    EXPECT_TRUE(IsThemeChangeable(roots, "Ocean Blue"));
    EXPECT_FALSE(IsThemeChangeable(roots, "Classic"));
    EXPECT_FALSE(IsThemeChangeable(roots, "Nothing"));
    // The shipped entry's backslash spelling from the fixture's theme.ini comes back unchanged.
    EXPECT_EQ(GetThemePath(roots, "Light"), "theme\\light");
}

TEST_F(ThemeCatalogueEdits, NamesThatAreNoFolderNameOrTakenAreRefused)
{
    // Empty or blank names, dot names, either separator, a climb out of the folder, a line break
    // and a name already taken must all be refused with a message.
    for (const QString name : {"", " ", ".", "..", "a/b", "a\\b", "../../outside", "x\ny", "Classic"}) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        EXPECT_EQ(CopyThemeAs(roots, "Classic", name, &error), -1);
        EXPECT_FALSE(error.isEmpty());
    }
    // A refused name must leave no user catalogue, nothing in outside, and no picture copied into
    // the user folder.
    EXPECT_FALSE(QFileInfo::exists(roots.UserImages + "theme/theme.ini"));
    EXPECT_TRUE(FolderListing(outside).isEmpty());
    EXPECT_TRUE(FolderListing(roots.UserImages).filter(".png").isEmpty());
}

TEST_F(ThemeCatalogueEdits, ModifiedNamesCountUpFromTheFirstFree)
{
    struct Case
    {
        QSet<QString> taken;
        QString expected;
    };
    // The last case shows that the search starts again at the bare suffix: with only "(Modified1)"
    // taken, "(Modified)" is free and chosen.
    const Case cases[] = {
        {{}, "Classic (Modified)"},
        {{"Classic (Modified)"}, "Classic (Modified1)"},
        {{"Classic (Modified)", "Classic (Modified1)"}, "Classic (Modified2)"},
        {{"Classic (Modified1)"}, "Classic (Modified)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NextModifiedName("Classic", [&](const QString &n) { return c.taken.contains(n); }), c.expected);
}

TEST_F(ThemeCatalogueEdits, ApplyThemeEditsCopiesAModifiedBuiltInThemeIntoTheNextFreeFolder)
{
    put(outside + "sky.png", "SKY");
    // Position 3 is expected to be written as "fill". The background comes from outside the theme
    // and must be copied into it.
    const ThemeAppearance look{HtmlToColor("#A0B0C0"), HtmlToColor("#0A0B0C"), outside + "sky.png", 3};
    QString error;
    ASSERT_TRUE(ApplyThemeEdits(roots, "Classic (Modified)", look, &error)) << error.toStdString();
    ASSERT_TRUE(ApplyThemeEdits(roots, "Classic (Modified1)", look, &error)) << error.toStdString();
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(entry(3, "Name"), "Classic (Modified)");
    // Copies of a built-in theme go to its folder name plus a number starting at 1: classic1, then
    // classic2.
    EXPECT_EQ(entry(3, "Path"), "theme/classic1");
    EXPECT_EQ(entry(4, "Name"), "Classic (Modified1)");
    EXPECT_EQ(entry(4, "Path"), "theme/classic2");

    const QString xml = QString::fromUtf8(ReadBytesFile(userTheme("theme/classic1/theme.xml")));
    EXPECT_TRUE(xml.contains("bgColor=\"#A0B0C0\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("windowColor=\"#0A0B0C\""));
    // The picture is copied in and referenced by its bare file name.
    EXPECT_TRUE(xml.contains("bgImage=\"sky.png\""));
    EXPECT_TRUE(xml.contains("bgPosition=\"fill\""));
    // Everything else of the document stays.
    EXPECT_TRUE(xml.contains("<!-- kept -->"));
    EXPECT_TRUE(xml.contains("themeName=\"Classic\""));
    EXPECT_TRUE(xml.contains("<zoom icon=\"zoom.png\" dicon=\"zoomout.png\"/>"));
    EXPECT_EQ(ReadBytesFile(userTheme("theme/classic1/sky.png")), "SKY");
    // The built-in theme is never written.
    EXPECT_TRUE(ReadBytesFile(roots.ProgramImages + "theme/classic/theme.xml").contains("#102030"));
}

TEST_F(ThemeCatalogueEdits, ApplyThemeEditsOnABuiltInNameWritesNothing)
{
    const QStringList before = FolderListing(dir.path());
    // Naming a shipped theme itself is accepted, but every file under the temporary folder must
    // stay as it was.
    EXPECT_TRUE(ApplyThemeEdits(roots, "Classic", {1, 2, QString(), 0}));
    EXPECT_EQ(FolderListing(dir.path()), before);
}

TEST_F(ThemeCatalogueEdits, AUserThemesOwnBackgroundIsNotCopiedOntoItself)
{
    ASSERT_EQ(CopyThemeAs(roots, "Classic", "Mine"), 3);
    const QString own = userTheme("theme/mine/bg.png");
    // Reached through another spelling of the same folder.
    const QString viaDots = roots.UserImages + "theme/../theme/mine/bg.png";
    // Both the plain path and the dotted spelling must be recognised as the theme's own bg.png, so
    // its content stays the copied "Classic:bg.png".
    for (const QString &path : {own, viaDots}) {
        ASSERT_TRUE(ApplyThemeEdits(roots, "Mine", {0, 0, path, -1}));
        EXPECT_EQ(ReadBytesFile(own), "Classic:bg.png");
    }
    const QString xml = QString::fromUtf8(ReadBytesFile(userTheme("theme/mine/theme.xml")));
    // The reference stays the bare file name.
    EXPECT_TRUE(xml.contains("bgImage=\"bg.png\""));
    EXPECT_TRUE(xml.contains("bgPosition=\"center\""));  // no position chosen: left as it was
}

TEST_F(ThemeCatalogueEdits, AFailedCopyLeavesNoFolderAndRegistersNothing)
{
    // A name this long leaves no room for the copy's temporary name.
    put(roots.ProgramImages + "theme/classic/" + QString(250, 'n') + ".png", "LONG");
    QString error;
    // The long picture makes the copy fail partway. The same failure must also stop
    // ApplyThemeEdits from making a modified copy.
    EXPECT_EQ(CopyThemeAs(roots, "Classic", "Copy", &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ApplyThemeEdits(roots, "Classic (Modified)", {1, 2, QString(), 0}, &error));
    // Still only the three shipped entries.
    EXPECT_EQ(count(), 3);
    EXPECT_FALSE(ThemeExists(roots, "Copy"));
    // Hidden entries are listed too, so a leftover temporary file or folder whose name starts with
    // a dot would also fail the test.
    EXPECT_EQ(QDir(roots.UserImages + "theme").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

TEST_F(ThemeCatalogueEdits, DeleteRenumbersLaterSectionsAndRemovesOnlyTheUsersFolder)
{
    // The copies land at 3, 4 and 5, giving six entries.
    for (const char *name : {"One", "Two", "Three"})
        ASSERT_GE(CopyThemeAs(roots, "Classic", name), 0);
    // An extra file in Two's folder checks that the whole folder goes, not just the theme's own
    // files.
    put(userTheme("theme/two/extra.txt"), "x");
    QString error;
    EXPECT_FALSE(DeleteUserTheme(roots, "Classic", &error));
    EXPECT_EQ(error, "This theme can not be deleted.");
    EXPECT_EQ(count(), 6);

    ASSERT_TRUE(DeleteUserTheme(roots, "Two", &error)) << error.toStdString();
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(entry(3, "Name"), "One");
    EXPECT_EQ(entry(4, "Name"), "Three");
    EXPECT_EQ(entry(4, "Path"), "theme/three");
    EXPECT_EQ(entry(4, "EnableChange"), "true");
    EXPECT_EQ(entry(5, "Name"), "<none>");
    EXPECT_FALSE(QFileInfo::exists(userTheme("theme/two")));
    EXPECT_TRUE(QFileInfo::exists(userTheme("theme/three/theme.xml")));
    EXPECT_TRUE(QFileInfo::exists(roots.ProgramImages + "theme/classic/theme.xml"));
    // A book that stored Three by number and name keeps it.
    EXPECT_EQ(ResolveThemeIndex(roots, 5, "Three"), 4);
    // With no name, the stored number is used as it is.
    EXPECT_EQ(ResolveThemeIndex(roots, 2, QString()), 2);
}

TEST_F(ThemeCatalogueEdits, DeleteOfAThemeWhosePathLeadsOutsideRemovesNoFiles)
{
    put(outside + "keep.png", "KEEP");
    // This first put also creates the user theme folder, which QFile::link needs before it can
    // place the link there. The entries are a path that climbs out of the user folder and the
    // themes folder itself; a link to outside is added below.
    put(roots.UserImages + "theme/theme.ini", "[Themes]\r\nCount=2\r\n"
                                              "[Theme0]\r\nName=Up\r\nPath=theme/../../../outside\r\nEnableChange=true\r\n"
                                              "[Theme1]\r\nName=Root\r\nPath=theme\r\nEnableChange=true\r\n");
    ASSERT_TRUE(QFile::link(outside, userTheme("theme/linked")));
    // Appends a third entry and raises Count to 3 so that the link entry is read.
    put(roots.UserImages + "theme/theme.ini", ReadBytesFile(roots.UserImages + "theme/theme.ini")
                                                  .replace("Count=2", "Count=3")
                                              + "[Theme2]\r\nName=Link\r\nPath=theme/linked\r\nEnableChange=true\r\n");
    for (const char *name : {"Up", "Root", "Link"})
        EXPECT_TRUE(DeleteUserTheme(roots, name)) << name;
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(ReadBytesFile(outside + "keep.png"), "KEEP");
    EXPECT_TRUE(QFileInfo::exists(roots.UserImages + "theme/theme.ini"));
}

} // namespace

namespace {

// The book keeps the theme's name beside its number; a new number without a
// name never keeps the old name.
TEST(ThemeNameSetting, ANewThemeNumberDropsTheOldName)
{
    BookSettings settings;
    settings.SetInt("Theme", 4);
    settings.SetText("ThemeName", "Three");
    // Setting the same number again keeps the stored name.
    settings.SetInt("Theme", 4);
    EXPECT_EQ(settings.Text("ThemeName"), "Three");
    // A different number set without a name clears the name.
    settings.SetInt("Theme", 2);
    EXPECT_EQ(settings.Text("ThemeName"), "");
}

} // namespace
