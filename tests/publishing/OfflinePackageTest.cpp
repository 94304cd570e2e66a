/*
 * Checks how an offline edition is built from a published folder. MakeOfflineVersion writes an
 * archive of the publication and, when asked, a package: the player program with the archive and a
 * ten-digit offset trailer appended. It then points the web edition's zipUrl and exeUrl at what
 * was made. The fixture builds a small publication and a dummy player of 696832 bytes, so the
 * package's parts can be cut apart and compared. Other tests cover the trailer on its own, the Mac
 * application bundle, a custom icon, a cancel and each kind of failure.
 */
#include "ArchiveEntries.h"
#include "PublishingTestSupport.h"
#include "TestPaths.h"
#include "book/XmlDocumentFile.h"
#include "common/ArchiveOffsetTrailer.h"
#include "common/ZipFolder.h"
#include "publishing/OfflineEdition.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace {

// Returns "<unreadable>" when the file cannot be loaded, so a missing or broken bookinfo.xml never
// passes for an empty attribute.
QString RootAttribute(const QString &file, const char *name)
{
    tinyxml2::XMLDocument doc;
    if (!LoadXmlDocument(doc, file))
        return "<unreadable>";
    return XmlAttribute(doc.FirstChildElement("bookinfo"), name);
}

// Both links start empty and the left menu holds five items, so a test can see which links a run
// sets and which items it hides.
const QByteArray kBookInfo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<bookinfo title=\"T\" zipUrl=\"\" exeUrl=\"\">"
                             "<leftmenu><download/><email/><print/><pdf/><close/></leftmenu><bottommenu/></bookinfo>\n";

// A publication folder, a dummy player program of known size and a work folder.
class OfflinePackageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        out = dir.path() + "/pub/";
        player = dir.path() + "/vornel";
        QDir().mkpath(out + "data");
        QDir().mkpath(out + "content/design");
        QDir().mkpath(out + "content/pages");
        // Every player byte is 0x7f, so the package's first 696832 bytes can be matched against
        // it.
        ASSERT_TRUE(WriteAll(player, QByteArray(696832, '\x7f')));
        ASSERT_TRUE(WriteAll(out + "index.html", "<title>T</title>"));
        ASSERT_TRUE(WriteAll(out + "data/bookinfo.xml", kBookInfo));
        ASSERT_TRUE(WriteAll(out + "content/design/page1.jpg", "design"));
        ASSERT_TRUE(WriteAll(out + "content/pages/page1.jpg", QByteArray(40000, 'p')));
    }
    TOfflineInput Input(bool exe, bool zip)
    {
        // Builds in dir/work with the title "My Book", which gives the file names My_Book; exe and
        // zip choose which of the two files are made.
        return {out, dir.path() + "/work", "My Book", player, QString(), exe, zip};
    }

    QTemporaryDir dir;
    QString out;
    QString player;
};

} // namespace

TEST(ArchiveOffsetTrailerTest, TenDigitsWrittenAndRead)
{
    // The offset is written as exactly ten zero-padded digits; 10000000000 does not fit and gives
    // an empty trailer.
    EXPECT_EQ(ArchiveOffsetTrailer(696832), QByteArray("0000696832"));
    EXPECT_EQ(ArchiveOffsetTrailer(9999999999LL), QByteArray("9999999999"));
    EXPECT_TRUE(ArchiveOffsetTrailer(10000000000LL).isEmpty());
    struct
    {
        QByteArray trailer;
        int64_t offset;
    } cases[] = {{"0000696832", 696832}, {"  696832\r\n", 696832}, {"0000000000", 0},
                 {"\0\0\0\0\0\0\0\0\0\0", 0}, {"00006968x2", 0}, {"-000000012", 0}};
    // Reading accepts surrounding spaces and a line end, but yields 0 for NUL bytes, a stray
    // letter or a minus sign, the same value as a true zero offset.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trailer.toHex().constData());
        EXPECT_EQ(ReadArchiveOffsetTrailer(c.trailer), c.offset);
    }
}

