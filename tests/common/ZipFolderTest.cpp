/*
 * Tests packing a folder into a zip archive and unpacking one, using the FolderTreeTest helpers: p
 * gives a path in the test folder, put writes a file and tree lists a folder. The archives are
 * either made by ZipFolder or written entry by entry with writeArchive, and ArchiveEntryNames
 * lists what an archive holds. ZipFolder is checked for the entry names it stores, for the links
 * it leaves out and for the false result it gives on empty or missing input. UnzipToFolder is
 * checked for refusing hostile names and links before it writes anything, and for taking back what
 * it wrote when it fails or is cancelled.
 */
#include "ArchiveEntries.h"
#include "FolderTreeFixture.h"
#include "RawArchive.h"
#include "SmallTmpfs.h"
#include "common/Formats.h"
#include "common/ZipFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

// Empty fixture; every helper comes from FolderTreeTest.
class ZipFolderTest : public FolderTreeTest
{
};

TEST_F(ZipFolderTest, RoundTripKeepsRelativePaths)
{
    put(p("book/index.html"), "<html/>");
    put(p("book/data/bookinfo.xml"), "<bookinfo/>");
    put(p("book/content/pages/1.jpg"), QByteArray(100000, 'j'));
    put(p("book/.hidden"), "h");
    put(p(QString::fromUtf8("book/Bücher/ä.txt")), "umlaut");
    // An empty folder gives no entry, so it is removed from the expected tree below.
    QDir().mkpath(p("book/empty"));  // only files are archived

    QDir().mkpath(p("out"));
    QString error;
    // The trailing slash on the source must not change the stored names.
    ASSERT_TRUE(ZipFolder(p("book/"), p("out/book.zip"), &error)) << error.toStdString();
    // Names are relative to the packed folder and sorted by character code, which puts "." and
    // capitals before lower case.
    EXPECT_EQ(ArchiveEntryNames(p("out/book.zip")),
              QStringList({".hidden", QString::fromUtf8("Bücher/ä.txt"), "content/pages/1.jpg",
                           "data/bookinfo.xml", "index.html"}));

    ASSERT_TRUE(UnzipToFolder(p("out/book.zip"), p("copy"), &error)) << error.toStdString();
    QStringList expected = tree(p("book"));
    // tree marks folders with a trailing slash.
    expected.removeAll("empty/");
    EXPECT_EQ(tree(p("copy")), expected);
    EXPECT_EQ(QFileInfo(p("out")).isDir(), true);
    // Only the archive is left in out, so any temporary file used while writing is gone.
    EXPECT_EQ(QDir(p("out")).entryList(QDir::Files | QDir::Hidden), QStringList({"book.zip"}));  // no leftovers
}

TEST_F(ZipFolderTest, ZipReplacesAnOldArchiveAndSkipsItself)
{
    put(p("f/a.txt"), "A");
    put(p("f/f.zip"), "old archive");
    // The old f.zip is replaced rather than packed into the new archive.
    ASSERT_TRUE(ZipFolder(p("f"), p("f/f.zip")));  // archive made inside the folder it packs
    EXPECT_EQ(ArchiveEntryNames(p("f/f.zip")), QStringList({"a.txt"}));
}

TEST_F(ZipFolderTest, LinksAreLeftOutNeverFollowedOutOfTheFolder)
{
    put(p("book/index.html"), "i");
    put(p("secret/key.txt"), "private");
    // Three links: one to a file outside, one to a folder outside, and one to a file inside. All
    // of them are left out, even the inside one.
    ASSERT_TRUE(QFile::link(p("secret/key.txt"), p("book/key.txt")));
    ASSERT_TRUE(QFile::link(p("secret"), p("book/secret")));
    ASSERT_TRUE(QFile::link(p("book/index.html"), p("book/inside.html")));
    ASSERT_TRUE(ZipFolder(p("book"), p("book.zip")));
    EXPECT_EQ(ArchiveEntryNames(p("book.zip")), QStringList({"index.html"}));
}

