// bookinfo.xml and copyright.xml written from a small book folder, template
// folder and settings file made here, checked against the shipped template.
#include "XmlCheck.h"
#include "TestPaths.h"
#include "book/BookConfig.h"
#include "book/BookSettingsKeys.h"
#include "book/XmlDocumentFile.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "common/Scrambler.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <map>

#include <tinyxml2.h>

namespace {


// "element/attribute" (the root's attributes without a prefix) -> value, in
// document order.
using Attributes = std::vector<std::pair<std::string, std::string>>;

// Depth first: a child's attributes get its path as a prefix, as in "leftmenu/toc/visible".
// Siblings with the same name give the same key more than once, which the tests count.
void collect(const tinyxml2::XMLElement *element, const std::string &prefix, Attributes *out)
{
    for (const tinyxml2::XMLAttribute *a = element->FirstAttribute(); a; a = a->Next())
        out->emplace_back(prefix + a->Name(), a->Value());
    for (const tinyxml2::XMLElement *c = element->FirstChildElement(); c; c = c->NextSiblingElement())
        collect(c, prefix + c->Name() + "/", out);
}

// SetUp builds a book folder whose bookinfo.xml is the shipped template. It also builds a template
// folder whose two player pages are told apart by their contents. The settings file is not
// created, so each test starts from an absent one.
class BookConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Trailing slashes let the paths below be joined by simple concatenation.
        book = dir.path() + "/book/";
        templ = dir.path() + "/template/";
        ASSERT_TRUE(QDir().mkpath(book + "data"));
        ASSERT_TRUE(QDir().mkpath(templ));
        put(templ + "main.html", "double");
        put(templ + "smain.html", "single");
        bookInfo = book + "data/bookinfo.xml";
        put(bookInfo, templateBookInfo());
        context.ProjectFolder = book;
        context.TemplateFolder = templ;
        context.ProgramFolder = dir.path() + "/program/";
        context.SettingsFile = dir.path() + "/book.ini";
        // The page size also makes the scramble key used in the password test.
        context.PageWidth = 600;
        context.PageHeight = 800;
    }
    static QByteArray templateBookInfo()
    {
        return ReadBytesFile(testpaths::sourceDir() + "/programfiles/template/data/bookinfo.xml");
    }
    static void put(const QString &path, const QByteArray &bytes) { ASSERT_TRUE(WriteBytesFile(path, bytes)); }
    // Each call opens the ini and writes one key in the Settings section.
    void set(const QString &key, const QString &value) { IniFile(context.SettingsFile).WriteString("Settings", key, value); }

    // Requires success with an empty error; the start page is handed back only if asked for.
    void write(QString *startPage = nullptr)
    {
        QString error, start;
        ASSERT_TRUE(WriteBookInfoXml(context, bookInfo, &start, &error)) << error.toStdString();
        EXPECT_EQ(error, "");
        if (startPage)
            *startPage = start;
    }
    // Rereads the written file, checks that it is well formed and flattens its attributes.
    Attributes written()
    {
        const QByteArray bytes = ReadBytesFile(bookInfo);
        EXPECT_TRUE(IsWellFormedXml(bytes)) << bytes.toStdString();
        tinyxml2::XMLDocument doc;
        EXPECT_EQ(doc.Parse(bytes.constData(), bytes.size()), tinyxml2::XML_SUCCESS);
        Attributes out;
        if (doc.RootElement())
            collect(doc.RootElement(), "", &out);
        return out;
    }
    // Returns the first match in document order. "<missing>" tells an absent attribute from an
    // empty one.
    std::string attribute(const std::string &name)
    {
        for (const auto &[key, value] : written())
            if (key == name)
                return value;
        return "<missing>";
    }

    QTemporaryDir dir;
    QString book, templ, bookInfo;
    BookConfigContext context;
};

} // namespace

