// Packages the player refuses before it unpacks anything (an archive of a
// zero-filled file, more entries than a book has, more than the disk
// holds), and a SIGTERM that stops a long unpacking; the refusals through
// the real vornel program with packages the test makes.
#include "BookPackage.h"
#include "player/PackageLimits.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <zip.h>

#include <csignal>
#include <functional>

using namespace bookpackage;

namespace {

// One mebibyte is used as the unit for the sizes in all the cases below.
constexpr int64_t kMiB = int64_t(1) << 20;

// PackageRefusal returns an empty string to accept a package, or a reason. As the cases use them,
// the totals are entries, unpacked bytes and packed bytes.
TEST(PackageRefusal, RefusesWhatNoBookNeedsAndSaysWhy)
{
    struct Case
    {
        const char *name;
        TPackageTotals totals;
        int64_t freeBytes;
        const char *reason;  // nullptr: accepted
    };
    const Case cases[] = {
        {"a book of pictures", {900, 300 * kMiB, 280 * kMiB}, 10'000 * kMiB, nullptr},
        {"free space unknown", {900, 300 * kMiB, 280 * kMiB}, -1, nullptr},
        {"a small book of text", {40, 30 * kMiB, kMiB}, 1000 * kMiB, nullptr},
        {"the most entries a book has", {kMaxPackageEntries, 0, kMiB}, 1000 * kMiB, nullptr},
        {"one entry more", {kMaxPackageEntries + 1, 0, kMiB}, 1000 * kMiB, "60001 entries, more than a book can (60000)"},
        {"zeros", {3, 3072 * kMiB, 3 * kMiB}, 100'000 * kMiB, "more than 20 times its size"},
        {"just within the inflation", {10, 200 * kMiB, 10 * kMiB}, 1000 * kMiB, nullptr},
        {"just beyond it", {10, 200 * kMiB + 1, 10 * kMiB}, 1000 * kMiB, "more than 20 times"},
        {"no room", {900, 300 * kMiB, 280 * kMiB}, 100 * kMiB, "needs 304 MB unpacked, but only 100 MB are free"},
        {"room for the bytes, not the entries", {1000, 100 * kMiB, 100 * kMiB}, 101 * kMiB, "are free"},
    };
    for (const Case &c : cases) {
        const QString reason = PackageRefusal(c.totals, c.freeBytes);
        if (!c.reason)
            EXPECT_EQ(reason, QString()) << c.name;
        else
            EXPECT_TRUE(reason.contains(c.reason)) << c.name << ": " << reason.toStdString();
    }
}

TEST(PackageRefusal, TellsTheFreeSpaceOfAFolder)
{
    QTemporaryDir dir;
    EXPECT_GT(FreeBytesIn(dir.path()), 0);
    // A missing folder gives -1, the value PackageRefusal treats as unknown free space.
    EXPECT_EQ(FreeBytesIn(dir.path() + "/missing"), -1);
}

// An archive of one deflated entry of `size` zero bytes, written in blocks.
void WriteZeroArchive(const QString &path, int64_t size)
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    zip_fileinfo info{};
    // The final 1 asks minizip for zip64 records; Z_BEST_SPEED keeps the deflating of many zero
    // blocks fast.
    ASSERT_EQ(zipOpenNewFileInZip64(zf, "content/pages/page1.jpg", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_BEST_SPEED, 1),
              ZIP_OK);
    const QByteArray zeros(int(kMiB), '\0');
    // The data is written in whole 1 MiB blocks, so the size is rounded up to a multiple of kMiB.
    for (int64_t written = 0; written < size; written += zeros.size())
        ASSERT_EQ(zipWriteInFileInZip(zf, zeros.constData(), unsigned(zeros.size())), ZIP_OK);
    zipCloseFileInZip(zf);
    zipClose(zf, nullptr);
}

// `count` empty entries, then a player page; stored, which writes fast.
void WriteManyEntriesArchive(const QString &path, int count)
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    const auto add = [zf](const QByteArray &name, const QByteArray &content) {
        zip_fileinfo info{};
        // Method 0 with level 0 stores each entry uncompressed.
        ASSERT_EQ(zipOpenNewFileInZip64(zf, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0), ZIP_OK);
        if (!content.isEmpty())
            zipWriteInFileInZip(zf, content.constData(), unsigned(content.size()));
        zipCloseFileInZip(zf);
    };
    for (int i = 0; i < count; ++i)
        add("content/thumbs/t" + QByteArray::number(i), QByteArray());
    // The player page is written last, so the unpacking reaches it only after every thumbnail
    // entry.
    add("main.html", "<html></html>");
    zipClose(zf, nullptr);
}

TEST(VornelPackageLimits, RefusesBeforeUnpackingAndSaysWhy)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &)> write;
        const char *reason;
    };
    const Case cases[] = {
        {"zeros", [](const QString &zip) { WriteZeroArchive(zip, 256 * kMiB); }, "more than 20 times its size"},
        {"entries", [](const QString &zip) { WriteManyEntriesArchive(zip, int(kMaxPackageEntries) + 1); },
         "more than a book can"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString zip = dir.filePath("book.zip");
        c.write(zip);
        const QString exe = dir.filePath("book");
        QString error;
        // The package is built from the real vornel program and the archive, so the refusal
        // happens in a separate process and is read from its error output.
        ASSERT_EQ(MakeOfflineExe(VORNEL_PROGRAM, zip, exe, nullptr, &error), TPackageResult::Made)
            << error.toStdString();

        PlayerRuns players;
        QProcess *vornel = players.Start(exe);
        ASSERT_NE(vornel, nullptr);
        // A refusal ends the player; a book it shows means it unpacked, and
        // waiting longer would tell no more.
        ASSERT_TRUE(QTest::qWaitFor([&] { return vornel->state() == QProcess::NotRunning || ABookIsShown(); }, 120000));
        ASSERT_FALSE(ABookIsShown()) << "the book was unpacked and shown";
        EXPECT_NE(vornel->exitCode(), 0);
        const QByteArray errors = vornel->readAllStandardError();
        EXPECT_TRUE(errors.contains(c.reason)) << errors.constData();
        EXPECT_TRUE(errors.contains("Fail to play!")) << errors.constData();
        // A refusal must come before any unpacking, so no temporary entry may remain.
        EXPECT_EQ(TemporaryLeftovers(), QStringList());
    }
}

