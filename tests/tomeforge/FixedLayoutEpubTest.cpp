// The fixed-layout EPUB export of a small published book: what the archive
// holds and in which order, the documents filled from a template of bare
// placeholders, epubcheck on the shipped template's output, and the ways an
// export fails or meets a hostile book.
#include "ExportBook.h"

#include "QZEpubExport.h"
#include "QZLinuxPlatform.h"
#include "common/BookDocumentLimits.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <tinyxml2.h>

using namespace QZEPUB;
using namespace tomeforgetest;

namespace {

const char *const ContentsWithStrayEntries =
    "<contents>"
    "<content title=\"Part &amp; One\" page=\"1\"><content title=\"Chapter\" page=\"2\"/></content>"
    "<content title=\"Lost\" page=\"9\"><content title=\"End\" page=\"3\"/></content>"
    "<content title=\"&amp;&lt;&gt;\" page=\"2\"><content title=\"Gone\" page=\"2\"/></content>"
    "<content title=\"Not a page\" page=\"two\"/>"
    "</contents>";

// An outline of the three-page book that goes back and forth: pages
// repeated, page 2 skipped at first.
const char *const ContentsRepeatingAndSkippingPages =
    "<contents>"
    "<content title=\"One\" page=\"1\"><content title=\"One again\" page=\"1\"/></content>"
    "<content title=\"Three\" page=\"3\"/>"
    "<content title=\"Back to one\" page=\"1\"/>"
    "<content title=\"Two\" page=\"2\"><content title=\"Three again\" page=\"3\"/></content>"
    "</contents>";

// An outline that starts after the cover's page and comes back to a page.
const char *const ContentsStartingAfterTheCover =
    "<contents>"
    "<content title=\"Two\" page=\"2\"><content title=\"Three\" page=\"3\"/></content>"
    "<content title=\"Two again\" page=\"2\"/>"
    "<content title=\"Back to the cover\" page=\"1\"/>"
    "</contents>";

// The values of an attribute in a document, in their order.
std::vector<std::string> attributeValues(const std::string &document, const std::string &name)
{
    std::vector<std::string> values;
    const std::regex attribute(" " + name + "=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(document.begin(), document.end(), attribute); it != std::sregex_iterator(); ++it)
        values.push_back((*it)[1]);
    return values;
}

// A template whose files hold their placeholders only, "|" between them.
void writePlaceholderTemplate(const fs::path &root)
{
    const fs::path t = root / "FixedlayoutTemplate";
    writeFile(t / "mimetype", "application/epub+zip");
    writeFile(t / "META-INF/com.apple.ibooks.display-options.xml", "options");
    writeFile(t / "META-INF/container.xml", "container");
    writeFile(t / "OEBPS/content.opf", "$bookTitle|$bookID|$authorName|$pageList|$pageImageList|$spine|$dataFiles");
    writeFile(t / "OEBPS/cssstyles.css", "$bookWidth|$bookHeight");
    writeFile(t / "OEBPS/ebook.js", "$bookWidth|$bookHeight|$bookPageCount");
    writeFile(t / "OEBPS/jquery.js", "jquery");
    writeFile(t / "OEBPS/sprintf.js", "sprintf");
    writeFile(t / "OEBPS/toc.ncx", "$bookTitle|$tableOfContent");
    writeFile(t / "OEBPS/nav.xhtml", "$bookTitle|$tableOfContent");
    writeFile(t / "OEBPS/page01.xhtml", "$pageIndex|$pageImage|$bookWidth|$bookHeight|$bookTitle|$contentText");
    writeFile(t / "OEBPS/images/close.png", "close");
}

class FixedLayoutEpubTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setCurrentPlatform(&m_platform);
        m_book = freshFolder("book");
        writeExportBook(m_book, {{"contents.xml", ContentsWithStrayEntries}});
        m_templates = freshFolder("templates");
        writePlaceholderTemplate(m_templates);
        m_output = freshFolder("out") / "book.epub";
    }
    void TearDown() override { setCurrentPlatform(nullptr); }

