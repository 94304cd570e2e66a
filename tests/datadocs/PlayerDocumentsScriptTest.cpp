// data/documents.js read back the way a browser reads it: node runs the
// script and hands back what window.bookDocuments holds.
#include "book/PlayerDocumentsScript.h"
#include "common/Formats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs the script in a fresh context with a `window` object; the documents
// it set, or an empty object when node failed (the failure is reported).
QJsonObject RunInNode(const QString &script)
{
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

class PlayerDocumentsScriptTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(dir.filePath("data/languages"))); }
    void put(const QString &relative, const QByteArray &bytes)
    {
        ASSERT_TRUE(WriteBytesFile(dir.filePath(relative), bytes));
    }
    QString script() const { return dir.filePath("data/documents.js"); }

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
    put("data/notes.txt", "not a document");
    put("data/documents.js", "an older script");

    QString error;
    ASSERT_TRUE(WritePlayerDocumentsScript(dir.path(), &error)) << error.toStdString();
    const QByteArray bytes = ReadBytesFile(script());
    for (const char byte : bytes)
        ASSERT_TRUE(byte >= 0x0A && byte < 0x7F) << "a byte outside plain ASCII: " << int(byte);
    EXPECT_FALSE(bytes.contains("</")) << "the script can end an HTML script element";

    const QJsonObject documents = RunInNode(script());
    EXPECT_EQ(documents.size(), int(std::size(cases)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(documents.contains(c.file));
        EXPECT_EQ(documents.value(c.file).toString(), c.text);
    }
}

TEST_F(PlayerDocumentsScriptTest, ABookWithoutDocumentsGetsAnEmptyObject)
{
    ASSERT_TRUE(WritePlayerDocumentsScript(dir.path()));
    EXPECT_TRUE(RunInNode(script()).isEmpty());
}

TEST_F(PlayerDocumentsScriptTest, AFolderWithoutDataIsRefusedAndNothingIsWritten)
{
    QTemporaryDir empty;
    QString error;
    EXPECT_FALSE(WritePlayerDocumentsScript(empty.path(), &error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(QFile::exists(empty.filePath("data/documents.js")));
}

TEST_F(PlayerDocumentsScriptTest, AScriptThatCannotBeWrittenIsReported)
{
    put("data/bookinfo.xml", "<bookinfo/>");
    ASSERT_TRUE(QDir().mkpath(script()));  // a folder where the script goes
    QString error;
    EXPECT_FALSE(WritePlayerDocumentsScript(dir.path(), &error));
    EXPECT_NE(error, "");
}
