// contents.xml, hotlinks.xml and search.xml taken from PDFs: made by the
// test (links, bookmarks, spreads, rotation, crop boxes) and from the corpus.
#include "LinkPdfFixture.h"
#include "QtPrinters.h"
#include "TestPaths.h"
#include "book/BookXmlLines.h"
#include "book/ProgressSink.h"
#include "common/BookDocumentLimits.h"
#include "common/Formats.h"
#include "pages/MappedPopplerDocument.h"
#include "pages/PdfBookPages.h"
#include "pages/PdfDocuments.h"

#include <gtest/gtest.h>
#include <poppler-qt6.h>
#include <tinyxml2.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using pdffixture::LinkSpec;
using pdffixture::OutlineSpec;
using pdffixture::PageSpec;
using pdffixture::PdfLayout;

namespace {

// Every generated document checked here starts with this UTF-8 byte order mark and then this
// declaration, with spaces around each "=" and a CRLF ending.
const QByteArray kBom("\xEF\xBB\xBF");
const QByteArray kDecl("<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n");

// Records the captions that each extraction step shows; the cancelled flag is what Cancelled
// reports, so a test can set it before a step starts.
class FakeProgress : public IProgress
{
public:
    // The step's caption is kept for comparison and the int argument is ignored.
    bool ShowProgress(const QString &text, int) override { captions << text; return true; }
    bool HideProgress() override { return true; }
    bool Cancelled() const override { return cancelled; }
    void SetCancelled(bool c) override { cancelled = c; }
    QStringList captions;
    bool cancelled = false;
};

class PdfDocumentsTest : public ::testing::Test
{
protected:
    // Writes the layout as a PDF in the temporary folder and loads it with Poppler; EXPECT is used
    // because ASSERT cannot be used in a helper that returns a value, so a failure shows up as a
    // null document.
    std::unique_ptr<Poppler::Document> make(const PdfLayout &layout, const QString &name = "made.pdf")
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(pdffixture::WriteLinkPdf(path, layout));
        auto doc = Poppler::Document::load(path);
        EXPECT_TRUE(doc);
        return doc;
    }
    // Loads a PDF from the shared test corpus; the relative path is printed if loading fails.
    std::unique_ptr<Poppler::Document> corpus(const QString &relative)
    {
        auto doc = Poppler::Document::load(testpaths::corpusFile(relative));
        EXPECT_TRUE(doc) << relative;
        return doc;
    }
    QString file(const QString &name) { return dir.filePath(name); }
    QByteArray bytes(const QString &name) { return ReadBytesFile(file(name)); }

    // The hotlink elements of a file as attribute lists "name=value" in file order.
    std::vector<QStringList> hotlinks(const QString &name)
    {
        tinyxml2::XMLDocument xml;
        const QByteArray b = bytes(name);
        // Parsing the whole file also checks that appended output still forms one well-formed
        // document.
        EXPECT_EQ(xml.Parse(b.constData(), size_t(b.size())), tinyxml2::XML_SUCCESS);
        std::vector<QStringList> out;
        const tinyxml2::XMLElement *root = xml.RootElement();
        EXPECT_TRUE(root && QByteArray(root->Name()) == "hotlinks");
        // Every child of the root is read, whatever its name, and its attributes are kept in file
        // order so whole lists can be compared.
        for (auto *e = root ? root->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
            QStringList attrs;
            for (auto *a = e->FirstAttribute(); a; a = a->Next())
                attrs << QString::fromUtf8(a->Name()) + "=" + QString::fromUtf8(a->Value());
            out.push_back(attrs);
        }
        return out;
    }

    // Returns the value after the first "name=" entry; "<missing>" tells an absent attribute from
    // an empty one such as "title=".
    static QString attr(const QStringList &attrs, const QString &name)
    {
        for (const QString &a : attrs)
            if (a.startsWith(name + "="))
                return a.mid(name.size() + 1);
        return "<missing>";
    }

    static PageSpec page(double w, double h, const QStringList &lines = {})
    {
        PageSpec p;
        p.width = w;
        p.height = h;
        p.lines = lines;
        return p;
    }
    // Rectangle coordinates are in PDF space with the origin at the bottom left; the rotation test
    // shows y 200 to 260 on a 792-point page coming out as y 532, which is 792 - 260.
    static LinkSpec uriLink(double x1, double y1, double x2, double y2, const QString &uri)
    {
        LinkSpec l;
        l.kind = LinkSpec::Uri;
        l.x1 = x1; l.y1 = y1; l.x2 = x2; l.y2 = y2;
        l.uri = uri;
        return l;
    }
    // The target is a zero-based PDF page index, and the link sits in a fixed 10 to 20 square;
    // GoTo 2 points at PDF page 3.
    static LinkSpec pageLink(LinkSpec::Kind kind, int target)
    {
        LinkSpec l;
        l.kind = kind;
        l.x1 = 10; l.y1 = 10; l.x2 = 20; l.y2 = 20;
        l.targetPage = target;
        return l;
    }
    // The page index is zero-based, and -1 leaves the bookmark without a page destination.
    static OutlineSpec mark(const QString &title, int pageIndex, std::vector<OutlineSpec> children = {})
    {
        OutlineSpec o;
        o.title = title;
        o.page = pageIndex;
        o.children = std::move(children);
        return o;
    }

