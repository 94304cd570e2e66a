// The XHTML page-file writer of the text-based e-book, on page models built
// by hand, and the line encoding (reading order, blanks for control characters).
#include "BookFolder.h"

#include "PageFileWriter.h"
#include "TextLineEncoding.h"
#include "TextPageLayout.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

using namespace tomeforgetest;
using namespace QZEPUB;

namespace {

using Block = std::vector<std::string>;
using Page = std::vector<Block>;

struct Written
{
    std::vector<std::string> files; // the page files' texts in order
    std::vector<int> pageFileOfPage;
    std::string all() const
    {
        std::string text;
        for (const std::string &file : files)
            text += file;
        return text;
    }
};

class TextPageLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { m_folder = freshFolder("pagefiles"); }

    // Writes the pages through a fresh layout; anchors and images are (page, value) pairs.
    Written write(const std::vector<Page> &pages, const std::vector<std::pair<int, int>> &anchors = {},
                  const std::vector<std::pair<int, std::string>> &images = {})
    {
        TextPageLayout layout;
        for (const auto &[page, index] : anchors)
            layout.addContentAnchor(page, index);
        for (const auto &[page, name] : images)
            layout.addPageImage(page, name);
        for (const Page &page : pages) {
            TextPageEntry entry;
            for (const Block &block : page) {
                TextBlockBox &box = entry.blocks.emplace_back();
                for (const std::string &line : block)
                    box.lines.push_back({false, line});
            }
            layout.addPage(std::move(entry));
        }
        setPageFileFolder(m_folder.string(), "page");
        layout.writePages();
        Written written;
        for (size_t i = 0; i < layout.pageFiles().size(); ++i) {
            EXPECT_EQ(layout.pageFiles()[i], "page" + std::to_string(i + 1) + ".html");
            written.files.push_back(readFile(m_folder / layout.pageFiles()[i]));
            tinyxml2::XMLDocument xml;
            EXPECT_EQ(xml.Parse(written.files.back().c_str()), tinyxml2::XML_SUCCESS)
                << layout.pageFiles()[i] << ":\n" << written.files.back();
        }
        written.pageFileOfPage = layout.pageFileOfPage();
        return written;
    }

    fs::path m_folder;
};

size_t count(const std::string &text, const std::string &part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The paragraphs of a page file's text, without their markup.
std::vector<std::string> paragraphs(const std::string &file)
{
    tinyxml2::XMLDocument xml;
    xml.Parse(file.c_str());
    std::vector<std::string> texts;
    const tinyxml2::XMLElement *body = xml.RootElement()->FirstChildElement("body");
    for (const tinyxml2::XMLElement *p = body->FirstChildElement("p"); p; p = p->NextSiblingElement("p"))
        if (p->GetText()) {
            const std::string text = p->GetText();
            texts.push_back(text.substr(text.find_first_not_of(' ')));
        }
    return texts;
}

TEST(TextPageNumbers, OnlyShortNumbersAndSmallRomanNumeralsArePageNumbers)
{
    const struct {
        const char *text;
        bool pageNumber;
    } cases[] = {{"23", true}, {"7", true}, {"ii", true}, {"i", true}, {"iii", true}, {"12a", true}, {" 5", true},
                 {"iv", false}, {"v", false}, {"0", false}, {"1234", false}, {"", false}, {"a1", false}};
    for (const auto &c : cases)
        EXPECT_EQ(isPageNumberText(c.text), c.pageNumber) << c.text;
}

TEST_F(TextPageLayoutTest, RunningHeaderIsDroppedOnlyWhereItRepeats)
{
    const Written w = write({
        {{"Book Title"}, {"First text."}},
        {{"Book Title"}, {"Second text."}},
        {{"Single head"}, {"Book Title"}, {"Third text."}},
    });
    const std::string all = w.all();
    EXPECT_EQ(count(all, "Book Title"), 1u); // kept where it is no first line
    EXPECT_NE(all.find("Single head"), std::string::npos);
    EXPECT_NE(all.find("First text."), std::string::npos);
}

TEST_F(TextPageLayoutTest, PageNumberLinesAreDroppedAndTheParagraphGoesOn)
{
    const Written w = write({
        {{"A sentence that breaks", "across", "23"}},
        {{"the page and ends."}, {"iv"}, {"Next block", "0"}, {"1234"}, {"12a"}},
    });
    const std::vector<std::string> texts = paragraphs(w.files.at(0));
    // Lines of a block join with a blank; a block after a dropped number continues it.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "A sentence that breaks across the page and ends."), texts.end())
        << w.all();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "iv"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Next block 0"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1234"), texts.end());
    EXPECT_EQ(w.all().find("12a"), std::string::npos);
    EXPECT_EQ(count(w.all(), "23"), 1u); // in 1234 only
}

