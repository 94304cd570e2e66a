// data/documents.js read back the way a browser reads it: node runs the
// script and hands back what window.bookDocuments holds.
#include "TestPaths.h"
#include "book/PlayerDocumentsScript.h"
#include "common/Formats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Runs the script in a fresh context with a `window` object; the documents
// it set, or an empty object when node failed (the failure is reported).
QJsonObject RunInNode(const QString &script)
{
    // Each file is read as latin1, so every byte becomes one character and nothing is decoded as
    // UTF-8; the page texts only come back right because the writer escapes everything outside
    // plain ASCII. A fresh context holds only `window`, so the script cannot lean on node's own
    // globals.
    static const char program[] =
        "const fs = require('fs'), vm = require('vm');"
        "const context = { window: {} };"
        "vm.runInNewContext(fs.readFileSync(process.argv[1], 'latin1'), context);"
        "process.stdout.write(JSON.stringify(context.window.bookDocuments));";
    QProcess node;
    node.start(QStringLiteral("node"), {QStringLiteral("-e"), QString::fromLatin1(program), script});
    EXPECT_TRUE(node.waitForFinished(30000)) << "node did not run";
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(node.readAllStandardOutput(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

// Runs the scripts one after the other in one fresh context, as a page runs
// its script elements; what they put on `window`.
QJsonObject RunScriptsInNode(const QStringList &scripts)
{
    // One context made with createContext is shared by every script in argv order, so a chunk
    // script sees what documents.js put on `window`, as a page's script elements share one window.
    // The whole `window` is returned, not just bookDocuments.
    static const char program[] =
        "const fs = require('fs'), vm = require('vm');"
        "const context = vm.createContext({ window: {} });"
        "for (const f of process.argv.slice(1)) vm.runInContext(fs.readFileSync(f, 'latin1'), context);"
        "process.stdout.write(JSON.stringify(context.window));";
    QProcess node;
    node.start(QStringLiteral("node"), QStringList{QStringLiteral("-e"), QString::fromLatin1(program)} + scripts);
    EXPECT_TRUE(node.waitForFinished(30000)) << "node did not run";
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

class PlayerDocumentsScriptTest : public ::testing::Test
{
protected:
    // Making data/languages also makes data, so every test of this fixture starts with a data
    // folder that holds only an empty subfolder.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(dir.filePath("data/languages"))); }
    void put(const QString &relative, const QByteArray &bytes)
    {
        ASSERT_TRUE(WriteBytesFile(dir.filePath(relative), bytes));
    }
    QString script() const { return dir.filePath("data/documents.js"); }

    // Each test gets its own QTemporaryDir, which is deleted with the fixture, so no file carries
    // over between tests.
    QTemporaryDir dir;
};

} // namespace

TEST_F(PlayerDocumentsScriptTest, TrickyTextsReachThePageUnchanged)
{
    struct Case
    {
        const char *file;
        QByteArray bytes;  // as on disk
        QString text;      // what the page gets
    };
    const QString nonAscii = QStringLiteral("Gr\u00f6\u00dfe \u65e5\u672c ") + QString::fromUcs4(U"\U0001F600");
    // Each case stresses one way a text can break a JavaScript string or an HTML page: quotes and
    // backslashes, an end tag for script, the U+2028 and U+2029 separators, a character outside
    // the BMP, CR, tab and a control byte, malformed XML, an empty file, and a UTF-8 BOM. The BOM
    // case expects the text without its BOM. languages.xml checks that a document in a subfolder
    // is keyed by its path under the book.
    const Case cases[] = {
        {"data/quotes.xml", R"(<a t="x\"y" u='z'>C:\path\n \\ end</a>)", R"(<a t="x\"y" u='z'>C:\path\n \\ end</a>)"},
        {"data/script.xml", "<c><![CDATA[</script><script>alert(1)</script>]]></c>",
         "<c><![CDATA[</script><script>alert(1)</script>]]></c>"},
        {"data/separators.xml", "<p>a\xE2\x80\xA8" "b\xE2\x80\xA9" "c</p>",
         QStringLiteral("<p>a\u2028b\u2029c</p>")},
        {"data/nonascii.xml", nonAscii.toUtf8(), nonAscii},
        {"data/lines.xml", "<p>\r\n\tone\r\n</p>\x01", "<p>\r\n\tone\r\n</p>\x01"},
        {"data/malformed.xml", "<bookinfo><leftmenu", "<bookinfo><leftmenu"},
        {"data/empty.xml", "", ""},
        {"data/bom.xml", "\xEF\xBB\xBF<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n<x/>",
         "<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n<x/>"},
        {"data/languages/languages.xml", "<languages/>", "<languages/>"},
    };
    for (const Case &c : cases)
        put(c.file, c.bytes);
    // A .txt file and the earlier documents.js are not counted; the size check below proves that
    // neither of them was added.
    put("data/notes.txt", "not a document");
    put("data/documents.js", "an older script");

    QString error;
    ASSERT_TRUE(WritePlayerDocumentsScript(dir.path(), &error)) << error.toStdString();
    const QByteArray bytes = ReadBytesFile(script());
    // The range 0x0A to 0x7E allows no tab, CR or control byte. A byte of 0x80 or more fails
    // whether char is signed, where it is negative, or unsigned, where it is at least 0x7F.
    for (const char byte : bytes)
        ASSERT_TRUE(byte >= 0x0A && byte < 0x7F) << "a byte outside plain ASCII: " << int(byte);
    // With no "</" anywhere, the script can be placed inline in a page without closing its script
    // element early.
    EXPECT_FALSE(bytes.contains("</")) << "the script can end an HTML script element";

    const QJsonObject documents = RunInNode(script());
    // The nine case files are exactly what the script holds, so notes.txt and the replaced
    // documents.js were not added.
    EXPECT_EQ(documents.size(), int(std::size(cases)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(documents.contains(c.file));
        EXPECT_EQ(documents.value(c.file).toString(), c.text);
    }
}

TEST_F(PlayerDocumentsScriptTest, ABookWithoutDocumentsGetsAnEmptyObject)
{
    // data exists here, from SetUp, but holds no document, so the writer still succeeds and writes
    // an empty object.
    ASSERT_TRUE(WritePlayerDocumentsScript(dir.path()));
    EXPECT_TRUE(RunInNode(script()).isEmpty());
}

TEST_F(PlayerDocumentsScriptTest, AFolderWithoutDataIsRefusedAndNothingIsWritten)
{
    // This second temporary folder has no data folder at all, unlike the fixture's dir.
    QTemporaryDir empty;
    QString error;
    EXPECT_FALSE(WritePlayerDocumentsScript(empty.path(), &error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(QFile::exists(empty.filePath("data/documents.js")));
}

TEST_F(PlayerDocumentsScriptTest, AScriptThatCannotBeWrittenIsReported)
{
    put("data/bookinfo.xml", "<bookinfo/>");
    // A folder at the script's path makes the write fail after the documents have been read.
    ASSERT_TRUE(QDir().mkpath(script()));  // a folder where the script goes
    QString error;
    EXPECT_FALSE(WritePlayerDocumentsScript(dir.path(), &error));
    EXPECT_NE(error, "");
}

TEST_F(PlayerDocumentsScriptTest, PageTextsGoIntoChunkScriptsThatTheDocumentsScriptLists)
{
    // Pages 1 to 60 of about 1.5 KB each: more than one chunk. Page 2's text
    // is split over two CDATA sections, page 3 holds what could end an HTML
    // script element, page 7 is listed twice, "x" is no page number.
    QMap<int, QString> expected;
    // Page 2 gets a second entry, made of two CDATA sections that together hold "]]>". Its text is
    // expected to be added after the first entry with a "\n" between them, and its CRLF to come
    // back as LF, as an XML reader gives it. Page 3 likewise gets a second entry, with a script
    // end tag.
    QByteArray xml = "\xEF\xBB\xBF<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n<eBook>\r\n";
    for (int n = 1; n <= 60; ++n) {
        // The phrase, repeated 60 times, gives each page over a kilobyte of text, including the
        // two-byte UTF-8 letters ö and ß, so that 60 pages cannot fit in one chunk.
        const QString text = QStringLiteral("Seite %1 Gr\u00f6\u00dfe ").arg(n).repeated(60);
        expected[n] = text;
        xml += "  <page pageNumber = \"" + QByteArray::number(n) + "\">\r\n    <text><![CDATA[" + text.toUtf8() +
               "]]></text>\r\n  </page>\r\n";
    }
    xml += "  <page pageNumber = \"2\"><text><![CDATA[a ]]]]><![CDATA[> b\r\nc]]></text></page>\r\n";
    expected[2] += "\na ]]> b\nc";
    xml += "  <page pageNumber = \"3\"><text><![CDATA[</script><script>alert(1)</script>]]></text></page>\r\n";
    expected[3] += "\n</script><script>alert(1)</script>";
    // A page whose number is "x" is left out of expected, so the final map comparison shows it is
    // dropped.
    xml += "  <page pageNumber = \"x\"><text><![CDATA[nowhere]]></text></page>\r\n</eBook>\r\n";
    put("data/search.xml", xml);
    put("data/bookinfo.xml", "<bookinfo/>");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("data/pagetext")));
    // The loop below checks chunk0 to chunkN-1, where N is the number of files found. A chunk9
    // left over from an earlier book would raise N by one and make chunkN missing, so the writer
    // must remove it.
    put("data/pagetext/chunk9.js", "window.bookPageTexts[9] = {};");  // from a longer book

    QString error;
    ASSERT_TRUE(WritePlayerDocumentsScript(dir.path(), &error)) << error.toStdString();
    // Files are listed by name. The loop only relies on the count, and rebuilds each chunk's path
    // from its index.
    const QStringList chunkFiles = QDir(dir.filePath("data/pagetext")).entryList(QDir::Files, QDir::Name);
    QStringList scripts{script()};
    for (int i = 0; i < chunkFiles.size(); ++i) {
        const QString file = dir.filePath(QStringLiteral("data/pagetext/chunk%1.js").arg(i));
        ASSERT_TRUE(QFile::exists(file)) << chunkFiles.join(' ').toStdString();
        const QByteArray bytes = ReadBytesFile(file);
        EXPECT_FALSE(bytes.contains("</")) << "a chunk can end an HTML script element";
        // Each chunk must stay under 40 KB, whatever the size of the book.
        EXPECT_LT(bytes.size(), 40 * 1024);
        scripts << file;
    }
    ASSERT_GT(chunkFiles.size(), 1);

    const QJsonObject window = RunScriptsInNode(scripts);
    const QJsonObject documents = window.value("bookDocuments").toObject();
    // search.xml was split into chunks, so it is no longer held whole; only bookinfo.xml is left.
    EXPECT_EQ(documents.keys(), QStringList({"data/bookinfo.xml"}));
    // bookPageTextChunks holds one [first, last] page pair per chunk; bookPageTexts maps each
    // chunk's index to an object of page number and text.
    const QJsonArray ranges = window.value("bookPageTextChunks").toArray();
    const QJsonObject chunks = window.value("bookPageTexts").toObject();
    ASSERT_EQ(ranges.size(), chunkFiles.size());
    QMap<int, QString> found;
    int next = 1;
    for (int i = 0; i < ranges.size(); ++i) {
        const int first = ranges[i].toArray()[0].toInt();
        const int last = ranges[i].toArray()[1].toInt();
        // The ranges must follow on without gaps: chunk 0 starts at page 1, and each later chunk
        // starts one page after the last page of the chunk before it.
        EXPECT_EQ(first, next) << "chunk " << i;
        next = last + 1;
        const QJsonObject texts = chunks.value(QString::number(i)).toObject();
        // A chunk holds exactly the pages of its range, none missing or extra.
        EXPECT_EQ(texts.size(), last - first + 1) << "chunk " << i;
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const int page = it.key().toInt();
            EXPECT_TRUE(page >= first && page <= last) << "page " << page << " in chunk " << i;
            found[page] = it.value().toString();
        }
    }
    // next reaches 61 only if the last range ends on page 60.
    EXPECT_EQ(next, 61);
    EXPECT_EQ(found, expected);
}

TEST_F(PlayerDocumentsScriptTest, AnUnreadableSearchDocumentStaysInTheDocumentsScript)
{
    // The first pass has a search document cut off mid-CDATA; the second pass has none at all,
    // since its empty entry removes the file left by the first pass.
    for (const QByteArray &xml : {QByteArray("<eBook><page pageNumber=\"1\"><text><![CDATA[cut"), QByteArray()}) {
        SCOPED_TRACE(xml.constData());
        ASSERT_TRUE(QDir().mkpath(dir.filePath("data/pagetext")));
        // A stale chunk is put there each pass, so the check below also shows that the writer
        // deletes the whole pagetext folder when it cannot chunk.
        put("data/pagetext/chunk0.js", "old");
        if (xml.isEmpty())
            QFile::remove(dir.filePath("data/search.xml"));
        else
            put("data/search.xml", xml);
        ASSERT_TRUE(WritePlayerDocumentsScript(dir.path()));
        const QJsonObject window = RunScriptsInNode({script()});
        // A search document that cannot be read is kept whole in bookDocuments; a missing one is
        // simply absent.
        EXPECT_EQ(window.value("bookDocuments").toObject().contains("data/search.xml"), !xml.isEmpty());
        EXPECT_FALSE(window.contains("bookPageTextChunks"));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("data/pagetext")));
    }
}

namespace {

// The link elements of a hotlinks document: each one's attributes and text,
// by page, in their order.
QMap<int, QStringList> LinksByPage(const QString &xml)
{
    QMap<int, QStringList> links;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        // A hotlink becomes one string, "name=value" for each attribute in document order followed
        // by its text, joined with "|". Two lists therefore match only if every attribute, its
        // order and the text all match.
        if (reader.isStartElement() && reader.name() == QLatin1String("hotlink")) {
            QStringList parts;
            for (const QXmlStreamAttribute &a : reader.attributes())
                parts << a.name().toString() + "=" + a.value().toString();
            // A page that is not a number gives 0.
            const int page = reader.attributes().value("page").toInt();
            // With IncludeChildElements, CDATA content is returned as plain text, so a link
            // written with CDATA reads the same as one with its text escaped.
            parts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
            links[page] << parts.join('|');
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return links;
}

} // namespace

TEST_F(PlayerDocumentsScriptTest, LinksGoIntoChunkScriptsByPageThatTheDocumentsScriptLists)
{
    // 600 links on 40 pages, listed out of page order; some carry what could
    // end an HTML script element, quotes, non-ASCII text or a CDATA section.
    QByteArray xml = "\xEF\xBB\xBF<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n<hotlinks>\r\n";
    for (int i = 0; i < 600; ++i) {
        // 7 and 40 share no factor, so i = 0 to 39 reaches every remainder. Pages 1 to 40 each get
        // 15 of the 600 links, out of order: i = 0, 1, 2 give pages 40, 33, 26.
        const int page = 40 - (i * 7) % 40;
        // The tip is HTML-escaped to fit inside the attribute. It holds the end tag for script,
        // quotes, an ampersand and non-ASCII text.
        const QString tip = QStringLiteral("</script> \"Gr\u00f6\u00dfe\" & %1").arg(i).toHtmlEscaped();
        xml += QStringLiteral("  <hotlink page=\"%1\" pagewidth=\"600\" x=\"%2\" y=\"5\" width=\"40\" height=\"20\" "
                              "rolloverText=\"%3\" destination=\"page:3\">%4</hotlink>\r\n")
                   .arg(page).arg(i).arg(tip, i % 9 ? QString() : QStringLiteral("<![CDATA[<b>hi</b>]]>"))
                   .toUtf8();
    }
    xml += "</hotlinks>\r\n";
    put("data/hotlinks.xml", xml);
    put("data/bookinfo.xml", "<bookinfo/>");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("data/links")));
    // A stale chunk9, for the same reason as with the page-text chunks.
    put("data/links/chunk9.js", "window.bookLinks[9] = '';");  // from a book with more links

    QString error;
    ASSERT_TRUE(WritePlayerDocumentsScript(dir.path(), &error)) << error.toStdString();
    const QStringList chunkFiles = QDir(dir.filePath("data/links")).entryList(QDir::Files, QDir::Name);
    ASSERT_GT(chunkFiles.size(), 1);
    QStringList scripts{script()};
    for (int i = 0; i < chunkFiles.size(); ++i) {
        const QString file = dir.filePath(QStringLiteral("data/links/chunk%1.js").arg(i));
        ASSERT_TRUE(QFile::exists(file)) << chunkFiles.join(' ').toStdString();
        EXPECT_FALSE(ReadBytesFile(file).contains("</")) << "a chunk can end an HTML script element";
        scripts << file;
    }

    const QJsonObject window = RunScriptsInNode(scripts);
    EXPECT_EQ(window.value("bookDocuments").toObject().keys(), QStringList({"data/bookinfo.xml"}));
    const QJsonArray ranges = window.value("bookLinkChunks").toArray();
    ASSERT_EQ(ranges.size(), chunkFiles.size());
    QMap<int, QStringList> found;
    int next = 1;
    for (int i = 0; i < ranges.size(); ++i) {
        SCOPED_TRACE(i);
        const int first = ranges[i].toArray()[0].toInt();
        const int last = ranges[i].toArray()[1].toInt();
        EXPECT_EQ(first, next);
        next = last + 1;
        // Each bookLinks entry is a string holding an XML document of that chunk's hotlinks, so it
        // is read with the same helper as the source file.
        const QMap<int, QStringList> links = LinksByPage(window.value("bookLinks").toObject().value(QString::number(i)).toString());
        // The lowest and highest pages found in a chunk must equal its range bounds.
        EXPECT_EQ(links.firstKey(), first);
        EXPECT_EQ(links.lastKey(), last);
        // The ranges do not overlap, so inserting each chunk's map never overwrites a page already
        // found.
        found.insert(links);
    }
    EXPECT_EQ(next, 41);
    // mid(3) drops the three BOM bytes. The comparison is against every link of the source, so no
    // attribute, text or order within a page is lost.
    EXPECT_EQ(found, LinksByPage(QString::fromUtf8(xml.mid(3))));
}

