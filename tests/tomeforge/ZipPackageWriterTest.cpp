// The e-book archive writer says why an archive could not be written, with
// the archive named: a full disk is "No space left on device".
#include "ZipPackageWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(ZipPackageWriter, AFailedWriteSaysWhyAndNamesTheFile)
{
    QTemporaryDir dir;
    const std::string entry = dir.filePath("page.jpg").toStdString();
    QFile page(QString::fromStdString(entry));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    ASSERT_EQ(page.write(QByteArray(512 * 1024, 'p')), 512 * 1024);
    page.close();

    // Every write to /dev/full fails as on a full disk.
    ZipPackageWriter full;
    ASSERT_TRUE(full.open("/dev/full"));
    bool written = full.addFile(entry, "OEBPS/images/page01.jpg");
    if (written)
        written = full.close();  // what the writes kept back fails here
    EXPECT_FALSE(written);
    EXPECT_EQ(full.error(), "Cannot write /dev/full: No space left on device");

    ZipPackageWriter missingSource;
    const std::string archive = dir.filePath("book.zip").toStdString();
    ASSERT_TRUE(missingSource.open(archive));
    EXPECT_FALSE(missingSource.addFile(dir.filePath("none.jpg").toStdString(), "none.jpg"));
    EXPECT_EQ(missingSource.error(), "Cannot read " + dir.filePath("none.jpg").toStdString() +
                                         ": No such file or directory");

    ZipPackageWriter noFolder;
    const std::string nowhere = dir.filePath("no/such/folder/book.zip").toStdString();
    EXPECT_FALSE(noFolder.open(nowhere));
    EXPECT_EQ(noFolder.error(), "Cannot create " + nowhere + ": No such file or directory");
}