    QTemporaryDir dir;
};

} // namespace

TEST(PdfBookPagesTest, SpreadNumberingTable)
{
    struct Case
    {
        const char *name;
        std::vector<double> widths;
        PdfPageNumbering numbering;
        std::vector<int> first;
        std::vector<bool> split;
        int count;
    };
    // Numbering holds the book pages before the PDF, a first width (0 takes the first PDF page's
    // width) and whether wide pages split; a page is split when wider than 1.5 times that width,
    // so with 612 a 1224 page splits: pages 1, 2 and 4 begin at book pages 1, 2 and 4 and the
    // count is 5.
    const Case cases[] = {
        {"single pages", {612, 612, 612}, {0, 0, true}, {1, 2, 3}, {false, false, false}, 3},
        {"appended single pages", {612, 612}, {7, 0, true}, {8, 9}, {false, false}, 2},
        {"spread pdf", {612, 1224, 1224}, {0, 0, true}, {1, 2, 4}, {false, true, true}, 5},
        {"spread pdf appended", {612, 1224, 1224}, {10, 0, true}, {11, 12, 14}, {false, true, true}, 5},
        {"mixed spreads follow the running count", {612, 1224, 612, 1224}, {0, 0, true}, {1, 2, 4, 5},
         {false, true, false, true}, 6},
        {"renderer does not split", {612, 1224, 1224}, {0, 0, false}, {1, 2, 3}, {false, false, false}, 3},
        {"given first width; exactly 1.5 times is not wide", {612, 900, 901}, {0, 600, true}, {1, 2, 3},
         {false, false, true}, 4},
        {"empty pdf", {}, {4, 0, true}, {}, {}, 0},
    };
    for (const Case &c : cases) {
        const PdfBookPages pages(c.widths, c.numbering);
        ASSERT_EQ(pages.PageCount(), int(c.first.size())) << c.name;
        for (size_t k = 0; k < c.first.size(); ++k) {
            EXPECT_EQ(pages.BookPage(int(k)), c.first[k]) << c.name << " page " << k;
            EXPECT_EQ(pages.IsSplit(int(k)), c.split[k]) << c.name << " page " << k;
        }
        EXPECT_EQ(pages.BookPageCount(), c.count) << c.name;
        // One index past the last PDF page gives 0, the same as the empty PDF.
        EXPECT_EQ(pages.BookPage(int(c.first.size())), 0) << c.name;
    }
}

TEST(PdfLinkAddress, OnlyWebAndMailAddressesAreCarried)
{
    // Only http, https in any case and mailto are carried, unchanged; every other scheme, a bare
    // host name and an empty text give an empty string.
    for (const char *ok : {"http://a.example/", "https://a.example/x?y=1", "HTTPS://A.EXAMPLE/", "mailto:a@b.example"})
        EXPECT_EQ(BookLinkAddress(ok), QString(ok)) << ok;
    for (const char *no : {"file:///etc/passwd", "javascript:alert(1)", "ftp://a.example/", "www.example.com", "",
                           ":http", "data:text/html,x", "launch.exe"})
        EXPECT_EQ(BookLinkAddress(no), QString()) << no;
}

// The scheme is the one a browser reads: tabs and line breaks anywhere and
// control characters and spaces around the address do not count.
TEST(PdfLinkAddress, SchemeIsReadAsABrowserReadsIt)
{
    const struct
    {
        QString uri, carried;
    } cases[] = {
        {QStringLiteral("java\tscript:alert(1)"), {}},
        {QStringLiteral("java\nscript:alert(1)"), {}},
        {QStringLiteral("java\rscript:alert(1)"), {}},
        {QStringLiteral(" \x01JaVa\tScRiPt:alert(1)"), {}},
        {QString(QChar(0)) + QStringLiteral("javascript:alert(1)"), {}},
        {QStringLiteral("\x1f\tfile:///etc/passwd"), {}},
        {QStringLiteral("ht\ttp://a.example/"), QStringLiteral("http://a.example/")},
        {QStringLiteral(" http://a.example/"), QStringLiteral("http://a.example/")},
        {QStringLiteral("\x02 MAIL\nTO:a@b.example\r\n"), QStringLiteral("MAILTO:a@b.example")},
        {QStringLiteral("https://a.example/a\tb"), QStringLiteral("https://a.example/ab")},
    };
    // The carried address drops the tabs, line breaks and surrounding controls and spaces but
    // keeps the letter case, as "MAILTO:" shows, and a tab inside the path is removed too.
    for (const auto &c : cases)
        EXPECT_EQ(BookLinkAddress(c.uri), c.carried) << c.uri;
}

