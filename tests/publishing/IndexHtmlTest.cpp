/*
 * Checks how the index page of a publication is filled in. FilledIndexHtml is tested on a small
 * in-memory template. The book's background colour and image are read from bookinfo.xml, with
 * defaults for empty attributes. FillIndexHtml then rewrites the shipped template in the output
 * folder, reading the background from that folder's data/bookinfo.xml.
 */
#include "PublishingTestSupport.h"
#include "TestPaths.h"
#include "publishing/IndexHtml.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Holds one of each placeholder. ThisisStartNum appears here in the link, and again inside
// kScript, so the two substitutions of the start page can be told apart.
const QString kPage = "<title>ThisisTitle</title><body style=\"background:ThisisBackgroundColor "
                      "url(ThisisBackgroundImage)\">ThisisMobileScript<a href=\"main?page=ThisisStartNum\">";
// Put in place of ThisisMobileScript only when the mobile flag is on. Its ThisisStartNum becomes
// the zero-based page: start page 5 gives "var start = 4" while the link keeps 5.
const QString kScript = "<script>var start = ThisisStartNum;</script>";

struct IndexCase
{
    const char *name;
    TIndexHtmlValues values;
    QString expected;
};

} // namespace

TEST(IndexHtmlTest, PlaceholdersAreFilledAndUserTextEscaped)
{
    // The last case shows that text already substituted is not searched again: a title reading
    // ThisisStartNum stays literal, and only the template's own placeholder becomes 3.
    const IndexCase cases[] = {
        {"mobile on, start page 5", {"Tour", "#112233", "bg.jpg", 5, true},
         "<title>Tour</title><body style=\"background:#112233 url(bg.jpg)\"><script>var start = 4;</script>"
         "<a href=\"main?page=5\">"},
        {"mobile off", {"Tour", "#112233", "bg.jpg", 5, false},
         "<title>Tour</title><body style=\"background:#112233 url(bg.jpg)\"><a href=\"main?page=5\">"},
        {"title with a script", {"A<script>alert('x')</script> & \"B\"", "#000000", "b.png", 1, false},
         "<title>A&lt;script&gt;alert('x')&lt;/script&gt; &amp; &quot;B&quot;</title><body style=\"background:#000000 "
         "url(b.png)\"><a href=\"main?page=1\">"},
        {"document values escaped", {"T", "red\"><script>", "x.png\"<b>", 2, false},
         "<title>T</title><body style=\"background:red&quot;&gt;&lt;script&gt; url(x.png&quot;&lt;b&gt;)\">"
         "<a href=\"main?page=2\">"},
        {"a title naming a placeholder stays", {"ThisisStartNum", "#1", "i", 3, false},
         "<title>ThisisStartNum</title><body style=\"background:#1 url(i)\"><a href=\"main?page=3\">"},
    };
    for (const IndexCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilledIndexHtml(kPage, kScript, c.values), c.expected);
    }
}

TEST(IndexHtmlTest, BackgroundComesFromBookInfoWithDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("bookinfo.xml");
    // An empty attribute takes the default, but a document whose root is not bookinfo yields empty
    // strings for both the colour and the image.
    struct
    {
        QByteArray document;
        QString color, image;
    } cases[] = {
        {"<bookinfo bgColor=\"\" bgImage=\"\"/>", "#454545", "content/images/iconZip.gif"},
        {"<bookinfo bgColor=\"#102030\" bgImage=\"content/images/bg.jpg\"/>", "#102030", "content/images/bg.jpg"},
        {"<other/>", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.document.constData());
        ASSERT_TRUE(WriteAll(file, c.document));
        EXPECT_EQ(ReadBookBgColor(file), c.color);
        EXPECT_EQ(ReadBookBgImage(file), c.image);
    }
}

TEST(IndexHtmlTest, FillsTheShippedTemplateWithCrLfLines)
{
    QTemporaryDir dir;
    const QString out = dir.path() + "/";
    QDir().mkpath(out + "data");
    // The shipped template is copied into the output folder first, because FillIndexHtml rewrites
    // index.html there in place.
    ASSERT_TRUE(QFile::copy(testpaths::programFolder() + "template/index.html", out + "index.html"));
    ASSERT_TRUE(WriteAll(out + "data/bookinfo.xml", "<bookinfo bgColor=\"\" bgImage=\"\"/>"));
    QString error;
    ASSERT_TRUE(FillIndexHtml(out, testpaths::programFolder(), "Summer <Catalogue>", 5, true, &error))
        << error.toStdString();
    const QString page = ReadText(out + "index.html");
    EXPECT_TRUE(page.contains("<title>Summer &lt;Catalogue&gt;</title>"));
    EXPECT_TRUE(page.contains("\"main?page=5\""));
    // Start page 5 reaches the shipped script as "4", one less, as it does in the in-memory
    // template.
    EXPECT_TRUE(page.contains("parseInt(\"4\", 10)"));
    EXPECT_TRUE(page.contains("#454545"));
    EXPECT_FALSE(page.contains("Thisis"));
    // Every line feed must follow a carriage return, so the whole page ends up with CR LF lines.
    EXPECT_FALSE(page.contains(QRegularExpression("[^\r]\n")));

    QFile::remove(out + "index.html");
    // With index.html gone there is no template to fill, and the error names that file.
    EXPECT_FALSE(FillIndexHtml(out, testpaths::programFolder(), "T", 1, true, &error));
    EXPECT_TRUE(error.contains("index.html"));
}
