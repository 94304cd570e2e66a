// Line formats of contents.xml / search.xml and appending to existing files.
#include "QtPrinters.h"
#include "book/BookXmlLines.h"
#include "common/Formats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace bookxml;

namespace {

// The three bytes that every saved file in these tests starts with, including files whose old
// bytes had none, as the test at 139 shows.
QByteArray bom() { return QByteArray("\xEF\xBB\xBF"); }

// Writes raw bytes to set up a file that already exists before a LineDocument starts on it. An
// ASSERT failure here returns only from this helper, not from the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Each of & < > " ' becomes its entity, and an existing entity is escaped again rather than kept,
// so escaping twice is never a no-op. Plain, empty and multi-byte UTF-8 text pass through
// unchanged.
TEST(BookXmlEscape, TableOfTexts)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"Q&A <1>", "Q&amp;A &lt;1&gt;"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"it's", "it&apos;s"},
        {"&lt;", "&amp;lt;"},          // an entity-looking title is escaped, not kept
        {"a > b & c < d", "a &gt; b &amp; c &lt; d"},
        {"plain", "plain"},
        {"", ""},
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"}, // non-ASCII kept as is
    };
    for (const Case &c : cases) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(EscapeText(in), QString::fromUtf8(c.out)) << c.in;
        // Whatever EscapeText produces, UnescapeText must turn back into the exact input, so the
        // pair is lossless for every case in the table.
        EXPECT_EQ(UnescapeText(EscapeText(in)), in) << c.in;
    }
}

// Control characters below 0x20 other than tab, CR and LF are removed, and so is 0xFFFE. A
// character outside the 16-bit range, held as a surrogate pair, is kept. EscapeText and
// SearchTextLine apply the same filter before their own work.
TEST(BookXmlEscape, CharactersXmlCannotHoldAreDropped)
{
    const QString controls = QString("a") + QChar(0x01) + "b" + QChar(0x0C) + "c" + QChar(0x1F) + QChar(0xFFFE) + "d";
    EXPECT_EQ(XmlText(controls), "abcd");
    EXPECT_EQ(XmlText("tab\tcr\rlf\n"), "tab\tcr\rlf\n");
    EXPECT_EQ(XmlText(QString::fromUtf8("\xF0\x9F\x93\x96 book")), QString::fromUtf8("\xF0\x9F\x93\x96 book"));
    EXPECT_EQ(EscapeText(QString("x") + QChar(0x02) + "&"), "x&amp;");
    EXPECT_EQ(SearchTextLine(QString("p") + QChar(0x03) + "q"), "     <text><![CDATA[pq]]></text>");
}

// Content lines are indented two spaces and search text lines five. A bare LF inside page text is
// written as CR LF within the CDATA, so "one\ntwo" becomes "one\r\ntwo".
TEST(BookXmlLines, ContentAndSearchLineShapes)
{
    EXPECT_EQ(DeclarationLine(), "<?xml version = \"1.0\" encoding = \"UTF-8\"?>");
    EXPECT_EQ(ContentOpenLine("A", "3"), "  <content title=\"A\" page=\"3\">");
    EXPECT_EQ(ContentLeafLine("A", "3"), "  <content title=\"A\" page=\"3\"/>");
    EXPECT_EQ(ContentCloseLine(), "  </content>");
    EXPECT_EQ(SearchPageLines(12, "one\ntwo"),
              QStringList({"  <page pageNumber = \"12\">", "     <text><![CDATA[one\r\ntwo]]></text>", "  </page>"}));
}

