// Theme archives built here with minizip, imported into the user's themes;
// and the icon editor's saving of picked pictures.
#include "RawArchive.h"
#include "ThemeFixture.h"
#include "book/ThemeCatalogueEdits.h"
#include "book/ThemeImport.h"
#include "book/ThemeXml.h"
#include "common/AppPaths.h"
#include "common/Folders.h"

namespace {

// These are the exact texts the tests compare against. The short one is for archives that cannot
// be read or that break a limit; the long one is for readable archives without the expected
// layout.
const QString kNotValid = "This is not a valid theme file.";
const QString kNotATheme = kNotValid + "\r\n\r\nA theme archive holds the theme's theme.xml and its pictures, "
                                       "at least 32 files in all, at its top or inside one folder.";

// The entries inside one folder of the archive.
std::vector<RawEntry> inFolder(const QByteArray &folder, std::vector<RawEntry> entries)
{
    // Prefixes every entry name with the folder, e.g. "pic1.png" becomes "Ocean Blue/pic1.png".
    for (RawEntry &e : entries)
        e.name = folder + "/" + e.name;
    return entries;
}

// theme.xml plus pictures up to files entries in all.
std::vector<RawEntry> themeEntries(const QByteArray &name, int files = 32)
{
    // With the default of 32 this is theme.xml plus pic1.png to pic31.png, exactly the least count
    // the message asks for.
    std::vector<RawEntry> entries = {{"theme.xml", ThemeXmlText(name)}};
    for (int n = 1; n < files; ++n)
        entries.push_back({"pic" + QByteArray::number(n) + ".png", "P" + QByteArray::number(n)});
    return entries;
}

std::vector<RawEntry> withEntry(std::vector<RawEntry> entries, const RawEntry &extra)
{
    // The list is taken by value, so the caller's list stays as it was.
    entries.push_back(extra);
    return entries;
}

class ThemeImport : public ThemeFixture
{
protected:
    // Writes each archive under the test's temporary folder. An older file of that name is removed
    // first, so writeArchive starts from nothing.
    QString archive(const std::vector<RawEntry> &entries, const QString &file = "theme.zip")
    {
        const QString path = dir.path() + "/" + file;
        QFile::remove(path);
        writeArchive(path, entries);
        return path;
    }
    QStringList workFolders() const
    {
        // Import work folders named theme* in the program's temp folder; every import checked here
        // must leave none behind.
        return QDir(GetTempFolder()).entryList({"theme*"}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

TEST_F(ThemeImport, AValidThemeIsInstalledUnderItsLowerCaseName)
{
    const ThemeImportResult result = ImportTheme(roots, archive(themeEntries("Ocean Blue")));
    EXPECT_TRUE(result.Imported) << result.ErrorText.toStdString();
    EXPECT_EQ(result.Name, "Ocean Blue");
    EXPECT_EQ(entry(3, "Name"), "Ocean Blue");
    EXPECT_EQ(entry(3, "Path"), "theme/ocean blue");
    EXPECT_EQ(entry(3, "EnableChange"), "true");
    // All 32 entries arrive.
    EXPECT_EQ(CountFolderFiles(userTheme("theme/ocean blue")), 32);
    EXPECT_TRUE(workFolders().isEmpty());
}

TEST_F(ThemeImport, AThemeInsideOneFolderOfTheArchiveIsInstalled)
{
    // The single top folder is stripped, so theme.xml lies directly in the theme's folder.
    const ThemeImportResult result = ImportTheme(roots, archive(inFolder("Ocean Blue", themeEntries("Ocean Blue"))));
    EXPECT_TRUE(result.Imported) << result.ErrorText.toStdString();
    EXPECT_EQ(entry(3, "Path"), "theme/ocean blue");
    EXPECT_TRUE(QFileInfo(userTheme("theme/ocean blue") + "/theme.xml").isFile());
    EXPECT_EQ(CountFolderFiles(userTheme("theme/ocean blue")), 32);
    EXPECT_TRUE(workFolders().isEmpty());
}

TEST_F(ThemeImport, ACaseVariantNameGetsAFolderOfItsOwn)
{
    ASSERT_TRUE(ImportTheme(roots, archive(themeEntries("Ocean Blue"))).Imported);
    const QStringList first = FolderListing(userTheme("theme/ocean blue"));
    std::vector<RawEntry> other = themeEntries("ocean blue");
    // A changed picture makes the second theme differ from the first, so an overwrite would show
    // in the first folder.
    other[1].content = "OTHER";
    const ThemeImportResult result = ImportTheme(roots, archive(other));
    EXPECT_TRUE(result.Imported) << result.ErrorText.toStdString();
    // Both names lower-case to "ocean blue", so the second import takes "ocean blue1" and the
    // first folder stays as it was.
    EXPECT_EQ(entry(4, "Path"), "theme/ocean blue1");
    EXPECT_EQ(FolderListing(userTheme("theme/ocean blue")), first);
}

TEST_F(ThemeImport, RefusedArchivesRegisterNothingAndLeaveNoWorkFolder)
{
    const QString notZip = dir.path() + "/plain.zip";
    put(notZip, "this is text, not an archive");
    std::vector<RawEntry> noXml = themeEntries("X");
    // Dropping theme.xml leaves 31 pictures.
    noXml.erase(noXml.begin());
    struct Case
    {
        const char *what;
        QString path;
        QString message;
    };
    // Layout problems (too few files, no theme.xml, two folders, two levels) give the long
    // message. Unreadable input, a wrong extension, a missing file and the size and count limits
    // give the short one. A taken name has its own text, compared exactly as the code spells it.
    // The large case adds one entry of kMaxThemeUnpackedBytes on top of the other 32.
    const Case cases[] = {
        {"20 files", archive(themeEntries("Few", 20), "few.zip"), kNotATheme},
        {"name exists", archive(themeEntries("Classic"), "dup.zip"), "A theme with the same name \"Classic\" aleary exists."},
        {"not a ZIP", notZip, kNotValid},
        {"not .zip", archive(themeEntries("Rar"), "theme.rar"), kNotValid},
        {"missing file", dir.path() + "/missing.zip", kNotValid},
        {"no theme.xml", archive(noXml, "noxml.zip"), kNotATheme},
        {"two folders", archive(withEntry(inFolder("a", themeEntries("Two")), {"b/x.png", "x"}), "two.zip"), kNotATheme},
        {"two levels", archive(inFolder("a/b", themeEntries("Deep")), "deep.zip"), kNotATheme},
        {"too large unpacked",
         archive(withEntry(themeEntries("Big"), {"big.png", QByteArray(kMaxThemeUnpackedBytes, 'b')}), "big.zip"),
         kNotValid},
        {"too many entries", archive(themeEntries("Many", int(kMaxThemeArchiveEntries) + 1), "many.zip"), kNotValid},
    };
    // The listing is taken after every archive is built, so only the imports' own effects could
    // change it.
    const QStringList before = FolderListing(dir.path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ThemeImportResult result = ImportTheme(roots, c.path);
        EXPECT_FALSE(result.Imported);
        EXPECT_EQ(result.Message, c.message);
        EXPECT_TRUE(workFolders().isEmpty());
    }
    EXPECT_EQ(FolderListing(dir.path()), before);
}

TEST_F(ThemeImport, HostileArchivesWriteNothingOutsideTheirFolders)
{
    const QByteArray absolute = QFile::encodeName(outside + "abs.png");
    // Entries that climb out, use an absolute path, or are a symbolic link (Unix mode 0120777,
    // whose content is the target), plus theme names that are not a plain folder name.
    const struct
    {
        const char *what;
        std::vector<RawEntry> entries;
    } cases[] = {
        {"dot-dot entry", withEntry(themeEntries("Evil1"), {"../../outside/evil.png", "EVIL"})},
        {"absolute entry", withEntry(themeEntries("Evil2"), {absolute, "EVIL"})},
        {"link entry", withEntry(themeEntries("Evil3"), {"link.png", QFile::encodeName(outside), 0120777})},
        {"name ..", themeEntries("..")},
        {"name a/b", themeEntries("a/b")},
        {"name empty", themeEntries("")},
        {"name .", themeEntries(".")},
        {"name with backslash", themeEntries("..\\..\\outside")},
    };
    const QStringList userBefore = FolderListing(roots.UserImages);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ThemeImportResult result = ImportTheme(roots, archive(c.entries));
        EXPECT_FALSE(result.Imported);
        EXPECT_EQ(result.Message, kNotValid);
        EXPECT_TRUE(workFolders().isEmpty());
    }
    // outside starts empty, so any file there would have come from an import.
    EXPECT_TRUE(FolderListing(outside).isEmpty());
    EXPECT_EQ(FolderListing(roots.UserImages), userBefore);
    // No "evil" file may appear anywhere under the temporary folder.
    EXPECT_EQ(FolderListing(dir.path()).filter("evil").size(), 0);
}

class ThemeIcons : public ThemeFixture
{
protected:
    void SetUp() override
    {
        ThemeFixture::SetUp();
        // A picture from outside the themes, which the icon tests hand in as the user's pick.
        put(outside + "pick.png", "PICK");
    }
};

TEST_F(ThemeIcons, AUserThemeGetsThePickedPicturesInPlace)
{
    ASSERT_EQ(CopyThemeAs(roots, "Classic", "Mine"), 3);
    const QString folder = userTheme("theme/mine/");
    // "zoom.dicon" names the dicon picture of the zoom element, zoomout.png in the fixture's
    // theme.xml, while zoom.png stays as it was.
    EXPECT_EQ(SaveThemeEdits(roots, 3, {{"zoom.dicon", outside + "pick.png"}}), 1);
    EXPECT_EQ(ReadBytesFile(folder + "zoomout.png"), "PICK");
    EXPECT_EQ(ReadBytesFile(folder + "zoom.png"), "Classic:zoom.png");
    // A missing source picture is skipped: toc.png keeps its content while zoom is replaced.
    EXPECT_EQ(SaveThemeEdits(roots, 3, {{"zoom", outside + "pick.png"}, {"toc", outside + "missing.png"}}), 1);
    EXPECT_EQ(ReadBytesFile(folder + "zoom.png"), "PICK");
    EXPECT_EQ(ReadBytesFile(folder + "toc.png"), "Classic:toc.png");
    // Editing a user theme in place adds no catalogue entry.
    EXPECT_EQ(count(), 4);
}

TEST_F(ThemeIcons, ABuiltInThemeIsCopiedAsModifiedThenModified1)
{
    const QStringList shipped = FolderListing(roots.ProgramImages);
    // Each edit of built-in index 2 makes a new copy from the shipped pictures: "Classic
    // (Modified)" in classic1, then "Classic (Modified1)" in classic2. So classic1 keeps its
    // original prevpage.png.
    EXPECT_EQ(SaveThemeEdits(roots, 2, {{"toc", outside + "pick.png"}}), 2);
    EXPECT_EQ(SaveThemeEdits(roots, 2, {{"prevpage", outside + "pick.png"}}), 2);
    EXPECT_EQ(entry(3, "Name"), "Classic (Modified)");
    EXPECT_EQ(entry(3, "Path"), "theme/classic1");
    EXPECT_EQ(entry(4, "Name"), "Classic (Modified1)");
    EXPECT_EQ(entry(4, "Path"), "theme/classic2");
    EXPECT_EQ(ReadBytesFile(userTheme("theme/classic1/toc.png")), "PICK");
    EXPECT_EQ(ReadBytesFile(userTheme("theme/classic1/prevpage.png")), "Classic:prevpage.png");
    EXPECT_EQ(ReadBytesFile(userTheme("theme/classic2/prevpage.png")), "PICK");
    EXPECT_EQ(FolderListing(roots.ProgramImages), shipped);
}

TEST_F(ThemeIcons, BottomBarPicturesAreStoredWithoutASideMenu)
{
    ASSERT_EQ(CopyThemeAs(roots, "Classic", "Mine"), 3);
    const QString folder = userTheme("theme/mine/");
    QByteArray xml = ThemeXmlText("Mine");
    // Removes the side menu line, so toc has no element naming its picture.
    xml.replace("  <leftmenu showTabBackground=\"true\"><toc icon=\"toc.png\"/></leftmenu>\n", "");
    put(folder + "theme.xml", xml);
    // The call still succeeds; only zoom, which the bottom menu names, is written.
    EXPECT_TRUE(SaveIcons(folder, {{"zoom", outside + "pick.png"}, {"toc", outside + "pick.png"}}));
    EXPECT_EQ(ReadBytesFile(folder + "zoom.png"), "PICK");
    EXPECT_EQ(ReadBytesFile(folder + "toc.png"), "Classic:toc.png");
}

TEST_F(ThemeIcons, HostileIconNamesAreRefused)
{
    ASSERT_EQ(CopyThemeAs(roots, "Classic", "Mine"), 3);
    const QString folder = userTheme("theme/mine/");
    put(outside + "victim.png", "VICTIM");
    // Icon file names that climb out, are absolute, lead into a subfolder, are dots or empty, name
    // theme.xml itself, or use a backslash.
    const QByteArray hostile[] = {"../../../../outside/victim.png", QFile::encodeName(outside + "victim.png"),
                                  "sub/x.png", "..", "", "theme.xml", "..\\x.png"};
    for (const QByteArray &name : hostile) {
        SCOPED_TRACE(name.toStdString());
        put(folder + "theme.xml", ThemeXmlText("Mine", "<toc icon=\"" + name + "\"/>"));
        QString error;
        EXPECT_FALSE(SaveIcons(folder, {{"toc", outside + "pick.png"}}, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(ReadBytesFile(outside + "victim.png"), "VICTIM");
        // theme.xml still begins with its declaration, so no picture was written over it.
        EXPECT_TRUE(ReadBytesFile(folder + "theme.xml").startsWith("<?xml"));
    }
    EXPECT_FALSE(QFileInfo::exists(folder + "sub"));
    // Only pick.png and victim.png remain, so nothing new was written outside.
    EXPECT_EQ(FolderListing(outside).size(), 2);
}

TEST_F(ThemeIcons, ThePreviewReadsOnlyFilesOfTheThemeFolder)
{
    const QString folder = roots.ProgramImages + "theme/classic/";
    // toc's icon points outside the folder, while thumbs reuses toc.png.
    put(folder + "theme.xml", ThemeXmlText("Classic", "<toc icon=\"../../../../outside/x.png\"/><thumbs icon=\"toc.png\"/>"));
    put(outside + "x.png", "X");
    const ThemeDescription theme = ReadThemeDescription(folder);
    ASSERT_TRUE(theme.Valid);
    EXPECT_EQ(theme.ThemeName, "Classic");
    EXPECT_EQ(theme.Background, HtmlToColor("#102030"));
    // Pictures resolve to full paths inside the theme folder.
    EXPECT_EQ(theme.BackgroundImage, folder + "bg.png");
    // An icon leading outside the folder is left out rather than resolved.
    EXPECT_FALSE(theme.Icons.contains("toc"));
    EXPECT_EQ(theme.Icons.value("thumbs"), folder + "toc.png");
    EXPECT_EQ(theme.Icons.value("zoom.dicon"), folder + "zoomout.png");
    // outside has no theme.xml, so it reads as not valid.
    EXPECT_FALSE(ReadThemeDescription(outside).Valid);
}

} // namespace
