/*
 * Checks the publish-choices helpers against temporary folders and ini files. It covers how a
 * publication folder name is picked beside entries that already exist, and how the recent output
 * folders list is kept and capped. It also covers how a book's publish choices round-trip through
 * its ini, and where the output box and the folder picker start. Each test builds its own
 * temporary folder, and the suggestion cases rewrite both ini files before every call.
 */
#include "PublishingTestSupport.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "publishing/PublishChoices.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each run publishes into a folder of its own, also when the folder of the
// name holds this book's earlier publication (as the pipeline leaves it).
TEST(PublishChoicesTest, EachRunGetsAFreeSubFolderExceptInModeThree)
{
    QTemporaryDir dir;
    const QString out = dir.path() + "/";
    QStringList made;
    // Each round leaves a folder holding a list for the same book, yet the next call still picks a
    // fresh name: Tour/, then Tour1/, then Tour2/.
    for (int run = 0; run < 3; ++run) {
        made << PublicationFolder(out, "Tour", 0);
        ASSERT_TRUE(QDir().mkpath(made.last()));
        ASSERT_TRUE(WriteAll(made.last() + ".quillora-publication", "book=Tour\nindex.html\n"));
        ASSERT_TRUE(WriteAll(made.last() + "index.html", "<html></html>"));
    }
    EXPECT_EQ(made, QStringList({out + "Tour/", out + "Tour1/", out + "Tour2/"}));
    // The space in the book name becomes an underscore in the folder name.
    EXPECT_EQ(PublicationFolder(out, "City Tour", 0), out + "City_Tour/");
    // A file or a dangling link of the name takes the name too.
    ASSERT_TRUE(WriteAll(out + "City_Tour", "a file"));
    ASSERT_TRUE(QFile::link(out + "missing", out + "City_Tour1"));
    // City_Tour is a plain file and City_Tour1 a link to nothing, so both count as taken and the
    // numbering goes on to 2.
    EXPECT_EQ(PublicationFolder(out, "City Tour", 0), out + "City_Tour2/");
    // In mode 3 the folder given is used as it is, with only a trailing slash added.
    EXPECT_EQ(PublicationFolder(dir.path(), "Tour", 3), out);
}

TEST(PublishChoicesTest, RecentFoldersAreKeptWhenTheListWasNeverShown)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("Quillora.ini"));
    // Keys "0" and "1" hold the list in order, newest first.
    ini.WriteString("RecentDestPath", "0", "/home/u/b");
    ini.WriteString("RecentDestPath", "1", "/home/u/a");

    RememberOutputFolder(ini, "/home/u/a");  // already listed: the order stays
    EXPECT_EQ(RecentOutputFolders(ini), QStringList({"/home/u/b", "/home/u/a"}));
    EXPECT_EQ(ini.ReadString("Options", "LastOutputFolder", ""), "/home/u/a");

    RememberOutputFolder(ini, "/home/u/c");
    EXPECT_EQ(RecentOutputFolders(ini), QStringList({"/home/u/c", "/home/u/b", "/home/u/a"}));

    // Twelve more on top of three make fifteen; only the ten newest stay, /f11 down to /f2, so
    // /f1, /f0 and the three home folders drop off.
    for (int i = 0; i < 12; ++i)
        RememberOutputFolder(ini, QString("/f%1").arg(i));
    const QStringList recent = RecentOutputFolders(ini);
    EXPECT_EQ(recent.size(), 10);
    EXPECT_EQ(recent.first(), "/f11");
    EXPECT_EQ(recent.last(), "/f2");
}

TEST(PublishChoicesTest, ChoicesRoundTripWithTheirDefaults)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("book.qlp"));
    // An empty ini gives the defaults: among the choices checked, only the iPad version is on.
    const TPublishChoices defaults = ReadPublishChoices(ini);
    EXPECT_TRUE(defaults.CreateiPadVersion);
    EXPECT_FALSE(defaults.CreateOfflineVersion || defaults.CreateEBook || defaults.CustomIcon);
    TPublishChoices c;
    c.CreateOfflineVersion = true;
    c.CustomIcon = true;
    c.IconFileName = "/home/u/icon.ico";
    c.CreateiPadVersion = false;
    c.CreateEBook = c.CreateMobi = true;
    WritePublishChoices(ini, c);
    const TPublishChoices back = ReadPublishChoices(ini);
    EXPECT_TRUE(back.CreateOfflineVersion && back.CustomIcon && back.CreateEBook && back.CreateMobi);
    // CreateiPadVersion comes back false although its default is true, so a false value is stored
    // rather than left out.
    EXPECT_FALSE(back.CreateiPadVersion || back.CreateMacApp || back.CreateEPub);
    EXPECT_EQ(back.IconFileName, "/home/u/icon.ico");
}

