#include "PublishingTestSupport.h"
#include "common/IniFile.h"
#include "publishing/PublishChoices.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PublishChoicesTest, EachRunGetsAFreeSubFolderExceptInModeThree)
{
    QTemporaryDir dir;
    const QString out = dir.path() + "/";
    QStringList made;
    for (int run = 0; run < 3; ++run) {
        made << PublicationFolder(out, "Tour", 0);
        QDir().mkpath(made.last());
    }
    EXPECT_EQ(made, QStringList({out + "Tour/", out + "Tour1/", out + "Tour2/"}));
    EXPECT_EQ(PublicationFolder(out, "City Tour", 0), out + "City_Tour/");
    EXPECT_EQ(PublicationFolder(dir.path(), "Tour", 3), out);
}

TEST(PublishChoicesTest, RecentFoldersAreKeptWhenTheListWasNeverShown)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("Quillora.ini"));
    ini.WriteString("RecentDestPath", "0", "/home/u/b");
    ini.WriteString("RecentDestPath", "1", "/home/u/a");

    RememberOutputFolder(ini, "/home/u/a");  // already listed: the order stays
    EXPECT_EQ(RecentOutputFolders(ini), QStringList({"/home/u/b", "/home/u/a"}));
    EXPECT_EQ(ini.ReadString("Options", "LastOutputFolder", ""), "/home/u/a");

    RememberOutputFolder(ini, "/home/u/c");
    EXPECT_EQ(RecentOutputFolders(ini), QStringList({"/home/u/c", "/home/u/b", "/home/u/a"}));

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
    EXPECT_FALSE(back.CreateiPadVersion || back.CreateMacApp || back.CreateEPub);
    EXPECT_EQ(back.IconFileName, "/home/u/icon.ico");
}
