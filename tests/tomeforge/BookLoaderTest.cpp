// The book loader on small published-book folders: the model of a valid book,
// every skip rule, and every refusal with its text.
#include "BookFolder.h"
#include "CommaLocale.h"

#include "QZBookLoader.h"
#include "QZLinuxPlatform.h"
#include "common/BookDocumentLimits.h"
#include "numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

using namespace QZEPUB;
using namespace tomeforgetest;

namespace {

// Fixture giving each test a fresh book folder and installing a Linux platform for the loader.
// TearDown clears the platform before the member it points to is destroyed.
class BookLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = freshFolder("book");
        // The address of m_platform is installed, so it must be reset before the fixture member
        // goes away; TearDown does this.
        setCurrentPlatform(&m_platform);
    }
    void TearDown() override { setCurrentPlatform(nullptr); }

    QZLinuxPlatform m_platform;
    fs::path m_folder;
};

TEST_F(BookLoaderTest, ReadsEveryPartOfAValidBook)
{
    writeBook(m_folder);
    QZBookLoader loader;
    // load takes the folder as a C string. On failure the stream prints the loader's reason.
    ASSERT_TRUE(loader.load(m_folder.c_str())) << loader.errorText();
    EXPECT_EQ(loader.errorText(), "");
    const QZBook &book = *loader.book();

    // The width and height come from bookinfo's pageWidth and pageHeight.
    EXPECT_EQ(book.width, 600);
    EXPECT_EQ(book.height, 800);
    // The entities are dropped from these two attributes: "My Book &amp; Co" keeps both spaces and
    // becomes "My Book  Co", and "Ann &lt;Lee&gt;" becomes "Ann Lee". Contents titles, by
    // contrast, keep "&" further down.
    EXPECT_EQ(book.title, "My Book  Co");
    EXPECT_EQ(book.author, "Ann Lee");

    ASSERT_EQ(book.pages.size(), 3u);
    EXPECT_EQ(book.pages[0].source, "content/pages/page1.jpg");
    EXPECT_EQ(book.pages[2].source, "content/pages/page3.jpg"); // the vector page's rendering
    EXPECT_EQ(book.pages[0].text, "First page");                // U+FFFC dropped
    EXPECT_EQ(book.pages[1].text, "Second");                    // the first element of that number wins
    // search.xml has no entry for page 3, so its text is empty.
    EXPECT_EQ(book.pages[2].text, "");

    // Links on page 0 and page 40 of this 3-page book are dropped.
    ASSERT_EQ(book.pages[0].links.size(), 1u);
    const QZLink &link = book.pages[0].links[0];
    EXPECT_EQ(link.x, 10);
    // y="20.75" reads as 20: the fraction is dropped.
    EXPECT_EQ(link.y, 20);
    EXPECT_EQ(link.width, 30);
    EXPECT_EQ(link.height, 40);
    EXPECT_EQ(link.pagewidth, 600);
    EXPECT_EQ(link.color, "#FFFF00");
    EXPECT_FLOAT_EQ(link.opacity, 0.3f);
    EXPECT_EQ(link.action.kind, PageAction);
    EXPECT_EQ(link.action.page, 2);
    // The link keeps its element's own markup, starting with the attributes in document order.
    EXPECT_EQ(link.xml.rfind("<hotlink page=\"1\" target=\"_self\" pagewidth=\"600\"", 0), 0u) << link.xml;

    // Page 2 keeps the b.example link and the https link, which has opacity 0.
    ASSERT_EQ(book.pages[1].links.size(), 2u);
    EXPECT_EQ(book.pages[1].links[0].action.kind, URLAction);
    EXPECT_EQ(book.pages[1].links[0].action.text, "http://b.example/x");
    EXPECT_EQ(book.pages[1].links[1].action.kind, NoAction); // https: is not a web link here
    // Page 3 holds the mailto link and the image link, in document order.
    ASSERT_EQ(book.pages[2].links.size(), 2u);
    EXPECT_EQ(book.pages[2].links[0].action.kind, MailtoAction);
    EXPECT_EQ(book.pages[2].links[0].action.text, "mailto:ann@example.com");
    EXPECT_EQ(book.pages[2].links[1].action.kind, ImageAction);
    EXPECT_EQ(book.pages[2].links[1].action.text, "content/images/big.jpg");

    ASSERT_EQ(book.pages[1].buttons.size(), 1u);
    // The only button is on page 2. Its image path is kept byte for byte.
    const QZButton &button = book.pages[1].buttons[0];
    EXPECT_EQ(button.x, 11);
    EXPECT_EQ(button.height, 14);
    EXPECT_EQ(button.image, "content/images/b\xC3\xA4r.png");
    EXPECT_EQ(button.action.kind, AudioAction);
    EXPECT_EQ(button.action.text, "content/audios/click.mp3");

    // The online video (no url) is dropped; Booleans are true only for "true".
    ASSERT_EQ(book.pages[0].videos.size(), 1u);
    // The link with a url is the second video in the document.
    const QZVideo &video = book.pages[0].videos[0];
    EXPECT_EQ(video.url, "content/videos/v.mp4");
    EXPECT_EQ(video.x, 5);
    EXPECT_TRUE(video.autoPlay);
    // autoRepeat is "TRUE", which is not "true", so it reads as false.
    EXPECT_FALSE(video.autoRepeat);
    EXPECT_TRUE(video.showControl);
    EXPECT_EQ(video.action.kind, NoAction);

    // sounds.xml places its page sound with pageNumber="3".
    ASSERT_EQ(book.pages[2].audios.size(), 1u);
    EXPECT_EQ(book.pages[2].audios[0].url, "content/audios/s.mp3");
    EXPECT_TRUE(book.pages[2].audios[0].repeat);
    EXPECT_FALSE(book.pages[2].audios[0].controlBar);

    // The table of contents is a tree: "Part & One" holds "Chapter", and "End" is its sibling.
    ASSERT_EQ(book.contents.children.size(), 2u);
    EXPECT_EQ(book.contents.children[0].title, "Part & One");
    EXPECT_EQ(book.contents.children[0].page, 1);
    ASSERT_EQ(book.contents.children[0].children.size(), 1u);
    EXPECT_EQ(book.contents.children[0].children[0].title, "Chapter");
    EXPECT_EQ(book.contents.children[0].children[0].page, 2);
    EXPECT_EQ(book.contents.children[1].title, "End");
}

