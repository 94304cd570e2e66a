#include "PublishingTestSupport.h"
#include "TestPaths.h"
#include "publishing/EbookExport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(EbookExportTest, FixedLayoutNames)
{
    EXPECT_EQ(FixedLayoutName("/pub/ebook/My_Book.epub"), "/pub/ebook/My_Book_Fixed.epub");
    EXPECT_EQ(FixedLayoutName("/pub/ebook/My_Book.mobi"), "/pub/ebook/My_Book_Fixed.mobi");
    EXPECT_EQ(FixedLayoutName("/pub/ebook/v1.2.epub"), "/pub/ebook/v1.2_Fixed.epub");
}

TEST(EbookExportTest, TheLibrarysOwnFailureTextIsReported)
{
    QTemporaryDir dir;
    const QString epub = dir.filePath("ebook/Tour.epub");
    int steps = 0;
    const auto step = [&steps] { ++steps; };
    QString error;

    TTomeforgeExporter missing(dir.filePath("libnothing.so"), testpaths::programFolder(), QString());
    EXPECT_FALSE(missing.ExportEpub(dir.path(), epub, step, &error));
    EXPECT_TRUE(error.startsWith("The e-book library cannot be loaded")) << error.toStdString();

    TTomeforgeExporter library(testpaths::binDir() + "/libtomeforge.so", testpaths::programFolder(), QString());
    EXPECT_FALSE(library.ExportEpub(dir.path(), epub, step, &error));
    EXPECT_TRUE(error.contains("Tour_Fixed.epub: ")) << error.toStdString();
    EXPECT_TRUE(error.contains("Tour.epub: ")) << error.toStdString();  // the text-based one, after the fixed one
    EXPECT_TRUE(error.contains("bookinfo")) << error.toStdString();     // a folder without a book
    EXPECT_FALSE(library.ExportMobi(dir.path(), dir.filePath("ebook/Tour.mobi"), step, &error));
    EXPECT_TRUE(error.contains("Tour_Fixed.mobi: ")) << error.toStdString();
}