TEST_F(PdfDocumentsTest, ContentsGoldenBytesNewThenAppended)
{
    PdfLayout layout;
    layout.pages = {page(612, 792), page(612, 792), page(612, 792)};
    // A bookmark with an address writes that address in its page attribute, escaped like any other
    // text.
    OutlineSpec web = mark("Web", -1);
    web.uri = "https://example.com/a?b=1&c=2";
    OutlineSpec script = mark("Script", -1);
    script.uri = "javascript:alert(1)";
    layout.outline = {
        mark("Q&A <1>", 0, {mark("Child \"quoted\" it's", 1)}),
        mark("", 1, {mark("Moved up", 2)}),     // no title: no line, its child moves up
        web,
        script,                                 // not carried into the book
        mark("Heading", -1),                    // no destination: the PDF's first page
    };
    auto doc = make(layout);
    FakeProgress progress;
    ASSERT_TRUE(ExtractPdfContents(*doc, file("contents.xml"), {0, 0, true}, &progress));
    // Contents extraction shows one caption, and nothing else reaches the sink.
    EXPECT_EQ(progress.captions, QStringList({"Extracting Table of Contents from PDF..."}));
    // Titles escape &, <, >, " and ', and nested entries are written at the same two-space indent,
    // with a separate line closing the parent.
    const QByteArray entries0 =
        "  <content title=\"Q&amp;A &lt;1&gt;\" page=\"1\">\r\n"
        "  <content title=\"Child &quot;quoted&quot; it&apos;s\" page=\"2\"/>\r\n"
        "  </content>\r\n"
        "  <content title=\"Moved up\" page=\"3\"/>\r\n"
        "  <content title=\"Web\" page=\"https://example.com/a?b=1&amp;c=2\"/>\r\n"
        "  <content title=\"Heading\" page=\"1\"/>\r\n";
    EXPECT_EQ(bytes("contents.xml"), kBom + kDecl + "<contents>\r\n" + entries0 + "</contents>\r\n");

    // A second PDF added after the book's 3 pages: one root, numbers follow on.
    ASSERT_TRUE(ExtractPdfContents(*doc, file("contents.xml"), {3, 0, true}, nullptr));
    QByteArray entries3 = entries0;
    // Each page number shifts by the 3 pages before the second PDF; replacing 1 first is safe
    // because no later pattern matches the new 4.
    entries3.replace("page=\"1\"", "page=\"4\"").replace("page=\"2\"", "page=\"5\"").replace("page=\"3\"", "page=\"6\"");
    // The second run adds its entries inside the existing root instead of writing a second
    // document.
    EXPECT_EQ(bytes("contents.xml"), kBom + kDecl + "<contents>\r\n" + entries0 + entries3 + "</contents>\r\n");
}

TEST_F(PdfDocumentsTest, SpreadPdfNumbersContentsLinksAndText)
{
    PdfLayout layout;
    // PDF page 2 and page 3 are each twice the width of page 1, so each splits into two book
    // pages: 2 and 3, then 4 and 5.
    layout.pages = {page(612, 792, {"one"}), page(1224, 792, {"two"}), page(1224, 792, {"three"})};
    layout.pages[1].links = {uriLink(700, 600, 800, 620, "https://right.example/"),
                           uriLink(100, 600, 200, 620, "https://left.example/"),
                           pageLink(LinkSpec::GoTo, 2)};
    layout.outline = {mark("Third", 2), mark("Second", 1)};
    auto doc = make(layout);

    ASSERT_TRUE(ExtractPdfContents(*doc, file("contents.xml"), {0, 0, true}));
    // The bookmark to PDF page 3 points at book page 4, the left half where that page begins.
    EXPECT_TRUE(bytes("contents.xml").contains("  <content title=\"Third\" page=\"4\"/>\r\n  <content title=\"Second\" page=\"2\"/>\r\n"));

    // The returned value is the number of hotlinks written, and links keep the order of their
    // annotations.
    ASSERT_EQ(ExtractPdfLinks(*doc, file("hotlinks.xml"), PdfLinkStyle(), {0, 0, true}), 3);
    const auto links = hotlinks("hotlinks.xml");
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(attr(links[0], "page"), "3");       // right half of PDF page 2
    EXPECT_EQ(attr(links[0], "x"), "88.00");      // 700 - 612
    // A split page reports half its width, the width of one book page.
    EXPECT_EQ(attr(links[0], "pagewidth"), "612");
    EXPECT_EQ(attr(links[1], "page"), "2");
    EXPECT_EQ(attr(links[1], "x"), "100.00");
    EXPECT_EQ(attr(links[2], "destination"), "page:4");   // PDF page 3 starts at book page 4

    ASSERT_TRUE(ExtractPdfText(*doc, file("search.xml"), {0, 0, true}));
    // A split PDF page's text is written once under its first book page, so no element exists for
    // book page 3 or 5.
    EXPECT_EQ(bytes("search.xml"), kBom + kDecl + "<eBook>\r\n" +
              "  <page pageNumber = \"1\">\r\n     <text><![CDATA[one]]></text>\r\n  </page>\r\n"
              "  <page pageNumber = \"2\">\r\n     <text><![CDATA[two]]></text>\r\n  </page>\r\n"
              "  <page pageNumber = \"4\">\r\n     <text><![CDATA[three]]></text>\r\n  </page>\r\n"
              "</eBook>\r\n");

    // Rendered without splitting, the same PDF keeps one book page per PDF page.
    ASSERT_TRUE(ExtractPdfText(*doc, file("search-nosplit.xml"), {0, 0, false}));
    EXPECT_TRUE(bytes("search-nosplit.xml").contains("<page pageNumber = \"3\">\r\n     <text><![CDATA[three]]>"));
}