// A contents entry and its children, as contents.xml nests them.
std::string entryXml(const std::string &title, const std::string &children = "")
{
    // Every entry points at page 1, so only the nesting differs between cases.
    return "<content title=\"" + title + "\" page=\"1\">" + children + "</content>";
}

// The titles of the tree as "title(children...)" in reading order.
std::string outlineOf(const QZContent &entry)
{
    // Siblings are joined by spaces and each child's own children are wrapped in parentheses,
    // recursively. The entry passed in contributes only its children, not its own title.
    std::string text;
    for (const QZContent &child : entry.children)
        text += (text.empty() ? "" : " ") + child.title + (child.children.empty() ? "" : "(" + outlineOf(child) + ")");
    return text;
}

// Every level of the document stays where it is, however deep.
TEST_F(BookLoaderTest, ContentsKeepEveryLevel)
{
    // The first case nests four levels and adds a sibling at the top. The second goes six deep,
    // with siblings at levels five and four.
    const struct {
        std::string contents;
        std::string outline;
    } cases[] = {
        {entryXml("a", entryXml("b", entryXml("c", entryXml("d")))) + entryXml("e"), "a(b(c(d))) e"},
        {entryXml("a", entryXml("b", entryXml("c", entryXml("d", entryXml("e", entryXml("f")) + entryXml("g")) +
                                                       entryXml("h")))),
         "a(b(c(d(e(f) g) h)))"},
    };
    for (const auto &c : cases) {
        // writeBook clears data/ each round, so one case never sees another's contents.
        writeBook(m_folder, {{"contents.xml", "<contents>" + c.contents + "</contents>"}});
        QZBookLoader loader;
        ASSERT_TRUE(loader.load(m_folder.c_str())) << loader.errorText();
        EXPECT_EQ(outlineOf(loader.book()->contents), c.outline);
    }
}

