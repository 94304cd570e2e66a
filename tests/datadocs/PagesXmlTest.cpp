// pages.xml: golden bytes, gutter shadow rules and the choice of page files.
#include "QtPrinters.h"
#include "book/BookDocument.h"
#include "book/PagesXml.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Every test gets its own temporary folder as the book's project folder, so page files and
// pages.xml from one test never reach another; book.ini is not created here and exists only once a
// test writes a setting through IniFile.
class PagesXmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        book.SetProjectFolder(dir.path());
        QDir().mkpath(book.PagesFolder());
        QDir().mkpath(book.ProjectFolder() + "content/vector");
        QDir().mkpath(book.DataFolder());
        settings = dir.filePath("book.ini");
    }
    // Creates an empty file, since only its presence and extension decide which page file is
    // chosen; a failed ASSERT here ends only this helper, not the calling test.
    void touch(const QString &path) { QFile f(path); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    QByteArray write()
    {
        const QString target = book.DataFolder() + "pages.xml";
        // Starting from a non-empty text lets the check below show that a successful write clears
        // the error.
        QString error = "unset";
        // The count is expected to equal the book's page count even when page files are missing,
        // as in the three-page test where page 2 gets no line.
        EXPECT_EQ(WritePagesXml(book, settings, target, &error), book.PageCount());
        EXPECT_EQ(error, "");
        return ReadBytesFile(target);
    }

    QTemporaryDir dir;
    BookDocument book;
    QString settings;
};

} // namespace

TEST_F(PagesXmlTest, EmptyBookGivesTheTwoRootLines)
{
    // With no pages only the root element is written, and each line ends in CRLF.
    EXPECT_EQ(write(), "<pages preload=\"true\">\r\n</pages>\r\n");
}

// Page 2 has no file and gets no line; page 3 exists only as a .swf, which becomes its source,
// while its thumb is still a .jpg named by the page id.
TEST_F(PagesXmlTest, GoldenBytesWithMissingPageAndSwfPage)
{
    book.SetPageCount(3);
    touch(book.PagesFolder() + "page1.jpg");
    touch(book.PagesFolder() + "page3.swf");
    EXPECT_EQ(write(),
              "<pages preload=\"true\">\r\n"
              "<page id=\"1\" shadow=\"true\" source=\"content/pages/page1.jpg\" thumb=\"content/thumbs/thumb1.jpg\"/>\r\n"
              "<page id=\"3\" shadow=\"true\" source=\"content/pages/page3.swf\" thumb=\"content/thumbs/thumb3.jpg\"/>\r\n"
              "</pages>\r\n");
}

TEST_F(PagesXmlTest, VectorPagesOnlyWithVectorOutputAndFallBackToJpeg)
{
    book.SetPageCount(2);
    for (int n : {1, 2})
        touch(book.PagesFolder() + QString("page%1.jpg").arg(n));
    touch(book.ProjectFolder() + "content/vector/page1.swf");
    // Without the VectorOutput setting the vector file of page 1 is passed over for its .jpg.
    const QByteArray jpegOnly = write();
    EXPECT_TRUE(jpegOnly.contains("source=\"content/pages/page1.jpg\""));

    IniFile(settings).WriteInteger("Settings", "VectorOutput", 1);
    // With VectorOutput set to 1, page 1 takes its vector .swf and page 2, which has no vector
    // file, keeps its .jpg.
    const QByteArray bytes = write();
    EXPECT_TRUE(bytes.contains("<page id=\"1\" shadow=\"true\" source=\"content/vector/page1.swf\" thumb=\"content/thumbs/thumb1.jpg\"/>"));
    EXPECT_TRUE(bytes.contains("source=\"content/pages/page2.jpg\""));
}

TEST(GutterShadow, Table)
{
    struct Case { bool shadow; bool grayed; const char *state; int index; const char *expected; };
    // Each row gives GutterShadow, GutterShadowGrayed, the state text and a zero-based index; for
    // example "0,3" with index 3 is listed and gives "true", while index 1 is not and gives
    // "false".
    const Case cases[] = {
        {true, true, "", 5, "true"},         // GutterShadow on wins
        {false, false, "0,3", 0, "false"},   // neither on
        {false, true, "0,3", 0, "true"},
        {false, true, "0,3", 3, "true"},
        {false, true, "0,3", 1, "false"},
        {false, true, "2,x,5", 2, "true"},   // a letter is skipped
        {false, true, "2,x,5", 5, "true"},
        {false, true, "2,x,5", 3, "false"},
        {false, true, "", 0, "false"},
        {false, true, "1.0,4", 1, "false"},  // not a whole number
    };
    for (const Case &c : cases)
        EXPECT_EQ(GutterShadowFor(c.index, c.shadow, c.grayed, c.state), c.expected)
            << c.state << " index " << c.index;
}

// The state lists zero-based indexes, so "0,3" marks page ids 1 and 4 and leaves ids 2 and 3
// without shadow.
TEST_F(PagesXmlTest, GrayedShadowStateFromTheSettingsFile)
{
    IniFile ini(settings);
    ini.WriteBool("Settings", "GutterShadow", false);
    ini.WriteBool("Settings", "GutterShadowGrayed", true);
    ini.WriteString("Settings", "GutterShadowState", "0,3");
    book.SetPageCount(4);
    for (int n = 1; n <= 4; ++n)
        touch(book.PagesFolder() + QString("page%1.jpg").arg(n));
    const QByteArray bytes = write();
    EXPECT_TRUE(bytes.contains("<page id=\"1\" shadow=\"true\""));
    EXPECT_TRUE(bytes.contains("<page id=\"2\" shadow=\"false\""));
    EXPECT_TRUE(bytes.contains("<page id=\"3\" shadow=\"false\""));
    EXPECT_TRUE(bytes.contains("<page id=\"4\" shadow=\"true\""));
}

TEST_F(PagesXmlTest, UnwritableTargetIsReported)
{
    QString error;
    // The target's folder does not exist, so nothing is written, 0 is returned and the error text
    // is filled.
    EXPECT_EQ(WritePagesXml(book, settings, dir.filePath("missing/folder/pages.xml"), &error), 0);
    EXPECT_FALSE(error.isEmpty());
}