// Each text here puts "]]>" somewhere awkward: in the middle, as the whole text, split across the
// end, or doubled. The line may reopen sections to carry it, but reading the page back must give
// the text exactly.
TEST(BookXmlLines, CdataEndInsidePageTextIsSplitAndReadBack)
{
    const QStringList texts = {"a ]]> b", "]]>", "ends with ]]", "x]]></text>y", "]]]]>>", "no markers"};
    for (const QString &text : texts) {
        const QString line = SearchTextLine(text);
        // Only the final "]]>" of the line closes a section that is not reopened.
        const QString inner = line.mid(QString("     <text><![CDATA[").size());
        EXPECT_TRUE(inner.endsWith("]]></text>")) << text;
        // Builds a whole search.xml with CR LF breaks, the same shape LineDocument saves, so that
        // SearchPageText is tested on realistic input.
        const QString file = DeclarationLine() + "\r\n<eBook>\r\n" + SearchPageLines(4, text).join("\r\n") + "\r\n</eBook>\r\n";
        bool found = false;
        EXPECT_EQ(SearchPageText(file, 4, &found), text) << text;
        EXPECT_TRUE(found);
    }
}

// Pages 1 and 11 are both present so that a lookup for page 1 cannot stop at the line of page 11,
// whose number starts with the same digit.
TEST(BookXmlLines, SearchPageTextFindsThePageByItsOpeningLine)
{
    const QString file = DeclarationLine() + "\r\n<eBook>\r\n" + SearchPageLines(1, "first").join("\r\n") + "\r\n" +
                         SearchPageLines(11, "eleventh").join("\r\n") + "\r\n</eBook>\r\n";
    EXPECT_EQ(SearchPageText(file, 1), "first");
    EXPECT_EQ(SearchPageText(file, 11), "eleventh");
    // Starts as true so the check below proves that SearchPageText sets it to false for a missing
    // page, not merely leaves it alone.
    bool found = true;
    EXPECT_EQ(SearchPageText(file, 2, &found), "");
    EXPECT_FALSE(found);
}

TEST(BookXmlLines, SplitLinesLikeALineList)
{
    // CR LF, a lone LF and a lone CR each count as a single break. A final break adds no empty
    // line, but a blank line before it does, and empty input gives an empty list.
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n"), QStringList({"a"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), QStringList({"a", ""}));
    EXPECT_EQ(SplitLines(""), QStringList());
}

// Start on a missing file makes a new document. Save then writes the marker bytes, the
// declaration, the opening root tag, the added lines and the closing tag, each ending in CR LF.
TEST(LineDocumentTest, NewDocumentGoldenBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("contents.xml");
    LineDocument doc;
    ASSERT_TRUE(doc.Start(path, "contents"));
    EXPECT_TRUE(doc.IsNew());
    doc.Add(ContentOpenLine("A", "1"));
    doc.Add(ContentLeafLine("B", "2"));
    doc.Add(ContentCloseLine());
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(ReadBytesFile(path), bom() +
              "<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n"
              "<contents>\r\n"
              "  <content title=\"A\" page=\"1\">\r\n"
              "  <content title=\"B\" page=\"2\"/>\r\n"
              "  </content>\r\n"
              "</contents>\r\n");
}

TEST(LineDocumentTest, AppendGoesBeforeTheClosingRootAndKeepsOldBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("search.xml");
    const QByteArray old = bom() +
        "<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n<eBook>\r\n"
        "  <page pageNumber = \"1\">\r\n     <text><![CDATA[x\r\ny]]></text>\r\n  </page>\r\n</eBook>\r\n";
    writeFile(path, old);
    LineDocument doc;
    ASSERT_TRUE(doc.Start(path, "eBook"));
    EXPECT_FALSE(doc.IsNew());
    doc.Add(SearchPageLines(2, "z"));
    ASSERT_TRUE(doc.Save());
    // The expected bytes are the old file minus its closing root line, then the new page lines,
    // then the closing line again.
    EXPECT_EQ(ReadBytesFile(path), old.left(old.size() - QByteArray("</eBook>\r\n").size()) +
              "  <page pageNumber = \"2\">\r\n     <text><![CDATA[z]]></text>\r\n  </page>\r\n</eBook>\r\n");
}