TEST_F(TextPageLayoutTest, LineTextIsEscaped)
{
    const Written w = write({{{"a<b & 'c' \"d\">"}}});
    EXPECT_NE(w.all().find("a&lt;b &amp; &apos;c&apos; &quot;d&quot;&gt;"), std::string::npos);
}

TEST_F(TextPageLayoutTest, PageFilesCloseOnlyAtParagraphStartsOnceTheyHoldEnough)
{
    // 30 pages of 4 paragraphs of about 400 bytes; page 17 opens with an
    // anchor (it closes a paragraph just when a file is due).
    std::vector<Page> pages;
    for (int p = 1; p <= 30; ++p) {
        Page page;
        for (int b = 0; b < 4; ++b)
            page.push_back({"Paragraph " + std::to_string(p) + "." + std::to_string(b) + " " + std::string(380, 'x'),
                            "end of it."});
        pages.push_back(page);
    }
    const Written w = write(pages, {{17, 0}, {17, 1}});
    ASSERT_GT(w.files.size(), 3u);
    size_t paragraphCount = 0;
    for (size_t i = 0; i < w.files.size(); ++i) {
        const std::vector<std::string> texts = paragraphs(w.files[i]);
        size_t bytes = 0;
        for (const std::string &text : texts) {
            bytes += text.size();
            if (text.rfind("Paragraph ", 0) == 0) {
                EXPECT_EQ(text.substr(text.size() - 10), "end of it.") << "split paragraph in file " << i + 1;
                ++paragraphCount;
            }
        }
        if (i + 1 < w.files.size()) {
            EXPECT_GE(bytes, 9500u) << "file " << i + 1;
        }
    }
    EXPECT_EQ(paragraphCount, 120u);
    // PDF page -> page file that holds its start, ascending from 1.
    ASSERT_EQ(w.pageFileOfPage.size(), 30u);
    EXPECT_EQ(w.pageFileOfPage.front(), 1);
    EXPECT_EQ(w.pageFileOfPage.back(), static_cast<int>(w.files.size()));
    EXPECT_TRUE(std::is_sorted(w.pageFileOfPage.begin(), w.pageFileOfPage.end()));
}

TEST_F(TextPageLayoutTest, AnchorOnAPageThatStartsWhileAFileIsDueKeepsFilesWellFormed)
{
    // The anchor closes the open paragraph; the file that is then due must
    // not close it a second time (write() parses every file).
    const Written w = write({{Block(20, std::string(550, 'y'))}, {{"After the anchor"}}}, {{2, 0}});
    ASSERT_EQ(w.files.size(), 2u);
    EXPECT_NE(w.files[0].find("PDFContent0-2"), std::string::npos);
    EXPECT_EQ(paragraphs(w.files[1]), std::vector<std::string>({"After the anchor"}));
}

TEST_F(TextPageLayoutTest, OverlongParagraphEndsAtASentenceEnd)
{
    Block block;
    for (int i = 0; i < 600; ++i)
        block.push_back(std::string(60, 'w') + (i % 10 == 9 ? " stop." : " on"));
    const Written w = write({{block}});
    size_t lines = 0;
    for (const std::string &file : w.files)
        for (const std::string &text : paragraphs(file)) {
            EXPECT_LE(text.size(), TextPageLayout::ParagraphSoftBound + 700);
            EXPECT_EQ(text.substr(text.size() - 5), "stop.");
            lines += count(text, "w ");
        }
    EXPECT_EQ(lines, 600u); // nothing lost
    EXPECT_GT(w.files.size(), 1u);
}

