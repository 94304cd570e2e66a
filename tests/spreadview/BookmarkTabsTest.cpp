// Reading data/bookmarks.xml and hanging the tabs beside the spread.
#include "book/BookmarkTabLayout.h"
#include "book/BookmarksXml.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QString WriteFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("bookmarks.xml");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(BookmarksXml, ReadsTheChildrenOfTheDocumentElementInOrder)
{
    QTemporaryDir dir;
    // As the bookmark editor writes it: BOM, spaced declaration, CR LF.
    const QString path = WriteFile(dir,
        "\xEF\xBB\xBF<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n"
        "<bookmarks>\r\n"
        "  <bookmark page=\"3\" content=\"Fish &amp; Chips &lt;1&gt;\" color=\"#FF0000 \"/>\r\n"
        "  <bookmark page=\"\" content=\"No page\" color=\"#8080C0\"/>\r\n"
        "  <bookmark page=\"x7\" content=\"Bad page\" color=\"#2E5192\"/>\r\n"
        "  <bookmark page=\" 8\" content=\"Caf\xC3\xA9\" color=\"#49B6B0\"><nested page=\"9\"/></bookmark>\r\n"
        "  <other content=\"No attributes but content\"/>\r\n"
        "</bookmarks>\r\n");
    std::vector<BookmarkTabEntry> entries;
    ASSERT_TRUE(ReadBookmarkTabs(path, entries));
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].Page, 3);
    EXPECT_TRUE(entries[0].PageIsNumber);
    EXPECT_EQ(entries[0].Content, "Fish & Chips <1>");
    EXPECT_EQ(entries[0].Color, "#FF0000 ");
    EXPECT_EQ(entries[1].Page, -1);
    EXPECT_TRUE(entries[1].PageIsNumber);
    EXPECT_FALSE(entries[2].PageIsNumber);
    EXPECT_EQ(entries[3].Page, 8);
    EXPECT_EQ(entries[3].Content, QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(entries[4].Page, -1);
    EXPECT_EQ(entries[4].Color, "");
}

TEST(BookmarksXml, MissingOrBrokenFilesGiveNoEntries)
{
    QTemporaryDir dir;
    std::vector<BookmarkTabEntry> entries{{1, true, "", "stale"}};
    EXPECT_FALSE(ReadBookmarkTabs(dir.filePath("missing.xml"), entries));
    EXPECT_TRUE(entries.empty());

    for (const QByteArray &bytes : {QByteArray("<bookmarks><bookmark page=\"1\"></bookmarks>"), QByteArray(""),
                                    QByteArray("\x00\x01\x02 not xml", 14)}) {
        entries = {{1, true, "", "stale"}};
        EXPECT_FALSE(ReadBookmarkTabs(WriteFile(dir, bytes), entries));
        EXPECT_TRUE(entries.empty());
    }
}

// Captions are 7 pixels per character in these tests.
int SevenPerCharacter(const QString &text) { return 7 * static_cast<int>(text.size()); }

const BookmarkTabSpread Spread45{4, 10, QRect(35, 28, 463, 643), QRect(498, 28, 463, 643)};

TEST(BookmarkTabLayout, TabsHangOnTheSideOfTheirPageAndStackInDocumentOrder)
{
    const std::vector<BookmarkTabEntry> entries = {
        {3, true, "#FF0000", "Intro"},   // before the left page: left side
        {8, true, "#00FF00", "End"},     // after it: right side
        {4, true, "#0000FF", "Four"},    // the left page itself: left side
        {9, true, "#B9A246", "Nine"},
    };
    const auto tabs = PlaceBookmarkTabs(entries, {}, Spread45, SevenPerCharacter);
    ASSERT_EQ(tabs.size(), 4u);
    // Left side: right edge on the left page's left edge, from the pages' top.
    EXPECT_EQ(tabs[0].Left, 35 - 23);
    EXPECT_EQ(tabs[0].Top, 28);
    EXPECT_EQ(tabs[0].Height, 5 * 7 + 25);
    EXPECT_EQ(tabs[2].Left, 12);
    EXPECT_EQ(tabs[2].Top, 28 + 60);
    // Right side: against the right page's right edge.
    EXPECT_EQ(tabs[1].Left, 498 + 463);
    EXPECT_EQ(tabs[1].Top, 28);
    EXPECT_EQ(tabs[3].Top, 28 + 3 * 7 + 25);
    // All new, appended in order.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs[i].TabIndex, i);
    EXPECT_EQ(tabs[1].Page, 8);
    EXPECT_EQ(tabs[1].Color, "#00FF00");
    EXPECT_EQ(tabs[1].Content, "End");

    // On the first spread every tab hangs on the right.
    const auto first = PlaceBookmarkTabs(entries, {}, {0, 10, QRect(), QRect(498, 6, 463, 643)}, SevenPerCharacter);
    for (const auto &tab : first)
        EXPECT_EQ(tab.Left, 961);
}

TEST(BookmarkTabLayout, ExistingTabsAreReusedAndBadPagesGetNone)
{
    const std::vector<BookmarkTabEntry> entries = {
        {-1, false, "#FF0000", "Not a number"},
        {-1, true, "#FF0000", "Empty page"},
        {11, true, "#FF0000", "Beyond the book"},
        {0, true, "#FF0000", "Page zero"},
        {8, true, "#00FF00", "End"},
        {3, true, "#FF0000", "Intro"},
        {3, true, "#FF0000", "Intro again"},
    };
    const auto tabs = PlaceBookmarkTabs(entries, {5, 8}, Spread45, SevenPerCharacter);
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0].TabIndex, 1); // the existing tab of page 8
    EXPECT_EQ(tabs[1].TabIndex, 2); // a new tab for page 3 ...
    EXPECT_EQ(tabs[2].TabIndex, 2); // ... found again by its page
    EXPECT_EQ(tabs[2].Content, "Intro again");
    // A tab found twice still takes its height twice on its side.
    EXPECT_EQ(tabs[2].Top, 28 + 5 * 7 + 25);
}

} // namespace