TEST(VornelPackageLimits, ASigtermStopsTheUnpacking)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath("book.zip");
    // 50000 entries is below kMaxPackageEntries, so the package is accepted and its unpacking
    // takes long enough to be interrupted.
    WriteManyEntriesArchive(zip, 50'000);
    const QString exe = dir.filePath("book");
    QString error;
    ASSERT_EQ(MakeOfflineExe(VORNEL_PROGRAM, zip, exe, nullptr, &error), TPackageResult::Made) << error.toStdString();

    PlayerRuns players;
    QProcess *vornel = players.Start(exe);
    ASSERT_NE(vornel, nullptr);
    // Once its entries are coming out (the player page is the last of them).
    const bool unpacking = QTest::qWaitFor(
        [] {
            // The thumbs folder appears once the first entries are written, which shows the
            // unpacking is under way.
            for (const QString &entry : TemporaryLeftovers())
                if (QFileInfo(GetTempFolder() + entry + "/content/thumbs").isDir())
                    return true;
            return false;
        },
        120000);
    ASSERT_TRUE(unpacking) << TemporaryLeftovers().join(", ").toStdString();
    ::kill(pid_t(vornel->processId()), SIGTERM);
    ASSERT_TRUE(vornel->waitForFinished(120000));
    EXPECT_NE(vornel->exitCode(), 0);
    const QByteArray errors = vornel->readAllStandardError();
    EXPECT_TRUE(errors.contains("The unpacking was stopped.")) << errors.constData();
    // Even when stopped midway, the player must remove the partly unpacked folder and the archive
    // copy.
    EXPECT_EQ(TemporaryLeftovers(), QStringList());
}

} // namespace