// One link element with the given extra attributes after page, on page 1.
std::string linksDocument(const std::string &links)
{
    // Wraps the given link elements, as they stand, in the hotlinks root.
    return "<hotlinks>" + links + "</hotlinks>";
}

// A link on page 1 with every attribute that EveryMissingLinkAttributeIsNamed names, so it loads.
const char *const GoodLink =
    "<hotlink page=\"1\" pagewidth=\"600\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" color=\"#000000\" opacity=\"1\"/>";

// One parameterised load: a single document replaced or left out of the valid book, and the
// expected outcome.
struct LoadCase
{
    const char *label;
    const char *document; // file name in data/
    std::string text;     // its new content; empty: the file is left out
    bool loads;
    std::string error;    // expected error text; a trailing "*" compares only the start
};

// gtest prints parameters with this, so a failing case shows its label instead of raw bytes.
void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.label; }

// A contents.xml whose entries nest levels deep.
std::string nestedContents(int levels)
{
    // Every entry has title "t" and page 1, so only the depth matters.
    std::string text = "<contents>";
    for (int n = 0; n < levels; ++n)
        text += "<content title=\"t\" page=\"1\">";
    for (int n = 0; n < levels; ++n)
        text += "</content>";
    return text + "</contents>";
}

class LoadCaseTest : public BookLoaderTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(LoadCaseTest, EndsWithItsText)
{
    const LoadCase &c = GetParam();
    // An empty text makes writeBook leave the document out.
    writeBook(m_folder, {{c.document, c.text}});
    QZBookLoader loader;
    EXPECT_EQ(loader.load(m_folder.c_str()), c.loads);
    // A book exists exactly when the load succeeds.
    EXPECT_EQ(loader.book() != nullptr, c.loads);
    std::string expected = c.error;
    std::string actual = loader.errorText();
    // For "load pages error: *" the star is removed and both strings are cut to the first 18
    // characters, so the path after the prefix is not compared. A shorter actual text is kept
    // whole and fails.
    if (!expected.empty() && expected.back() == '*') {
        expected.pop_back();
        actual = actual.substr(0, expected.size());
    }
    EXPECT_EQ(actual, expected);
}

// Every bookinfo fault refuses the book. Missing and malformed files share a prefix, and the text
// after it is not compared.
INSTANTIATE_TEST_SUITE_P(BookInfo, LoadCaseTest, ::testing::Values(
    LoadCase {"missing", "bookinfo.xml", "", false, "load bookinfo error: *"},
    LoadCase {"malformed", "bookinfo.xml", "<bookinfo title=\"a\"", false, "load bookinfo error: *"},
    LoadCase {"wrongRoot", "bookinfo.xml", "<book title=\"a\"/>", false, "can not find bookinfo"},
    LoadCase {"noTitle", "bookinfo.xml", "<bookinfo pageWidth=\"1\" pageHeight=\"1\" author=\"a\"/>", false, "can not find book title"},
    LoadCase {"widthZero", "bookinfo.xml", "<bookinfo title=\"a\" pageWidth=\"0\" pageHeight=\"1\" author=\"a\"/>", false, "book width is bad"},
    LoadCase {"widthMissing", "bookinfo.xml", "<bookinfo title=\"a\" pageHeight=\"1\" author=\"a\"/>", false, "book width is bad"},
    LoadCase {"heightNegative", "bookinfo.xml", "<bookinfo title=\"a\" pageWidth=\"1\" pageHeight=\"-5\" author=\"a\"/>", false, "book height is bad"},
    LoadCase {"heightNotANumber", "bookinfo.xml", "<bookinfo title=\"a\" pageWidth=\"1\" pageHeight=\"tall\" author=\"a\"/>", false, "book height is bad"},
    LoadCase {"noAuthor", "bookinfo.xml", "<bookinfo title=\"a\" pageWidth=\"1\" pageHeight=\"1\"/>", false, "book author is bad"}),
    [](const auto &info) { return std::string(info.param.label); });

