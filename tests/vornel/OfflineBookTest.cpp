// Reading the package the player program carries: the trailer, the archive
// cut out of the program file, the unpacking into a private folder that
// nothing escapes, and the start page and title of index.html.
#include "BookPackage.h"
#include "RawArchive.h"
#include "common/ArchiveOffsetTrailer.h"
#include "player/OfflineBook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "EndedProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace bookpackage;

namespace {

// Each test gets its own QTemporaryDir, and p() turns a bare name into a path inside it, so no
// file of one test can reach another.
class OfflineBookTest : public ::testing::Test
{
protected:
    QString p(const QString &name) const { return dir.filePath(name); }
    // A package of random program bytes, the archive and a trailer; cut
    // drops that many bytes of the archive's end, as a cancelled copy did.
    QString Package(const QString &zip, int cut = 0)
    {
        // The archive is placed after these 5000 bytes, and the trailer records program.size(),
        // which is the offset where the archive starts.
        const QByteArray program = RandomProgram(5000);
        QByteArray archive = ReadBytesFile(zip);
        // With the default cut of 0 the archive stays whole; a larger cut removes its tail, which
        // is where a zip keeps its central directory.
        archive.chop(cut);
        // The layout is program, then archive, then trailer. Calling this again overwrites
        // book.exe, so a loop can reuse the same name for every case.
        EXPECT_TRUE(WriteBytesFile(p("book.exe"), program + archive + ArchiveOffsetTrailer(program.size())));
        return p("book.exe");
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(OfflineBookTest, TheTrailerGivesTheOffsetOnlyWhenItPointsIntoTheFile)
{
    // An expected offset of 0 means the trailer is refused; size counts the 'x' bytes written
    // before the trailer.
    const struct
    {
        const char *what;
        int size;           // bytes before the trailer
        QByteArray trailer;
        int64_t offset;
    } cases[] = {
        {"zero-padded digits", 696900, "0000696832", 696832},
        {"blanks and control characters around", 200, " \t 00100\r\n", 100},
        {"control characters only before", 200, "\x01\x02\x03" "0000100", 100},
        {"letters", 200, "0000000abc", 0},
        {"letters after digits", 200, "0000100abc", 0},
        {"negative", 200, "-000000100", 0},
        {"plus sign", 200, "+000000100", 0},
        {"zero", 200, "0000000000", 0},
        {"blanks only", 200, "          ", 0},
        {"zero bytes, the bare program", 200, QByteArray(10, '\0'), 0},
        {"past the end", 200, "0000000300", 0},
        {"just past the end", 200, "0000000201", 0},
        {"an empty archive", 200, "0000000200", 200},
        {"shorter than a trailer", 0, "12345", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytesFile(p("package"), QByteArray(c.size, 'x') + c.trailer));
        QString error;
        EXPECT_EQ(ReadArchiveOffset(p("package"), &error), c.offset);
        // The error text must be empty exactly when an offset comes back, so every refusal
        // explains itself and every success says nothing.
        EXPECT_EQ(error.isEmpty(), c.offset > 0) << error.toStdString();
    }
    // The error argument is optional, and a file that cannot be opened reads as offset 0, the same
    // as a bare program.
    EXPECT_EQ(ReadArchiveOffset(p("missing")), 0);
}

TEST_F(OfflineBookTest, TheCutOutArchiveIsTheAppendedOneByteForByte)
{
    ASSERT_TRUE(QDir().mkpath(p("book/content")));
    ASSERT_TRUE(WriteBytesFile(p("book/main.html"), "<p>"));
    ASSERT_TRUE(WriteBytesFile(p("book/content/page1.jpg"), RandomProgram(30000)));
    ASSERT_TRUE(WriteBytesFile(p("player"), RandomProgram(696832)));
    ASSERT_TRUE(MakePackage(p("player"), p("book"), p("book.zip"), p("book.exe")));

    EXPECT_EQ(ReadArchiveOffset(p("book.exe")), 696832);
    // The target already holds other bytes. The byte-for-byte check after extraction shows that
    // they are replaced and not left at the end.
    ASSERT_TRUE(WriteBytesFile(p("cut.zip"), "old and longer than nothing"));
    ASSERT_TRUE(ExtractBookArchive(p("book.exe"), p("cut.zip")));
    EXPECT_EQ(ReadBytesFile(p("cut.zip")), ReadBytesFile(p("book.zip")));

    QString error;
    // The bare player has no trailer, so extraction fails with a message and does not create the
    // target file.
    EXPECT_FALSE(ExtractBookArchive(p("player"), p("none.zip"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(p("none.zip")));
}

TEST_F(OfflineBookTest, OpenUnpacksIntoAPrivateFolderAndCloseRemovesIt)
{
    ASSERT_TRUE(QDir().mkpath(p("book/content")));
    ASSERT_TRUE(WriteBytesFile(p("book/main.html"), "<p>"));
    // The title has blanks around it, which StartPage() must trim, and the quoted "main?page=7"
    // sets the page that Movie() adds to main.html.
    ASSERT_TRUE(WriteBytesFile(p("book/index.html"), "<title> Summer Catalogue </title>\"main?page=7\""));
    ASSERT_TRUE(WriteBytesFile(p("book/content/page1.jpg"), "jpg"));
    ASSERT_TRUE(ZipFolder(p("book"), p("book.zip")));
    const QString exe = Package(p("book.zip"));

    OfflineBook first, second;
    ASSERT_TRUE(first.Open(exe));
    // Opening the same package twice must give two separate unpackings.
    ASSERT_TRUE(second.Open(exe));
    // Two players at once never share a folder.
    EXPECT_NE(first.BookFolder(), second.BookFolder());
    // BookFolder() ends in a separator, which is why file names are appended to it directly.
    const QString folder = first.BookFolder();
    EXPECT_TRUE(folder.startsWith(GetTempFolder()));
    // The book folder must grant no read permission to group or others.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    EXPECT_EQ(ReadBytesFile(folder + "content/page1.jpg"), "jpg");
    EXPECT_EQ(first.Movie(), folder + "main.html?page=7");
    EXPECT_EQ(first.StartPage().Title, "Summer Catalogue");
    // The cut-out archive is gone once unpacked: only the two book folders stay.
    EXPECT_EQ(TemporaryLeftovers().size(), 2);

    // Close() removes the folder and resets BookFolder() to empty.
    first.Close();
    second.Close();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(first.BookFolder(), "");
    // Both players must be closed before the temp folder lists none of their entries.
    EXPECT_EQ(TemporaryLeftovers(), QStringList());
}

TEST_F(OfflineBookTest, HostileCutOrBooklessPackagesFailAndLeaveNothing)
{
    ASSERT_TRUE(QDir().mkpath(p("book")));
    // Random bytes hardly compress, so good.zip is larger than 8192 bytes and the last case can
    // cut it down to its first 8192 bytes.
    ASSERT_TRUE(WriteBytesFile(p("book/main.html"), RandomProgram(20000)));
    ASSERT_TRUE(ZipFolder(p("book"), p("good.zip")));
    const struct
    {
        const char *what;
        // The cut counts bytes removed from the archive's end, as in Package(). With size minus
        // 8192, only the first 8192 bytes remain.
        std::vector<RawEntry> entries;  // empty: the good archive
        int cut = 0;
    } cases[] = {
        {"parent folder entry", {{"main.html", "m"}, {"../evil.txt", "e"}}},
        {"absolute entry", {{"main.html", "m"}, {QFile::encodeName(p("evil.txt")), "e"}}},
        {"link entry", {{"main.html", "m"}, {"link", "..", S_IFLNK | 0777}, {"link/evil.txt", "e"}}},
        {"no player page", {{"index.html", "<title>T</title>"}}},
        {"archive cut by a cancel", {}, 300},
        {"archive cut to its first block", {}, int(QFileInfo(p("good.zip")).size()) - 8192},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString zip = p("good.zip");
        if (!c.entries.empty()) {
            zip = p("case.zip");
            // The file is removed first so that no earlier case's archive is left at this path.
            QFile::remove(zip);
            writeArchive(zip, c.entries);
        }
        OfflineBook book;
        QString error;
        EXPECT_FALSE(book.Open(Package(zip, c.cut), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(book.BookFolder(), "");
        // A failed Open must clean up whatever it had unpacked, and it must not leave the cut-out
        // archive either.
        EXPECT_EQ(TemporaryLeftovers(), QStringList());
        EXPECT_FALSE(QFileInfo::exists(p("evil.txt")));
        // The parent-folder and link entries would land in the temp folder beside the book, and
        // the absolute entry would land in the test folder; these two checks cover both places.
        EXPECT_FALSE(QFileInfo::exists(GetTempFolder() + "evil.txt"));
    }
}

// A process id that was in use and is no longer.

TEST_F(OfflineBookTest, OpenSweepsTheBooksOfPlayersThatWereKilled)
{
    const QString temp = GetTempFolder();
    // The name is built from the player's own template for a given process id, with its six
    // trailing X replaced by a fixed tail.
    auto named = [](qint64 pid, const char *tail) { return OfflineTempTemplate(pid).replace("XXXXXX", tail); };
    const qint64 ended = EndedProcessId();
    ASSERT_TRUE(QDir().mkpath(p("outside")) && QDir().mkpath(p("book")));
    ASSERT_TRUE(WriteBytesFile(p("outside/keep.txt"), "keep"));

    // Left by a killed player: its book (with links out of it) and its archive.
    const QString leftBook = temp + named(ended, "a1B2c3");
    ASSERT_TRUE(QDir().mkpath(leftBook + "/content/pages"));
    ASSERT_TRUE(WriteBytesFile(leftBook + "/content/pages/page1.jpg", "page"));
    ASSERT_TRUE(QFile::link(p("outside"), leftBook + "/content/linked"));
    ASSERT_TRUE(QFile::link(p("outside/keep.txt"), leftBook + "/keep-link.txt"));
    // A killed player can also leave its cut-out archive behind, named from the template with
    // ".zip" added.
    const QString leftZip = temp + named(ended, "d4E5f6") + ".zip";
    ASSERT_TRUE(WriteBytesFile(leftZip, "zip"));
    // Names a player's process does not own, or a player that runs.
    const QStringList kept = {
        named(getppid(), "runnin"),            // a player that still runs
        named(QCoreApplication::applicationPid(), "itsme0"),
        named(0, "zero00"),                    // 0 and -1 would name process groups
        "offline-" + QString::number(ended) + "-short",
        "offline-abcdef",                      // no owner recorded
        "other-" + QString::number(ended) + "-abcdef",
    };
    for (const QString &name : kept)
        ASSERT_TRUE(QDir().mkpath(temp + name));
    // A symlink named like a left book must be removed as a link, and the folder it points to must
    // stay.
    const QString leftLink = temp + named(ended, "link00");
    ASSERT_TRUE(QFile::link(p("outside"), leftLink));

    ASSERT_TRUE(WriteBytesFile(p("book/main.html"), "<p>"));
    ASSERT_TRUE(ZipFolder(p("book"), p("book.zip")));
    OfflineBook book;
    // Open performs the sweep before unpacking the new book.
    ASSERT_TRUE(book.Open(Package(p("book.zip"))));
    EXPECT_FALSE(QFileInfo::exists(leftBook));
    EXPECT_FALSE(QFileInfo::exists(leftZip));
    EXPECT_FALSE(QFileInfo(leftLink).isSymLink());
    for (const QString &name : kept)
        EXPECT_TRUE(QFileInfo(temp + name).isDir()) << name.toStdString();
    EXPECT_EQ(ReadBytesFile(p("outside/keep.txt")), "keep");
    // ExcludeTrailingSlash is needed because BookFolder() ends in a separator, so fileName() would
    // otherwise be empty. chopped(6) removes the XXXXXX, leaving the prefix made from this
    // process's id.
    EXPECT_TRUE(QFileInfo(ExcludeTrailingSlash(book.BookFolder())).fileName().startsWith(
        OfflineTempTemplate(QCoreApplication::applicationPid()).chopped(6)));
    book.Close();
    // The kept folders are removed by the test itself, because the sweep leaves them and
    // TemporaryLeftovers() would list them.
    for (const QString &name : kept)
        QDir().rmdir(temp + name);
    EXPECT_EQ(TemporaryLeftovers(), QStringList());
}

TEST(ReadStartPage, TheQuotedPageAndTheTitle)
{
    QTemporaryDir dir;
    const QString index = dir.filePath("index.html");
    const struct
    {
        QByteArray text;
        int page;
        QString title;
    } cases[] = {
        {"<title>Summer Catalogue</title>\nvar start = \"main?page=7\";", 7, "Summer Catalogue"},
        {"<title>\r\n  Spaced \t</title> \"main?page= 12 \"", 12, "Spaced"},
        {"<title>No start</title> main?page=7", 1, "No start"},
        {"<title>Word</title> \"main?page=seven\"", 1, "Word"},
        {"<title>Empty</title> \"main?page=\"", 1, "Empty"},
        {"<title></title>\"main?page=3\"", 3, ""},
        {"\"main?page=4\" no title", 4, ""},
        {"<title>Unclosed \"main?page=5\"", 5, ""},
        {"<title>Tom &amp; Jerry &lt;3&gt; &quot;Live&quot;</title>", 1, "Tom & Jerry <3> \"Live\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_TRUE(WriteBytesFile(index, c.text));
        const TStartPage start = ReadStartPage(index);
        EXPECT_EQ(start.Page, c.page);
        EXPECT_EQ(start.Title, c.title);
        // Found is true whenever the file was read, even when it names no start page.
        EXPECT_TRUE(start.Found);
    }
    const TStartPage missing = ReadStartPage(dir.filePath("none.html"));
    EXPECT_EQ(missing.Page, 1);
    // A missing file still gives page 1, but Found is false.
    EXPECT_FALSE(missing.Found);
}
