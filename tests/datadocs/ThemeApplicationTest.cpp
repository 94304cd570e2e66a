// Themes applied to a book: small fixture themes and catalogues made here in
// a temporary program folder and user folder, applied to the shipped
// bookinfo.xml tree.
#include "FolderListing.h"
#include "TestPaths.h"
#include "book/ThemeApplication.h"
#include "book/XmlDocumentFile.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tinyxml2.h>

namespace {

// A theme.xml: toc, zoom (icon and dicon), sound (icon only), firstpage; an
// email icon that climbs out of the folder; no thumbs and no prevpage.
const QByteArray kThemeXml =
    "<bookinfo bgPosition=\"tile\">\n"
    "  <leftmenu showTabBackground=\"false\">\n"
    "    <toc icon=\"toc.png\"/>\n"
    "    <email icon=\"../../../data/bookinfo.xml\"/>\n"
    "    <print icon=\"%2e%2e/x.png\"/>\n"
    "  </leftmenu>\n"
    "  <bottommenu iconSameSize=\"true\">\n"
    "    <zoom icon=\"in.png\" dicon=\"out.png\"/>\n"
    "    <sound icon=\"off.png\"/>\n"
    "    <firstpage icon=\"first.png\"/>\n"
    "  </bottommenu>\n"
    "</bookinfo>\n";

class ThemeApplication : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString book, outside;
    ThemeContext context;
    tinyxml2::XMLDocument doc;

    void SetUp() override
    {
        book = dir.path() + "/book/";
        outside = dir.path() + "/outside/";
        context.ProjectFolder = book;
        context.Roots = {dir.path() + "/program/images/", dir.path() + "/user/images/"};
        put(outside + "secret.png", "SECRET");

        const QString shipped = context.Roots.ProgramImages + "theme/";
        put(shipped + "one/theme.xml", kThemeXml);
        put(shipped + "one/toc.png", "TOC");
        put(shipped + "one/sub/deep.png", "DEEP");
        ASSERT_TRUE(QFile::link(outside + "secret.png", shipped + "one/link.png"));
        ASSERT_TRUE(QFile::link(outside, shipped + "linked"));
        put(context.Roots.UserImages + "theme/mine/theme.xml", kThemeXml);
        put(context.Roots.UserImages + "theme/mine/mine.png", "MINE");
        put(shipped + "theme.ini", "[Themes]\r\nCount=8\r\n"
                                   "[Theme0]\r\nName=None\r\nPath=theme/one\r\n"
                                   "[Theme1]\r\nName=One\r\nPath=theme\\one\r\n"
                                   "[Theme2]\r\nName=Up\r\nPath=theme/../../../outside\r\n"
                                   "[Theme3]\r\nName=Gone\r\nPath=theme/gone\r\n"
                                   "[Theme4]\r\nName=Link\r\nPath=theme/linked\r\n"
                                   "[Theme5]\r\nName=Mine\r\nPath=theme/mine\r\nEnableChange=true\r\n"
                                   "[Theme6]\r\nName=Root\r\nPath=" + outside.toUtf8() + "\r\n"
                                   "[Theme7]\r\nName=Empty\r\n");

        const QByteArray bytes = ReadBytesFile(testpaths::sourceDir() + "/programfiles/template/data/bookinfo.xml");
        ASSERT_EQ(doc.Parse(bytes.constData(), bytes.size()), tinyxml2::XML_SUCCESS);
    }

    static void put(const QString &path, const QByteArray &bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(WriteBytesFile(path, bytes));
    }
    QString themeFolder() const { return book + "content/images/theme/"; }
    // The book already carries an older theme whose toc icon is old.png.
    void oldTheme()
    {
        put(themeFolder() + "theme.xml", "<bookinfo><leftmenu><toc icon=\"old.png\"/></leftmenu></bookinfo>");
        put(themeFolder() + "old.png", "OLD");
    }
    // "menu/button/attribute" of the document; "<missing>" when absent.
    std::string at(const QString &path) const
    {
        const QStringList steps = path.split('/');
        const tinyxml2::XMLElement *e = doc.RootElement();
        for (int i = 0; e && i < steps.size() - 1; ++i)
            e = e->FirstChildElement(steps[i].toUtf8().constData());
        const char *value = e ? e->Attribute(steps.last().toUtf8().constData()) : nullptr;
        return value ? value : "<missing>";
    }
};

} // namespace

