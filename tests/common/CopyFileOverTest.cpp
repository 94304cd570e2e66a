// CopyFileOver on small folder trees: what the target holds afterwards, that
// a copy onto the same file never rewrites it, and that a failed copy leaves
// the old target and no temporary file behind.
#include "FolderTreeFixture.h"
#include "SmallTmpfs.h"
#include "common/CopyFileOver.h"
#include "common/Folders.h"
#include "common/Formats.h"
#include "common/ZipFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The inode of path (0 when missing): the same number means the same file was kept.
ino_t inodeOf(const QString &path)
{
    struct stat st;
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class CopyFileOverTest : public FolderTreeTest
{
};

TEST_F(CopyFileOverTest, ReplacesTheTargetOrLeavesItWhole)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &root)> setUp;  // src/a.txt="new" is always there
        const char *source;
        const char *target;       // relative to the case's folder unless absolute
        bool ok;
        const char *targetAfter;  // the target's content afterwards; nullptr: no file
        bool sameFile;            // the target is the file it was before (not rewritten)
        bool needsPermissions = false;  // an unwritable folder stops only a user without root's rights
    };
    const Case cases[] = {
        {"new target", [](const QString &r) { QDir().mkpath(r + "/out"); }, "src/a.txt", "out/a.txt", true, "new",
         false},
        {"existing target replaced", [](const QString &r) { put(r + "/out/a.txt", "old"); }, "src/a.txt",
         "out/a.txt", true, "new", false},
        {"link at the target is replaced, its file kept",
         [](const QString &r) {
             put(r + "/elsewhere.txt", "keep");
             QDir().mkpath(r + "/out");
             ASSERT_TRUE(QFile::link(r + "/elsewhere.txt", r + "/out/a.txt"));
         },
         "src/a.txt", "out/a.txt", true, "new", false},
        {"same path", [](const QString &) {}, "src/a.txt", "src/a.txt", true, "new", true},
        {"same file through a linked folder",
         [](const QString &r) { ASSERT_TRUE(QFile::link(r + "/src", r + "/alias")); }, "src/a.txt", "alias/a.txt",
         true, "new", true},
        {"hard link",
         [](const QString &r) {
             QDir().mkpath(r + "/out");
             ASSERT_EQ(link(QFile::encodeName(r + "/src/a.txt").constData(),
                            QFile::encodeName(r + "/out/a.txt").constData()),
                       0);
         },
         "src/a.txt", "out/a.txt", true, "new", true},
        {"missing source", [](const QString &r) { put(r + "/out/a.txt", "old"); }, "src/none.txt", "out/a.txt",
         false, "old", true},
        {"source is a folder", [](const QString &r) { put(r + "/out/a.txt", "old"); }, "src", "out/a.txt", false,
         "old", true},
        {"target is a folder", [](const QString &r) { put(r + "/out/a.txt/inside.txt", "in"); }, "src/a.txt",
         "out/a.txt", false, nullptr, true},
        {"unwritable target folder",
         [](const QString &r) {
             put(r + "/out/a.txt", "old");
             QFile::setPermissions(r + "/out", QFile::ReadOwner | QFile::ExeOwner);
         },
         "src/a.txt", "out/a.txt", false, "old", true, true},
        {"target folder nobody can write into", [](const QString &) {}, "src/a.txt", "/proc/self/a.txt", false,
         nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && geteuid() == 0) {
            std::cout << "[   NOTE   ] \"" << c.name << "\" not checked: root writes into read-only folders\n";
            continue;
        }
        const QString root = p(QString::fromLatin1(c.name).replace(' ', '-'));
        put(root + "/src/a.txt", "new");
        c.setUp(root);
        const QString source = root + "/" + c.source;
        const QString target = c.target[0] == '/' ? QString::fromLatin1(c.target) : root + "/" + c.target;
        const QStringList outsideBefore = tree(root + "/src");
        const ino_t before = inodeOf(target);

        QString error;
        EXPECT_EQ(CopyFileOver(source, target, &error), c.ok);
        EXPECT_EQ(error.isEmpty(), c.ok) << error.toStdString();
        if (c.targetAfter) {
            EXPECT_FALSE(QFileInfo(target).isSymLink());
            EXPECT_EQ(ReadBytesFile(target), QByteArray(c.targetAfter));
        }
        if (c.sameFile) {
            EXPECT_EQ(inodeOf(target), before);
        }
        EXPECT_EQ(tree(root + "/src"), outsideBefore) << "the source is never changed";
        if (QFileInfo::exists(root + "/elsewhere.txt")) {
            EXPECT_EQ(ReadBytesFile(root + "/elsewhere.txt"), "keep");
        }
        // No temporary file is left beside the target, whether the copy worked or not.
        if (c.target[0] != '/') {
            const QStringList left = QDir(QFileInfo(target).absolutePath())
                                         .entryList({"*.part"}, QDir::Files | QDir::Hidden | QDir::System);
            EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
        }
        QFile::setPermissions(root + "/out", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A full disk says so, with both files named, and leaves no partial copy.
TEST_F(CopyFileOverTest, AFullDiskIsToldAsSuch)
{
    SmallTmpfs disk(64);
    if (!disk.Mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    const QString source = p("big.bin");
    QFile big(source);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_EQ(big.write(QByteArray(256 * 1024, 'x')), 256 * 1024);
    big.close();
    const QString target = disk.Path() + "/big.bin";
    QString error;
    EXPECT_FALSE(CopyFileOver(source, target, &error));
    EXPECT_TRUE(error.contains("No space left on device")) << error.toStdString();
    EXPECT_TRUE(error.contains(source) && error.contains(target)) << error.toStdString();
    EXPECT_TRUE(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Every writer of the shared helpers tells a full disk as such, naming the
// file where its text has a file at all (a library copy would say
// "Input/output error", a buffered Qt device "Unknown error").
TEST_F(CopyFileOverTest, EveryWriterTellsAFullDiskAsSuch)
{
    SmallTmpfs disk(64);
    if (!disk.Mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    // Noise does not shrink in the archive.
    QByteArray noise(256 * 1024, '\0');
    uint32_t seed = 7;
    for (char &c : noise) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    ASSERT_TRUE(QDir().mkpath(p("book/content/pages")));
    QFile page(p("book/content/pages/page1.jpg"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    ASSERT_EQ(page.write(noise), noise.size());
    page.close();
    const QString full = disk.Path() + "/";
    struct Case
    {
        const char *what;
        std::function<bool(QString *error)> write;
        QString expected;  // the error text begins with it
    };
    const Case cases[] = {
        {"a file written whole", [&](QString *error) { return WriteBytesFile(full + "data.bin", noise, error); },
         "No space left on device"},
        {"a folder copied", [&](QString *error) { return CopyFolder(p("book/"), full + "copy/", error); },
         "\"" + p("book/content/pages/page1.jpg") + "\" could not be copied to \"" + full +
             "copy/content/pages/page1.jpg\": No space left on device"},
        {"an archive made", [&](QString *error) { return ZipFolder(p("book/"), full + "book.zip", error); },
         "Cannot write the archive \"" + full + "book.zip\": No space left on device"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(c.write(&error));
        EXPECT_TRUE(error.startsWith(c.expected)) << error.toStdString();
        QDir(full).removeRecursively();
    }
}

// A file written through a temporary file (made 0600) takes the mode that a
// new file gets under the umask, whatever the source's or the temporary
// file's mode: a private source (a collage made in the temporary folder)
// must not make a private copy in the book or its publication.
TEST_F(CopyFileOverTest, WrittenFilesTakeTheModeOfANewFile)
{
    struct Case
    {
        mode_t umask, source;
        mode_t copy, archive;
    } const cases[] = {
        {022, 0600, 0644, 0644},
        {027, 0600, 0640, 0640},
        {022, 0750, 0755, 0644},  // a program stays one
        {077, 0644, 0600, 0600},
        {002, 0600, 0664, 0664},  // a shared group keeps its write right
        {002, 0700, 0775, 0664},  // and a program stays one for it
    };
    const auto modeOf = [](const QString &path) {
        struct stat st;
        return lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    const mode_t kept = ::umask(022);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << "umask " << c.umask << ", source " << c.source);
        const QString root = dir.filePath(QString::number(c.umask, 8) + QString::number(c.source, 8));
        put(root + "/src/a.txt", "a");
        ASSERT_EQ(::chmod(QFile::encodeName(root + "/src/a.txt").constData(), c.source), 0);
        ::umask(c.umask);
        EXPECT_EQ(NewFileMode(c.source & 0100), c.copy);
        put(root + "/old.txt", "old");
        for (const char *target : {"/new.txt", "/old.txt"}) {
            ASSERT_TRUE(CopyFileOver(root + "/src/a.txt", root + target, nullptr));
            EXPECT_EQ(modeOf(root + target), c.copy) << target;
        }
        ASSERT_TRUE(ZipFolder(root + "/src", root + "/a.zip"));
        EXPECT_EQ(modeOf(root + "/a.zip"), c.archive);
        ::umask(022);
    }
    ::umask(kept);
}