// An empty settings file gives the template's own values, but for the
// password and the Information button, hidden without its address.
TEST_F(BookConfig, DefaultsFromAnEmptySettingsFileMatchTheTemplate)
{
    // With a zero page size, the template's size attributes must come through unchanged, as the
    // comparison below requires.
    context.PageWidth = 0;
    context.PageHeight = 0;
    QString startPage;
    write(&startPage);
    // With no StartPageNumber key, the start page is "1".
    EXPECT_EQ(startPage, "1");

    tinyxml2::XMLDocument templ;
    const QByteArray bytes = templateBookInfo();
    ASSERT_EQ(templ.Parse(bytes.constData(), bytes.size()), tinyxml2::XML_SUCCESS);
    Attributes expected;
    collect(templ.RootElement(), "", &expected);
    // These are the only keys allowed to differ. "<any>" lets the password take any value while
    // its place is still checked.
    const std::map<std::string, std::string> changed = {
        {"bottommenu/info/visible", "false"},
        {"password", "<any>"},
    };
    const Attributes actual = written();
    // The same count and order mean no attribute was added or dropped.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(actual[i].first, expected[i].first);
        const auto it = changed.find(expected[i].first);
        if (it == changed.end()) {
            EXPECT_EQ(actual[i].second, expected[i].second);
        } else if (it->second != "<any>") {
            EXPECT_EQ(actual[i].second, it->second);
        }
    }
    // A double-page book gets the template's main.html.
    EXPECT_EQ(ReadBytesFile(book + "main.html"), "double");
}