    bool exportTo(const fs::path &templates, std::string *error = nullptr)
    {
        return runExport<QZEpubExport>(m_book, templates, m_output, error);
    }

    QZLinuxPlatform m_platform;
    fs::path m_book, m_templates, m_output;
};

TEST_F(FixedLayoutEpubTest, ArchiveHoldsTheStandardFilesPagesAndMediaInOrder)
{
    ASSERT_TRUE(exportTo(m_templates));
    const auto entries = readArchive(m_output);
    const std::vector<std::string> expected = {
        "mimetype", "META-INF/com.apple.ibooks.display-options.xml", "META-INF/container.xml", "OEBPS/content.opf",
        "OEBPS/cssstyles.css", "OEBPS/ebook.js", "OEBPS/jquery.js", "OEBPS/sprintf.js", "OEBPS/toc.ncx",
        "OEBPS/nav.xhtml", "OEBPS/page01.xhtml", "OEBPS/images/page01.jpg", "OEBPS/page02.xhtml", "OEBPS/images/page02.jpg",
        "OEBPS/page03.xhtml", "OEBPS/images/page03.jpg",
        "OEBPS/data/buttons.xml", "OEBPS/data/videos.xml", "OEBPS/data/sounds.xml", "OEBPS/images/close.png",
        // links: page 1, page 2, then page 3's image action and its links
        "OEBPS/data/page1_links.xml", "OEBPS/data/page2_links.xml", "OEBPS/images/big.jpg", "OEBPS/data/page3_links.xml",
        // sounds by page: page 1's s.mp3 from another folder, then page 3's
        "OEBPS/audios/s.mp3", "OEBPS/audios/s-2.mp3", "OEBPS/videos/v.mp4",
        // buttons: page 1's close.png (not the close button's), page 2's action sound and picture
        "OEBPS/images/close-2.png", "OEBPS/audios/click.mp3", "OEBPS/images/b__r.png"};
    EXPECT_EQ(entryNames(entries), expected);
    for (const ArchiveEntry &entry : entries)
        EXPECT_EQ(entry.method, 0) << entry.name; // stored

    // mimetype first: its local header right at the start, no extra field.
    const std::string bytes = readFile(m_output);
    ASSERT_GT(bytes.size(), 58u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(bytes.substr(26, 4), std::string("\x08\0\0\0", 4)); // name length 8, extra length 0
    EXPECT_EQ(bytes.substr(30, 28), "mimetypeapplication/epub+zip");

    // Each media file is its book file; the SWF page has its design picture.
    EXPECT_EQ(entryBytes(entries, "OEBPS/images/page03.jpg"), readFile(m_book / "content/design/page3.jpg"));
    EXPECT_EQ(entryBytes(entries, "OEBPS/images/close-2.png"), readFile(m_book / "content/buttons/close.png"));
    EXPECT_EQ(entryBytes(entries, "OEBPS/images/close.png"), "close");
    // The data files name the media as the package holds them.
    const std::string sounds = entryBytes(entries, "OEBPS/data/sounds.xml");
    EXPECT_NE(sounds.find("url=\"audios/s-2.mp3\""), std::string::npos) << sounds;
    EXPECT_NE(sounds.find("url=\"audios/s.mp3\""), std::string::npos) << sounds;
    const std::string buttons = entryBytes(entries, "OEBPS/data/buttons.xml");
    EXPECT_NE(buttons.find("image=\"images/b__r.png\""), std::string::npos) << buttons;
    EXPECT_NE(buttons.find("destination=\"audios/click.mp3\""), std::string::npos) << buttons;
    EXPECT_NE(entryBytes(entries, "OEBPS/data/page3_links.xml").find("destination=\"images/big.jpg\""), std::string::npos);
    EXPECT_NE(entryBytes(entries, "OEBPS/data/videos.xml").find("url=\"videos/v.mp4\""), std::string::npos);
}

// Every entry carries the local time of the export (to the two seconds a
// ZIP time stamp holds), never the zero date 1980-01-00.
TEST_F(FixedLayoutEpubTest, EntriesCarryTheTimeOfTheExport)
{
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(exportTo(m_templates));
    const std::time_t after = std::time(nullptr);
    const auto entries = readArchive(m_output);
    ASSERT_FALSE(entries.empty());
    for (const ArchiveEntry &entry : entries) {
        std::tm local {};
        local.tm_year = int(entry.date.tm_year) - 1900;
        local.tm_mon = int(entry.date.tm_mon);
        local.tm_mday = int(entry.date.tm_mday);
        local.tm_hour = int(entry.date.tm_hour);
        local.tm_min = int(entry.date.tm_min);
        local.tm_sec = int(entry.date.tm_sec);
        local.tm_isdst = -1;
        const std::time_t stamp = std::mktime(&local);
        EXPECT_GE(entry.date.tm_mday, 1u) << entry.name;
        EXPECT_GE(stamp, before - 2) << entry.name;
        EXPECT_LE(stamp, after) << entry.name;
    }
}

TEST_F(FixedLayoutEpubTest, DocumentsAreFilledFromTheBook)
{
    ASSERT_TRUE(exportTo(m_templates));
    const auto entries = readArchive(m_output);
    auto item = [](const std::string &id, const std::string &href, const std::string &type) {
        return "<item id=\"" + id + "\" href=\"" + href + "\" media-type=\"" + type + "\" />\n";
    };
    const std::string opf =
        "My Book  Co|My Book  Co|Ann Lee|"
        "<item id=\"page01\" href=\"page01.xhtml\" media-type=\"application/xhtml+xml\" properties=\"scripted\" />"
        "<item id=\"page02\" href=\"page02.xhtml\" media-type=\"application/xhtml+xml\" properties=\"scripted\" />"
        "<item id=\"page03\" href=\"page03.xhtml\" media-type=\"application/xhtml+xml\" properties=\"scripted\" />|" +
        item("pageImage02", "images/page02.jpg", "image/jpeg") + item("pageImage03", "images/page03.jpg", "image/jpeg") +
        "|<itemref idref=\"page02\" />\n<itemref idref=\"page03\" />\n|" + item("buttons", "data/buttons.xml", "text/xml") +
        item("videos", "data/videos.xml", "text/xml") + item("sounds", "data/sounds.xml", "text/xml") +
        item("closeButton", "images/close.png", "image/png") + item("dataItem1", "data/page1_links.xml", "text/xml") +
        item("dataItem2", "data/page2_links.xml", "text/xml") + item("dataItem3", "images/big.jpg", "image/jpeg") +
        item("dataItem4", "data/page3_links.xml", "text/xml") + item("dataItem5", "audios/s.mp3", "audio/mpeg") +
        item("dataItem6", "audios/s-2.mp3", "audio/mpeg") + item("dataItem7", "videos/v.mp4", "video/mp4") +
        item("dataItem8", "images/close-2.png", "image/png") + item("dataItem9", "audios/click.mp3", "audio/mpeg") +
        item("dataItem10", "images/b__r.png", "image/png");
    EXPECT_EQ(entryBytes(entries, "OEBPS/content.opf"), opf);

    auto navPoint = [](const std::string &id, int order, const std::string &label, int page, const std::string &children) {
        return "<navPoint id=\"" + id + "\" playOrder=\"" + std::to_string(order) + "\">\n<navLabel>\n<text>" + label +
               "</text>\n</navLabel>\n<content src=\"page0" + std::to_string(page) + ".xhtml\"/>\n" + children +
               "\n</navPoint>\n";
    };
    // Entries without a page of the book give way to their children; one
    // without a label goes with its children; play orders follow the pages.
    EXPECT_EQ(entryBytes(entries, "OEBPS/toc.ncx"),
              "My Book  Co|" + navPoint("page01-1", 1, "Part  One", 1, navPoint("page02-2", 2, "Chapter", 2, "")) +
                  navPoint("page03-3", 3, "End", 3, ""));
    EXPECT_EQ(entryBytes(entries, "OEBPS/nav.xhtml"),
              "My Book  Co|<li><a href=\"page01.xhtml\">Part  One</a><ol>\n<li><a href=\"page02.xhtml\">Chapter</a></li>\n"
              "</ol></li>\n<li><a href=\"page03.xhtml\">End</a></li>\n");

    EXPECT_EQ(entryBytes(entries, "OEBPS/page02.xhtml"), "2|images/page02.jpg|600|800|My Book  Co|Second");
    EXPECT_EQ(entryBytes(entries, "OEBPS/cssstyles.css"), "600px|800px");
    EXPECT_EQ(entryBytes(entries, "OEBPS/ebook.js"), "600|800|3");

    // Twelve steps, the last at 1.
    ASSERT_EQ(fractions.size(), 12u);
    EXPECT_FLOAT_EQ(fractions.front(), 1.0f / 12);
    EXPECT_FLOAT_EQ(fractions.back(), 1.0f);
}

// The play order follows the navigation points: each page they lead to is
// numbered as a point first leads to it, and the points to one page share
// its number. Repeated and skipped pages leave no gap in the numbers.
TEST_F(FixedLayoutEpubTest, PlayOrderFollowsTheNavigationPoints)
{
    writeExportBook(m_book, {{"contents.xml", ContentsRepeatingAndSkippingPages}});
    ASSERT_TRUE(exportTo(m_templates));
    const std::string ncx = entryBytes(readArchive(m_output), "OEBPS/toc.ncx");
    EXPECT_EQ(attributeValues(ncx, "playOrder"), std::vector<std::string>({"1", "1", "2", "1", "3", "2"})) << ncx;
    EXPECT_EQ(attributeValues(ncx, "id"),
              std::vector<std::string>({"page01-1", "page01-2", "page03-3", "page01-4", "page02-5", "page03-6"}));
    EXPECT_EQ(attributeValues(ncx, "src"), std::vector<std::string>({"page01.xhtml", "page01.xhtml", "page03.xhtml",
                                                                      "page01.xhtml", "page02.xhtml", "page03.xhtml"}));

    // The shipped template's cover point leads to page 1 with number 1: the
    // outline's points come after it, and one back to page 1 shares it.
    writeExportBook(m_book, {{"contents.xml", ContentsStartingAfterTheCover}});
    ASSERT_TRUE(exportTo(fs::path(QUILLORA_PROGRAM_FOLDER) / "epubTemplate"));
    const std::string shipped = entryBytes(readArchive(m_output), "OEBPS/toc.ncx");
    EXPECT_EQ(attributeValues(shipped, "playOrder"), std::vector<std::string>({"1", "2", "3", "2", "1"})) << shipped;
    EXPECT_EQ(attributeValues(shipped, "src"), std::vector<std::string>({"page01.xhtml", "page02.xhtml", "page03.xhtml",
                                                                          "page02.xhtml", "page01.xhtml"}));
}

// The navigation carries every level of the contents, and the NCX names its
// depth; the shipped template's cover point is one level of its own.
TEST_F(FixedLayoutEpubTest, NavigationCarriesEveryLevelOfTheContents)
{
    const struct
    {
        const char *name;
        std::string contents;
        int depth;
    } cases[] = {
        {"none", "<contents/>", 1},
        {"two levels", ContentsStartingAfterTheCover, 2},
        {"six levels", chainOfContents(6, 3), 6},
        {"as deep as the importer writes", chainOfContents(kMaxContentsDepth, 3), kMaxContentsDepth},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeExportBook(m_book, {{"contents.xml", c.contents}});
        ASSERT_TRUE(exportTo(fs::path(QUILLORA_PROGRAM_FOLDER) / "epubTemplate"));
        const auto entries = readArchive(m_output);
        const std::string ncx = entryBytes(entries, "OEBPS/toc.ncx");
        EXPECT_EQ(nestingOf(ncx, "navPoint"), c.depth) << ncx;
        EXPECT_EQ(ncxDepthOf(ncx), std::to_string(c.depth));
        EXPECT_EQ(nestingOf(entryBytes(entries, "OEBPS/nav.xhtml"), "li"), c.depth);
    }
}

// The package document of the shipped template names the book's author, and
// has no creator for a book without one.
TEST_F(FixedLayoutEpubTest, PackageDocumentNamesTheAuthorOnlyWhenThereIsOne)
{
    const struct
    {
        const char *author;
        const char *creator;  // null: no dc:creator element
    } cases[] = {{"O'Neil", "O'Neil"}, {"Ann Lee", "Ann Lee"}, {"  ", nullptr}, {"", nullptr}};
    const fs::path shipped = fs::path(QUILLORA_PROGRAM_FOLDER) / "epubTemplate";
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("author \"") + c.author + "\"");
        writeExportBook(m_book, {{"bookinfo.xml", std::string("<bookinfo pageWidth=\"600\" pageHeight=\"800\" title=\"T\" author=\"") +
                                                      c.author + "\"/>"}});
        ASSERT_TRUE(exportTo(shipped));
        const std::string opf = entryBytes(readArchive(m_output), "OEBPS/content.opf");
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(opf.c_str()), tinyxml2::XML_SUCCESS) << opf;
        const tinyxml2::XMLElement *metadata = document.RootElement()->FirstChildElement("metadata");
        ASSERT_NE(metadata, nullptr);
        const tinyxml2::XMLElement *creator = metadata->FirstChildElement("dc:creator");
        if (c.creator) {
            ASSERT_NE(creator, nullptr) << opf;
            EXPECT_STREQ(creator->GetText(), c.creator);
        } else {
            EXPECT_EQ(creator, nullptr) << opf;
        }
    }
}