// An old file with LF breaks and no declaration is rewritten with CR LF and the marker bytes. No
// declaration is added, and the last line, which had no break, gains one.
TEST(LineDocumentTest, ExistingFileWithoutBomOrFinalLineBreak)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("contents.xml");
    writeFile(path, "<contents>\n  <content title=\"A\" page=\"1\"/>\n</contents>");
    LineDocument doc;
    ASSERT_TRUE(doc.Start(path, "contents"));
    doc.Add(ContentLeafLine("B", "5"));
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(ReadBytesFile(path), bom() +
              "<contents>\r\n  <content title=\"A\" page=\"1\"/>\r\n  <content title=\"B\" page=\"5\"/>\r\n</contents>\r\n");
}

// A file holding only the marker bytes has no root to append inside, so the document starts anew
// with a declaration and root of its own.
TEST(LineDocumentTest, FileWithoutMarkupStartsAnew)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("contents.xml");
    writeFile(path, bom());
    LineDocument doc;
    ASSERT_TRUE(doc.Start(path, "contents"));
    EXPECT_TRUE(doc.IsNew());
    doc.Add(ContentLeafLine("B", "5"));
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(ReadBytesFile(path), bom() +
              "<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n<contents>\r\n  <content title=\"B\" page=\"5\"/>\r\n</contents>\r\n");
}

TEST(LineDocumentTest, NewDocumentReplacesTheFileOnlyWhenSaved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("search.xml");
    writeFile(path, bom());  // no markup: started anew
    {
        LineDocument doc;
        ASSERT_TRUE(doc.Start(path, "eBook"));
        doc.Add(SearchPageLines(1, "dropped"));
    }  // not saved, as after a cancel
    // A document destroyed without Save leaves the old bytes untouched. It also leaves no other
    // file behind in the folder.
    EXPECT_EQ(ReadBytesFile(path), bom());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"search.xml"}));

    LineDocument doc;
    ASSERT_TRUE(doc.Start(path, "eBook"));
    doc.Add(SearchPageLines(1, "kept"));
    EXPECT_EQ(ReadBytesFile(path), bom());  // lines are written aside until saved
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(ReadBytesFile(path), bom() +
              "<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n<eBook>\r\n"
              "  <page pageNumber = \"1\">\r\n     <text><![CDATA[kept]]></text>\r\n  </page>\r\n</eBook>\r\n");
}

// Start fails, rather than a later Save, when the target's folder does not exist.
TEST(LineDocumentTest, NewDocumentInAMissingFolderCannotStart)
{
    QTemporaryDir dir;
    LineDocument doc;
    EXPECT_FALSE(doc.Start(dir.filePath("missing/search.xml"), "eBook"));
}

// A self-closed root is opened out into a pair. A root whose children share its line is broken
// before its closing tag. The old indentation of children and a declaration without an encoding
// are kept as they were.
TEST(LineDocumentTest, AppendInsideRootsSavedOnOneLineOrEmpty)
{
    struct Case { const char *name; QByteArray old; QByteArray expected; };
    const QByteArray line = "  <content title=\"N\" page=\"9\"/>\r\n";
    const Case cases[] = {
        {"empty root", "<?xml version=\"1.0\"?>\n<contents/>\n",
         bom() + "<?xml version=\"1.0\"?>\r\n<contents>\r\n" + line + "</contents>\r\n"},
        {"one line", "<contents><content title=\"A\" page=\"1\"/></contents>",
         bom() + "<contents><content title=\"A\" page=\"1\"/>\r\n" + line + "</contents>\r\n"},
        {"indented closing line", "<contents>\n    <content title=\"A\" page=\"1\"/>\n</contents>\n",
         bom() + "<contents>\r\n    <content title=\"A\" page=\"1\"/>\r\n" + line + "</contents>\r\n"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("contents.xml");
        writeFile(path, c.old);
        LineDocument doc;
        ASSERT_TRUE(doc.Start(path, "contents")) << c.name;
        doc.Add(ContentLeafLine("N", "9"));
        ASSERT_TRUE(doc.Save()) << c.name;
        EXPECT_EQ(ReadBytesFile(path), c.expected) << c.name;
    }
}