// The loader does not check the name of a page element: an "item" with a source loads.
INSTANTIATE_TEST_SUITE_P(Pages, LoadCaseTest, ::testing::Values(
    LoadCase {"missing", "pages.xml", "", false, "load pages error: *"},
    LoadCase {"wrongRoot", "pages.xml", "<page source=\"a.jpg\"/>", false, "can not find pages"},
    LoadCase {"noPage", "pages.xml", "<pages preload=\"true\">\r\n</pages>\r\n", false, "the book have not any page"},
    LoadCase {"secondWithoutSource", "pages.xml", "<pages><page source=\"a.jpg\"/><page/></pages>", false, "source of page 2 is bad"},
    LoadCase {"sourceClimbsOut", "pages.xml", "<pages><page source=\"content/../../secret.jpg\"/></pages>", false, "source of page 1 is bad"},
    LoadCase {"sourceAbsolute", "pages.xml", "<pages><page source=\"/etc/passwd\"/></pages>", false, "source of page 1 is bad"},
    LoadCase {"anyElementName", "pages.xml", "<pages><item source=\"a.jpg\"/></pages>", true, ""}),
    [](const auto &info) { return std::string(info.param.label); });

// Only missing or malformed link markup refuses the book. A link on an online video loads but
// leaves an error text behind.
INSTANTIATE_TEST_SUITE_P(Links, LoadCaseTest, ::testing::Values(
    LoadCase {"missing", "hotlinks.xml", "", false, "load links error: *"},
    LoadCase {"wrongRoot", "hotlinks.xml", "<links/>", false, "can not find hotlinks"},
    LoadCase {"none", "hotlinks.xml", "<hotlinks/>", true, ""},
    LoadCase {"noPage", "hotlinks.xml", linksDocument("<hotlink x=\"1\"/>"), false, "page of link 1 is bad"},
    // Dropped links do not count: the bad link is the second one taken.
    LoadCase {"countAfterSkips", "hotlinks.xml",
              linksDocument(std::string(GoodLink) + "<hotlink page=\"0\"/><hotlink page=\"9\"/>"
                            "<hotlink page=\"2\" pagewidth=\"1\" y=\"1\" width=\"1\" height=\"1\" color=\"#000000\" opacity=\"1\"/>"),
              false, "x of link 2 is bad"},
    LoadCase {"audioWithoutDestination", "hotlinks.xml",
              linksDocument("<hotlink page=\"1\" pagewidth=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" color=\"#0\" opacity=\"1\" type=\"audio\"/>"),
              false, "load audio action error, destination is bad"},
    LoadCase {"imageWithoutDestination", "hotlinks.xml",
              linksDocument("<hotlink page=\"1\" pagewidth=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" color=\"#0\" opacity=\"1\" type=\"image\"/>"),
              false, "load image action error, destination is bad"},
    LoadCase {"audioOutsideTheBook", "hotlinks.xml",
              linksDocument("<hotlink page=\"1\" pagewidth=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" color=\"#0\" opacity=\"1\" type=\"audio\" destination=\"../../x.mp3\"/>"),
              false, "load audio action error, destination is bad"},
    LoadCase {"onlineVideoKeepsLoading", "hotlinks.xml",
              linksDocument("<hotlink page=\"1\" pagewidth=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" color=\"#0\" opacity=\"1\" type=\"video\" youtubeId=\"abc\"/>"),
              true, "load video action error, destination is bad"},
    LoadCase {"pageWithoutNumber", "hotlinks.xml",
              linksDocument("<hotlink page=\"1\" pagewidth=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" color=\"#0\" opacity=\"1\" destination=\"page:\"/>"),
              false, "goto page parameters is bad"}),
    [](const auto &info) { return std::string(info.param.label); });