// The output box is filled with a folder the pipeline accepts: never the book
// folder or one inside it.
TEST(PublishChoicesTest, TheSuggestedOutputFolderNeverLiesInsideTheBook)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    const QString programIni = root + "Quillora.ini";
    const QString projectFile = root + "books/Harbour.qlp";
    const QString bookFolder = root + "books/Harbour/";
    ASSERT_TRUE(QDir().mkpath(bookFolder));
    // The fields are project file, book folder, source PDF and documents folder; the untitled
    // places have no project file.
    const TBookPlace saved{projectFile, bookFolder, "/pdfs/harbour.pdf", root + "Documents"};
    const TBookPlace untitled{QString(), root + "untitled/", "/pdfs/harbour.pdf", root + "Documents"};
    const TBookPlace untitledNoSource{QString(), root + "untitled/", QString(), root + "Documents"};
    struct
    {
        const char *name;
        TBookPlace book;
        QString bookName, projectLast, programLast;  // "-" leaves the key out
        QString expected;
    } cases[] = {
        {"the project's folder first", saved, "Harbour", "/srv/site", "/srv/other", "/srv/site"},
        {"a project folder inside the book is passed over", saved, "Harbour", bookFolder + "out", "/srv/other",
         "/srv/other"},
        {"the program's default: the source's folder", saved, "Harbour", "-", "-", "/pdfs"},
        {"the book folder itself is passed over", saved, "Harbour", "-", bookFolder, root + "books/Harbour_publication/"},
        {"named after another book name", saved, "City Tour", "-", ExcludeTrailingSlash(bookFolder),
         root + "books/City_Tour/"},
        {"untitled: beside the source", untitled, "Harbour", "-", "-", "/pdfs"},
        {"untitled without a source: the documents folder", untitledNoSource, "Harbour", "-", "-",
         root + "Documents/Harbour/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both ini files go each round, so a key written for an earlier case cannot decide this
        // one.
        QFile::remove(programIni);
        QFile::remove(projectFile);
        if (c.projectLast != "-")
            IniFile(projectFile).WriteString("Options", "LastOutputFolder", c.projectLast);
        if (c.programLast != "-")
            IniFile(programIni).WriteString("Options", "LastOutputFolder", c.programLast);
        // The project's last folder wins unless it lies inside the book, then the program's by the
        // same rule, then the source PDF's folder, and with no source the documents folder plus
        // the book's name. Where the program's last folder is the book folder, the suggestion is a
        // sibling named after the book, which becomes Harbour_publication/ when that name matches
        // the book folder.
        const QString folder = SuggestOutputFolder(c.book, c.bookName, programIni);
        EXPECT_EQ(folder, c.expected);
        // Whatever is suggested, the publication folder made there must lie outside the book.
        EXPECT_FALSE(LiesInsideBookFolder(PublicationFolder(folder, c.bookName, 0), c.book.BookFolder));
    }
}

TEST(PublishChoicesTest, ThePickerOpensInTheBoxFolderElseMakesTheSuggestedOne)
{
    QTemporaryDir dir;
    const TBookPlace book{dir.path() + "/Harbour.qlp", dir.path() + "/Harbour/", QString(), dir.path()};
    // A folder from the box is made if it is missing, and returned without its trailing slash.
    EXPECT_EQ(OutputPickerStartFolder(dir.path() + "/site/", book, "Harbour"), dir.path() + "/site");
    EXPECT_TRUE(QFileInfo(dir.path() + "/site").isDir());
    // An empty box falls back to the suggestion, here the documents folder plus Sea_Book, which is
    // made as well.
    EXPECT_EQ(OutputPickerStartFolder(QString(), book, "Sea Book"), dir.path() + "/Sea_Book");
    EXPECT_TRUE(QFileInfo(dir.path() + "/Sea_Book").isDir());
}