TEST_F(TextPageLayoutTest, AnchorsOpenTheirPagesUnderTheEntrysOwnNumber)
{
    // Entries out of page order: entry 0 points to page 3, entry 1 to page 1, entry 2 to page 3.
    const Written w = write({{{"One"}}, {{"Two", "goes on"}}, {{"Three"}}}, {{3, 0}, {1, 1}, {3, 2}, {0, 3}});
    const std::string all = w.all();
    const size_t one = all.find("<p><a id=\"PDFContent1-1\"></a></p>");
    const size_t three0 = all.find("<p><a id=\"PDFContent0-3\"></a></p>");
    const size_t three2 = all.find("<p><a id=\"PDFContent2-3\"></a></p>");
    ASSERT_NE(one, std::string::npos);
    ASSERT_NE(three0, std::string::npos);
    ASSERT_NE(three2, std::string::npos);
    EXPECT_LT(one, all.find("One"));
    EXPECT_LT(all.find("goes on"), three0);
    EXPECT_LT(three0, three2);
    EXPECT_LT(three2, all.find("Three"));
    EXPECT_EQ(count(all, "PDFContent"), 3u); // no slot for page 0
}

TEST_F(TextPageLayoutTest, PicturesFollowTheirPagesText)
{
    const Written w = write({{{"Before"}}, {{"Text of two"}}, {}}, {},
                            {{2, "page_2_0.jpg"}, {2, "page_2_1.jpg"}, {3, "page_3_0.jpg"}});
    const std::string all = w.all();
    const size_t first = all.find("<img  alt=\"\" src=\"images/page_2_0.jpg\"/>\n");
    const size_t second = all.find("<img  alt=\"\" src=\"images/page_2_1.jpg\"/>\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(all.find("Text of two"), first);
    EXPECT_LT(first, second);
    EXPECT_LT(second, all.find("page_3_0.jpg"));
}

TEST_F(TextPageLayoutTest, BookWithoutTextGivesOnePageFile)
{
    const Written w = write({{}, {}}, {}, {{2, "page_2_0.jpg"}});
    ASSERT_EQ(w.files.size(), 1u);
    EXPECT_EQ(w.files[0], "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n"
                          " <html xmlns=\"http://www.w3.org/1999/xhtml\">\n\n<head>\n<title></title> </head>\n<body>\n"
                          "<p><img  alt=\"\" src=\"images/page_2_0.jpg\"/>\n</p><p></p> </body> </html>\n");
    EXPECT_EQ(w.pageFileOfPage, std::vector<int>({1, 1}));
}

// The characters of a line in page order, each of the kind the table gives it.
std::vector<BidiChar> line(const std::u32string &text)
{
    std::vector<BidiChar> chars;
    for (const char32_t c : text)
        chars.push_back({c, bidiKindOf(c)});
    return chars;
}

TEST(TextLineEncoding, LinesComeOutInReadingOrderWithoutControlCharacters)
{
    const std::string rle = "\xE2\x80\xAB", lre = "\xE2\x80\xAA", pdf = "\xE2\x80\xAC";
    const std::string shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    const struct {
        std::u32string line;
        bool leftToRightPage;
        std::string text;
    } cases[] = {
        {U"a\tb", true, "a b"},                               // control character in left-to-right text
        {U"\u05DD\u05D5\u05DC\u05E9", false, rle + shalom + pdf}, // Hebrew in page order, read from the right
        {U"\u05DD\x01\u05E9", false, rle + "\xD7\xA9 \xD7\x9D" + pdf}, // control character in right-to-left text
        {U"ab 12 \u05E9", false, rle + "\xD7\xA9 " + lre + "ab 12" + pdf + pdf}, // Latin and digits keep their order
        {U"x \u05DD\u05E9", true, "x " + rle + "\xD7\xA9\xD7\x9D" + pdf}, // Hebrew on a left-to-right page
        // ba, then ha with its fatha: the mark stays after its letter
        {U"\u0628\u062D\u064E", false, rle + "\xD8\xAD\xD9\x8E\xD8\xA8" + pdf},
        {U"\uFFFE\U0001F600k", true, " \xF0\x9F\x98\x80k"}, // what XML cannot carry
    };
    for (const auto &c : cases)
        EXPECT_EQ(encodeLineText(line(c.line), c.leftToRightPage), c.text) << c.text;
}

TEST(TextLineEncoding, RightToLeftLigaturesArePutInPageOrder)
{
    // A glyph standing for ha, fatha, ba (reading order), then a blank and h.
    const uint32_t glyph[] = {0x062D, 0x064E, 0x0628, ' ', 'h'};
    EXPECT_EQ(glyphTextInPageOrder(glyph, 5), std::vector<uint32_t>({0x0628, 0x062D, 0x064E, ' ', 'h'}));
    const uint32_t latin[] = {'f', 'i'};
    EXPECT_EQ(glyphTextInPageOrder(latin, 2), std::vector<uint32_t>({'f', 'i'}));
}

} // namespace
