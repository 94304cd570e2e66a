#include "PdfFixtures.h"
#include "PublishingTestSupport.h"
#include "TestPaths.h"
#include "publishing/EbookExport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A published book of one page (60 x 80) titled "Tour" in folder.
bool WriteOnePageBook(const QString &book)
{
    QImage page(60, 80, QImage::Format_RGB32);
    page.fill(Qt::white);
    bool ok = QDir().mkpath(book + "content/pages") && QDir().mkpath(book + "data") &&
              page.save(book + "content/pages/page1.jpg") &&
              WriteAll(book + "data/bookinfo.xml",
                       "<bookinfo pageWidth=\"60\" pageHeight=\"80\" title=\"Tour\" author=\"A\"/>") &&
              WriteAll(book + "data/pages.xml", "<pages><page id=\"1\" source=\"content/pages/page1.jpg\" "
                                                "thumb=\"content/thumbs/thumb1.jpg\"/></pages>");
    for (const char *root : {"hotlinks", "buttons", "videos", "sounds", "contents"})
        ok = ok && WriteAll(book + "data/" + root + ".xml", QByteArray("<") + root + "/>");
    return ok;
}

} // namespace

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

// A book made of pictures alone has no PDF whose text the text-based e-books
// are made from: each says so, and the fixed-layout one is still made.
TEST(EbookExportTest, WithoutASourcePdfTheTextBasedEbooksSayWhy)
{
    QTemporaryDir dir;
    const QString book = dir.filePath("book/");
    ASSERT_TRUE(WriteOnePageBook(book));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("ebook")));
    TTomeforgeExporter ebooks(testpaths::binDir() + "/libtomeforge.so", testpaths::programFolder(), QString());
    QString error;
    EXPECT_FALSE(ebooks.ExportEpub(book, dir.filePath("ebook/Pics.epub"), [] {}, &error));
    EXPECT_EQ(error, "Pics.epub: the text-based e-book is made from the text of the book's PDF, and this book has "
                     "no PDF");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ebook/Pics_Fixed.epub")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ebook/Pics.epub")));
}

// The converters of one publication's e-books share one time limit: with two
// MOBI files to make and a converter that never ends, the first converter is
// stopped when the time is spent and the second is not started at all, both
// failures saying why. The EPUB exports, which run no converter, still run.
TEST(EbookExportTest, TheConvertersOfAllEbooksShareOneTimeLimit)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("program/");
    ASSERT_TRUE(QDir().mkpath(program));  // before the copies, which go into it
    for (const char *folder : {"epubTemplate", "mobiTemplate"}) {
        QProcess copy;
        copy.start("cp", {"-a", testpaths::programFolder() + "/" + folder, program});
        ASSERT_TRUE(copy.waitForFinished(60000));
        ASSERT_EQ(copy.exitCode(), 0) << folder;
    }
    const QString starts = dir.filePath("starts");
    ASSERT_TRUE(WriteAll(program + "mobiTemplate/kindlegen",
                         ("#!/bin/sh\necho started >> '" + starts + "'\nexec sleep 300\n").toUtf8()));
    QFile::setPermissions(program + "mobiTemplate/kindlegen", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A published book of one page, and its source PDF.
    const QString book = dir.filePath("book/");
    ASSERT_TRUE(WriteOnePageBook(book));
    const QString pdf = dir.filePath("source.pdf");
    ASSERT_TRUE(pdffixture::MakeCairoPdf(pdf, {QSizeF(300, 400)}, "Tour"));

    TTomeforgeExporter ebooks(testpaths::binDir() + "/libtomeforge.so", program, pdf, 2);
    const auto step = [] {};
    QString error;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("ebook")));
    EXPECT_FALSE(ebooks.ExportMobi(book, dir.filePath("ebook/Tour.mobi"), step, &error));
    const QString limit = ": the converter was stopped at the time limit of 2 s of the e-books";
    EXPECT_TRUE(error.contains("Tour_Fixed.mobi" + limit)) << qPrintable(error);
    EXPECT_TRUE(error.contains("\nTour.mobi" + limit)) << qPrintable(error);
    EXPECT_EQ(ReadAll(starts), QByteArray("started\n"));

    // With the time spent, an EPUB still comes out.
    ebooks.ExportEpub(book, dir.filePath("ebook/Tour.epub"), step, &error);
    EXPECT_FALSE(error.contains("Tour_Fixed.epub")) << qPrintable(error);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ebook/Tour_Fixed.epub"))) << qPrintable(error);
    EXPECT_EQ(ReadAll(starts), QByteArray("started\n"));
}
