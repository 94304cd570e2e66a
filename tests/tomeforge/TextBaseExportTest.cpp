// The text-based e-book export end to end: a small published book and its
// PDF become an EPUB (checked entry by entry and by epubcheck) or, through a
// stub converter, a MOBI file.
#include "BookFolder.h"
#include "TextPdfFixture.h"

#include "QZEpubExport.h"
#include "privatefolders.h"
#include "tomeforge.h"

#include "common/PrivateRunFolders.h"

#include <QProcess>

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unzip.h>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <sys/stat.h>

using namespace tomeforgetest;

namespace {

struct ZipEntry
{
    std::string name;
    int method;
    std::string bytes;
};

// Reads every member of the archive in the order minizip walks it, which the tests use to check
// the member order; an archive that fails to open gives an empty list rather than an error.
std::vector<ZipEntry> zipEntries(const fs::path &archive)
{
    std::vector<ZipEntry> entries;
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip)
        return entries;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        // Zero-filled, and the name length passed below is one less than the buffer, so a name of
        // up to 511 bytes stays terminated.
        char name[512] = {};
        unz_file_info64 info {};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
        // Sized to the uncompressed size before reading so that the single read below can fill the
        // whole member.
        std::string bytes(info.uncompressed_size, '\0');
        unzOpenCurrentFile(zip);
        unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        unzCloseCurrentFile(zip);
        // The compression method is kept as minizip reports it, where 0 means stored.
        entries.push_back({name, static_cast<int>(info.compression_method), bytes});
    }
    unzClose(zip);
    return entries;
}

