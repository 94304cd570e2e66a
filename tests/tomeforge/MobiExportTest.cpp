// The fixed-layout MOBI export: the OPF package handed to the converter
// (a stand-in that keeps a copy of what it was given), the converter's word
// deciding the result, and one run of the real converter script.
#include "ExportBook.h"

#include "QZLinuxPlatform.h"
#include "QZMOBIExport.h"

#include <gtest/gtest.h>

using namespace QZEPUB;
using namespace tomeforgetest;

namespace {

// Book pictures are 600 x 800 (page 3: 300 x 400); the book is half that size.
const char *const HalfSizeBookInfo =
    "<bookinfo pageWidth=\"300\" pageHeight=\"400\" title=\"My Book &amp; Co\" author=\"Ann\"/>";
// Two links on page 2: one reaching left onto page 1 (x < 0), one not.
const char *const LinksOfPageTwo =
    "<hotlinks>"
    "<hotlink page=\"2\" pagewidth=\"600\" x=\"-40\" y=\"80\" width=\"100\" height=\"40\" color=\"#FF0000 \" opacity=\"0.5\""
    " destination=\"http://a.example/?a=1&amp;b=2\"/>"
    "<hotlink page=\"2\" pagewidth=\"600\" x=\"10\" y=\"20\" width=\"30\" height=\"40\" color=\"#00FF00\" opacity=\"1\""
    " destination=\"page:3\"/>"
    "</hotlinks>";

// The src attribute of the element with the id.
std::string srcOf(const std::string &html, const std::string &id)
{
    const size_t element = html.find("id=\"" + id + "\" src=\"");
    if (element == std::string::npos)
        return "(no " + id + ")";
    const size_t start = element + id.size() + 11;
    return html.substr(start, html.find('"', start) - start);
}

enum class Converter { Writes, WritesNothing, Fails };

// A stand-in converter beside a copy of the shipped template: it records its
// arguments, keeps a copy of the package it was given, and answers as asked.
fs::path writeStubTemplates(Converter converter)
{
    const fs::path root = freshFolder("mobitemplates");
    fs::copy(fs::path(QUILLORA_PROGRAM_FOLDER) / "mobiTemplate/FixedTemplate", root / "FixedTemplate",
             fs::copy_options::recursive);
    std::string script = "#!/bin/sh\nhere=$(dirname \"$0\")\n"
                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$here/args.txt\"\n"
                         "cp -r \"$(dirname \"$5\")\" \"$here/seen\"\n";
    if (converter == Converter::Writes)
        script += "printf 'MOBI from stub' > \"$(dirname \"$5\")/$7\"\n";
    if (converter == Converter::Fails)
        script += "exit 1\n";
    writeFile(root / "kindlegen", script);
    fs::permissions(root / "kindlegen", fs::perms::owner_all);
    return root;
}

class MobiExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setCurrentPlatform(&m_platform);
        m_book = freshFolder("book");
        writeExportBook(m_book, {{"bookinfo.xml", HalfSizeBookInfo}, {"hotlinks.xml", LinksOfPageTwo}});
        // Page 2's picture comes from a camera: an EXIF JPEG.
        writeFile(m_book / "content/pages/page2.jpg", exifJpeg(pagePicture(600, 800)));
        m_output = freshFolder("out") / "book.mobi";
    }
    void TearDown() override { setCurrentPlatform(nullptr); }

    bool exportWith(const fs::path &templates, std::string *error = nullptr)
    {
        return runExport<QZMOBIExport>(m_book, templates, m_output, error);
    }

    QZLinuxPlatform m_platform;
    fs::path m_book, m_output;
};

