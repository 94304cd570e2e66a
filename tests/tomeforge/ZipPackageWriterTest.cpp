// The e-book archive writer says why an archive could not be written, with
// the archive named: a full disk is "No space left on device".
#include "SmallTmpfs.h"
#include "ZipPackageWriter.h"
#include "packagefiles.h"

#include <gtest/gtest.h>

#include <QDir>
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

// The finished e-book copied into the output folder on a full disk: the
// reason is the system's, the e-book is named, and no partial file stays.
TEST(ZipPackageWriter, AFinishedBookCopiedOntoAFullDiskSaysWhy)
{
    SmallTmpfs disk(64);
    if (!disk.Mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    QTemporaryDir dir;
    const std::string book = dir.filePath("test.zip").toStdString();
    QFile made(QString::fromStdString(book));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    ASSERT_EQ(made.write(QByteArray(256 * 1024, 'z')), 256 * 1024);
    made.close();
    const std::string target = (disk.Path() + "/Atlas.epub").toStdString();
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "moved across file systems" : "copied");
        std::string error;
        EXPECT_FALSE(move ? moveFileOver(book, target, error) : copyFileOver(book, target, error));
        EXPECT_EQ(error, "can not write " + target + ": No space left on device");
        EXPECT_TRUE(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(QFile::exists(QString::fromStdString(book))) << "the source stays";
    }
}