// Returns the first member with exactly this name, or nullptr; the pointer points into the vector
// and is only good while that vector lives unchanged.
const ZipEntry *entry(const std::vector<ZipEntry> &entries, const std::string &name)
{
    for (const ZipEntry &e : entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Eight pages of three paragraphs each, a JPEG picture on page 2, a page
// number at the foot of every page.
std::vector<PdfPage> bookPages(const std::string &jpeg)
{
    std::vector<PdfPage> pages;
    for (int p = 1; p <= 8; ++p) {
        PdfPage page;
        for (int b = 0; b < 3; ++b) {
            std::vector<std::string> lines;
            for (int l = 0; l < 12; ++l)
                lines.push_back("Page " + std::to_string(p) + " paragraph " + std::to_string(b) + " line " +
                                std::to_string(l) + " with some words to fill it up.");
            // Each page has three blocks of twelve lines starting at x 60 and at y 80, 280 and
            // 480.
            const std::vector<PdfText> block = textBlock(60, 80 + 200.0 * b, lines);
            page.texts.insert(page.texts.end(), block.begin(), block.end());
        }
        // A bare page number on each page; the export is expected to drop it, so the EPUB test
        // looks for a paragraph like " 3" and expects not to find it.
        page.texts.push_back({290, 800, std::to_string(p)});
        // Only page 2 has a picture, and the export stores it as html/images/page_2_0.jpg.
        if (p == 2)
            page.pictures.push_back({300, 20, jpeg});
        pages.push_back(page);
    }
    return pages;
}

class TextBaseExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every fixture folder comes from freshFolder, so each test starts from the same book, an
        // empty output folder and an empty converter folder.
        m_book = freshFolder("textbook");
        writeBook(m_book);
        m_cover = jpegBytes(60, 80, qRgb(10, 20, 200));
        // The cover that the export must copy unchanged to OEBPS/coverImage.jpg, as the byte
        // comparison in the EPUB test checks.
        writeFile(m_book / "content/pages/page1.jpg", m_cover);
        m_picture = jpegBytes(40, 30, qRgb(250, 200, 0));
        // A failed PDF build ends the test here, before any export runs.
        ASSERT_TRUE(makeTextPdf((m_book / "source.pdf").string(), bookPages(m_picture)));
        m_output = freshFolder("textout");
        m_mobiRoot = freshFolder("mobitemplate");
    }

    // The step fractions of the last run.
    static std::vector<float> &steps()
    {
        // A function-local static, so the capture-less progress lambda can reach it; run() clears
        // it, so it only holds the fractions of the latest run.
        static std::vector<float> fractions;
        return fractions;
    }

    bool run(int type, const char *password = nullptr, const std::string &pdf = "source.pdf")
    {
        QZEPUB::QZEpubExport exporter;
        exporter.setRemoveWorkFolder(0);
        steps().clear();
        // Records every fraction in call order; the EPUB test expects seven calls, the last one at
        // 1.0.
        exporter.setProgressCallback([](const char *, float fraction) {
            steps().push_back(fraction);
            return 0;
        });
        // Both output paths are always passed and the type picks what gets written; a MOBI-only
        // run leaves no book.epub behind.
        const bool ok = exporter.exportTextBase((m_book / pdf).c_str(), password, m_book.c_str(), templateRoot.c_str(),
                                                m_mobiRoot.c_str(), (m_output / "book.epub").c_str(),
                                                (m_output / "book.mobi").c_str(), type);
        // Read after every call, so m_error always describes the most recent run.
        m_error = exporter.getError();
        return ok;
    }

    // A converter with the calling convention of the real one: its arguments
    // go to args.txt beside it; with content it writes test.mobi next to the package document.
    void writeStubConverter(const std::string &content)
    {
        const fs::path script = m_mobiRoot / "kindlegen";
        // The script writes its arguments one per line to args.txt. With content, it writes that
        // text to $7 in the folder of $5, which are the output name and the package document path
        // in the argument order the MOBI test checks. The content sits inside a single-quoted
        // printf format, so it must not hold quotes, percent signs or backslashes. With empty
        // content no output file is written.
        writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n" +
                              (content.empty() ? std::string()
                                               : "printf '" + content + "' > \"$(dirname \"$5\")/$7\"\n"));
        // The script must be executable to be launched as a program.
        chmod(script.c_str(), 0755);
    }

    // Folders left in the private temporary folder of the exports.
    static std::vector<std::string> workFolders()
    {
        std::vector<std::string> names;
        // A missing qzebook folder yields an empty list, so no folder at all also counts as no
        // work folder left.
        const fs::path temp = fs::path(runFolderPath(PrivateTempFolder())) / "qzebook";
        if (fs::exists(temp))
            for (const auto &e : fs::directory_iterator(temp))
                names.push_back(e.path().filename().string());
        return names;
    }

    // Taken from the source tree, so the tests depend on QUILLORA_SOURCE_DIR being defined at
    // build time.
    const fs::path templateRoot = fs::path(QUILLORA_SOURCE_DIR) / "programfiles/epubTemplate";
    fs::path m_book, m_output, m_mobiRoot;
    std::string m_cover, m_picture, m_error;
};