TEST_F(FixedLayoutEpubTest, ShippedTemplatePassesEpubcheck)
{
    const std::string deepOutline = chainOfContents(8, 3);
    const struct
    {
        const char *name;
        const char *bookinfo;
        const char *contents;
    } cases[] = {
        // Quotes in the title, which the templates also put in attributes.
        {"quotes", "<bookinfo pageWidth=\"600\" pageHeight=\"800\" title=\"Say &quot;Hi&quot; &amp; 'bye'\" author=\"O'Neil\"/>",
         ContentsWithStrayEntries},
        // An outline whose first entry leads past the cover's page, as real manuals have.
        {"outline after the cover", "<bookinfo pageWidth=\"600\" pageHeight=\"800\" title=\"Manual\" author=\"A\"/>",
         ContentsStartingAfterTheCover},
        // Contents eight levels deep.
        {"deep outline", "<bookinfo pageWidth=\"600\" pageHeight=\"800\" title=\"Deep\" author=\"A\"/>",
         deepOutline.c_str()},
        // A book made on the command line has no author: an empty creator is
        // invalid. Its outline repeats and skips pages.
        {"no author", "<bookinfo pageWidth=\"600\" pageHeight=\"800\" title=\"Plain\" author=\"  \"/>",
         ContentsRepeatingAndSkippingPages},
    };
    const fs::path shipped = fs::path(QUILLORA_PROGRAM_FOLDER) / "epubTemplate";
    ASSERT_TRUE(fs::exists(shipped / "FixedlayoutTemplate/OEBPS/jquery.js")) << "jQuery is copied in by the build";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeExportBook(m_book, {{"contents.xml", c.contents}, {"bookinfo.xml", c.bookinfo}});
        ASSERT_TRUE(exportTo(shipped));
        const fs::path report = m_output.parent_path() / "epubcheck.txt";
        const int status =
            runCommand("java -jar /usr/bin/epubcheck '" + m_output.string() + "' > '" + report.string() + "' 2>&1");
        const std::string text = readFile(report);
        EXPECT_EQ(status, 0) << text;
        EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
        EXPECT_EQ(text.find("FATAL"), std::string::npos) << text;
    }
    EXPECT_EQ(entryBytes(readArchive(m_output), "OEBPS/content.opf").find("dc:creator"), std::string::npos);
}