TEST_F(BookConfig, SettingsTable)
{
    struct Case
    {
        const char *name;
        QList<QPair<QString, QString>> keys;
        // These edits to the template show whether a setting overrides an existing value or keeps
        // it.
        QList<QPair<QByteArray, QByteArray>> before;  // replacements in the template before writing
        QList<QPair<std::string, std::string>> expected;
        const char *playerPage;
    };
    // Worked rows: zoom level 0 keeps the scale 4 edited into the template, while level 3 sets
    // scale 3. The author loses its control characters and U+FFFF, and its tab becomes a space.
    // The colour 255 gives red and 65535 gives yellow, so the low byte is red. The Information
    // address is trimmed.
    const Case cases[] = {
        {"zoom level 0 keeps the older scale", {{"DefaultZoomLevel", "0"}},
         {{"defaultZoomScale=\"2\"", "defaultZoomScale=\"4\""}},
         {{"fitScreenAfterZoom", "true"}, {"defaultZoomScale", "4"}}, "double"},
        {"zoom level 3", {{"DefaultZoomLevel", "3"}}, {},
         {{"fitScreenAfterZoom", "false"}, {"defaultZoomScale", "3"}}, "double"},
        {"no bottom tool bar keeps its position", {{"HorizontalToolbar", "2"}},
         {{"position=\"top\"", "position=\"bottom\""}},
         {{"bottommenu/visible", "false"}, {"bottommenu/position", "bottom"}}, "double"},
        {"bottom tool bar at the bottom", {{"HorizontalToolbar", "0"}}, {},
         {{"bottommenu/visible", "true"}, {"bottommenu/position", "bottom"}}, "double"},
        {"single page", {{"ViewType", "1"}, {"RightToLeft", "1"}}, {{"rightToLeft=\"false\"", "rightToLeft=\"true\""}},
         {{"singlepageMode", "true"}, {"rightToLeft", "false"}}, "single"},
        {"back to double page", {{"ViewType", "0"}}, {{"singlepageMode=\"false\"", "singlepageMode=\"true\""}},
         {{"singlepageMode", "false"}, {"rightToLeft", "false"}}, "double"},
        {"double page right to left", {{"RightToLeft", "1"}}, {},
         {{"singlepageMode", "false"}, {"rightToLeft", "true"}}, "double"},
        {"control characters, tabs and quotes in user text",
         {{"BookAuthor", QString("a\x01" "b]]>\tc<\"&'") + QChar(0xFFFF)}, {"StartPageNumber", "7"}}, {},
         {{"author", "ab]]> c<\"&'"}}, "double"},
        {"default intro", {{"ShowIntro", "1"}, {"DefaultIntro", "1"}, {"HideWhenOpened", "0"}}, {},
         {{"mainAd/url", "content/images/defaultIntro.swf"}, {"mainAd/hideWhenOpened", "false"}, {"mainAd/href", ""}},
         "double"},
        {"an information address shows its button", {{"Information", " https://books.example/info "}}, {},
         {{"bottommenu/info/url", "https://books.example/info"}, {"bottommenu/info/visible", "true"}}, "double"},
        {"Information without an address is hidden even when asked for", {{"InformationButton", "1"}, {"Information", ""}},
         {}, {{"bottommenu/info/url", ""}, {"bottommenu/info/visible", "false"}, {"bottommenu/help/url", ""},
              {"companyUrl", ""}}, "double"},
        // Colours keep the trailing blank of ColorToHtml; the thumbnail bar's is a fixed text.
        {"look", {{"BackgroundColor", "255"}, {"WindowColor", "65535"}, {"AutoThickness", "0"}, {"Thickness", "12"}, {"ClickToZoom", "1"},
                  {"ZoomNavigation", "0"}, {"ShowBackgroundImage", "0"}},
         {{"bgImage=\"\"", "bgImage=\"old.png\""}},
         {{"bgColor", "#FF0000 "}, {"windowColor", "#FFFF00 "}, {"tooltip/bgColor", "#000000 "},
          {"tooltip/fgColor", "#FFFFFF "}, {"bottomthumb/bgColor", "#000000"}, {"thickness", "12"}, {"clickToZoom", "doubleclick"}, {"autoMoveAfterZoom", "true"},
          {"bgImage", ""}},
         "double"},
        {"buttons and menus", {{"VerticalToolbar", "1"}, {"ZoomMode", "1"}, {"Exit", "1"}, {"DownloadEntirePDF", "1"}},
         {}, {{"leftmenu/visible", "false"}, {"bottommenu/zoom/mode", "scalable"}, {"leftmenu/close/visible", "true"},
              {"leftmenu/pdf/entirePDF", "true"}},
         "double"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an absent settings file.
        QFile::remove(context.SettingsFile);
        QByteArray document = templateBookInfo();
        for (const auto &[from, to] : c.before) {
            // The text to replace must be there, or the row would test nothing.
            ASSERT_TRUE(document.contains(from)) << from.toStdString();
            document.replace(from, to);
        }
        put(bookInfo, document);
        // "old" must be replaced by the page that matches the view type.
        put(book + "main.html", "old");
        for (const auto &[key, value] : c.keys)
            set(key, value);
        write();
        for (const auto &[name, value] : c.expected)
            EXPECT_EQ(attribute(name), value) << name;
        EXPECT_EQ(ReadBytesFile(book + "main.html"), c.playerPage);
    }
}

// A download address names a file of offline/ beside the document's data/
// folder, and only one that is there.
TEST_F(BookConfig, DownloadLinksOnlyForOfflineFilesThatExist)
{
    struct Case
    {
        const char *name;
        QList<QPair<QString, QString>> keys;
        QStringList files;  // made in offline/ first
        std::string zipUrl, exeUrl;
    };
    // "My Book" gives the file stem "My_Book"; the program file has no extension. DownloadExe 0
    // drops only exeUrl, and without a book name a bare ".zip" is not taken.
    const Case cases[] = {
        {"nothing made", {{"BookName", "My Book"}}, {}, "", ""},
        {"both made", {{"BookName", "My Book"}}, {"My_Book.zip", "My_Book"}, "offline/My_Book.zip", "offline/My_Book"},
        {"the program is switched off", {{"BookName", "My Book"}, {"DownloadExe", "0"}}, {"My_Book.zip", "My_Book"},
         "offline/My_Book.zip", ""},
        {"files of another name", {{"BookName", "My Book"}}, {"Other.zip", "Other"}, "", ""},
        {"no book name", {}, {".zip"}, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(context.SettingsFile);
        // offline is emptied each pass, so no file of an earlier row counts.
        QDir(book + "offline").removeRecursively();
        QDir().mkpath(book + "offline");
        for (const QString &file : c.files)
            put(book + "offline/" + file, "x");
        for (const auto &[key, value] : c.keys)
            set(key, value);
        write();
        EXPECT_EQ(attribute("zipUrl"), c.zipUrl);
        EXPECT_EQ(attribute("exeUrl"), c.exeUrl);
    }

    // A publication's document looks into the publication, not the book folder.
    const QString publication = dir.path() + "/published/";
    ASSERT_TRUE(QDir().mkpath(publication + "data") && QDir().mkpath(publication + "offline"));
    put(publication + "data/bookinfo.xml", templateBookInfo());
    put(publication + "offline/My_Book.zip", "x");
    // The program file exists only in the book folder, not in the publication.
    put(book + "offline/My_Book", "x");
    set("BookName", "My Book");
    QString start, error;
    // offline is looked up beside the data folder of the document being written.
    ASSERT_TRUE(WriteBookInfoXml(context, publication + "data/bookinfo.xml", &start, &error)) << error.toStdString();
    const QByteArray bytes = ReadBytesFile(publication + "data/bookinfo.xml");
    EXPECT_TRUE(bytes.contains("zipUrl=\"offline/My_Book.zip\""));
    EXPECT_TRUE(bytes.contains("exeUrl=\"\""));  // book/offline/My_Book is not this publication's
}

// Ids are file names without "&", "#", "'" and "~".
TEST_F(BookConfig, IdOfABookName)
{
    context.BookTitle = "Tom's Book #1 & Co.v2";
    write();
    EXPECT_EQ(attribute("title"), "Tom's Book #1 & Co.v2");
    // Spaces become underscores, and ', # and & go, so " #1 & " becomes "_1__". The dot stays.
    EXPECT_EQ(attribute("id"), "Toms_Book_1__Co.v2");
}

TEST_F(BookConfig, PasswordDecodesAndUnscramblesBack)
{
    struct Case { const char *name; const char *protection; const char *password; QByteArray plain; };
    // Protection off stores a fixed text scrambled. On with an empty password stores an empty
    // attribute. On with a password keeps its UTF-8 bytes.
    const Case cases[] = {
        {"off", "0", "ignored", "Vox-Blank"},
        {"on and empty", "1", "", ""},
        {"on", "1", "s3cret \xC3\xA9!", "s3cret \xC3\xA9!"},
    };
    // The key comes from the fixture's 600 by 800 page size.
    const QByteArray key = MakeScrambleKey(600, 800).toLatin1();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        set("PasswordProtection", c.protection);
        set("Password", QString::fromUtf8(c.password));
        write();
        const std::string stored = attribute("password");
        // The attribute is empty exactly when the expected plain text is empty.
        EXPECT_EQ(stored.empty(), c.plain.isEmpty());
        // An invalid character makes the decoding fail instead of being skipped.
        const QByteArray decoded = QByteArray::fromBase64(QByteArray::fromStdString(stored),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        EXPECT_EQ(UnscrambleText(decoded, key), c.plain);
        if (!c.plain.isEmpty()) {
            // A stored value equal to the password would mean it was not scrambled.
            EXPECT_NE(decoded, c.plain);  // scrambled, not plain
        }
    }
}

TEST_F(BookConfig, ExistingAttributeOrderIsKept)
{
    // The document has a custom attribute and an id, custom, title order, with both menus present
    // but empty.
    put(bookInfo, "<bookinfo id=\"x\" custom=\"keep\" title=\"old\"><leftmenu/><bottommenu/></bookinfo>");
    context.BookTitle = "New";
    write();
    const Attributes attributes = written();
    ASSERT_GE(attributes.size(), 4u);
    // The id is remade from the new title.
    EXPECT_EQ(attributes[0], (std::pair<std::string, std::string>("id", "New")));
    EXPECT_EQ(attributes[1], (std::pair<std::string, std::string>("custom", "keep")));
    EXPECT_EQ(attributes[2], (std::pair<std::string, std::string>("title", "New")));
    // Attributes the template has and the document lacks follow the existing ones. The menus'
    // children, such as toc, are added too.
    EXPECT_EQ(attributes[3].first, "bgColor");  // then the missing ones, appended in order
    EXPECT_EQ(attribute("leftmenu/toc/visible"), "true");
    EXPECT_EQ(attribute("bottommenu/fullscreen/dicon"), "");
}

// A document the routine cannot edit changes no file at all.
TEST_F(BookConfig, AnUnfitDocumentChangesNothing)
{
    // The menus are missing one at a time, then the root has the wrong name, then the document is
    // unclosed.
    const QByteArray cases[] = {
        "<bookinfo><bottommenu/></bookinfo>",
        "<bookinfo><leftmenu/></bookinfo>",
        "<other><leftmenu/><bottommenu/></other>",
        "<bookinfo><leftmenu/><bottommenu/>",
    };
    set("ViewType", "1");
    set("AboutUs", "SGk=");
    for (const QByteArray &document : cases) {
        SCOPED_TRACE(document.toStdString());
        put(bookInfo, document);
        put(book + "main.html", "old");
        // startPage is preset, so the test shows it is set to "1" even when the write fails.
        QString error, startPage = "unset";
        EXPECT_FALSE(WriteBookInfoXml(context, bookInfo, &startPage, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(startPage, "1");
        EXPECT_EQ(ReadBytesFile(bookInfo), document);
        EXPECT_EQ(ReadBytesFile(book + "main.html"), "old");
        EXPECT_FALSE(QFile::exists(book + "data/copyright.xml"));
    }
}

TEST_F(BookConfig, AFailedPlayerPageCopyKeepsTheOldPage)
{
    // With the single-page template gone, the write still succeeds and records the mode, but
    // main.html keeps its old contents.
    QFile::remove(templ + "smain.html");
    set("ViewType", "1");
    put(book + "main.html", "old");
    write();
    EXPECT_EQ(ReadBytesFile(book + "main.html"), "old");
    EXPECT_EQ(attribute("singlepageMode"), "true");
}

// A missing bookinfo.xml counts as success, and then no other file is made either.
TEST_F(BookConfig, NoBookInfoFileNoChange)
{
    QFile::remove(bookInfo);
    QString error, startPage;
    EXPECT_TRUE(WriteBookInfoXml(context, bookInfo, &startPage, &error));
    EXPECT_EQ(startPage, "1");
    EXPECT_FALSE(QFile::exists(book + "main.html"));
    EXPECT_FALSE(QFile::exists(book + "data/copyright.xml"));
}

TEST_F(BookConfig, CopyrightBytes)
{
    struct Case { const char *name; QString text; QByteArray cdata; };
    const Case cases[] = {
        {"empty", "", ""},
        {"UTF-8 and line breaks", QString::fromUtf8("\xC3\xA9t\xC3\xA9\r\n<b>&"), "\xC3\xA9t\xC3\xA9\r\n<b>&"},
        {"section end", "a]]>b]]>", "a]]]]><![CDATA[>b]]]]><![CDATA[>"},
        {"control character", QString("x\x01y\x1Fz"), "xyz"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        ASSERT_TRUE(WriteCopyrightXml(book, c.text, &error)) << error.toStdString();
        const QByteArray bytes = ReadBytesFile(book + "data/copyright.xml");
        // The file has a UTF-8 byte order mark, CR LF line ends and one CDATA section.
        EXPECT_EQ(bytes, "\xEF\xBB\xBF<copyright>\r\n<![CDATA[" + c.cdata + "]]>\r\n</copyright>\r\n");
        // The three byte order mark bytes are skipped before parsing.
        QXmlStreamReader reader(bytes.mid(3));
        QString content;
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::Characters)
                content += reader.text();
        ASSERT_FALSE(reader.hasError());
        // A reader joins the split sections again and reads CR LF as LF.
        EXPECT_EQ(content.trimmed(), XmlSafeText(c.text).replace("\r\n", "\n").trimmed());
    }
}

TEST_F(BookConfig, CopyrightFromTheAboutUsKey)
{
    set("AboutUs", QString::fromLatin1(QByteArray("About <us>").toBase64()));
    write();
    EXPECT_EQ(ReadBytesFile(book + "data/copyright.xml"),
              "\xEF\xBB\xBF<copyright>\r\n<![CDATA[About <us>]]>\r\n</copyright>\r\n");
}

// The entry writes the sound switches and the language default too; a bad
// sounds.xml does not stop it, a bad languages.xml does.
TEST_F(BookConfig, BookConfigWritesSoundsAndLanguage)
{
    struct Case { const char *name; QByteArray sounds, languages; bool ok; const char *expectSounds; };
    const QByteArray sounds = "<sounds><background enable=\"true\"/><flipping enable=\"true\"/></sounds>";
    const QByteArray languages = "<languages><language content=\"eng\" default=\"yes\"/>"
                                 "<language content=\"fra\"/></languages>";
    const QByteArray brokenSounds = "<sounds><background>";
    // With bad sounds the call still succeeds and leaves the file alone. With bad languages it
    // fails, yet bookinfo.xml and sounds.xml are already written.
    const Case cases[] = {
        {"both documents", sounds, languages, true, "enable=\"false\""},
        {"sounds malformed", brokenSounds, languages, true, nullptr},
        {"languages malformed", sounds, "<languages>", false, "enable=\"false\""},
    };
    set("EnableAudio", "0");
    set("Language", "French");
    set("StartPageNumber", "3");
    ASSERT_TRUE(QDir().mkpath(book + "data/languages"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        put(bookInfo, templateBookInfo());
        put(book + "data/sounds.xml", c.sounds);
        put(book + "data/languages/languages.xml", c.languages);
        QString error, startPage;
        // WriteBookConfig writes bookinfo.xml, then the sound switches, then the language default.
        EXPECT_EQ(WriteBookConfig(context, bookInfo, &startPage, &error), c.ok);
        EXPECT_EQ(error.isEmpty(), c.ok) << error.toStdString();
        EXPECT_EQ(startPage, "3");
        // pageWidth is checked in every row, so bookinfo.xml is written even when the call fails.
        EXPECT_EQ(attribute("pageWidth"), "600");
        const QByteArray written = ReadBytesFile(book + "data/sounds.xml");
        if (c.expectSounds) {
            EXPECT_TRUE(written.contains(c.expectSounds));
        } else {
            EXPECT_EQ(written, brokenSounds);
        }
        if (c.ok) {
            // The Language value French marks "fra" as the default.
            EXPECT_TRUE(ReadBytesFile(book + "data/languages/languages.xml").contains("content=\"fra\" default=\"yes\""));
        }
    }
}

// Pictures are copied into the book folder; a picture that is gone leaves
// its attribute, or its banner row, out.
TEST_F(BookConfig, PicturesAndBanners)
{
    const QString source = dir.path() + "/source/";
    ASSERT_TRUE(QDir().mkpath(source));
    put(source + "bg.png", "BG");
    put(source + "top1.png", "T1");
    // The banner rows are numbered sections of the same ini as the Settings keys.
    const QString ini = context.SettingsFile;
    set("BackgroundImage", source + "bg.png");
    set("BackgroundPosition", "4");
    set("ShowAdvertisingTopbar", "1");
    set("TopBannerCount", "3");
    set("TopBannerMode", "1");
    IniFile(ini).WriteString("TopBanner0", "ImageFile", source + "top1.png");
    IniFile(ini).WriteString("TopBanner0", "URL", "https://a.example/?x=1&y=2");
    IniFile(ini).WriteString("TopBanner0", "Width", "120");
    // Row 1's picture is missing, so only rows 0 and 2 give pictures.
    IniFile(ini).WriteString("TopBanner1", "ImageFile", source + "gone.png");
    IniFile(ini).WriteString("TopBanner2", "ImageFile", source + "top1.png");
    set("ShowBranding", "0");
    set("ShowIntro", "1");
    set("IntroImage", source + "gone.png");
    write();
    // BackgroundPosition 4 gives "tile", and the picture is copied under content/images.
    EXPECT_EQ(attribute("bgImage"), "content/images/bg.png");
    EXPECT_EQ(attribute("bgPosition"), "tile");
    EXPECT_EQ(ReadBytesFile(book + "content/images/bg.png"), "BG");
    // Rows 0 and 2 share top1.png, which is copied once into topad.
    EXPECT_EQ(ReadBytesFile(book + "content/images/topad/top1.png"), "T1");
    // TopBannerMode 1 gives a slide show.
    EXPECT_EQ(attribute("topAd/slideShow"), "true");
    EXPECT_EQ(attribute("topAd/position"), "center");
    int pics = 0;
    for (const auto &[name, value] : written())
        pics += name == "topAd/pic/url";
    EXPECT_EQ(pics, 2);
    EXPECT_EQ(attribute("topAd/pic/href"), "https://a.example/?x=1&y=2");
    EXPECT_EQ(attribute("topAd/pic/width"), "120");
    // Width comes from the row, while time falls back to "5" when no time is set.
    EXPECT_EQ(attribute("topAd/pic/time"), "5");
    // ShowBranding 0 drops the logo, and an intro whose picture is gone drops mainAd.
    EXPECT_EQ(attribute("bookLogo/url"), "<missing>");
    EXPECT_EQ(attribute("mainAd/url"), "<missing>");

    // Turned off, the banner goes at the next write.
    set("ShowAdvertisingTopbar", "0");
    write();
    // The whole topAd element goes.
    EXPECT_EQ(attribute("topAd/position"), "<missing>");
}

// A banner row whose picture was moved away since the last write keeps the
// copy the book already has.
TEST_F(BookConfig, ABannerWhosePictureMovedUsesTheBooksCopy)
{
    ASSERT_TRUE(QDir().mkpath(book + "content/images/rightad"));
    put(book + "content/images/rightad/moved.png", "COPY");
    set("ShowRightBanner", "1");
    set("RightBannerCount", "2");
    // The first row's source is gone, but the book already holds a file of that name. The second
    // has neither, so its row is dropped.
    IniFile(context.SettingsFile).WriteString("RightBanner0", "ImageFile", dir.path() + "/gone/moved.png");
    IniFile(context.SettingsFile).WriteString("RightBanner1", "ImageFile", dir.path() + "/gone/never.png");
    write();
    EXPECT_EQ(attribute("rightAd/pic/url"), "content/images/rightad/moved.png");
    int pics = 0;
    for (const auto &[name, value] : written())
        pics += name == "rightAd/pic/url";
    EXPECT_EQ(pics, 1);
    EXPECT_EQ(ReadBytesFile(book + "content/images/rightad/moved.png"), "COPY");
}

// The Theme key picks the catalogue section whose icons the buttons get.
TEST_F(BookConfig, TheChosenThemeIsApplied)
{
    // The catalogue is read from the program images folder's theme/ subfolder.
    context.Themes = {dir.path() + "/program/images/", dir.path() + "/user/images/"};
    const QString themes = context.Themes.ProgramImages + "theme/";
    ASSERT_TRUE(QDir().mkpath(themes + "plain"));
    // Both sections point at the same folder; index 0 is named None.
    put(themes + "theme.ini", "[Themes]\r\nCount=2\r\n[Theme0]\r\nName=None\r\nPath=theme/plain\r\n"
                              "[Theme1]\r\nName=Plain\r\nPath=theme/plain\r\n");
    // z.png and zo.png are never made, yet the dicon below is still rewritten; only t.png is there
    // to copy.
    put(themes + "plain/theme.xml", "<bookinfo><leftmenu><toc icon=\"t.png\"/></leftmenu>"
                                    "<bottommenu><zoom icon=\"z.png\" dicon=\"zo.png\"/></bottommenu></bookinfo>");
    put(themes + "plain/t.png", "T");

    set("Theme", "1");
    write();
    EXPECT_EQ(attribute("leftmenu/toc/icon"), "content/images/theme/t.png");
    EXPECT_EQ(attribute("bottommenu/zoom/dicon"), "content/images/theme/zo.png");
    EXPECT_EQ(ReadBytesFile(book + "content/images/theme/t.png"), "T");

    set("Theme", "0");
    // Theme 0 clears the icons and removes the copied files.
    write();
    EXPECT_EQ(attribute("leftmenu/toc/icon"), "");
    EXPECT_FALSE(QFileInfo::exists(book + "content/images/theme/t.png"));

    // The stored name finds the theme after deletes of other themes moved it.
    set("Theme", "7");
    set("ThemeName", "Plain");
    // Index 7 is beyond Count, so the stored name Plain finds section Theme1.
    write();
    EXPECT_EQ(attribute("leftmenu/toc/icon"), "content/images/theme/t.png");
}