TEST_F(OfflinePackageTest, PackageIsThePlayerTheArchiveAndTheTrailer)
{
    const TOfflineResult result = MakeOfflineVersion(Input(true, true), nullptr);
    ASSERT_TRUE(result.Failures.isEmpty()) << result.Failures.join("\n").toStdString();
    const QString exe = out + "offline/My_Book";
    const QString zip = out + "offline/My_Book.zip";
    EXPECT_EQ(result.ExeFile, exe);
    EXPECT_EQ(result.ZipFile, zip);

    const QByteArray package = ReadAll(exe);
    const QByteArray archive = ReadAll(zip);
    // The package is the player, then the archive, then the 10-byte trailer holding the player's
    // size, which is where the archive begins.
    ASSERT_EQ(package.size(), 696832 + archive.size() + 10);
    EXPECT_EQ(package.left(696832), QByteArray(696832, '\x7f'));
    EXPECT_EQ(package.mid(696832, archive.size()), archive);
    EXPECT_EQ(package.right(10), QByteArray("0000696832"));
    EXPECT_TRUE(QFileInfo(exe).permissions().testFlag(QFile::ExeOther));

    TPackageArchive found;
    // FindPackageArchive reads the trailer back to find where the archive starts and how long it
    // is, so the bytes cut out must be a whole archive.
    ASSERT_TRUE(FindPackageArchive(exe, &found));
    EXPECT_EQ(found.Offset, 696832);
    EXPECT_EQ(found.Length, archive.size());
    const QString cut = dir.path() + "/cut.zip";
    ASSERT_TRUE(WriteAll(cut, package.mid(found.Offset, found.Length)));
    // The archive holds the publication plus a generated data/documents.js, while content/design/
    // is left out.
    EXPECT_EQ(ArchiveEntryNames(cut),
              QStringList({"content/pages/page1.jpg", "data/bookinfo.xml", "data/documents.js", "index.html"}));
    ASSERT_TRUE(UnzipToFolder(cut, dir.path() + "/unpacked"));
    const QString inside = dir.path() + "/unpacked/data/bookinfo.xml";
    tinyxml2::XMLDocument doc;
    ASSERT_TRUE(LoadXmlDocument(doc, inside));
    const tinyxml2::XMLElement *menu = doc.FirstChildElement("bookinfo")->FirstChildElement("leftmenu");
    // Inside the archive, download, email, pdf and close are hidden with visible="false", and
    // print is left without the attribute.
    for (const char *item : {"download", "email", "pdf", "close"})
        EXPECT_STREQ(menu->FirstChildElement(item)->Attribute("visible"), "false") << item;
    EXPECT_EQ(menu->FirstChildElement("print")->Attribute("visible"), nullptr);
    EXPECT_TRUE(QDir(dir.path() + "/work").isEmpty());

    // The web edition keeps its menu and links to what was made.
    EXPECT_EQ(RootAttribute(out + "data/bookinfo.xml", "zipUrl"), "offline/My_Book.zip");
    EXPECT_EQ(RootAttribute(out + "data/bookinfo.xml", "exeUrl"), "offline/My_Book");

    // A second run leaves out the first run's offline folder.
    MakeOfflineVersion(Input(false, true), nullptr);
    // The second run archives a publication folder that now holds the first run's offline/, and
    // none of it may enter the new archive.
    EXPECT_FALSE(ArchiveEntryNames(zip).join(",").contains("offline/"));
}

TEST_F(OfflinePackageTest, TheCustomIconTravelsInTheArchive)
{
    TOfflineInput input = Input(false, true);
    input.IconFile = dir.path() + "/book.ico";
    ASSERT_TRUE(WriteAll(input.IconFile, "icon bytes"));
    const TOfflineResult result = MakeOfflineVersion(input, nullptr);
    ASSERT_TRUE(result.Failures.isEmpty()) << result.Failures.join("\n").toStdString();
    EXPECT_TRUE(ArchiveEntryNames(result.ZipFile).contains(kOfflineIconName));
    EXPECT_FALSE(QFileInfo::exists(out + kOfflineIconName));  // the web edition stays without it
}

TEST_F(OfflinePackageTest, TheMacApplicationHoldsTheBookWithoutTheOfflineFolder)
{
    // An earlier offline/ with a file in it must not be copied into the bundle's template folder.
    QDir().mkpath(out + "offline");
    ASSERT_TRUE(WriteAll(out + "offline/earlier.zip", "z"));
    QString error;
    // MakeMacApp builds a bundle in offline/My_Book.app from the program folder, with the book
    // under Resources/template/ and its close item hidden.
    ASSERT_TRUE(MakeMacApp(out, testpaths::programFolder(), "My Book", &error)) << error.toStdString();
    const QString app = out + "offline/My_Book.app/Contents/";
    EXPECT_TRUE(QFileInfo(app + "Info.plist").isFile());
    EXPECT_TRUE(QFileInfo(app + "MacOS/launcher").isExecutable());
    const QString book = app + "Resources/template/";
    EXPECT_TRUE(QFileInfo(book + "index.html").isFile());
    EXPECT_FALSE(QFileInfo::exists(book + "offline"));
    tinyxml2::XMLDocument doc;
    ASSERT_TRUE(LoadXmlDocument(doc, book + "data/bookinfo.xml"));
    EXPECT_STREQ(doc.FirstChildElement("bookinfo")->FirstChildElement("leftmenu")->FirstChildElement("close")
                     ->Attribute("visible"), "false");

    QString missing;
    // Without the program folder the call fails, its error mentions the skeleton, and no bundle is
    // left.
    EXPECT_FALSE(MakeMacApp(out, dir.path() + "/no-program-folder/", "Other", &missing));
    EXPECT_TRUE(missing.contains("skeleton"));
    EXPECT_FALSE(QFileInfo::exists(out + "offline/Other.app"));
}

