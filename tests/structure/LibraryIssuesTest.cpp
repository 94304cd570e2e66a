// The book library in the settings file and in issues.xml.
#include "QtPrinters.h"
#include "book/LibraryIssues.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Reads the settings file back as raw bytes, so the tests compare exact CR LF line ends and
// separator characters rather than parsed keys.
QByteArray iniText(const QString &file)
{
    return ReadBytesFile(file);
}

} // namespace

TEST(LibraryIssues, SpringExampleIniTextAndReadingBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("book.ini");
    // The file already holds an unrelated [Settings] section; the expected text below shows that
    // SaveIssues adds its sections after it and leaves it untouched.
    ASSERT_TRUE(WriteBytesFile(file, "[Settings]\r\nTheme=2\r\n"));
    IniFile settings(file);
    // Two top-level rows: "Spring" with two children (the second with a URL), and "2009" with a
    // URL and no children.
    const std::vector<IssueRow> rows{
        {"Spring", "", {{"Week 1", "", {}}, {"Week 2", "http://a.example/w2", {}}}},
        {"2009", "http://a.example/2009", {}},
    };
    ASSERT_FALSE(ValidateIssues(rows).Found());
    ASSERT_TRUE(SaveIssues(settings, rows));
    // Top-level rows go to [Issues] as Note0, Note1 and so on. A row with children also gets its
    // own section, named Issues plus its title, which holds those children. A URL follows the
    // title after a character 1 separator, and a row with no URL is written as its title alone.
    EXPECT_EQ(iniText(file), "[Settings]\r\nTheme=2\r\n"
                             "[Issues]\r\nNote0=Spring\r\nNote1=2009\x01http://a.example/2009\r\n"
                             "[IssuesSpring]\r\nNote0=Week 1\r\nNote1=Week 2\x01http://a.example/w2\r\n");
    // Loading must give back rows equal to those saved, children included.
    EXPECT_EQ(LoadIssues(settings), rows);
    // Spaces around both the title and the URL are trimmed on each side of the separator.
    EXPECT_EQ(IssueFromValue(QString("  2009 ") + QChar(1) + " http://x.example  "),
              (IssueRow{"2009", "http://x.example", {}}));
}

TEST(LibraryIssues, SavingAfterADeleteLeavesNoStaleSections)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("book.ini");
    IniFile settings(file);
    std::vector<IssueRow> rows = SampleIssues("http://www.example.com/issues");
    // SampleIssues builds three top-level rows whose child URLs extend the given base address, as
    // the next two checks show.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Children[0], (IssueRow{"January 2008", "http://www.example.com/issues/2008/2008-01", {}}));
    EXPECT_EQ(rows[2].Children[2].Title, "March 2010");
    // A third level under the first child of the second row checks that nesting deeper than two
    // levels also round-trips.
    rows[1].Children[0].Children.push_back({"Deep", "", {}});
    ASSERT_TRUE(SaveIssues(settings, rows));
    EXPECT_EQ(LoadIssues(settings), rows);

    // Dropping the second row must also drop its sections on the next save; the loop below checks
    // that no section with "2009" in its name is left.
    rows.erase(rows.begin() + 1);
    ASSERT_TRUE(SaveIssues(settings, rows));
    EXPECT_EQ(LoadIssues(settings), rows);
    for (const QString &section : settings.ReadSections())
        EXPECT_FALSE(section.contains("2009")) << section.toStdString();
    EXPECT_EQ(settings.ReadSections().size(), 3);  // Issues and the two years left

    // EraseIssues leaves the file with no sections at all.
    ASSERT_TRUE(EraseIssues(settings));
    EXPECT_TRUE(settings.ReadSections().isEmpty());
}

TEST(LibraryIssues, NamesThatWouldCollideOrBreakAHeaderAreRefused)
{
    // Each case gives the rows, the index path of the row expected at fault (from the top level
    // down), the column (0 for the title, 1 for the URL) and how the message starts; an empty
    // start means no problem is expected.
    struct Case { std::vector<IssueRow> rows; std::vector<int> row; int column; const char *starts; };
    const Case cases[] = {
        {{{"", "http://a", {}}}, {0}, 0, "Please input Title!"},
        {{{"A", "", {{"", "http://b", {}}}}}, {}, 0, ""},  // a subitem without title is kept
        {{{"A", "", {{"", "", {}}}}}, {0, 0}, 0, "Please input Title!"},
        {{{"Spring", "", {}}, {"SPRING", "", {}}}, {1}, 0, "\"SPRING\" is stored under the same name"},
        {{{"ab", "", {{"c", "", {}}}}, {"a", "", {{"bc", "", {}}}}}, {1, 0}, 0, "\"bc\" is stored"},
        {{{"A [x]", "", {}}}, {0}, 0, "Title and Page/URL cannot hold"},
        {{{"A", "http://a/]", {}}}, {0}, 1, "Title and Page/URL cannot hold"},
        {{{"A", "", {{"two\nlines", "", {}}}}}, {0, 0}, 0, "Title and Page/URL cannot hold"},
    };
    for (const Case &c : cases) {
        const TreeRowProblem p = ValidateIssues(c.rows);
        // A problem must be found exactly when a message start is given.
        EXPECT_EQ(p.Found(), *c.starts != 0) << c.starts;
        if (p.Found()) {
            EXPECT_TRUE(p.Message.startsWith(c.starts)) << p.Message.toStdString();
            EXPECT_EQ(p.Row, c.row) << c.starts;
            EXPECT_EQ(p.Column, c.column) << c.starts;
        }
    }
}

TEST(LibraryIssues, IssuesXmlNestsRowsWithBothAttributes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("issues.xml");
    // Ampersands in both the title and the URL check attribute escaping. A row with children is
    // written as an open tag, and a row without children as a self-closing one.
    ASSERT_TRUE(WriteIssuesXml({{"A&B", "", {{"C", "http://c.example/?x=1&y=2", {}}}}}, file));
    const QByteArray text = ReadBytesFile(file);
    EXPECT_TRUE(text.contains("<issues>")) << text.constData();
    EXPECT_TRUE(text.contains("<issue title=\"A&amp;B\" url=\"\">")) << text.constData();
    EXPECT_TRUE(text.contains("<issue title=\"C\" url=\"http://c.example/?x=1&amp;y=2\"/>")) << text.constData();
}