TEST_F(ThemeApplication, ThemeFilesComeInAndTheButtonsPointAtThem)
{
    oldTheme();
    tinyxml2::XMLElement *bottom = doc.RootElement()->FirstChildElement("bottommenu");
    bottom->DeleteChild(bottom->FirstChildElement("firstpage"));  // appended again from the theme

    QString error;
    EXPECT_EQ(ApplyTheme(doc, 1, context, &error), 1) << error.toStdString();
    // Links are not copied; the old theme's files are gone.
    QStringList names;
    for (const QString &line : FolderListing(themeFolder()))
        names << line.section(' ', 0, 0);
    EXPECT_EQ(names, QStringList({"sub/", "sub/deep.png", "theme.xml", "toc.png"}));
    EXPECT_EQ(ReadBytesFile(themeFolder() + "toc.png"), "TOC");
    EXPECT_EQ(QDir(book + "content/images").entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"theme"});

    const struct
    {
        const char *path;
        const char *value;
    } cases[] = {
        {"bgPosition", "tile"},
        {"leftmenu/showTabBackground", "false"},
        {"leftmenu/toc/icon", "content/images/theme/toc.png"},
        {"leftmenu/thumbs/icon", ""},                  // not in the theme: left as it was
        {"leftmenu/email/icon", "<missing>"},          // climbs out of the theme folder
        {"leftmenu/print/icon", "<missing>"},          // the same, percent-encoded
        {"bottommenu/iconSameSize", "true"},
        {"bottommenu/zoom/icon", "content/images/theme/in.png"},
        {"bottommenu/zoom/dicon", "content/images/theme/out.png"},
        {"bottommenu/sound/icon", "content/images/theme/off.png"},
        {"bottommenu/sound/dicon", "<missing>"},       // the theme's element lacks it
        {"bottommenu/firstpage/icon", "content/images/theme/first.png"},
        {"bottommenu/prevpage/icon", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(at(c.path), c.value) << c.path;
}

TEST_F(ThemeApplication, AUserThemeComesFromTheUsersFolder)
{
    EXPECT_EQ(ApplyTheme(doc, 5, context), 5);
    EXPECT_EQ(ReadBytesFile(themeFolder() + "mine.png"), "MINE");
    EXPECT_FALSE(QFileInfo::exists(themeFolder() + "toc.png"));
}

TEST_F(ThemeApplication, ThemeZeroEmptiesTheBooksThemeFolder)
{
    oldTheme();
    EXPECT_EQ(ApplyTheme(doc, 0, context), 0);
    EXPECT_TRUE(QFileInfo(themeFolder()).isDir());
    EXPECT_TRUE(FolderListing(themeFolder()).isEmpty());
    EXPECT_EQ(at("leftmenu/toc/icon"), "");
}

// A theme that cannot be applied leaves the book's theme folder as it was
// and the buttons on its icons; nothing outside the themes folder comes in.
TEST_F(ThemeApplication, AThemeThatCannotBeAppliedLeavesTheBooksTheme)
{
    oldTheme();
    const QStringList before = FolderListing(themeFolder());
    const struct
    {
        int index;
        const char *why;
    } cases[] = {
        {2, "a path that climbs out with .."},
        {3, "a theme folder that is gone"},
        {4, "a link out of the themes folder"},
        {6, "an absolute path"},
        {7, "no path"},
        {8, "past the catalogue's count"},
        {-1, "a negative number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QString error;
        EXPECT_EQ(ApplyTheme(doc, c.index, context, &error), 0);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(FolderListing(themeFolder()), before);
        EXPECT_EQ(at("leftmenu/toc/icon"), "content/images/theme/old.png");
    }
    EXPECT_EQ(ReadBytesFile(outside + "secret.png"), "SECRET");
}

// A file that cannot be written into the book (its path there is too long)
// stops the copy: the old theme stays whole and no scratch folder is left.
TEST_F(ThemeApplication, AFailedCopyKeepsTheOldTheme)
{
    QString deep = dir.path();
    while (deep.size() < 3800)
        deep += '/' + QString(200, 'd');
    book = deep.left(3800) + '/';
    context.ProjectFolder = book;
    oldTheme();
    put(context.Roots.ProgramImages + "theme/one/" + QString(250, 'n') + ".png", "LONG");
    const QStringList before = FolderListing(themeFolder());

    QString error;
    EXPECT_EQ(ApplyTheme(doc, 1, context, &error), 0);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FolderListing(themeFolder()), before);
    EXPECT_EQ(QDir(book + "content/images").entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"theme"});
    EXPECT_EQ(at("leftmenu/toc/icon"), "content/images/theme/old.png");
}

// The edited catalogue lives with the user and is read from then on; the
// shipped one is never written.
TEST_F(ThemeApplication, AnEditedCatalogueIsTheUsersCopy)
{
    const QString shipped = context.Roots.ProgramImages + "theme/theme.ini";
    const QByteArray shippedBytes = ReadBytesFile(shipped);
    EXPECT_EQ(ThemeCatalogueFile(context.Roots), shipped);

    const QString edited = EditableThemeCatalogue(context.Roots);
    EXPECT_EQ(edited, context.Roots.UserImages + "theme/theme.ini");
    IniFile(edited).WriteString("Theme1", "Path", "theme/mine");
    IniFile(edited).WriteString("Theme1", "EnableChange", "true");
    EXPECT_EQ(ThemeCatalogueFile(context.Roots), edited);
    EXPECT_EQ(EditableThemeCatalogue(context.Roots), edited);
    EXPECT_EQ(ReadBytesFile(shipped), shippedBytes);

    EXPECT_EQ(ApplyTheme(doc, 1, context), 1);
    EXPECT_EQ(ReadBytesFile(themeFolder() + "mine.png"), "MINE");
}