TEST_F(FixedLayoutEpubTest, PageThatIsNotAJpegFailsTheExportNamingIt)
{
    const std::string jpeg = readFile(m_book / "content/pages/page2.jpg");
    ASSERT_GT(jpeg.size(), 100u);
    const struct
    {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"text", "this is a text file, not a picture\n"},
        {"png", readFile(pngPicture())},
        {"cut short", jpeg.substr(0, jpeg.size() / 2)},
        {"start marker only", std::string("\xFF\xD8\xFF\xE0", 4) + "garbage behind a JPEG start"},
    };
    const fs::path page = m_book / "content/pages/page2.jpg";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(m_output);
        writeFile(page, c.bytes);
        std::string error;
        EXPECT_FALSE(exportTo(m_templates, &error));
        EXPECT_EQ(error, "page 2 is not a JPEG picture: " + page.string());
        EXPECT_FALSE(fs::exists(m_output));
        EXPECT_TRUE(leftWorkFolders().empty());
    }
    // A camera's picture (EXIF, no JFIF segment) is a JPEG all the same.
    writeFile(page, exifJpeg(pagePicture(600, 800)));
    EXPECT_TRUE(exportTo(m_templates));
}

TEST_F(FixedLayoutEpubTest, ExportLeavesTheWorkFolderOfARunningExportAlone)
{
    // Another process exports a book of the same title right now.
    const fs::path temp = m_platform.tempFolder();
    const fs::path running = temp / ("epub_My Book  Co." + std::to_string(getppid()) + "-abcdef");
    writeFile(running / "OEBPS/page01.xhtml", "theirs");
    ASSERT_TRUE(exportTo(m_templates));
    EXPECT_EQ(readFile(running / "OEBPS/page01.xhtml"), "theirs");
    EXPECT_EQ(leftWorkFolders(), std::vector<std::string>{running.filename().string()});
    fs::remove_all(running);
}