TEST_F(OfflinePackageTest, TheChoicesDecideTheFilesAndTheLinks)
{
    struct
    {
        bool exe, zip;
        QStringList files;
        QString zipUrl, exeUrl;
    } cases[] = {
        {true, true, {"My_Book", "My_Book.zip"}, "offline/My_Book.zip", "offline/My_Book"},
        {true, false, {"My_Book"}, "", "offline/My_Book"},
        {false, true, {"My_Book.zip"}, "offline/My_Book.zip", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("exe %1 zip %2").arg(c.exe).arg(c.zip).toStdString());
        // The offline folder is cleared before each case, so the listed files come only from that
        // case's run. bookinfo.xml is not reset, so each run must also clear a link that the case
        // before it had set.
        QDir(out + "offline").removeRecursively();
        const TOfflineResult result = MakeOfflineVersion(Input(c.exe, c.zip), nullptr);
        EXPECT_TRUE(result.Failures.isEmpty());
        EXPECT_EQ(QDir(out + "offline").entryList(QDir::Files, QDir::Name), c.files);
        EXPECT_EQ(RootAttribute(out + "data/bookinfo.xml", "zipUrl"), c.zipUrl);
        EXPECT_EQ(RootAttribute(out + "data/bookinfo.xml", "exeUrl"), c.exeUrl);
    }
}

TEST_F(OfflinePackageTest, CancelOrAMissingPlayerLeavesNoPackageAndLinksFollowWhatWasMade)
{
    TestProgress progress;
    progress.cancelAtTick = 3;  // during the append of the archive
    QByteArray noise(100000, 0);  // does not compress: the archive takes many blocks
    // A fixed seed keeps the data the same on every run, and noise.size() / 4 words of 32 bits
    // fill all 100000 bytes.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    ASSERT_TRUE(WriteAll(out + "content/pages/big.jpg", noise));
    const TOfflineResult cancelled = MakeOfflineVersion(Input(true, true), &progress);
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_TRUE(cancelled.ExeFile.isEmpty());
    // After the cancel, offline/ holds no file, not even the archive, and exeUrl stays empty.
    EXPECT_TRUE(QDir(out + "offline").entryList(QDir::Files).isEmpty());
    EXPECT_EQ(RootAttribute(out + "data/bookinfo.xml", "exeUrl"), "");

    QFile::remove(player);
    // With the player gone, only the package fails: one failure is reported, the archive is still
    // made and linked, and exeUrl stays empty.
    const TOfflineResult failed = MakeOfflineVersion(Input(true, true), nullptr);
    ASSERT_EQ(failed.Failures.size(), 1);
    EXPECT_TRUE(failed.Failures[0].startsWith("Fail to create offline version!")) << failed.Failures[0].toStdString();
    EXPECT_EQ(QDir(out + "offline").entryList(QDir::Files), QStringList({"My_Book.zip"}));
    EXPECT_EQ(RootAttribute(out + "data/bookinfo.xml", "zipUrl"), "offline/My_Book.zip");
    EXPECT_EQ(RootAttribute(out + "data/bookinfo.xml", "exeUrl"), "");
}

TEST_F(OfflinePackageTest, MissingBookInfoIsReportedAndTheArchiveIsStillMade)
{
    QFile::remove(out + "data/bookinfo.xml");
    const TOfflineResult result = MakeOfflineVersion(Input(false, true), nullptr);
    ASSERT_FALSE(result.Failures.isEmpty());
    // The failure mentions the menu items, yet the archive is still made and returned.
    EXPECT_TRUE(result.Failures[0].contains("menu items")) << result.Failures[0].toStdString();
    EXPECT_EQ(result.ZipFile, out + "offline/My_Book.zip");
}

// The archive cannot be made (a folder holds its name): the result says so
// and no link names it, nor the package that would have carried it.
TEST_F(OfflinePackageTest, AnArchiveThatWasNotMadeIsNeitherKeptNorLinked)
{
    // A folder with a file of its own stands at the archive's path, so the archive cannot be
    // written there.
    ASSERT_TRUE(QDir().mkpath(out + "offline/My_Book.zip"));
    ASSERT_TRUE(WriteAll(out + "offline/My_Book.zip/theirs.txt", "not the book"));
    const TOfflineResult result = MakeOfflineVersion(Input(true, true), nullptr);
    ASSERT_EQ(result.Failures.size(), 1);
    EXPECT_TRUE(result.Failures[0].startsWith("Offline archive: ")) << result.Failures[0].toStdString();
    EXPECT_TRUE(result.Failures[0].contains("My_Book.zip")) << result.Failures[0].toStdString();
    EXPECT_TRUE(result.ZipFile.isEmpty());
    EXPECT_TRUE(result.ExeFile.isEmpty());
    EXPECT_EQ(RootAttribute(out + "data/bookinfo.xml", "zipUrl"), "");
    EXPECT_EQ(RootAttribute(out + "data/bookinfo.xml", "exeUrl"), "");
    EXPECT_TRUE(QFileInfo(out + "offline/My_Book.zip/theirs.txt").isFile()) << "the folder is left alone";
}
