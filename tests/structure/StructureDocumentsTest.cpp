// contents.xml, bookmarks.xml and search.xml as the structure editors read
// and write them, and the editors' input checks.
#include "QtPrinters.h"
#include "book/BookmarksXml.h"
#include "book/ContentsXml.h"
#include "book/SearchXml.h"
#include "book/StructureChecks.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Every writer's output starts with these bytes and this declaration line, so each expected
// document below is kHead plus its body, while the readers are given text with no head at all.
const QByteArray kHead = QByteArray("\xEF\xBB\xBF") + "<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n";

// Replaces whatever is at path with bytes. ASSERT_TRUE inside a void helper returns only from the
// helper, so a failed open records a failure but lets the calling test carry on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Checks the three writers byte for byte: CR LF endings, a two-space indent, each parent written
// as an opening tag closed after its children, and each writer's own escaping.
TEST(StructureWriters, ByteTable)
{
    // Three levels deep, with an empty title on the deepest row. The titles and pages carry &, <,
    // > and ' so the escaping of each one shows.
    const std::vector<ContentsEntry> tree{
        {"Q&A <1>", "3", {{"Sub 'x'", "http://a.example/?a=1&b=2", {{"", "5", {}}}}}},
        {"Last", "7", {}},
    };
    // The second row is entirely empty, so its attributes must still be written, just with empty
    // values.
    const std::vector<BookmarkRow> marks{{"4", "Tom's \"tab\" <&>", "#FF0000 "}, {"", "", ""}};
    struct Case { const char *what; QByteArray written; QByteArray expected; };
    // Contents escape ' as &apos;, but bookmarks keep it and escape " as &quot;. A trailing blank
    // in a colour survives. Search text goes into CDATA, where a "]]>" is split over two sections
    // so the first does not end early, and a lone \n is written as \r\n.
    const Case cases[] = {
        {"three-level contents", ContentsXmlBytes(tree),
         kHead + "<contents>\r\n"
                 "  <content title=\"Q&amp;A &lt;1&gt;\" page=\"3\">\r\n"
                 "  <content title=\"Sub &apos;x&apos;\" page=\"http://a.example/?a=1&amp;b=2\">\r\n"
                 "  <content title=\"\" page=\"5\"/>\r\n"
                 "  </content>\r\n"
                 "  </content>\r\n"
                 "  <content title=\"Last\" page=\"7\"/>\r\n"
                 "</contents>\r\n"},
        {"empty contents", ContentsXmlBytes({}), kHead + "<contents>\r\n</contents>\r\n"},
        {"bookmarks: apostrophe kept, colour with its blank", BookmarksXmlBytes(marks),
         kHead + "<bookmarks>\r\n"
                 "  <bookmark page=\"4\" content=\"Tom's &quot;tab&quot; &lt;&amp;&gt;\" color=\"#FF0000 \"/>\r\n"
                 "  <bookmark page=\"\" content=\"\" color=\"\"/>\r\n"
                 "</bookmarks>\r\n"},
        {"search: ]]> split, line breaks CR LF, non-ASCII kept",
         SearchXmlBytes({"a]]>b", QString::fromUtf8("\xC3\xA9t\xC3\xA9\nzwei")}),
         kHead + "<eBook>\r\n"
                 "  <page pageNumber = \"1\">\r\n"
                 "     <text><![CDATA[a]]]]><![CDATA[>b]]></text>\r\n"
                 "  </page>\r\n"
                 "  <page pageNumber = \"2\">\r\n"
                 "     <text><![CDATA[\xC3\xA9t\xC3\xA9\r\nzwei]]></text>\r\n"
                 "  </page>\r\n"
                 "</eBook>\r\n"},
    };
    // Each mismatch is labelled with the name of its case.
    for (const Case &c : cases)
        EXPECT_EQ(c.written, c.expected) << c.what;
}

