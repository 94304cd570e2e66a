/*
 * Checks the gutter-page helpers on their own: how facing pages pair up, how chosen rows become
 * stored text and come back, how a list of rows is judged all, some or none, and how page texts
 * are read from the search file. Each test builds its own input or temporary folder, so they
 * depend on no order. The last test saves BookSettings twice to show that the stored page list is
 * written only while the choice is partial.
 */
#include "book/BookSettings.h"
#include "book/BookXmlLines.h"
#include "book/GutterPages.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(GutterPages, FacingPagesPairFromPageTwo)
{
    // Rows are zero-based, so row r is page r+1, and a partner of -1 means the page has no facing
    // page. For example, row 3 (page 4) pairs with row 4 (page 5), row 0 stands alone, and row 1
    // of 2 has no partner because page 3 does not exist.
    struct Case { int row, count, partner; };
    const Case cases[] = {
        {0, 10, -1},  // page 1 stands alone
        {1, 10, 2}, {2, 10, 1},  // pages 2 and 3
        {3, 10, 4}, {4, 10, 3},  // pages 4 and 5
        {9, 10, -1},  // page 10 has no page 11
        {4, 5, 3}, {3, 5, 4},
        {1, 2, -1}, {0, 1, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GutterPartnerRow(c.row, c.count), c.partner) << c.row << " of " << c.count;
}

TEST(GutterPages, StateTextAndCoverage)
{
    // The stored text lists the indexes of true rows joined by commas, so
    // {true,false,false,true,true} gives "0,3,4" and a list with no true row gives an empty
    // string.
    EXPECT_EQ(GutterShadowStateText({true, false, false, true, true}), "0,3,4");
    EXPECT_EQ(GutterShadowStateText({false, false}), "");
    EXPECT_EQ(GutterShadowStateText(QList<bool>(5, true)), "0,1,2,3,4");

    EXPECT_EQ(GutterCoverageOf(QList<bool>(5, true)), GutterCoverage::All);
    EXPECT_EQ(GutterCoverageOf(QList<bool>(5, false)), GutterCoverage::None);
    EXPECT_EQ(GutterCoverageOf({true, false, false, true, true}), GutterCoverage::Some);
    // An empty list counts as None, not All, even though none of its rows is false.
    EXPECT_EQ(GutterCoverageOf({}), GutterCoverage::None);
}

TEST(GutterPages, StoredStateSetsOnlyRowsItNames)
{
    QList<bool> expected(10, false);
    expected[1] = expected[2] = true;
    // Entries at or beyond the row count are dropped, so 40 is ignored for ten rows, and the
    // result always has exactly the given number of rows.
    EXPECT_EQ(ParseGutterShadowState("1,2,40", 10), expected);
    // Non-numbers, empty pieces, negatives and fractions set nothing; only the last entry, 1,
    // marks a row.
    EXPECT_EQ(ParseGutterShadowState("x,,-1,2.5,1", 3), (QList<bool>{false, true, false}));
    EXPECT_EQ(ParseGutterShadowState("", 2), (QList<bool>{false, false}));
    // Round trip of what the dialog writes.
    EXPECT_EQ(ParseGutterShadowState("0,3,4", 5), (QList<bool>{true, false, false, true, true}));
}

TEST(GutterPages, PageTextsComeFromOneReadOfTheSearchFile)
{
    // The document is built from the same line helpers the program writes with, joined by CRLF, so
    // the reader sees the real layout.
    QStringList lines = {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<search>"};
    for (int p = 1; p <= 10; ++p)
        lines << bookxml::SearchPageLines(p, p == 10 ? QString("  zehn Grüße ") : QString("page %1").arg(p));
    // Removing page 4's text line leaves a page entry without text, which both readers must report
    // as empty.
    lines.removeAt(lines.indexOf(bookxml::SearchTextLine("page 4")));  // a page without text
    lines << "</search>";
    const QString text = lines.join("\r\n");

    // Page 1 must not pick up page 10's entry, and page 10's padded text comes back trimmed.
    EXPECT_EQ(ReadPageText(text, 1), "page 1");  // never page 10's
    EXPECT_EQ(ReadPageText(text, 10), "zehn Grüße");
    EXPECT_EQ(ReadPageText(text, 11), "");

    QTemporaryDir dir;
    const QString file = dir.filePath("search.xml");
    ASSERT_TRUE(WriteBytesFile(file, text.toUtf8()));
    // Asking for 11 pages from a ten-page file still gives 11 entries, the extra one empty; a
    // missing file gives one empty string per page.
    const QStringList texts = ReadPageTexts(file, 11);
    ASSERT_EQ(texts.size(), 11);
    EXPECT_EQ(texts[0], "page 1");
    EXPECT_EQ(texts[3], "");
    EXPECT_EQ(texts[9], "zehn Grüße");
    EXPECT_EQ(texts[10], "");
    EXPECT_EQ(ReadPageTexts(dir.filePath("missing.xml"), 2), (QStringList{"", ""}));
}

} // namespace

namespace {

// The page list is saved with the settings only while some pages are chosen;
// with all or none the file keeps the list it had.
TEST(GutterPages, SettingsSaveThePageListOnlyForSomePages)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("book.qzp");
    ASSERT_TRUE(WriteBytesFile(file, "[Settings]\r\nGutterShadowState=0,1\r\n"));
    BookSettings s;
    s.Load(IniFile(file));
    EXPECT_EQ(s.Text("GutterShadowState"), "0,1");
    // The flags are still as loaded, so the choice is not partial and this save leaves the stored
    // "0,1" alone.
    s.SetText("GutterShadowState", "2,3");
    ASSERT_TRUE(s.Save(file));
    EXPECT_EQ(IniFile(file).ReadString("Settings", "GutterShadowState", ""), "0,1");
    // Shadow off with greyed on is the partial state, so the next save writes the new list "2,3".
    s.SetBool("GutterShadow", false);
    s.SetBool("GutterShadowGrayed", true);
    ASSERT_TRUE(s.Save(file));
    EXPECT_EQ(IniFile(file).ReadString("Settings", "GutterShadowState", ""), "2,3");
}

} // namespace