// Buttons on page -1 or page 4 of a 3-page book are dropped before their missing attributes are
// checked, so the book loads.
INSTANTIATE_TEST_SUITE_P(Buttons, LoadCaseTest, ::testing::Values(
    LoadCase {"missing", "buttons.xml", "", false, "load button error: *"},
    LoadCase {"wrongRoot", "buttons.xml", "<hotlinks/>", false, "can not find buttons"},
    LoadCase {"noPage", "buttons.xml", "<buttons><button x=\"1\"/></buttons>", false, "page of button 1 is bad"},
    LoadCase {"noHeight", "buttons.xml", "<buttons><button page=\"1\" x=\"1\" y=\"1\" width=\"1\" image=\"a.png\"/></buttons>", false, "height of button 1 is bad"},
    LoadCase {"noImage", "buttons.xml", "<buttons><button page=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\"/></buttons>", false, "image of button 1 is bad"},
    LoadCase {"imageOutsideTheBook", "buttons.xml", "<buttons><button page=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" image=\"/home/x.png\"/></buttons>", false, "image of button 1 is bad"},
    LoadCase {"imageActionOutsideTheBook", "buttons.xml",
              "<buttons><button page=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" image=\"a.png\" type=\"image\" destination=\"a/../../b.png\"/></buttons>",
              false, "load image action error, destination is bad"},
    LoadCase {"onOtherPagesOnly", "buttons.xml", "<buttons><button page=\"-1\"/><button page=\"4\"/></buttons>", true, ""}),
    [](const auto &info) { return std::string(info.param.label); });

// Nested entries are checked like top-level ones. A depth of exactly kMaxContentsDepth loads, and
// one level more is refused.
INSTANTIATE_TEST_SUITE_P(Contents, LoadCaseTest, ::testing::Values(
    LoadCase {"missing", "contents.xml", "", false, "load contents.xml error: *"},
    LoadCase {"wrongRoot", "contents.xml", "<toc/>", false, "can not find contents"},
    LoadCase {"empty", "contents.xml", "<contents>\r\n</contents>", true, ""},
    LoadCase {"nestedWithoutTitle", "contents.xml", "<contents><content title=\"a\" page=\"1\"><content page=\"2\"/></content></contents>", false, "content title is bad"},
    LoadCase {"withoutPage", "contents.xml", "<contents><content title=\"a\"/></contents>", false, "content page is bad"},
    LoadCase {"asDeepAsTheImporterWrites", "contents.xml", nestedContents(kMaxContentsDepth), true, ""},
    LoadCase {"deeperThanTheImporterWrites", "contents.xml", nestedContents(kMaxContentsDepth + 1), false,
              "contents nest deeper than 64 levels"}),
    [](const auto &info) { return std::string(info.param.label); });

// Sounds and videos are optional: their own faults leave a note but the book loads.
INSTANTIATE_TEST_SUITE_P(Sounds, LoadCaseTest, ::testing::Values(
    LoadCase {"missing", "sounds.xml", "", true, "load sound error: *"},
    LoadCase {"wrongRoot", "sounds.xml", "<pages/>", true, "can not find sound"},
    LoadCase {"noPageSounds", "sounds.xml", "<sounds><background enable=\"false\"/></sounds>", true, ""},
    LoadCase {"noPageNumber", "sounds.xml", "<sounds><pages><sound url=\"a.mp3\"/></pages></sounds>", false, "page of audio 1 is bad"},
    LoadCase {"noUrl", "sounds.xml", "<sounds><pages><sound pageNumber=\"1\" repeat=\"true\" controlBar=\"true\"/></pages></sounds>", false, "url of sound 1 is bad"},
    LoadCase {"urlOutsideTheBook", "sounds.xml", "<sounds><pages><sound pageNumber=\"1\" url=\"../../../etc/passwd\" repeat=\"true\" controlBar=\"true\"/></pages></sounds>", false, "url of sound 1 is bad"},
    LoadCase {"noRepeat", "sounds.xml", "<sounds><pages><sound pageNumber=\"1\" url=\"a.mp3\" controlBar=\"true\"/></pages></sounds>", false, "repeat of sound 1 is bad"},
    LoadCase {"noControlBar", "sounds.xml", "<sounds><pages><sound pageNumber=\"1\" url=\"a.mp3\" repeat=\"true\"/></pages></sounds>", false, "controlBar of sound 1 is bad"}),
    [](const auto &info) { return std::string(info.param.label); });