TEST_F(PlayerDocumentsScriptTest, HotlinksThatCannotBeCutByPageStayInTheDocumentsScript)
{
    // The first two cases cannot be cut by page: one link has no numeric page, and one document
    // ends mid-tag. The third has no links to cut.
    const QByteArray cases[] = {
        "<hotlinks><hotlink page=\"1\" x=\"1\"/><hotlink page=\"x\" x=\"2\"/></hotlinks>",  // no page number
        "<hotlinks><hotlink page=\"1\" x=\"1\"/><hotlink",                                  // cut short
        "<hotlinks/>",                                                                       // no links
    };
    for (const QByteArray &xml : cases) {
        SCOPED_TRACE(xml.constData());
        ASSERT_TRUE(QDir().mkpath(dir.filePath("data/links")));
        put("data/links/chunk0.js", "old");
        put("data/hotlinks.xml", xml);
        ASSERT_TRUE(WritePlayerDocumentsScript(dir.path()));
        const QJsonObject window = RunScriptsInNode({script()});
        // Each case is plain ASCII, so fromLatin1 matches the file byte for byte; the document is
        // kept exactly as written.
        EXPECT_EQ(window.value("bookDocuments").toObject().value("data/hotlinks.xml").toString(), QString::fromLatin1(xml));
        EXPECT_FALSE(window.contains("bookLinkChunks"));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("data/links")));
    }
}