// Position and size are written with two decimals and pagewidth with many digits; y counts from
// the top, 841.89 - 720.1 = 121.79, and the height is 720.1 - 700.25 = 19.85.
TEST_F(PdfDocumentsTest, HotlinkAttributesInOrderWithFloatFormats)
{
    PdfLayout layout;
    layout.pages = {page(595.276, 841.89)};
    layout.pages[0].links = {uriLink(100.5, 700.25, 200.75, 720.1, "https://example.com/")};
    auto doc = make(layout);
    PdfLinkStyle style;
    // The style integers hold blue in the high byte, so 0x0000FF is written as #FF0000 and
    // 0xFF0000 as #0000FF.
    style.RolloutColor = 0x0000FF;     // red
    style.RolloverColor = 0xFF0000;    // blue
    FakeProgress progress;
    ASSERT_EQ(ExtractPdfLinks(*doc, file("hotlinks.xml"), style, {0, 0, true}, &progress), 1);
    EXPECT_EQ(progress.captions, QStringList({"Extracting Links from PDF..."}));
    const auto links = hotlinks("hotlinks.xml");
    ASSERT_EQ(links.size(), 1u);
    // Every attribute, including the trailing space after each colour and the default opacities
    // 0.1 and 0.3, is compared in file order.
    EXPECT_EQ(links[0], QStringList({"title=", "pagewidth=595.276000976563", "page=1", "x=100.50", "y=121.79",
                                     "target=_blank", "width=100.25", "height=19.85", "color=#FF0000 ",
                                     "fontColor=0x000000", "fontSize=12", "opacity=0.1", "rolloverOpacity=0.3",
                                     "rolloverText=https://example.com/", "rolloverColor=#0000FF ",
                                     "windowColor=#808080 ", "destination=https://example.com/", "clickSound=false"}));

    // A rollover text of the settings replaces the destination as the tip.
    style.RolloverText = "Open";
    // Opacities are percentages: 25 becomes 0.25, and 100 becomes "1" with no trailing zeros.
    style.RolloutOpacity = 25;
    style.RolloverOpacity = 100;
    // A given first width of 600 replaces the page's own width in pagewidth.
    ASSERT_EQ(ExtractPdfLinks(*doc, file("hotlinks2.xml"), style, {0, 600, true}), 1);
    const auto styled = hotlinks("hotlinks2.xml");
    EXPECT_EQ(attr(styled[0], "rolloverText"), "Open");
    EXPECT_EQ(attr(styled[0], "opacity"), "0.25");
    EXPECT_EQ(attr(styled[0], "rolloverOpacity"), "1");
    EXPECT_EQ(attr(styled[0], "pagewidth"), "600");
}

TEST_F(PdfDocumentsTest, LinksOnTurnedAndCroppedPagesLieWhereThePageShowsThem)
{
    // The same annotation [100 200 150 260] on a 612 x 792 page turned 0, 90,
    // 180 and 270 degrees; positions are on the page as shown, top left origin.
    struct Case { int rotate; const char *x; const char *y; const char *w; const char *h; };
    // For 90 degrees x is 200 (the annotation's lower y), and for 180 x is 612 - 150 = 462; for
    // 270 x is 792 - 260 = 532 and y is 612 - 150 = 462; -90 gives the same as 270.
    const Case cases[] = {
        {0, "100.00", "532.00", "50.00", "60.00"},
        {90, "200.00", "100", "60.00", "50"},      // turned: y and height in the general format
        {180, "462.00", "200.00", "50.00", "60.00"},
        {270, "532.00", "462", "60.00", "50"},
        {-90, "532.00", "462", "60.00", "50"},
    };
    for (const Case &c : cases) {
        PdfLayout layout;
        layout.pages = {page(612, 792)};
        layout.pages[0].rotate = c.rotate;
        layout.pages[0].links = {uriLink(100, 200, 150, 260, "https://example.com/")};
        // Adding 360 keeps a minus sign out of the file name and keeps the 270 and -90 cases
        // apart, as 630 and 270.
        const QString name = QString("turned%1").arg(c.rotate + 360);
        auto doc = make(layout, name + ".pdf");
        ASSERT_EQ(ExtractPdfLinks(*doc, file(name + ".xml"), PdfLinkStyle(), {0, 0, true}), 1) << c.rotate;
        const QStringList link = hotlinks(name + ".xml").at(0);
        EXPECT_EQ(attr(link, "x"), c.x) << c.rotate;
        EXPECT_EQ(attr(link, "y"), c.y) << c.rotate;
        EXPECT_EQ(attr(link, "width"), c.w) << c.rotate;
        EXPECT_EQ(attr(link, "height"), c.h) << c.rotate;
        const bool turned = c.rotate % 180 != 0;
        // A page turned a quarter turn shows its 792-point height as its width.
        EXPECT_EQ(attr(link, "pagewidth"), turned ? "792" : "612") << c.rotate;
    }

    // With the crop box 50 to 562 by 50 to 742, x is 100 - 50 = 50, y is 742 - 620 = 122 and
    // pagewidth is 562 - 50 = 512.
    PdfLayout cropped;
    cropped.pages = {page(612, 792)};
    cropped.pages[0].hasCrop = true;
    cropped.pages[0].cropX1 = 50; cropped.pages[0].cropY1 = 50;
    cropped.pages[0].cropX2 = 562; cropped.pages[0].cropY2 = 742;
    cropped.pages[0].links = {uriLink(100, 600, 200, 620, "https://example.com/")};
    auto doc = make(cropped, "cropped.pdf");
    ASSERT_EQ(ExtractPdfLinks(*doc, file("cropped.xml"), PdfLinkStyle(), {0, 0, true}), 1);
    const QStringList link = hotlinks("cropped.xml").at(0);
    EXPECT_EQ(attr(link, "x"), "50.00");
    EXPECT_EQ(attr(link, "y"), "122.00");
    EXPECT_EQ(attr(link, "pagewidth"), "512");
}