// A missing or wrongly rooted videos.xml leaves a note and the book loads. A fault in a video's
// fields refuses the book, and a video whose url is missing or leaves the book is dropped
// silently.
INSTANTIATE_TEST_SUITE_P(Videos, LoadCaseTest, ::testing::Values(
    LoadCase {"missing", "videos.xml", "", true, "load video error: *"},
    LoadCase {"wrongRoot", "videos.xml", "<video/>", true, "can not find videos"},
    LoadCase {"noPage", "videos.xml", "<videos><video/></videos>", false, "page of video 1 is bad"},
    LoadCase {"noWidth", "videos.xml", "<videos><video page=\"1\" x=\"1\" y=\"1\" height=\"1\"/></videos>", false, "width of video 1 is bad"},
    LoadCase {"noUrlIsDropped", "videos.xml", "<videos><video page=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\"/></videos>", true, ""},
    LoadCase {"urlOutsideTheBookIsDropped", "videos.xml", "<videos><video page=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" url=\"/etc/v.mp4\"/></videos>", true, ""},
    LoadCase {"noAutoPlay", "videos.xml", "<videos><video page=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" url=\"v.mp4\" autoRepeat=\"true\" showControl=\"true\"/></videos>", false, "autoPlay of video 1 is bad"},
    LoadCase {"noShowControl", "videos.xml", "<videos><video page=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" url=\"v.mp4\" autoPlay=\"true\" autoRepeat=\"true\"/></videos>", false, "showControl of video 1 is bad"}),
    [](const auto &info) { return std::string(info.param.label); });

// search.xml is fully optional: a missing or malformed file leaves no error text at all.
INSTANTIATE_TEST_SUITE_P(Search, LoadCaseTest, ::testing::Values(
    LoadCase {"missing", "search.xml", "", true, ""},
    LoadCase {"malformed", "search.xml", "<eBook><page>", true, ""}),
    [](const auto &info) { return std::string(info.param.label); });

// A text holding "]]>" comes as adjacent CDATA sections; every piece counts.
TEST_F(BookLoaderTest, PageTextJoinsAllItsPieces)
{
    const struct {
        const char *inside; // the content of page 1's text element
        const char *text;
    } cases[] = {
        {"<![CDATA[a]]]]><![CDATA[>b]]>", "a]]>b"},
        {"<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>", "]]>]]>"},
        {"a &amp; <![CDATA[<b>]]> c", "a & <b> c"},
        {"<![CDATA[one]]>", "one"},
        {"", ""},
    };
    for (const auto &c : cases) {
        // Only search.xml changes, so each case's text lands on page 1 of the valid book.
        writeBook(m_folder, {{"search.xml", std::string("<eBook><page pageNumber=\"1\"><text>") + c.inside
                                                + "</text></page></eBook>"}});
        QZBookLoader loader;
        ASSERT_TRUE(loader.load(m_folder.c_str())) << loader.errorText();
        EXPECT_EQ(loader.book()->pages[0].text, c.text) << c.inside;
    }
}