TEST_F(MobiExportTest, ConverterGetsThePackageAndItsMobiBecomesTheOutput)
{
    const fs::path templates = writeStubTemplates(Converter::Writes);
    std::string error;
    ASSERT_TRUE(exportWith(templates, &error)) << error;
    EXPECT_EQ(readFile(m_output), "MOBI from stub");
    EXPECT_TRUE(leftWorkFolders().empty());
    // 3 pages + 10 steps, the last at 1.
    ASSERT_EQ(fractions.size(), 13u);
    EXPECT_FLOAT_EQ(fractions.back(), 1.0f);

    const std::string args = readFile(templates / "args.txt");
    // The work folder is this run's own: the title, the process id and a unique part.
    const std::string opfStart = "-locale\nen\n-verbose\n-c0\n" + m_platform.tempFolder() + "/mobi_My Book  Co." +
                                 std::to_string(getpid()) + "-";
    const std::string opfEnd = "/content.opf\n-o\ntest.mobi\n";
    EXPECT_EQ(args.substr(0, opfStart.size()), opfStart) << args;
    EXPECT_EQ(args.size(), opfStart.size() + 6 + opfEnd.size()) << args;
    EXPECT_EQ(args.substr(args.size() - opfEnd.size()), opfEnd) << args;

    const fs::path seen = templates / "seen";
    // Contents: the page-1 entry stays, with its child; anchors count per page.
    const std::string ncx = readFile(seen / "toc.ncx");
    EXPECT_NE(ncx.find("<navPoint id=\"page01toc1\" playOrder=\"1\">"), std::string::npos) << ncx;
    EXPECT_NE(ncx.find(">Part  One</text>"), std::string::npos) << ncx;
    EXPECT_NE(ncx.find("<content src=\"page01.html#toc1\"/>"), std::string::npos) << ncx;
    EXPECT_NE(ncx.find("<navPoint id=\"page02toc1\" playOrder=\"2\">"), std::string::npos) << ncx;
    EXPECT_NE(ncx.find("<navPoint id=\"page03toc1\" playOrder=\"3\">"), std::string::npos) << ncx;
    EXPECT_NE(readFile(seen / "toc.html").find("<li><a href=\"page01.html\">Part &amp; One</a></li>"), std::string::npos);
    const std::string page1 = readFile(seen / "page01.html");
    EXPECT_NE(page1.find("<a name=\"toc1\"/>"), std::string::npos);

    // The link left of page 2 also shows on page 1, at (600 - 40) / 600 of the book width.
    EXPECT_NE(page1.find("<a id=\"page1link0\" href=\"http://a.example/?a=1&amp;b=2\"/>"), std::string::npos) << page1;
    EXPECT_EQ(page1.find("page1link1"), std::string::npos);
    const std::string css = readFile(seen / "style.css");
    EXPECT_NE(css.find("#page1link0 {\n position: absolute;\n left: 280px;\n top: 40px;\n width: 50px;\n height: 20px;\n"
                       " background-color:#FF0000;\n opacity: 0.5;"),
              std::string::npos)
        << css;
    EXPECT_NE(css.find("#page2link0 {\n position: absolute;\n left: -20px;"), std::string::npos) << css;
    EXPECT_NE(readFile(seen / "page02.html").find("<a id=\"page2link1\" href=\"page03.html\"/>"), std::string::npos);
    // Videos are scaled like links.
    EXPECT_NE(css.find("#page1video0 {\n position: absolute;\n left: 2px;\n top: 3px;\n width: 3px;\n height: 4px;\n"),
              std::string::npos)
        << css;
    // Media come through the loader's numbered copies; each file has a name of its own.
    EXPECT_NE(page1.find("controls=\"controls\" autoplay=\"autoplay\" />"), std::string::npos) << page1;
    const std::string video = srcOf(page1, "page1video0");
    const std::string sound1 = srcOf(page1, "page1audio0");
    const std::string sound3 = srcOf(readFile(seen / "page03.html"), "page3audio0");
    EXPECT_EQ(video.substr(0, 7), "videos/");
    EXPECT_NE(sound1, sound3);
    EXPECT_TRUE(readFile(seen / video) == readFile(m_book / "content/videos/v.mp4")) << video;
    EXPECT_TRUE(readFile(seen / sound1) == readFile(m_book / "content/other/s.mp3")) << sound1;
    EXPECT_TRUE(readFile(seen / sound3) == readFile(m_book / "content/audios/s.mp3")) << sound3;
    EXPECT_TRUE(readFile(seen / "images/page03.jpg") == readFile(m_book / "content/design/page3.jpg"));
    const std::string package = readFile(seen / "content.opf");
    EXPECT_NE(package.find("<item id=\"dataItem1\" href=\"images/page01.jpg\" media-type=\"image/jpeg\" />"),
              std::string::npos)
        << package;
    EXPECT_NE(package.find("href=\"" + video + "\" media-type=\"video/mp4\""), std::string::npos) << package;
}

