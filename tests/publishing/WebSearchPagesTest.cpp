/*
 * Tests the making of the web search pages. The fixture writes data/search.xml from page texts
 * into a temporary publication folder, runs MakeWebSearchPages on it, and reads back what lands
 * under WebSearch. The cases cover file names and summary links, the mobile script's values, the
 * 200-character description, escaping, and what happens without search.xml or when the progress
 * cancels partway.
 */
#include "PublishingTestSupport.h"
#include "TestPaths.h"
#include "book/BookXmlLines.h"
#include "publishing/WebSearchPages.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A publication folder whose data/search.xml holds the given page texts.
class WebSearchPagesTest : public ::testing::Test
{
protected:
    // out ends in a slash, so every path below is appended to it directly; dir removes the folder
    // when the fixture ends.
    void SetUp() override
    {
        out = dir.path() + "/";
        QDir().mkpath(out + "data");
    }
    void WriteSearchXml(const QStringList &texts)
    {
        // Lines end in CRLF, and page n (counting from 1) gets the lines SearchPageLines makes of
        // texts[n - 1].
        QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<search>\r\n";
        for (int n = 1; n <= texts.size(); ++n)
            xml += bookxml::SearchPageLines(n, texts[n - 1]).join("\r\n") + "\r\n";
        xml += "</search>\r\n";
        ASSERT_TRUE(WriteAll(out + "data/search.xml", xml.toUtf8()));
    }
    // The page count is passed on its own, so it may differ from how many texts search.xml holds.
    TWebSearchResult Make(int pages, bool mobile, const QString &title = "Tour")
    {
        return MakeWebSearchPages({out, testpaths::programFolder(), title, pages, mobile});
    }
    // ReadText drops a leading UTF-8 byte order mark, so text matches do not trip over it.
    QString Page(int n) { return ReadText(out + "WebSearch/" + WebSearchPageName(n)); }

    QTemporaryDir dir;
    QString out;
};

} // namespace

TEST_F(WebSearchPagesTest, TwelvePagesGiveTwelveFilesAndSummaryLines)
{
    QStringList texts;
    for (int n = 1; n <= 12; ++n)
        texts << QString("Text of page %1").arg(n);
    WriteSearchXml(texts);
    const TWebSearchResult result = Make(12, false);
    EXPECT_TRUE(result.ErrorText.isEmpty()) << result.ErrorText.toStdString();
    EXPECT_EQ(result.PagesWritten, 12);
    QStringList expected{"summary.html"};
    for (int n = 1; n <= 12; ++n)
        expected << QString("page%1.html").arg(n, 4, 10, QChar('0'));
    expected.sort();
    EXPECT_EQ(QDir(out + "WebSearch").entryList(QDir::Files, QDir::Name), expected);
    // The raw bytes are read here because ReadText would strip the byte order mark being checked.
    EXPECT_TRUE(ReadAll(out + "WebSearch/page0001.html").startsWith("\xEF\xBB\xBF"));
    const QString summary = ReadText(out + "WebSearch/summary.html");
    EXPECT_EQ(summary.count(QRegularExpression("<a href=\"page\\d{4}\\.html\">Tour - Page \\d+</a><br/>\r\n")), 12);
    EXPECT_TRUE(summary.contains("\r\n<a href=\"page0001.html\">Tour - Page 1</a><br/>\r\n"
                                 "<a href=\"page0002.html\">Tour - Page 2</a><br/>\r\n"));
    EXPECT_TRUE(Page(7).contains("Text of page 7"));
    // The four-digit padding does not cut larger numbers: 10000 gives page10000.html.
    EXPECT_EQ(WebSearchPageName(10000), "page10000.html");
}

TEST_F(WebSearchPagesTest, MobileScriptGetsThePageIndexAndTheUpperFolder)
{
    WriteSearchXml({"a", "b", "c"});
    Make(3, true);
    const QString page = Page(3);
    // Page 3 carries 2, one less than its number, and a link up one folder to html5.html.
    EXPECT_TRUE(page.contains("parseInt(\"2\", 10)"));
    EXPECT_TRUE(page.contains("\"../html5.html?page=\""));
    EXPECT_FALSE(page.contains("ThisisStartNum"));

    Make(3, false);
    EXPECT_FALSE(Page(3).contains("html5.html"));
}

TEST_F(WebSearchPagesTest, DescriptionIsTheFirst200CharactersOfTheJoinedText)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    struct
    {
        const char *name;
        QString text;
        QString description;
    } cases[] = {
        {"500 characters", QString(500, 'x'), QString(200, 'x')},
        {"short", "few words", "few words"},
        {"characters outside the BMP", QString(199, 'y') + smile + smile, QString(199, 'y') + smile},
        {"umlauts count once", QString(300, QChar(0xE4)), QString(200, QChar(0xE4))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Counting is by characters: 199 y plus one smile is 200 characters but 201 UTF-16 units,
        // so only the second smile is cut.
        EXPECT_EQ(WebSearchDescription(c.text), c.description);
    }

    WriteSearchXml({"first line\r\nsecond line\r\n\r\nlast"});
    Make(1, false);
    // Each CRLF in the page text becomes one space, so the empty line leaves two spaces before
    // last.
    EXPECT_TRUE(Page(1).contains("<div class=\"page-text\">first line second line  last</div>"));
}

TEST_F(WebSearchPagesTest, TitleAndPageTextAreEscaped)
{
    WriteSearchXml({"a <b>bold</b> claim ]]> & more", ""});
    Make(2, false, "Tom & <Jerry>");
    const QString page = Page(1);
    EXPECT_TRUE(page.contains("a &lt;b&gt;bold&lt;/b&gt; claim ]]&gt; &amp; more"));
    EXPECT_FALSE(page.contains("<b>"));
    EXPECT_TRUE(page.contains("<title>Tom &amp; &lt;Jerry&gt; - Page 1</title>"));
    EXPECT_TRUE(Page(2).contains("<meta name=\"description\" content=\"\">"));
    EXPECT_TRUE(ReadText(out + "WebSearch/summary.html").contains("Tom &amp; &lt;Jerry&gt; - Page 2"));
}

TEST_F(WebSearchPagesTest, WithoutSearchXmlTheFolderStaysEmptyAndCancelKeepsTheSummary)
{
    // With no search.xml the call reports no error and writes nothing into WebSearch.
    EXPECT_TRUE(Make(3, false).ErrorText.isEmpty());
    EXPECT_TRUE(QDir(out + "WebSearch").isEmpty());

    WriteSearchXml({"a", "b", "c", "d"});
    TestProgress progress;
    // The third progress call sets the cancel flag; the run stops with two pages written and a
    // summary that links just those two.
    progress.cancelAtTick = 3;
    const TWebSearchResult result = MakeWebSearchPages({out, testpaths::programFolder(), "T", 4, false}, &progress);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(result.PagesWritten, 2);
    EXPECT_EQ(ReadText(out + "WebSearch/summary.html").count("<a href=\"page"), 2);
}
