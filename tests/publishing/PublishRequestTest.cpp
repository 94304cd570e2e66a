/*
 * Tests how PublishOptionsFromChoices turns a book and the user's publish choices into the
 * pipeline's options. The first test runs a table of choice sets against one seven-page book in a
 * temporary folder. For each set it checks which packages, e-books and icon come out, and that
 * folders, title, page count and mode are carried over. The second test shows that a custom icon
 * for a package must be named and must exist, or the call fails with the text to show.
 */
#include "book/BookDocument.h"
#include "pages/CommandLine.h"
#include "publishing/PublishRequest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// What the publish choices ask of the pipeline: a part that hangs on another
// choice is made only with it.
TEST(PublishRequestTest, TheChoicesBecomeThePipelinesOptions)
{
    QTemporaryDir dir;
    const QString icon = dir.filePath("icon.png");
    // Opening write-only creates an empty file, so the offline case's icon passes the existence
    // check that the second test shows failing.
    QFile(icon).open(QIODevice::WriteOnly);
    struct Case
    {
        const char *name;
        TPublishChoices choices;
        bool exe, mac, mobile, epub, mobi;
        QString iconFile;
    };
    // Every case is copied from this base with the iPad version off, so only the fields a case
    // sets itself can change the result.
    TPublishChoices none;
    none.CreateiPadVersion = false;
    TPublishChoices ebookOff = none;
    ebookOff.CreateEPub = ebookOff.CreateMobi = true;  // without CreateEBook: no e-book
    TPublishChoices ebooks = ebookOff;
    ebooks.CreateEBook = true;
    TPublishChoices iconNoPackage = none;
    iconNoPackage.CustomIcon = true;  // no package carries it: no icon, no check
    TPublishChoices offline = none;
    offline.CreateOfflineVersion = offline.CustomIcon = true;
    offline.IconFileName = icon;
    TPublishChoices mac = none;
    mac.CreateMacApp = mac.CreateiPadVersion = true;
    mac.IconFileName = icon;  // CustomIcon off: the name is not taken
    // The columns after the choices are the expected exe, Mac app, mobile, EPUB, MOBI and icon
    // file, in that order.
    const Case cases[] = {
        {"nothing", none, false, false, false, false, false, {}},
        {"e-books switched off", ebookOff, false, false, false, false, false, {}},
        {"e-books", ebooks, false, false, false, true, true, {}},
        {"icon without a package", iconNoPackage, false, false, false, false, false, {}},
        {"offline with icon", offline, true, false, false, false, false, icon},
        {"Mac and mobile", mac, false, true, true, false, false, {}},
    };
    BookDocument book;
    book.SetProjectFolder(dir.filePath("book") + "/");
    book.SetPageCount(7);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPublishOptions o;
        QString error;
        ASSERT_TRUE(PublishOptionsFromChoices(book, "Tour", dir.filePath("out"), c.choices, kPlainRun, &o, &error))
            << qPrintable(error);
        EXPECT_EQ(o.MakeExe, c.exe);
        EXPECT_EQ(o.MakeMacApp, c.mac);
        EXPECT_EQ(o.IncludeMobile, c.mobile);
        EXPECT_EQ(o.MakeEpub, c.epub);
        EXPECT_EQ(o.MakeMobi, c.mobi);
        EXPECT_EQ(o.IconFile, c.iconFile);
        EXPECT_EQ(o.SourceFolder, book.ProjectFolder());
        EXPECT_EQ(o.OutputFolder, dir.filePath("out") + "/");  // mode 3: the folder itself
        EXPECT_EQ(o.BookTitle, "Tour");
        EXPECT_EQ(o.PageCount, 7);
        EXPECT_EQ(o.Mode, 3);
    }
}

TEST(PublishRequestTest, APackageIconThatIsMissingStopsThePublication)
{
    BookDocument book;
    TPublishChoices c;
    // Here the Mac app carries the icon, so the check runs, unlike iconNoPackage; with no file
    // name given it fails first.
    c.CreateMacApp = c.CustomIcon = true;
    TPublishOptions o;
    QString error;
    EXPECT_FALSE(PublishOptionsFromChoices(book, "Tour", "/tmp/out", c, kNoCommandLine, &o, &error));
    EXPECT_TRUE(error.startsWith("Please select an icon file.")) << qPrintable(error);
    c.IconFileName = "/nonexistent/icon.png";
    EXPECT_FALSE(PublishOptionsFromChoices(book, "Tour", "/tmp/out", c, kNoCommandLine, &o, &error));
    // A missing file gives the message, two CRLF line breaks, then the path as given.
    EXPECT_EQ(error, "File is not found!\r\n\r\n/nonexistent/icon.png");
}