TEST_F(TextBaseExportTest, EpubHoldsThePagesNavigationAndPackageDocument)
{
    ASSERT_TRUE(run(TextBaseEPUB)) << m_error;
    ASSERT_EQ(steps().size(), 7u);
    EXPECT_FLOAT_EQ(steps().back(), 1.0f);
    EXPECT_FALSE(fs::exists(m_output / "book.mobi"));
    const std::vector<ZipEntry> entries = zipEntries(m_output / "book.epub");
    std::vector<std::string> names;
    for (const ZipEntry &e : entries) {
        names.push_back(e.name);
        // Every member, mimetype included, must be stored rather than compressed.
        EXPECT_EQ(e.method, 0) << e.name; // stored
    }
    // The order is compared as well: mimetype comes first, then the container, the package
    // document, the navigation, the title page, the page files and the images.
    ASSERT_EQ(names, std::vector<std::string>({"mimetype", "META-INF/container.xml", "OEBPS/content.opf", "OEBPS/toc.ncx",
                                               "OEBPS/title.xhtml", "OEBPS/html/page1.html", "OEBPS/html/page2.html",
                                               "OEBPS/coverImage.jpg", "OEBPS/html/images/page_2_0.jpg"}));
    EXPECT_EQ(entry(entries, "mimetype")->bytes, "application/epub+zip");
    EXPECT_EQ(entry(entries, "OEBPS/coverImage.jpg")->bytes, m_cover);
    EXPECT_EQ(entry(entries, "OEBPS/html/images/page_2_0.jpg")->bytes, m_picture);

    // Running page numbers are gone; the picture follows its page's text.
    const std::string pages = entry(entries, "OEBPS/html/page1.html")->bytes + entry(entries, "OEBPS/html/page2.html")->bytes;
    EXPECT_EQ(pages.find("<p> 3</p>"), std::string::npos);
    EXPECT_LT(pages.find("Page 2 paragraph 2 line 11"), pages.find("images/page_2_0.jpg"));
    EXPECT_LT(pages.find("images/page_2_0.jpg"), pages.find("Page 3 paragraph 0 line 0"));

    // The package document: the title and author as the loader reads them
    // (no XML characters), pages from the second, the pictures.
    tinyxml2::XMLDocument opf;
    ASSERT_EQ(opf.Parse(entry(entries, "OEBPS/content.opf")->bytes.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement *metadata = opf.RootElement()->FirstChildElement("metadata");
    // bookinfo.xml holds "My Book &amp; Co"; the escaped ampersand is dropped and both blanks
    // around it stay.
    EXPECT_STREQ(metadata->FirstChildElement("dc:title")->GetText(), "My Book  Co");
    EXPECT_STREQ(metadata->FirstChildElement("dc:creator")->GetText(), "Ann Lee");
    std::vector<std::string> manifest, spine;
    for (auto *item = opf.RootElement()->FirstChildElement("manifest")->FirstChildElement(); item; item = item->NextSiblingElement())
        manifest.push_back(std::string(item->Attribute("id")) + "=" + item->Attribute("href"));
    for (auto *item = opf.RootElement()->FirstChildElement("spine")->FirstChildElement(); item; item = item->NextSiblingElement())
        spine.push_back(item->Attribute("idref"));
    // Image ids count from image_1, and the cover is listed in the manifest but not in the spine.
    EXPECT_EQ(manifest, std::vector<std::string>({"ncx=toc.ncx", "title=title.xhtml", "page1=html/page1.html",
                                                  "page2=html/page2.html", "coverImage=coverImage.jpg",
                                                  "image_1=html/images/page_2_0.jpg"}));
    EXPECT_EQ(spine, std::vector<std::string>({"title", "page1", "page2"}));

    // Navigation: titles without XML characters, links to existing anchors.
    tinyxml2::XMLDocument ncx;
    ASSERT_EQ(ncx.Parse(entry(entries, "OEBPS/toc.ncx")->bytes.c_str()), tinyxml2::XML_SUCCESS);
    std::vector<std::string> points;
    // Held in a std::function so the lambda can call itself for nested points; a failed ASSERT
    // inside it ends only the current call, not the test.
    std::function<void(const tinyxml2::XMLElement *)> walk = [&](const tinyxml2::XMLElement *parent) {
        for (auto *point = parent->FirstChildElement("navPoint"); point; point = point->NextSiblingElement("navPoint")) {
            const std::string src = point->FirstChildElement("content")->Attribute("src");
            points.push_back(std::string(point->Attribute("playOrder")) + " " +
                             point->FirstChildElement("navLabel")->FirstChildElement("text")->GetText() + " " + src);
            const std::string file = "OEBPS/" + src.substr(0, src.find('#'));
            ASSERT_NE(entry(entries, file), nullptr) << src;
            // The part after '#' must appear as an anchor element in the linked page file.
            EXPECT_NE(entry(entries, file)->bytes.find("<a id=\"" + src.substr(src.find('#') + 1) + "\">"), std::string::npos)
                << src;
            walk(point);
        }
    };
    walk(ncx.RootElement()->FirstChildElement("navMap"));
    // Anchor ids are PDFContent followed by the entry index and the page number, so entry 1 on
    // page 2 becomes PDFContent1-2; all three entries end up in page1.html.
    EXPECT_EQ(points, std::vector<std::string>({"1 Part  One html/page1.html#PDFContent0-1",
                                                "2 Chapter html/page1.html#PDFContent1-2",
                                                "3 End html/page1.html#PDFContent2-3"}));

    const std::string title = entry(entries, "OEBPS/title.xhtml")->bytes;
    EXPECT_NE(title.find("width=\"600\" height=\"800\""), std::string::npos);

    // The work folder is gone.
    EXPECT_TRUE(workFolders().empty());

    QProcess check;
    check.start("java", {"-jar", "/usr/bin/epubcheck", QString::fromStdString((m_output / "book.epub").string())});
    // Fails if java cannot be started or if epubcheck runs longer than 120 seconds.
    ASSERT_TRUE(check.waitForFinished(120000));
    // Both streams are joined so that the report is complete whichever stream epubcheck writes to.
    const QString report = check.readAllStandardOutput() + check.readAllStandardError();
    EXPECT_EQ(check.exitCode(), 0) << report.toStdString();
    EXPECT_FALSE(report.contains("ERROR")) << report.toStdString();
}

// The navigation carries every level of the contents and names its depth.
TEST_F(TextBaseExportTest, NavigationCarriesEveryLevelOfTheContents)
{
    // Replaces the book's contents; the checks below expect six levels of nested navPoints and a
    // declared depth of "6".
    writeFile(m_book / "data/contents.xml", chainOfContents(6, 8));
    ASSERT_TRUE(run(TextBaseEPUB)) << m_error;
    const std::vector<ZipEntry> entries = zipEntries(m_output / "book.epub");
    ASSERT_NE(entry(entries, "OEBPS/toc.ncx"), nullptr);
    const std::string ncx = entry(entries, "OEBPS/toc.ncx")->bytes;
    EXPECT_EQ(nestingOf(ncx, "navPoint"), 6) << ncx;
    EXPECT_EQ(ncxDepthOf(ncx), "6");

    QProcess check;
    check.start("java", {"-jar", "/usr/bin/epubcheck", QString::fromStdString((m_output / "book.epub").string())});
    ASSERT_TRUE(check.waitForFinished(120000));
    const QString report = check.readAllStandardOutput() + check.readAllStandardError();
    EXPECT_EQ(check.exitCode(), 0) << report.toStdString();
}

TEST_F(TextBaseExportTest, MobiGoesThroughTheConverter)
{
    writeStubConverter("BOOKMOBI stub");
    ASSERT_TRUE(run(TextBaseMOBI)) << m_error;
    EXPECT_EQ(readFile(m_output / "book.mobi"), "BOOKMOBI stub");
    EXPECT_FALSE(fs::exists(m_output / "book.epub"));
    const std::string args = readFile(m_mobiRoot / "args.txt");
    // The first 22 bytes cover the fixed leading arguments, one per line, up to the start of the
    // -c option.
    EXPECT_EQ(args.substr(0, 22), "-locale\nen\n-verbose\n-c");
    // The package document comes fifth and the output name test.mobi seventh, which matches what
    // the stub uses as $5 and $7.
    EXPECT_NE(args.find("/OEBPS/content.opf\n-o\ntest.mobi\n"), std::string::npos) << args;

    // A converter that writes nothing fails the export; the older output stays.
    writeStubConverter("");
    EXPECT_FALSE(run(TextBaseEPUBAndMOBI));
    EXPECT_EQ(m_error, "create mobi error");
    // The book.mobi from the first run is left untouched by the failed run.
    EXPECT_EQ(readFile(m_output / "book.mobi"), "BOOKMOBI stub");
    EXPECT_TRUE(workFolders().empty());
}

TEST_F(TextBaseExportTest, EveryFailureSaysWhy)
{
    // An unknown type gives an error that names its number; type 0 is rejected as well, and only a
    // non-empty message is required for it.
    EXPECT_FALSE(run(5));
    EXPECT_EQ(m_error, "unknown text-based e-book type 5");
    EXPECT_FALSE(run(0));
    EXPECT_FALSE(m_error.empty());

    EXPECT_FALSE(run(TextBaseEPUB, nullptr, "missing.pdf"));
    EXPECT_EQ(m_error, "Fail to open pdf " + (m_book / "missing.pdf").string());

    // Without content/pages/page1.jpg the cover copy fails; no EPUB is written and no work folder
    // is left behind.
    fs::remove(m_book / "content/pages/page1.jpg");
    EXPECT_FALSE(run(TextBaseEPUB));
    EXPECT_EQ(m_error, "fail to copy cover image");
    EXPECT_FALSE(fs::exists(m_output / "book.epub"));
    EXPECT_TRUE(workFolders().empty());
}

TEST_F(TextBaseExportTest, CopyProtectedPdfNeedsTheOwnerPassword)
{
    {
        QPDF pdf;
        pdf.processFile((m_book / "source.pdf").c_str());
        QPDFWriter w(pdf, (m_book / "protected.pdf").c_str());
        // Empty user password, owner password "owner-pw", and the second permission (extraction)
        // is refused, so the file opens without a password but may not be read for text.
        w.setR6EncryptionParameters("", "owner-pw", true, false, true, true, true, true, qpdf_r3p_full, true);
        w.write();
    }
    EXPECT_FALSE(run(TextBaseEPUB, nullptr, "protected.pdf"));
    EXPECT_EQ(m_error, "Read permission denied " + (m_book / "protected.pdf").string());
    EXPECT_TRUE(run(TextBaseEPUB, "owner-pw", "protected.pdf")) << m_error;
    EXPECT_TRUE(fs::exists(m_output / "book.epub"));
}

TEST_F(TextBaseExportTest, HostileTitleStaysInsideTheTemporaryFolder)
{
    std::map<std::string, std::string> documents = validDocuments();
    std::string &info = documents["bookinfo.xml"];
    // 16 is the length of "My Book &amp; Co"; the new title tries to climb out of the folder and
    // to close the title element.
    info.replace(info.find("My Book &amp; Co"), 16, "../../x/&lt;/dc:title&gt;$spine");
    writeBook(m_book, {{"bookinfo.xml", info}});
    // Everything under the temporary folders but the output folder.
    const auto listing = [&] {
        std::vector<std::string> paths;
        for (const auto &e : fs::recursive_directory_iterator(fs::temp_directory_path()))
            if (e.path().string().rfind(m_output.string(), 0) != 0)
                paths.push_back(e.path().string());
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    // The exports' own folder may stay; the run's folder is private, as the host makes it.
    const fs::path runFolder = runFolderPath(PrivateTempFolder());
    // Created beforehand so that it already appears in the first listing; the run folder is made
    // owner-only before anything is listed.
    fs::create_directories(runFolder / "qzebook");
    fs::permissions(runFolder, fs::perms::owner_all, fs::perm_options::replace);
    const auto before = listing();
    ASSERT_TRUE(run(TextBaseEPUB)) << m_error;
    // An unchanged listing means the title's path parts created nothing anywhere under the
    // temporary folders.
    EXPECT_EQ(listing(), before);
    const std::vector<ZipEntry> entries = zipEntries(m_output / "book.epub");
    tinyxml2::XMLDocument opf;
    ASSERT_EQ(opf.Parse(entry(entries, "OEBPS/content.opf")->bytes.c_str()), tinyxml2::XML_SUCCESS);
    // The escaped angle brackets are dropped, while the dots, slashes and dollar sign stay in the
    // title.
    EXPECT_STREQ(opf.RootElement()->FirstChildElement("metadata")->FirstChildElement("dc:title")->GetText(),
                 "../../x//dc:title$spine");
}

} // namespace