TEST_F(FixedLayoutEpubTest, FailureKeepsTheOlderOutputAndLeavesNoWorkFolder)
{
    writeFile(m_output, "older book");
    std::string error;
    EXPECT_FALSE(exportTo(m_book / "no templates", &error));
    EXPECT_EQ(error, "copy epub template error");
    EXPECT_EQ(readFile(m_output), "older book");
    EXPECT_TRUE(leftWorkFolders().empty());

    // A page picture that is missing fails at its step, with a text saying which.
    fs::remove(m_book / "content/pages/page2.jpg");
    EXPECT_FALSE(exportTo(m_templates, &error));
    EXPECT_EQ(error, "copy pages file error: " + (m_book / "content/pages/page2.jpg").string());
    EXPECT_EQ(fractions.size(), 3u);
    EXPECT_EQ(readFile(m_output), "older book");
    EXPECT_TRUE(leftWorkFolders().empty());
}

TEST_F(FixedLayoutEpubTest, BookWithoutVideosAndSoundsDocumentsExports)
{
    writeExportBook(m_book, {{"videos.xml", ""}, {"sounds.xml", ""}});
    ASSERT_TRUE(exportTo(m_templates));
    const auto entries = readArchive(m_output);
    EXPECT_NE(entryBytes(entries, "OEBPS/data/videos.xml").find("<videos/>"), std::string::npos);
    EXPECT_NE(entryBytes(entries, "OEBPS/data/sounds.xml").find("<sounds/>"), std::string::npos);
}

TEST_F(FixedLayoutEpubTest, HostileTitleStaysInsideTheTemporaryFolder)
{
    writeExportBook(m_book, {{"bookinfo.xml", "<bookinfo pageWidth=\"600\" pageHeight=\"800\" title=\"../../../escaped/x\""
                                              " author=\"a\"/>"}});
    const fs::path escaped = fs::temp_directory_path() / "escaped";
    ASSERT_TRUE(exportTo(m_templates));
    EXPECT_EQ(entryBytes(readArchive(m_output), "OEBPS/toc.ncx").substr(0, 19), "../../../escaped/x|");
    EXPECT_FALSE(fs::exists(escaped));
    EXPECT_FALSE(fs::exists(fs::temp_directory_path().parent_path() / "escaped"));
    EXPECT_TRUE(leftWorkFolders().empty());
}

} // namespace