namespace {

// A destination as the test names it: a long one by its start and length.
QString Shown(const QString &destination)
{
    // A destination over 100 characters is shown by its first 20 characters and its length. The
    // node program in DestinationsThePlayerReads builds the same form, so the two lists can be
    // compared.
    return destination.size() > 100 ? destination.left(20) + "... of " + QString::number(destination.size())
                                     : destination;
}

// The link scripts run as a page runs them, each chunk's document read by the
// player's own XML reader: the destinations read (Shown), in order, and
// "unreadable" for a chunk the reader refuses.
QStringList DestinationsThePlayerReads(const QStringList &scripts)
{
    // xmlreader.js is loaded as a module from argv[1], and the scripts from argv[2] on.
    // Object.values lists integer-like keys in ascending order, so chunks are read in index order.
    // A parse error in a chunk is recorded as "unreadable" instead of ending the run.
    static const char program[] =
        "const fs = require('fs'), vm = require('vm');"
        "const X = require(process.argv[1]);"
        "const context = vm.createContext({ window: {} });"
        "for (const f of process.argv.slice(2)) vm.runInContext(fs.readFileSync(f, 'latin1'), context);"
        "const read = [];"
        "for (const text of Object.values(context.window.bookLinks || {})) {"
        "  try { for (const l of X.parseXml(text).children) { const d = l.attributes.destination;"
        "    read.push(d.length > 100 ? d.slice(0, 20) + '... of ' + d.length : d); } }"
        "  catch (e) { read.push('unreadable'); }"
        "}"
        "process.stdout.write(JSON.stringify(read));";
    QProcess node;
    node.start(QStringLiteral("node"),
               QStringList{QStringLiteral("-e"), QString::fromLatin1(program),
                           testpaths::sourceDir() + "/programfiles/template/assets/player/xmlreader.js"} +
                   scripts);
    EXPECT_TRUE(node.waitForFinished(30000)) << "node did not run";
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    QStringList read;
    for (const QJsonValue v : QJsonDocument::fromJson(node.readAllStandardOutput()).array())
        read << v.toString();
    return read;
}

} // namespace