// An empty destination names no file, inside the book or out: the link or
// button loads with its kind and no data.
TEST_F(BookLoaderTest, EmptyMediaDestinationLoadsEmpty)
{
    const struct {
        const char *type;
        QZActionType kind;
    } kinds[] = {{"audio", AudioAction}, {"image", ImageAction}};
    for (const auto &k : kinds) {
        // The destination attribute is present but empty.
        const std::string action = std::string(" type=\"") + k.type + "\" destination=\"\"";
        writeBook(m_folder, {{"hotlinks.xml", linksDocument("<hotlink page=\"1\" pagewidth=\"1\" x=\"1\" y=\"1\" width=\"1\""
                                                            " height=\"1\" color=\"#0\" opacity=\"1\"" + action + "/>")},
                             {"buttons.xml", "<buttons><button page=\"2\" x=\"1\" y=\"1\" width=\"1\" height=\"1\""
                                             " image=\"a.png\"" + action + "/></buttons>"}});
        QZBookLoader loader;
        ASSERT_TRUE(loader.load(m_folder.c_str())) << k.type << ": " << loader.errorText();
        // at() throws when the element is missing, so the test fails instead of reading past the
        // end.
        const QZAction &link = loader.book()->pages[0].links.at(0).action;
        const QZAction &button = loader.book()->pages[1].buttons.at(0).action;
        for (const QZAction *a : {&link, &button}) {
            EXPECT_EQ(a->kind, k.kind) << k.type;
            EXPECT_EQ(a->text, "") << k.type;
        }
    }
}

TEST_F(BookLoaderTest, EveryMissingLinkAttributeIsNamed)
{
    // Each round leaves out one attribute and writes "1" for all the others.
    const char *const attributes[] = {"x", "y", "width", "height", "pagewidth", "color", "opacity"};
    for (const char *missing : attributes) {
        std::string link = "<hotlink page=\"1\"";
        for (const char *attribute : attributes)
            if (attribute != missing)
                link += std::string(" ") + attribute + "=\"1\"";
        writeBook(m_folder, {{"hotlinks.xml", linksDocument(link + "/>")}});
        QZBookLoader loader;
        EXPECT_FALSE(loader.load(m_folder.c_str()));
        // The error names the left-out attribute and counts the link as link 1.
        EXPECT_EQ(loader.errorText(), std::string(missing) + " of link 1 is bad");
    }
}

TEST_F(BookLoaderTest, NullFolderIsRefused)
{
    QZBookLoader loader;
    EXPECT_FALSE(loader.load(nullptr));
    EXPECT_EQ(loader.errorText(), "template path is bad");
}

TEST_F(BookLoaderTest, MissingDocumentNamesItsPath)
{
    writeBook(m_folder, {{"pages.xml", ""}});
    QZBookLoader loader;
    EXPECT_FALSE(loader.load(m_folder.c_str()));
    // The error carries the full path of the missing document under data/.
    EXPECT_EQ(loader.errorText(), "load pages error: " + (m_folder / "data/pages.xml").string());
}

TEST_F(BookLoaderTest, LoadsAgainOnTheSameLoader)
{
    // A bookinfo without a title fails first. The same loader then loads the valid book, so a
    // failed load leaves no stale state behind.
    writeBook(m_folder, {{"bookinfo.xml", "<bookinfo/>"}});
    QZBookLoader loader;
    EXPECT_FALSE(loader.load(m_folder.c_str()));
    writeBook(m_folder);
    ASSERT_TRUE(loader.load(m_folder.c_str()));
    EXPECT_EQ(loader.book()->pages.size(), 3u);
}

TEST_F(BookLoaderTest, FileCacheCopiesExistingMediaToNumberedNames)
{
    // An empty videos.xml leaves only the button picture and the two sounds to cache, and the
    // second sound names a file that does not exist.
    writeBook(m_folder, {{"videos.xml", "<videos/>"},
                         {"sounds.xml", "<sounds><pages>"
                                        "<sound pageNumber=\"1\" repeat=\"true\" controlBar=\"true\" url=\"content/audios/s.mp3\"/>"
                                        "<sound pageNumber=\"2\" repeat=\"true\" controlBar=\"true\" url=\"content/audios/gone.mp3\"/>"
                                        "</pages></sounds>"}});
    {
        QZBookLoader loader;
        loader.setUseFileCache(true);
        ASSERT_TRUE(loader.load(m_folder.c_str())) << loader.errorText();
        const QZBook &book = *loader.book();
        // The button's picture is taken first, then the sounds.
        EXPECT_EQ(book.pages[1].buttons[0].image, "content/images/qztemplatefile0.png");
        // The missing gone.mp3 takes no number, so s.mp3 is copy 1 after the picture's 0.
        EXPECT_EQ(book.pages[0].audios[0].url, "content/audios/qztemplatefile1.mp3");
        EXPECT_EQ(book.pages[1].audios[0].url, "content/audios/gone.mp3"); // no file: name as read
        EXPECT_EQ(readFile(m_folder / "content/audios/qztemplatefile1.mp3"), "sound");
        EXPECT_EQ(readFile(m_folder / "content/images/qztemplatefile0.png"), "picture");
    }
    // The copies go with the loader; the originals stay.
    EXPECT_FALSE(fs::exists(m_folder / "content/audios/qztemplatefile1.mp3"));
    EXPECT_FALSE(fs::exists(m_folder / "content/images/qztemplatefile0.png"));
    EXPECT_TRUE(fs::exists(m_folder / "content/audios/s.mp3"));
}

