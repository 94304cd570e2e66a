// Parts of a publication written onto a full disk say so in the system's
// words and name the file that could not be written, never "Unknown error".
#include "SmallTmpfs.h"
#include "common/Formats.h"
#include "common/JpegWriter.h"
#include "publishing/MobileImages.h"
#include "publishing/OfflineEdition.h"
#include "publishing/PlayerScriptJoin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace {

QByteArray Noise(int bytes)
{
    QByteArray noise(bytes, '\0');
    uint32_t seed = 11;
    for (char &c : noise) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return noise;
}

} // namespace

TEST(FullDisk, EveryPartNamesTheFileAndTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString noSpace = QString::fromLocal8Bit(strerror(ENOSPC));

    // A page picture of noise: its mobile picture is far larger than the disk.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("pages")));
    const QByteArray pixels = Noise(1200 * 1200 * 3);
    ASSERT_TRUE(WriteJpegFile(dir.filePath("pages/page1.jpg"), reinterpret_cast<const uint8_t *>(pixels.constData()),
                              1200, 1200, 1200 * 3, TPixelLayout::Rgb888, TJpegOptions{90, false, 0}));
    // A player program and an archive that does not fit after it.
    ASSERT_TRUE(WriteBytesFile(dir.filePath("player"), QByteArray(4096, '\x7f')));
    ASSERT_TRUE(WriteBytesFile(dir.filePath("book.zip"), Noise(256 * 1024)));

    struct Case
    {
        const char *what;
        // Makes the part onto the full folder; the error text.
        std::function<QString(const QString &full)> make;
        QString expected;  // %1: the full folder
    };
    const Case cases[] = {
        {"mobile images",
         [&](const QString &full) {
             return MakeMobileImages(dir.filePath("pages"), full + "medium", 768, 1, nullptr).ErrorText;
         },
         "Cannot write %1medium/page1.jpg: " + noSpace},
        {"player scripts",
         [&](const QString &full) {
             // Two scripts that fill most of the disk: their joined copy does not fit.
             QDir().mkpath(full + "assets/player");
             EXPECT_TRUE(WriteBytesFile(full + "assets/player/a.js", "// " + Noise(20 * 1024).toBase64() + "\n"));
             EXPECT_TRUE(WriteBytesFile(full + "assets/player/b.js", "// " + Noise(20 * 1024).toBase64() + "\n"));
             EXPECT_TRUE(WriteBytesFile(full + "main.html", "<script src=\"assets/player/a.js\"></script>\n"
                                                            "<script src=\"assets/player/b.js\"></script>\n"));
             QString error;
             EXPECT_FALSE(JoinPlayerScripts(full, &error));
             return error;
         },
         "Cannot write %1assets/player/joined-main.js: " + noSpace},
        {"offline program",
         [&](const QString &full) {
             QString error;
             EXPECT_EQ(MakeOfflineExe(dir.filePath("player"), dir.filePath("book.zip"), full + "Atlas", nullptr, &error),
                       TPackageResult::Failed);
             EXPECT_FALSE(QFile::exists(full + "Atlas")) << "a failed package is removed";
             return error;
         },
         "Fail to create offline version!\r\n\r\nCannot write %1Atlas: " + noSpace},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SmallTmpfs disk(64);
        if (!disk.Mounted())
            GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
        const QString full = disk.Path() + "/";
        EXPECT_EQ(c.make(full), c.expected.arg(full));
    }
}