// An address longer than the player's reader takes would make it refuse
// the whole chunk the link is in: that link alone is left out, and the
// writer says which; one just within the limit is kept and read.
TEST_F(PlayerDocumentsScriptTest, ALinkWhoseAddressThePlayerCannotReadIsLeftOutAlone)
{
    // destination="..." of exactly the limit, and one character more.
    const QString atLimit = "https://example.com/" + QString(100000 - 14 - 20, 'a');
    const QString over = "https://example.com/" + QString(100000 - 14 - 20 + 1, 'b');
    const auto link = [](int page, const QString &destination) {
        return QStringLiteral("<hotlink page=\"%1\" pagewidth=\"600\" x=\"1\" y=\"1\" width=\"9\" height=\"9\" "
                              "destination=\"%2\"/>")
            .arg(page)
            .arg(destination)
            .toUtf8();
    };
    // The first case puts the over-long link between readable ones on the same page, to show that
    // only that one link is dropped. In the second case it is the only link, so nothing is left to
    // read.
    const struct
    {
        const char *name;
        QByteArray links;
        QStringList read;     // destinations the player reads (Shown), in page order
        QStringList leftOut;  // what the writer says
    } cases[] = {
        {"one over among others on its page",
         link(1, "page:2") + link(1, over) + link(1, atLimit) + link(2, "https://example.org/"),
         {"page:2", Shown(atLimit), "https://example.org/"},
         {"the link on page 1 to \"https://example.com/" + QString(40, 'b') +
          "\u2026\" is left out: its destination is longer than the 100000 characters the player reads"}},
        {"the only link", link(3, over), {}, {"the link on page 3 to \"https://example.com/" + QString(40, 'b') +
          "\u2026\" is left out: its destination is longer than the 100000 characters the player reads"}},
        {"every link readable", link(1, atLimit), {Shown(atLimit)}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        put("data/hotlinks.xml", "<hotlinks>" + c.links + "</hotlinks>");
        QStringList leftOut;
        QString error;
        // The third argument collects one message for each link that was left out.
        ASSERT_TRUE(WritePlayerDocumentsScript(dir.path(), &error, &leftOut)) << error.toStdString();
        EXPECT_EQ(leftOut, c.leftOut);
        QStringList scripts{script()};
        // If no chunk folder exists, the list is empty and only documents.js is run.
        for (const QString &chunk : QDir(dir.filePath("data/links")).entryList(QDir::Files, QDir::Name))
            scripts << dir.filePath("data/links/" + chunk);
        EXPECT_EQ(DestinationsThePlayerReads(scripts), c.read);
        // The document that holds the link is not handed to the player either.
        EXPECT_FALSE(RunInNode(script()).contains("data/hotlinks.xml"));
    }
}