TEST_F(BookLoaderTest, FileCacheNumbersAgainAfterClearing)
{
    writeFile(m_folder / "top.mp3", "x");
    QZBookLoader loader;
    // setCacheFolder alone lets cacheFile work without a load.
    loader.setCacheFolder(m_folder.string());
    EXPECT_EQ(loader.cacheFile("top.mp3"), "qztemplatefile0.mp3"); // no folder part: copied at the top
    EXPECT_TRUE(fs::exists(m_folder / "qztemplatefile0.mp3"));
    // A file that does not exist gives an empty name and uses up no number.
    EXPECT_EQ(loader.cacheFile("missing.mp3"), "");
    loader.clearCache();
    EXPECT_FALSE(fs::exists(m_folder / "qztemplatefile0.mp3"));
    // Clearing removes the copies and restarts the numbering at 0.
    EXPECT_EQ(loader.cacheFile("top.mp3"), "qztemplatefile0.mp3");
}

TEST_F(BookLoaderTest, LinkXmlKeepsChildrenAndCdata)
{
    // A link of type "message" whose text is a CDATA child.
    writeBook(m_folder, {{"hotlinks.xml", linksDocument(
        "<hotlink page=\"1\" pagewidth=\"1\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" color=\"#0\" opacity=\"1\" type=\"message\">"
        "<![CDATA[Hello <b>you</b>]]></hotlink>")}});
    QZBookLoader loader;
    ASSERT_TRUE(loader.load(m_folder.c_str())) << loader.errorText();
    const QZLink &link = loader.book()->pages[0].links[0];
    EXPECT_NE(link.xml.find("<![CDATA[Hello <b>you</b>]]></hotlink>"), std::string::npos) << link.xml;
    // The "message" type yields no action, while the markup keeps the child.
    EXPECT_EQ(link.action.kind, NoAction);
}

// A host program runs under the user's locale; a comma locale must not change
// how "0.3" reads.
TEST_F(BookLoaderTest, NumbersReadTheSameUnderACommaLocale)
{
    writeBook(m_folder);
    QZBookLoader loader;
    bool loaded = false;
    std::string written;
    {
        // LC_NUMERIC is switched to a comma-decimal locale for this block only.
        const CommaLocaleScope comma(LC_NUMERIC);
        // Missing() says which locale is absent when it cannot be set.
        ASSERT_TRUE(comma.Active()) << CommaLocaleScope::Missing();
        // The C library reads "0.5" only up to the dot and returns 0, which shows the locale
        // really is in force.
        EXPECT_EQ(strtod("0.5", nullptr), 0.0); // the locale is in force: the C library stops at "."
        loaded = loader.load(m_folder.c_str());
        // formatFloat writes 0.3f with a dot even under the comma locale.
        written = formatFloat(0.3f);
    }
    ASSERT_TRUE(loaded);
    // The opacity "0.3" was read as 0.3 although the load ran under the comma locale.
    EXPECT_FLOAT_EQ(loader.book()->pages[0].links[0].opacity, 0.3f);
    EXPECT_EQ(written, "0.3");
}

} // namespace