// The readers take elements by position and attributes by name, whatever the element names are. A
// missing file reads as an empty document, and malformed XML fails with a reason.
TEST(StructureReaders, AnyRootAnyDepthMissingAttributesAndFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("doc.xml");

    std::vector<ContentsEntry> entries;
    EXPECT_TRUE(ReadContentsTree(file, entries));  // missing file: empty list
    EXPECT_TRUE(entries.empty());

    // The element names toc, a, b, c and d are not the writer's, yet each element still becomes an
    // entry and its child elements become its children. The &amp; in an attribute reads back as &.
    writeFile(file, "<toc><a title=\"A\"><b page=\"2\"><c title=\"C\" page=\"x&amp;y\"/></b></a><d/></toc>");
    ASSERT_TRUE(ReadContentsTree(file, entries));
    const std::vector<ContentsEntry> expected{
        {"A", "", {{"", "2", {{"C", "x&y", {}}}}}},
        {"", "", {}},
    };
    EXPECT_EQ(entries, expected);
    // Written and read again, the tree is the same.
    writeFile(file, ContentsXmlBytes(expected));
    ASSERT_TRUE(ReadContentsTree(file, entries));
    EXPECT_EQ(entries, expected);

    // The second m holds a child element. Rows are still read as a flat list, and nested reports
    // that one bookmark held another.
    writeFile(file, "<marks><m page=\"3\" content=\"C\"/><m color=\"#00FF00\"><inner/></m></marks>");
    std::vector<BookmarkRow> rows;
    bool nested = false;
    ASSERT_TRUE(ReadBookmarkRows(file, rows, &nested));
    EXPECT_EQ(rows, (std::vector<BookmarkRow>{{"3", "C", ""}, {"", "", "#00FF00"}}));
    EXPECT_TRUE(nested);

    // The content element is never closed, so both readers fail on this file.
    writeFile(file, "<contents><content title=\"A\" page=\"1\"></contents>");
    QString why;
    EXPECT_FALSE(ReadContentsTree(file, entries, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(ReadBookmarkRows(file, rows, &nested, &why));
    // KeepBrokenDocument copies the unreadable file beside itself with ".broken" appended and
    // returns that path. The copy holds the original bytes unchanged.
    const QString copy = KeepBrokenDocument(file);
    ASSERT_EQ(copy, file + ".broken");
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "<contents><content title=\"A\" page=\"1\"></contents>");

    QStringList texts;
    // A missing search file gives exactly the requested number of pages, each of them empty.
    ASSERT_TRUE(ReadSearchTexts(dir.filePath("none.xml"), 2, texts));
    EXPECT_EQ(texts, QStringList({"", ""}));
    writeFile(file, SearchXmlBytes({"one ]]> two", "", QString::fromUtf8("\xE2\x82\xAC")}));
    // Four pages are asked for but three are stored, so the list is padded with an empty string.
    // The "]]>" that was split on writing is joined again on reading.
    ASSERT_TRUE(ReadSearchTexts(file, 4, texts));
    EXPECT_EQ(texts, QStringList({"one ]]> two", "", QString::fromUtf8("\xE2\x82\xAC"), ""}));
}

// ValidateContents reports the first empty cell as a row path (one index per level) plus a column,
// 0 for the title and 1 for the page. An empty message with an empty path means the tree passed.
TEST(StructureChecks, ContentsCheckEveryRowAtEveryDepth)
{
    struct Case { std::vector<ContentsEntry> tree; std::vector<int> row; int column; const char *message; };
    // The last case has an empty page at {0, 0} and an empty title on top-level row 1. Only the
    // nested one is reported, so a row's children are checked before its next sibling.
    const Case cases[] = {
        {{{"A", "1", {}}, {"B", "2", {{"B1", "3", {}}}}}, {}, 0, ""},
        {{{"A", "1", {}}, {"", "2", {}}}, {1}, 0, "Please input Title!"},
        {{{"A", "", {}}}, {0}, 1, "Please input Page/URL!"},
        {{{"A", "1", {{"A1", "2", {{"", "3", {}}}}}}}, {0, 0, 0}, 0, "Please input Title!"},
        {{{"A", "1", {{"A1", "", {}}}}, {"", "", {}}}, {0, 0}, 1, "Please input Page/URL!"},
    };
    for (const Case &c : cases) {
        const TreeRowProblem p = ValidateContents(c.tree);
        EXPECT_EQ(p.Message, c.message);
        EXPECT_EQ(p.Row, c.row) << c.message;
        EXPECT_EQ(p.Column, c.column) << c.message;
    }
}

TEST(StructureChecks, BookmarksDuplicatePagesRangeAndText)
{
    struct Case { std::vector<BookmarkRow> rows; int row; int column; const char *message; };
    const Case cases[] = {
        {{{"1", "a", ""}, {"4", "b", ""}, {"2", "", ""}, {"4", "d", ""}}, 3, 0, "Page 4 already has a Bookmark!"},
        {{{"1", "a", ""}, {"11", "b", ""}}, 1, 0, "Page 11 is not in the book (1 to 10)!"},
        {{{"0", "a", ""}}, 0, 0, "Page 0 is not in the book (1 to 10)!"},
        {{{"1", "a", ""}, {"", "", ""}}, 1, 1, "Please input Bookmark!"},
        {{{"1", "a", ""}, {"", "b", ""}, {"", "c", ""}}, -1, 0, ""},  // rows without a page pass
    };
    for (const Case &c : cases) {
        // The book has 10 pages. A repeated page is blamed on the later row: row 3 repeats row 1's
        // page 4. Pages 0 and 11 fall outside 1 to 10, and a row with neither page nor text is
        // asked for its text in column 1.
        const TreeRowProblem p = ValidateBookmarks(c.rows, 10);
        EXPECT_EQ(p.Message, c.message);
        // When no problem is expected, only the empty message is compared, because Row and Column
        // are then left unchecked.
        if (c.row >= 0) {
            EXPECT_EQ(p.Row, std::vector<int>{c.row}) << c.message;
            EXPECT_EQ(p.Column, c.column) << c.message;
        }
    }
}
