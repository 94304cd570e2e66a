// The published player pages load their scripts joined: node runs the joined
// files in one context, as the page would, to see that every script ran in
// its order.
#include "common/Formats.h"
#include "publishing/PlayerScriptJoin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Lists each script element's src in page order, with "(inline)" for one that has none. The
// pattern matches only the two exact forms used here: <script> and <script src="...">.
QStringList ScriptSources(const QByteArray &page)
{
    static const QRegularExpression element(QStringLiteral("<script( src=\"([^\"]*)\")?>"));
    QStringList sources;
    for (auto it = element.globalMatch(QString::fromUtf8(page)); it.hasNext();) {
        const QString source = it.next().captured(2);
        sources << (source.isEmpty() ? QStringLiteral("(inline)") : source);
    }
    return sources;
}

// What the scripts pushed to window.order, run one after the other.
QStringList RunOrder(const QStringList &scripts)
{
    // Runs every file named on the command line in one shared vm context whose window.order starts
    // empty, then prints that array as JSON. Under node -e, process.argv[1] is the first file,
    // hence slice(1).
    static const char program[] =
        "const fs = require('fs'), vm = require('vm');"
        "const context = vm.createContext({ window: { order: [] } });"
        "for (const f of process.argv.slice(1)) vm.runInContext(fs.readFileSync(f, 'utf8'), context);"
        "process.stdout.write(JSON.stringify(context.window.order));";
    QProcess node;
    node.start(QStringLiteral("node"), QStringList{QStringLiteral("-e"), QString::fromLatin1(program)} + scripts);
    // A timeout or an exit code other than 0 fails the test; output that is not a JSON array gives
    // an empty order.
    EXPECT_TRUE(node.waitForFinished(30000));
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    QStringList order;
    for (const QJsonValue &v : QJsonDocument::fromJson(node.readAllStandardOutput()).array())
        order << v.toString();
    return order;
}

class PlayerScriptJoinTest : public ::testing::Test
{
protected:
    // Each test writes its scripts into assets/player.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(dir.filePath("assets/player"))); }
    void put(const QString &relative, const QByteArray &bytes)
    {
        ASSERT_TRUE(WriteBytesFile(dir.filePath(relative), bytes));
    }
    QByteArray read(const QString &relative) const { return ReadBytesFile(dir.filePath(relative)); }

    QTemporaryDir dir;
};

// data/documents.js lies outside assets/, and the inline script and html5.js break runs. So a and
// b form one run and c and d another, since spaces and a CRLF between elements do not split a run,
// while e stands alone.
const QByteArray kPlayerPage = "<!DOCTYPE html>\n<body>\n<script src=\"data/documents.js\"></script>\n"
                         "<script src=\"assets/player/a.js\"></script>\n"
                         "<script src=\"assets/player/b.js\"></script>\n"
                         "<script>window.inline = 1;</script>\n"
                         "<script src=\"assets/player/c.js\"></script>\r\n  "
                         "<script src=\"assets/player/d.js\"></script>\n"
                         "<script src=\"html5.js\"></script>\n"
                         "<script src=\"assets/player/e.js\"></script>\n</body>\n";

} // namespace

TEST_F(PlayerScriptJoinTest, EachRunOfScriptsBecomesOneFileThatRunsThemInOrder)
{
    // a.js ends in a comment without a line end, b.js without a semicolon:
    // neither may swallow the next file.
    put("assets/player/a.js", "window.order.push('a') // last line");
    put("assets/player/b.js", "window.order.push('b')");
    put("assets/player/c.js", "(function () { window.order.push('c'); })()");
    put("assets/player/d.js", "window.order.push('d');\n");
    put("assets/player/e.js", "window.order.push('e');\n");
    put("main.html", kPlayerPage);
    put("smain.html", kPlayerPage);
    const QByteArray zoom = "<script src=\"data/documents.js\"></script>\n<script src=\"assets/player/e.js\"></script>\n";
    put("zoom.html", zoom);

    QString error;
    ASSERT_TRUE(JoinPlayerScripts(dir.path(), &error)) << error.toStdString();

    // Runs are numbered in page order as joined-main-0 and joined-main-1; e.js, a run of one,
    // keeps its own element.
    EXPECT_EQ(ScriptSources(read("main.html")),
              QStringList({"data/documents.js", "assets/player/joined-main-0.js", "(inline)",
                           "assets/player/joined-main-1.js", "html5.js", "assets/player/e.js"}));
    // smain.html holds the same bytes as main.html, so it gets the same elements and points at the
    // joined-main files instead of getting its own.
    EXPECT_EQ(read("smain.html"), read("main.html")) << "the same runs share their files";
    EXPECT_FALSE(QFile::exists(dir.filePath("assets/player/joined-smain-0.js")));
    EXPECT_EQ(read("zoom.html"), zoom) << "a single script stays as it is";
    EXPECT_EQ(RunOrder({dir.filePath("assets/player/joined-main-0.js")}), QStringList({"a", "b"}));
    EXPECT_EQ(RunOrder({dir.filePath("assets/player/joined-main-1.js")}), QStringList({"c", "d"}));
    // The source scripts stay on disk beside the joined files.
    EXPECT_TRUE(QFile::exists(dir.filePath("assets/player/a.js")));
}

TEST_F(PlayerScriptJoinTest, AMissingScriptLeavesThePageAsItWas)
{
    for (const char *name : {"a", "b", "c", "e"})
        put(QStringLiteral("assets/player/%1.js").arg(name), "window.order.push(1);");
    put("main.html", kPlayerPage);
    QString error;
    // d.js is missing, so the call fails, its error names d.js, and main.html keeps its bytes.
    EXPECT_FALSE(JoinPlayerScripts(dir.path(), &error));
    EXPECT_TRUE(error.contains("d.js")) << error.toStdString();
    EXPECT_EQ(read("main.html"), kPlayerPage);
}

// A source that climbs out of assets/ is never joined: its element stays as
// it is, splitting the run, and its file is not read.
TEST_F(PlayerScriptJoinTest, ASourceThatLeavesAssetsStaysUnjoined)
{
    for (const char *name : {"a", "b", "c"})
        put(QStringLiteral("assets/player/%1.js").arg(name), QStringLiteral("window.order.push('%1');").arg(name).toUtf8());
    put("outside.js", "window.order.push('outside');");
    const QByteArray page = "<script src=\"assets/player/a.js\"></script>\n"
                            "<script src=\"assets/../outside.js\"></script>\n"
                            "<script src=\"assets/player/b.js\"></script>\n"
                            "<script src=\"assets/player/c.js\"></script>\n";
    put("main.html", page);
    QString error;
    ASSERT_TRUE(JoinPlayerScripts(dir.path(), &error)) << error.toStdString();
    // Only b and c form a run, because a stands alone before the outside element. A page with a
    // single run gets joined-main.js without a number.
    EXPECT_EQ(ScriptSources(read("main.html")),
              QStringList({"assets/player/a.js", "assets/../outside.js", "assets/player/joined-main.js"}));
    for (const QString &joined : QDir(dir.filePath("assets/player")).entryList({"joined-*.js"}))
        EXPECT_FALSE(read("assets/player/" + joined).contains("outside")) << joined.toStdString();
    EXPECT_EQ(RunOrder({dir.filePath("assets/player/joined-main.js")}), QStringList({"b", "c"}));
}