TEST_F(ZipFolderTest, EmptyOrMissingFolderGivesFalseAndNoArchive)
{
    QDir().mkpath(p("empty/sub"));
    QString error;
    // A folder that holds only subfolders gives false with no error text, meaning there was
    // nothing to pack. A missing folder gives an error.
    EXPECT_FALSE(ZipFolder(p("empty"), p("e.zip"), &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(p("e.zip")));

    EXPECT_FALSE(ZipFolder(p("missing"), p("m.zip"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(p("m.zip")));

    put(p("ok/a"), "a");
    // A missing destination folder is reported, not created.
    EXPECT_FALSE(ZipFolder(p("ok"), p("no/such/folder/x.zip"), &error));
    EXPECT_FALSE(error.isEmpty());  // the text the caller shows in its "Error" box
}

TEST_F(ZipFolderTest, UnzipKeepsModeAndWindowsSeparators)
{
    // The names use Windows backslashes. The third entry has mode 0 and must still come out as a
    // plain file.
    writeArchive(p("w.zip"), {{"bin\\run.sh", "#!/bin/sh\n", S_IFREG | 0755},
                              {"docs/", "", S_IFDIR | 0755},
                              {"docs\\read.txt", "r", 0}});
    QString error;
    ASSERT_TRUE(UnzipToFolder(p("w.zip"), p("out"), &error)) << error.toStdString();
    EXPECT_EQ(tree(p("out")), QStringList({"bin/", "bin/run.sh=#!/bin/sh\n", "docs/", "docs/read.txt=r"}));
    EXPECT_TRUE(QFileInfo(p("out/bin/run.sh")).isExecutable());
    // The modification time recorded in the archive is put on the extracted file.
    EXPECT_EQ(QFileInfo(p("out/docs/read.txt")).lastModified().date(), QDate(2020, 6, 15));
}

TEST_F(ZipFolderTest, HostileArchivesAreRefusedBeforeAnythingIsWritten)
{
    // An absolute name points into this test's own folder, outside the target.
    const QByteArray outside = p("outside/evil.txt").toUtf8();
    // Each case starts with a harmless entry, so the hostile one must be refused before good.txt
    // is written.
    struct Case { const char *what; std::vector<RawEntry> entries; } cases[] = {
        {"parent folder", {{"good.txt", "g"}, {"../evil.txt", "e"}}},
        {"parent deeper", {{"good.txt", "g"}, {"a/../../evil.txt", "e"}}},
        {"backslash parent", {{"good.txt", "g"}, {"..\\evil.txt", "e"}}},
        {"absolute", {{"good.txt", "g"}, {outside, "e"}}},
        {"drive letter", {{"good.txt", "g"}, {"C:\\evil.txt", "e"}}},
        {"symbolic link", {{"good.txt", "g"}, {"link", "../outside", S_IFLNK | 0777}}},
        {"link then through it", {{"link", "..", S_IFLNK | 0777}, {"link/evil.txt", "e"}}},
    };
    for (const auto &c : cases) {
        // Each case gets its own folder, named from its description with dashes for spaces.
        const QString root = p(QString("case-%1").arg(c.what).replace(' ', '-'));
        writeArchive(root + ".zip", c.entries);
        QDir().mkpath(root + "/box/target");
        QString error;
        EXPECT_FALSE(UnzipToFolder(root + ".zip", root + "/box/target", &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        // box holds only the empty target, so nothing was written inside it or beside it.
        EXPECT_EQ(tree(root + "/box"), QStringList({"target/"})) << c.what;
    }
    // The absolute case wrote nothing at the path it named.
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(outside)));
}

TEST_F(ZipFolderTest, ALinkAlreadyInTheTargetIsNeverWrittenThrough)
{
    QDir().mkpath(p("outside"));
    QDir().mkpath(p("target"));
    // The target already holds links to a folder and a file outside it.
    ASSERT_TRUE(QFile::link(p("outside"), p("target/sub")));
    put(p("outside/file.txt"), "mine");
    ASSERT_TRUE(QFile::link(p("outside/file.txt"), p("target/file.txt")));

    for (const char *name : {"sub/x.txt", "file.txt"}) {
        // The archive is rewritten on each pass: a good entry first, then one that would pass
        // through a link.
        writeArchive(p("a.zip"), {{"new.txt", "n"}, {name, "overwrite"}});
        QString error;
        EXPECT_FALSE(UnzipToFolder(p("a.zip"), p("target"), &error)) << name;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(tree(p("outside")), QStringList({"file.txt=mine"})) << name;
        EXPECT_FALSE(QFile::exists(p("target/new.txt"))) << name;  // what was extracted is taken back
    }
}

TEST_F(ZipFolderTest, UnreadableArchivesGiveFalse)
{
    put(p("not.zip"), "this is not an archive");
    writeArchive(p("dirs-only.zip"), {{"a/", "", S_IFDIR | 0755}});
    put(p("t/x"), QByteArray(5000, 'x'));
    ASSERT_TRUE(ZipFolder(p("t"), p("good.zip")));
    QByteArray damaged = ReadBytesFile(p("good.zip"));
    // XOR flips bits in one byte of the entry's data, so the damage must be caught while the entry
    // is read.
    damaged[34] = char(damaged[34] ^ 0x5A);  // inside the compressed data (after the 31-byte local header)
    put(p("damaged.zip"), damaged);

    // The inputs are a missing file, bytes that are not an archive, an archive of folders only,
    // and damaged data.
    for (const char *name : {"missing.zip", "not.zip", "dirs-only.zip", "damaged.zip"}) {
        QString error;
        EXPECT_FALSE(UnzipToFolder(p(name), p(QString("out-%1").arg(name)), &error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    // The partly written file of the damaged entry was removed.
    EXPECT_FALSE(QFile::exists(p("out-damaged.zip/x")));
}

// Unpacking onto a full disk names the entry, the file and the reason.
TEST_F(ZipFolderTest, AFullDiskIsToldAsSuchWhenUnpacking)
{
    // Mounting needs root, so the test is skipped elsewhere.
    SmallTmpfs disk(64);
    if (!disk.Mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    // The letters compress well, so the archive is small while the unpacked page does not fit the
    // small disk.
    put(p("book/content/pages/page1.jpg"), QByteArray(256 * 1024, 'j'));
    QString error;
    ASSERT_TRUE(ZipFolder(p("book/"), p("book.zip"), &error)) << error.toStdString();
    EXPECT_FALSE(UnzipToFolder(p("book.zip"), disk.Path() + "/", &error));
    // The trailing slash on the target does not double in the path the message shows.
    EXPECT_TRUE(error.startsWith("Cannot extract \"content/pages/page1.jpg\" from the archive to \"" + disk.Path() +
                                 "/content/pages/page1.jpg\": No space left on device"))
        << error.toStdString();
}

// A cancel between entries or inside a large one stops the unpacking and
// takes back what came out; a target that held files keeps them.
TEST_F(ZipFolderTest, ACancelStopsTheUnpackingAndTakesItBack)
{
    // The last entry is 1 MiB, so a later cancel can land inside it rather than between entries.
    writeArchive(p("a.zip"), {{"a.txt", "a"}, {"sub/b.txt", "b"}, {"big.bin", QByteArray(1 << 20, 'x')}});
    for (int allowed : {0, 1, 2, 3}) {
        SCOPED_TRACE(allowed);
        const QString target = p(QString("target%1").arg(allowed));
        put(target + "/kept.txt", "mine");
        int asked = 0;
        QString error;
        // The callback cancels once it has been asked more than allowed times. With allowed 1, the
        // first call sees asked 0 and goes on; the second sees 1 and cancels.
        EXPECT_FALSE(UnzipToFolder(p("a.zip"), target, &error, [&] { return asked++ >= allowed; }));
        EXPECT_EQ(error, "The unpacking was stopped.");
        // kept.txt was there before and survives; only what the unpacking made is removed.
        EXPECT_EQ(tree(target), QStringList({"kept.txt=mine"}));
    }
    QString error;
    // A callback that never cancels lets the whole archive come out.
    EXPECT_TRUE(UnzipToFolder(p("a.zip"), p("whole"), &error, [] { return false; })) << error.toStdString();
}