TEST_F(PdfDocumentsTest, LinkTargetsAreFilteredAndPagesPointIntoTheBook)
{
    PdfLayout layout;
    layout.pages = {page(612, 792), page(612, 792), page(612, 792)};
    auto other = [](LinkSpec::Kind kind, const QString &target) {
        LinkSpec l = pageLink(kind, 0);
        l.uri = target;
        return l;
    };
    // Ten annotations, of which five are kept: both page jumps, the mailto and upper-case https
    // addresses, and the named destination; file, javascript, launch, script-action and other-file
    // links are dropped.
    layout.pages[0].links = {
        pageLink(LinkSpec::GoTo, 2),
        pageLink(LinkSpec::GoToOnAnnotation, 1),
        uriLink(10, 10, 20, 20, "mailto:someone@example.com"),
        uriLink(10, 10, 20, 20, "HTTPS://UPPER.EXAMPLE/"),
        uriLink(10, 10, 20, 20, "file:///etc/passwd"),
        uriLink(10, 10, 20, 20, "javascript:alert(1)"),
        other(LinkSpec::Launch, "/bin/sh"),
        other(LinkSpec::JavaScript, ""),
        other(LinkSpec::GoToOtherFile, "other.pdf"),
    };
    LinkSpec named = pageLink(LinkSpec::GoToNamed, 2);
    named.uri = "section.3";
    layout.pages[0].links.push_back(named);
    auto doc = make(layout);
    // The PDF is appended to a book of 5 pages.
    ASSERT_EQ(ExtractPdfLinks(*doc, file("hotlinks.xml"), PdfLinkStyle(), {5, 0, true}), 5);
    const auto links = hotlinks("hotlinks.xml");
    ASSERT_EQ(links.size(), 5u);
    QStringList destinations;
    for (const QStringList &l : links) {
        destinations << attr(l, "destination");
        EXPECT_EQ(attr(l, "page"), "6");
    }
    // The named link comes out as page:8, so its page comes from the PDF's destination, not from
    // the text of its name.
    EXPECT_EQ(destinations, QStringList({"page:8", "page:7", "mailto:someone@example.com", "HTTPS://UPPER.EXAMPLE/",
                                         "page:8"}));
}