// The package the converter gets carries every level of the contents: the
// NCX names its depth, and the contents page indents the deepest entry below
// all of its ancestors.
TEST_F(MobiExportTest, PackageCarriesEveryLevelOfTheContents)
{
    writeExportBook(m_book, {{"bookinfo.xml", HalfSizeBookInfo}, {"contents.xml", chainOfContents(6, 3)}});
    const fs::path templates = writeStubTemplates(Converter::Writes);
    std::string error;
    ASSERT_TRUE(exportWith(templates, &error)) << error;
    const std::string ncx = readFile(templates / "seen/toc.ncx");
    EXPECT_EQ(nestingOf(ncx, "navPoint"), 6) << ncx;
    EXPECT_EQ(ncxDepthOf(ncx), "6");
    const std::string html = readFile(templates / "seen/toc.html");
    const size_t deepest = html.find(">Level 6</a>");
    ASSERT_NE(deepest, std::string::npos) << html;
    const std::string before = html.substr(html.rfind("<span class=\"subjectEnd\"/>", deepest));
    EXPECT_EQ(before.substr(0, before.find("<li")).size(),
              std::string("<span class=\"subjectEnd\"/>\n").size() + 5 * std::string("<span class=\"indent\"/> \n").size())
        << html;
}

TEST_F(MobiExportTest, ConverterFailureKeepsTheOlderOutput)
{
    const struct {
        Converter converter;
        std::string error;
    } cases[] = {
        {Converter::WritesNothing, "create mobi error: the converter wrote no "},
        {Converter::Fails, "create mobi error: the converter ended with 1"},
    };
    for (const auto &c : cases) {
        writeFile(m_output, "older book");
        std::string error;
        EXPECT_FALSE(exportWith(writeStubTemplates(c.converter), &error));
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        EXPECT_EQ(readFile(m_output), "older book");
        EXPECT_TRUE(leftWorkFolders().empty());
    }
}

// A converter that never ends is stopped at the time limit, which the
// failure names; the older output stays and no work folder is left.
TEST_F(MobiExportTest, AConverterPastItsTimeLimitFailsTheExportAndSaysSo)
{
    const fs::path templates = writeStubTemplates(Converter::Writes);
    writeFile(templates / "kindlegen", "#!/bin/sh\nexec sleep 300\n");
    fs::permissions(templates / "kindlegen", fs::perms::owner_all);
    m_platform.setConverterTimeLimit(1);
    writeFile(m_output, "older book");
    std::string error;
    EXPECT_FALSE(exportWith(templates, &error));
    EXPECT_EQ(error.substr(0, 69), "create mobi error: the converter was stopped at its time limit of 1 s");
    EXPECT_EQ(readFile(m_output), "older book");
    EXPECT_TRUE(leftWorkFolders().empty());
}

TEST_F(MobiExportTest, HostileTitleStaysInsideTheTemporaryFolder)
{
    writeExportBook(m_book, {{"bookinfo.xml", "<bookinfo pageWidth=\"300\" pageHeight=\"400\" title=\"../../../escaped/x\""
                                              " author=\"a\"/>"}});
    const fs::path templates = writeStubTemplates(Converter::Writes);
    ASSERT_TRUE(exportWith(templates));
    EXPECT_NE(readFile(templates / "args.txt").find("/mobi_.._.._.._escaped_x."), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "escaped"));
    EXPECT_FALSE(fs::exists(fs::temp_directory_path().parent_path() / "escaped"));
    EXPECT_TRUE(leftWorkFolders().empty());
}

// The shipped converter script with Calibre's ebook-convert.
TEST_F(MobiExportTest, ShippedConverterWritesAMobiBook)
{
    std::string error;
    ASSERT_TRUE(exportWith(fs::path(QUILLORA_PROGRAM_FOLDER) / "mobiTemplate", &error)) << error;
    const std::string mobi = readFile(m_output);
    ASSERT_GT(mobi.size(), 68u);
    EXPECT_EQ(mobi.substr(60, 8), "BOOKMOBI");
}

TEST_F(MobiExportTest, ShippedConverterSaysWhenCalibreIsMissing)
{
    const fs::path folder = freshFolder("package");
    writeFile(folder / "content.opf", "<package/>");
    const fs::path errors = folder / "errors.txt";
    // No PATH that leads to ebook-convert.
    const int status = runCommand("env PATH=/nonexistent /bin/sh '" + std::string(QUILLORA_PROGRAM_FOLDER) +
                                  "/mobiTemplate/kindlegen' -locale en -verbose -c0 '" + (folder / "content.opf").string() +
                                  "' -o test.mobi 2> '" + errors.string() + "'");
    EXPECT_EQ(status, 3);
    EXPECT_NE(readFile(errors).find("install the calibre package"), std::string::npos) << readFile(errors);
    EXPECT_FALSE(fs::exists(folder / "test.mobi"));
}

} // namespace