TEST_F(PdfDocumentsTest, LinksAreAppendedToAnExistingHotlinksFile)
{
    QFile old(file("hotlinks.xml"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // A document that has no BOM, no CRLF and no rectangle attributes is still taken as a hotlinks
    // file to append to.
    old.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hotlinks><hotlink page=\"1\" destination=\"page:2\"/></hotlinks>\n");
    old.close();
    PdfLayout layout;
    layout.pages = {page(612, 792)};
    layout.pages[0].links = {uriLink(10, 10, 20, 20, "https://b.example/")};
    auto doc = make(layout);
    ASSERT_EQ(ExtractPdfLinks(*doc, file("hotlinks.xml"), PdfLinkStyle(), {1, 0, true}), 1);
    const auto links = hotlinks("hotlinks.xml");
    ASSERT_EQ(links.size(), 2u);
    // The existing entry keeps exactly its attributes, and the new link follows it on book page 2
    // because of the one page before the PDF.
    EXPECT_EQ(links[0], QStringList({"page=1", "destination=page:2"}));
    EXPECT_EQ(attr(links[1], "page"), "2");

    // A file that is not a hotlinks document is left alone.
    QFile bad(file("bad.xml"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<hotlinks><hotlink>");
    bad.close();
    // A file that does not parse gives 0 links and its bytes stay as they were.
    EXPECT_EQ(ExtractPdfLinks(*doc, file("bad.xml"), PdfLinkStyle(), {0, 0, true}), 0);
    EXPECT_EQ(bytes("bad.xml"), "<hotlinks><hotlink>");
}

TEST_F(PdfDocumentsTest, SearchTextGoldenBytesNewThenAppended)
{
    PdfLayout layout;
    layout.pages = {page(612, 792, {"Hello world", "second line"}), page(612, 792, {"odd ]]> text & <tag>"}), page(612, 792)};
    auto doc = make(layout);
    FakeProgress progress;
    ASSERT_TRUE(ExtractPdfText(*doc, file("search.xml"), {0, 0, true}, &progress));
    EXPECT_EQ(progress.captions, QStringList({"Extracting Text from PDF..."}));
    // Lines of a page are joined with CRLF; a "]]>" in the text is split across two CDATA
    // sections, & and < stay raw inside CDATA, and a page with no text still gets an element.
    const QByteArray pages0 =
        "  <page pageNumber = \"1\">\r\n     <text><![CDATA[Hello world\r\nsecond line]]></text>\r\n  </page>\r\n"
        "  <page pageNumber = \"2\">\r\n     <text><![CDATA[odd ]]]]><![CDATA[> text & <tag>]]></text>\r\n  </page>\r\n"
        "  <page pageNumber = \"3\">\r\n     <text><![CDATA[]]></text>\r\n  </page>\r\n";
    EXPECT_EQ(bytes("search.xml"), kBom + kDecl + "<eBook>\r\n" + pages0 + "</eBook>\r\n");

    ASSERT_TRUE(ExtractPdfText(*doc, file("search.xml"), {3, 0, true}));
    QByteArray pages3 = pages0;
    pages3.replace("\"1\"", "\"4\"").replace("\"2\"", "\"5\"").replace("\"3\"", "\"6\"");
    const QByteArray all = bytes("search.xml");
    EXPECT_EQ(all, kBom + kDecl + "<eBook>\r\n" + pages0 + pages3 + "</eBook>\r\n");
    // Reading page 5 back joins the two CDATA sections into the text as drawn.
    EXPECT_EQ(bookxml::SearchPageText(QString::fromUtf8(all), 5), "odd ]]> text & <tag>");
}

TEST_F(PdfDocumentsTest, CancelledStepsWriteNothing)
{
    PdfLayout layout;
    layout.pages = {page(612, 792, {"text"})};
    layout.pages[0].links = {uriLink(10, 10, 20, 20, "https://b.example/")};
    layout.outline = {mark("A", 0)};
    auto doc = make(layout);
    QFile existing(file("search.xml"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("<eBook>\r\n</eBook>\r\n");
    existing.close();

    FakeProgress progress;
    // The flag is already set when each step begins, so none of them writes.
    progress.cancelled = true;
    EXPECT_FALSE(ExtractPdfContents(*doc, file("contents.xml"), {0, 0, true}, &progress));
    EXPECT_EQ(ExtractPdfLinks(*doc, file("hotlinks.xml"), PdfLinkStyle(), {0, 0, true}, &progress), 0);
    EXPECT_FALSE(ExtractPdfText(*doc, file("search.xml"), {0, 0, true}, &progress));
    EXPECT_FALSE(QFile::exists(file("contents.xml")));
    EXPECT_FALSE(QFile::exists(file("hotlinks.xml")));
    // The existing search file keeps its bytes, while the other two are never created.
    EXPECT_EQ(bytes("search.xml"), "<eBook>\r\n</eBook>\r\n");
}

TEST_F(PdfDocumentsTest, PdfWithoutBookmarksOrLinksGivesEmptyDocuments)
{
    PdfLayout layout;
    layout.pages = {page(612, 792)};
    auto doc = make(layout);
    ASSERT_TRUE(ExtractPdfContents(*doc, file("contents.xml"), {0, 0, true}));
    EXPECT_EQ(bytes("contents.xml"), kBom + kDecl + "<contents>\r\n</contents>\r\n");
    // A PDF without links gives 0 but still writes a hotlinks root that parses.
    EXPECT_EQ(ExtractPdfLinks(*doc, file("hotlinks.xml"), PdfLinkStyle(), {0, 0, true}), 0);
    EXPECT_TRUE(hotlinks("hotlinks.xml").empty());
}

TEST_F(PdfDocumentsTest, CorpusOutlines)
{
    auto flat = corpus("006-pdflatex-outline/pdflatex-outline.pdf");
    ASSERT_TRUE(flat);
    ASSERT_TRUE(ExtractPdfContents(*flat, file("flat.xml"), {0, 0, true}));
    // mid(1) drops the decoded byte order mark; the lines are the declaration, the root, 9 entries
    // and the closing tag.
    const QStringList flatLines = bookxml::SplitLines(QString::fromUtf8(bytes("flat.xml")).mid(1));
    ASSERT_EQ(flatLines.size(), 2 + 9 + 1);
    EXPECT_EQ(flatLines[2], "  <content title=\"Foo\" page=\"2\"/>");
    EXPECT_EQ(flatLines[6], "  <content title=\"Bar\" page=\"3\"/>");
    EXPECT_EQ(flatLines[10], "  <content title=\"Baz\" page=\"4\"/>");

    auto nested = corpus("014-outlines/mistitled_outlines_example.pdf");
    ASSERT_TRUE(nested);
    // With 2 pages before the PDF, the numbers shift by 2 as in the other appended cases.
    ASSERT_TRUE(ExtractPdfContents(*nested, file("nested.xml"), {2, 0, true}));
    const QStringList lines = bookxml::SplitLines(QString::fromUtf8(bytes("nested.xml")).mid(1));
    EXPECT_EQ(lines.mid(2, 7), QStringList({
        "  <content title=\"First\" page=\"4\">",
        "  <content title=\"Second\" page=\"4\"/>",
        "  <content title=\"Third\" page=\"4\"/>",
        "  <content title=\"Fourth\" page=\"4\">",
        "  <content title=\"Fifth\" page=\"5\"/>",
        "  <content title=\"Sixth\" page=\"5\"/>",
        "  </content>",
    }));
    // Six parents close with their own line among 27 entries in all.
    EXPECT_EQ(lines.filter("  </content>").size(), 6);
    EXPECT_EQ(lines.filter("  <content ").size(), 27);
    EXPECT_EQ(lines.last(), "</contents>");
}

TEST_F(PdfDocumentsTest, CorpusLink)
{
    auto doc = corpus("016-libre-office-link/libre-office-link.pdf");
    ASSERT_TRUE(doc);
    ASSERT_EQ(ExtractPdfLinks(*doc, file("hotlinks.xml"), PdfLinkStyle(), {0, 0, true}), 1);
    const QStringList link = hotlinks("hotlinks.xml").at(0);
    // Rect [92.043 771.389 217.757 785.189] on a page 595.303937 x 841.889764 points.
    EXPECT_EQ(attr(link, "pagewidth"), "595.303955078125");
    EXPECT_EQ(attr(link, "x"), "92.04");
    // y is 841.889764 - 785.189 = 56.70 and the width is 217.757 - 92.043 = 125.71; pagewidth
    // shows the page width after it passes through a single float.
    EXPECT_EQ(attr(link, "y"), "56.70");
    EXPECT_EQ(attr(link, "width"), "125.71");
    EXPECT_EQ(attr(link, "height"), "13.80");
    EXPECT_EQ(attr(link, "destination"), "https://martin-thoma.com/");
    EXPECT_EQ(attr(link, "rolloverText"), "https://martin-thoma.com/");
}

TEST_F(PdfDocumentsTest, CorpusRotatedPagesText)
{
    auto doc = corpus("015-arabic/habibi-rotated.pdf");
    ASSERT_TRUE(doc);
    ASSERT_TRUE(ExtractPdfText(*doc, file("search.xml"), {0, 0, true}));
    const QString text = QString::fromUtf8(bytes("search.xml"));
    // Every one of the 4 pages gets an element; the Latin and Arabic words are looked for on pages
    // 2 to 4.
    for (int n = 1; n <= 4; ++n) {
        bool found = false;
        const QString pageText = bookxml::SearchPageText(text, n, &found);
        EXPECT_TRUE(found) << n;
        if (n > 1) {
            EXPECT_TRUE(pageText.contains("habibi")) << n;
            // The Arabic word in reading order: hah, beh, yeh, beh, yeh (with its vowel mark).
            EXPECT_TRUE(pageText.contains(QString::fromUtf8("\xD8\xAD\xD9\x8E\xD8\xA8\xD9\x8A\xD8\xA8\xD9\x8A"))) << n;
        }
    }
}

TEST_F(PdfDocumentsTest, CorpusTwoColumnsKeepReadingOrder)
{
    auto doc = corpus("026-latex-multicolumn/multicolumn.pdf");
    ASSERT_TRUE(doc);
    ASSERT_TRUE(ExtractPdfText(*doc, file("search.xml"), {0, 0, true}));
    const QString page1 = bookxml::SearchPageText(QString::fromUtf8(bytes("search.xml")), 1);
    // Lines of the left column follow one another, not the right column's.
    EXPECT_TRUE(page1.contains("Lorem ipsum dolor sit amet, consectetuer adip-\r\niscing elit. Ut purus elit, vestibulum ut, placerat"));
    EXPECT_TRUE(page1.contains("This is a sample document with two columns filled\r\nwith Lorem Ipsum text."));
}

namespace {

// Titles of the content entries in document order with the deepest level.
void walkContents(const tinyxml2::XMLElement *parent, int depth, QStringList &titles, int &deepest)
{
    // Recursion goes one level per nested element; the caller passes 1 for the root's children.
    for (auto *e = parent->FirstChildElement("content"); e; e = e->NextSiblingElement("content")) {
        titles << QString::fromUtf8(e->Attribute("title"));
        deepest = std::max(deepest, depth);
        walkContents(e, depth + 1, titles, deepest);
    }
}

} // namespace

TEST_F(PdfDocumentsTest, BookmarksDeeperThanReadersTakeJoinTheDeepestLevel)
{
    // Sixteen levels more than the limit, so entries below the limit have to be written somewhere.
    constexpr int levels = kMaxContentsDepth + 16;
    PdfLayout layout;
    layout.pages.resize(1);
    OutlineSpec root{"L1", 0, {}, {}};
    OutlineSpec *last = &root;
    for (int n = 2; n <= levels; ++n) {
        last->children.push_back(OutlineSpec{QString("L%1").arg(n), 0, {}, {}});
        // The pointer stays valid because a vector gets no further push_back after the pointer
        // moves into its only element; root is copied into the layout only when the chain is
        // complete.
        last = &last->children.back();
    }
    layout.outline.push_back(root);
    auto doc = make(layout);
    ASSERT_TRUE(doc);
    ASSERT_TRUE(ExtractPdfContents(*doc, file("contents.xml"), {0, 0, true}));

    tinyxml2::XMLDocument xml;
    const QByteArray b = bytes("contents.xml");
    ASSERT_EQ(xml.Parse(b.constData(), size_t(b.size())), tinyxml2::XML_SUCCESS);
    QStringList titles;
    int deepest = 0;
    walkContents(xml.RootElement(), 1, titles, deepest);
    // Nesting stops at kMaxContentsDepth, and deeper bookmarks are written at that level, still in
    // their order, so all titles remain.
    EXPECT_EQ(deepest, kMaxContentsDepth);
    ASSERT_EQ(titles.size(), levels);
    for (int n = 1; n <= levels; ++n)
        EXPECT_EQ(titles[n - 1], QString("L%1").arg(n));
}

// The mapped working copy gives the very links and text the file gives, also
// once the file has been removed from its folder, and read afresh along the
// way as long books are.
TEST_F(PdfDocumentsTest, MappedDocumentGivesTheSameLinksAndTextAfterItsFileIsGone)
{
    PdfLayout layout;
    // Two full readings plus 3 pages force the page source to read the document afresh at least
    // twice.
    const int pages = 2 * PdfPageSource::kPagesPerReading + 3;
    for (int k = 0; k < pages; ++k) {
        layout.pages.push_back(page(612, 792, {QStringLiteral("page %1 text").arg(k + 1)}));
        layout.pages.back().links = {uriLink(10, 10, 20, 20, QStringLiteral("https://p%1.example/").arg(k)),
                                     pageLink(LinkSpec::GoTo, (k + 5) % pages)};
    }
    const std::unique_ptr<Poppler::Document> plain = make(layout);
    ASSERT_EQ(ExtractPdfLinks(*plain, file("plain-links.xml"), PdfLinkStyle(), {0, 0, true}), 2 * pages);
    ASSERT_TRUE(ExtractPdfText(*plain, file("plain-search.xml"), {0, 0, true}));

    const std::shared_ptr<TMappedPopplerDocument> mapped = TMappedPopplerDocument::Open(file("made.pdf"));
    ASSERT_TRUE(mapped);
    // The mapped copy must not need the file once it is open.
    ASSERT_TRUE(QFile::remove(file("made.pdf")));
    ASSERT_EQ(ExtractPdfLinks(PdfPageSource(*mapped), file("mapped-links.xml"), PdfLinkStyle(), {0, 0, true}),
              2 * pages);
    ASSERT_TRUE(ExtractPdfText(PdfPageSource(*mapped), file("mapped-search.xml"), {0, 0, true}));
    // Byte-for-byte equality shows the mapped source gives the same links and text as the directly
    // loaded document.
    EXPECT_EQ(bytes("mapped-links.xml"), bytes("plain-links.xml"));
    EXPECT_EQ(bytes("mapped-search.xml"), bytes("plain-search.xml"));
    EXPECT_TRUE(bytes("mapped-search.xml").contains(QStringLiteral("page %1 text").arg(pages).toUtf8()));

    EXPECT_FALSE(TMappedPopplerDocument::Open(file("made.pdf")));  // gone now
}

TEST(RightToLeftReadingOrder, ALineIsReadFromTheRightWithNumbersAndLatinInTheirOwnOrder)
{
    // Each line as it stands on the page, left to right, and as it is read.
    const struct
    {
        const char *what;
        const char *shown;
        const char *read;
    } cases[] = {
        {"a Hebrew word", "םולש", "שלום"},
        {"two words", "םלוע םולש", "שלום עולם"},
        {"a number after a word", "12 םולש", "שלום 12"},
        {"a Latin word between two", "הפיח PDF רפס", "ספר PDF חיפה"},
        {"two Latin words with a blank", "הפיח Tel Aviv רפס", "ספר Tel Aviv חיפה"},
        {"an Arabic word and a number", "2024 باتك", "كتاب 2024"},
        {"Latin only", "Page 12 of 30", "Page 12 of 30"},
        {"empty", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RightToLeftReadingOrder(QString::fromUtf8(c.shown)), QString::fromUtf8(c.read)) << c.what;
}

// A right-to-left line drawn glyph by glyph, from its left end or from its
// right end as some programs write it, and a second line under it.
TEST_F(PdfDocumentsTest, RightToLeftPageTextIsInReadingOrderHoweverTheGlyphsWereDrawn)
{
    using pdffixture::GlyphSpec;
    // "שלום 12" and "ספר" as they stand, left to right.
    const std::vector<GlyphSpec> first = {{'1', 50},           {'2', 56},           {QChar(0x05DD), 66},
                                          {QChar(0x05D5), 72}, {QChar(0x05DC), 78}, {QChar(0x05E9), 84}};
    // Each glyph has a character and an x position, and the positions increase from left to right.
    const std::vector<GlyphSpec> second = {{QChar(0x05E8), 50}, {QChar(0x05E4), 56}, {QChar(0x05E1), 62}};
    for (const bool fromTheRight : {false, true}) {
        SCOPED_TRACE(fromTheRight ? "drawn from the right" : "drawn from the left");
        PdfLayout layout;
        layout.pages = {page(300, 400), page(300, 400)};
        // Reversing only changes the drawing order; the x positions stay the same, so the expected
        // output is the same.
        auto drawn = [fromTheRight](std::vector<GlyphSpec> glyphs) {
            if (fromTheRight)
                std::reverse(glyphs.begin(), glyphs.end());
            return glyphs;
        };
        // The first line is at y 350 and the second at 330, and the extracted text gives the
        // higher one first.
        layout.pages[1].glyphLines = {{350, drawn(first)}, {330, drawn(second)}};
        auto doc = make(layout, fromTheRight ? "right.pdf" : "left.pdf");
        const QString name = fromTheRight ? "right.xml" : "left.xml";
        // The last argument asks for right-to-left reading order; page 1 has no glyphs and gives
        // empty CDATA.
        ASSERT_TRUE(ExtractPdfText(*doc, file(name), {0, 0, true}, nullptr, true));
        EXPECT_EQ(bytes(name).toStdString(),
                  (kBom + kDecl + "<eBook>\r\n" +
                   "  <page pageNumber = \"1\">\r\n     <text><![CDATA[]]></text>\r\n  </page>\r\n"
                   "  <page pageNumber = \"2\">\r\n     <text><![CDATA[שלום 12\r\nספר]]></text>\r\n"
                   "  </page>\r\n</eBook>\r\n").toStdString());
    }
}
