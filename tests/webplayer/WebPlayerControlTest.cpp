// The player control on Qt WebEngine, offscreen: it plays a book folder made
// by make-test-book at the page asked for, lets the page read the book's
// files, and loads nothing from the network.
#include "LocalHttpServer.h"
#include "TestPaths.h"
#include "book/PlayerDocumentsScript.h"
#include "common/Formats.h"
#include "common/WebEngineSandbox.h"
#include "ui/WebPlayerControl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>


namespace {

// Fixture for the control tests: one book folder is made for the whole suite, while gtest builds a
// fresh fixture, and so a fresh control, for each test.
class WebPlayerControlTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so every test shares the same book, and a test
    // that changes a book file must put it back.
    static void SetUpTestSuite()
    {
        // Called first, before the book is made and before any control of the suite exists.
        LeaveWebEngineSandboxForRoot();
        folder = std::make_unique<QTemporaryDir>();
        book = folder->filePath("book");
        QProcess maker;
        // Asks for two pages; the tests play page 1 and page 2 of this book.
        maker.start(testpaths::binDir() + "/make-test-book", {"--out", book, "--pages", "2"});
        // Waits at most 120000 ms; a fatal failure here returns from setup before the exit code is
        // read.
        ASSERT_TRUE(maker.waitForFinished(120000));
        // The tool's standard error is added to the failure message.
        ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
    }
    // Dropping the temporary directory removes the book and every page the tests wrote into it.
    static void TearDownTestSuite() { folder.reset(); }

    // Plays movie on player (the test's control when none) and waits for
    // its load; whether it loaded.
    bool play(const QString &movie, WebPlayerControl *player = nullptr)
    {
        // A null player falls back to the fixture's control.
        player = player ? player : &control;
        // The spy is made before SetMovie and Play so that a LoadFinished sent while those calls
        // run is still caught.
        QSignalSpy finished(player, &WebPlayerControl::LoadFinished);
        player->SetMovie(movie);
        player->Play();
        // A signal already caught skips the wait of up to 60 s; the && stops before last() when
        // the wait times out, so an empty spy is never read; the first argument of the latest
        // signal is the load's success flag.
        return (finished.size() > 0 || finished.wait(60000)) && finished.last().at(0).toBool();
    }
    // The value of a script run in the page of player (the test's control when none).
    QVariant run(const QString &script, WebPlayerControl *player = nullptr)
    {
        // A null player falls back to the fixture's control, as in play.
        player = player ? player : &control;
        // Shared, so that an answer after the wait gave up lands nowhere harmful.
        auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
        // runJavaScript answers later through the callback; the flag tells a script that returned
        // nothing apart from one that has not answered yet.
        player->View()->page()->runJavaScript(script, [answer](const QVariant &v) { *answer = {true, v}; });
        // The event loop runs while waiting up to 30 s; on timeout the failure names the script,
        // but the test goes on and gets an invalid QVariant.
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer->first; }, 30000)) << script.toStdString();
        return answer->second;
    }
    // Waits until the script gives true in the page.
    bool waitFor(const QString &script)
    {
        // Each poll runs the script again and waits for its answer; an invalid or undefined result
        // converts to false, so a script that throws counts as not yet.
        return QTest::qWaitFor([&] { return run(script).toBool(); }, 30000);
    }
    // Writes the HTML into the book folder, so the page counts as part of the book, and returns
    // its path to use as a movie; the file stays for the later tests of the suite.
    QString page(const QString &name, const QString &html)
    {
        EXPECT_TRUE(WriteBytesFile(book + "/" + name, html.toUtf8()));
        return book + "/" + name;
    }

    // Owns the temporary directory that holds the book.
    static std::unique_ptr<QTemporaryDir> folder;
    // Path of the book folder inside that directory.
    static QString book;
    // The control under test, new for each test.
    WebPlayerControl control;
};

std::unique_ptr<QTemporaryDir> WebPlayerControlTest::folder;
QString WebPlayerControlTest::book;

} // namespace

// Each movie is mapped to the address the control loads; text after the first '?' of an existing
// file is kept as the query, so "main.html?page=3&x=a?b" gives main.html with query
// "page=3&x=a?b", while a file whose own name holds '?' plays whole, and a missing file, a name
// with a trailing space, the empty movie and a folder all give about:blank.
TEST(PlayerMovieUrl, MoviesAndTheAddressesTheyPlay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteBytesFile(dir.filePath("main.html"), "<p>"));
    ASSERT_TRUE(WriteBytesFile(dir.filePath("odd?name.html"), "<p>"));
    const QString main = QUrl::fromLocalFile(dir.filePath("main.html")).toString();
    const struct
    {
        QString movie;
        QString url;
    } cases[] = {
        {dir.filePath("main.html"), main},
        {dir.filePath("main.html?page=3"), main + "?page=3"},
        {dir.filePath("main.html?page=3&x=a?b"), main + "?page=3&x=a?b"},
        {dir.filePath("odd?name.html"), QUrl::fromLocalFile(dir.filePath("odd?name.html")).toString()},
        {dir.filePath("missing.html?page=2"), "about:blank"},
        {"1.swf ", "about:blank"},
        {"", "about:blank"},
        {dir.path(), "about:blank"},
        {dir.path() + "?page=1", "about:blank"},
    };
    for (const auto &c : cases) {
        // The failure message names the movie of the case.
        SCOPED_TRACE(c.movie.toStdString());
        EXPECT_EQ(PlayerMovieUrl(c.movie).toString(), c.url);
    }
}

// Only file, data and blob addresses and about:blank count as local; http, https, ws, ftp and
// other about pages do not.
TEST(PlayerMovieUrl, OnlyTheBookAndThePageAreLocal)
{
    const struct
    {
        const char *url;
        bool local;
    } cases[] = {
        {"file:///tmp/book/main.html", true},
        {"data:text/xml,%3Cx/%3E", true},
        {"blob:file:///4b1e", true},
        {"about:blank", true},
        {"http://127.0.0.1:8080/main.html", false},
        {"https://www.example.com/analytics.js", false},
        {"ws://127.0.0.1:1/", false},
        {"ftp://example.com/book.zip", false},
        {"about:settings", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsLocalPlayerUrl(QUrl(c.url)), c.local);
    }
}

// A ".." that ends back inside the book is inside and one that leaves it is not; a link whose path
// lies under the book but points outside is not; "book2" is not inside "book" though it starts
// with that name; the folder itself and an empty folder name never hold the file.
TEST(PlayerMovieUrl, OnlyFilesOfTheBookFolderAreInside)
{
    QTemporaryDir dir;
    const QString book = dir.filePath("book");
    ASSERT_TRUE(QDir().mkpath(book + "/data"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("book2")));
    ASSERT_TRUE(WriteBytesFile(book + "/data/pages.xml", "<pages/>"));
    ASSERT_TRUE(WriteBytesFile(dir.filePath("secret.txt"), "secret"));
    // A symbolic link inside the book to the secret file outside it.
    ASSERT_TRUE(QFile::link(dir.filePath("secret.txt"), book + "/data/link.txt"));
    const struct
    {
        QString file;
        QString folder;
        bool inside;
    } cases[] = {
        {book + "/data/pages.xml", book, true},
        {book + "/data/missing.xml", book, true},
        {book + "/data/../main.html", book, true},
        {book + "/../secret.txt", book, false},
        {book + "/data/link.txt", book, false},
        {dir.filePath("book2/main.html"), book, false},
        {book, book, false},
        {book + "/data/pages.xml", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(IsInsideFolder(c.file, c.folder), c.inside);
    }
}

TEST_F(WebPlayerControlTest, PlaysThePageAskedForAndReadsTheBooksFiles)
{
    ASSERT_TRUE(play(book + "/main.html?page=2"));
    EXPECT_EQ(control.Movie(), book + "/main.html?page=2");
    // The view shows the very address PlayerMovieUrl gives for the same movie.
    EXPECT_EQ(control.View()->url(), PlayerMovieUrl(book + "/main.html?page=2"));
    // The query reaches the page's scripts.
    EXPECT_EQ(run("location.search").toString(), "?page=2");

    // The page's own files load from disk: a script and a picture of the book.
    run("const s = document.createElement('script'); s.src = 'data/documents.js'; document.head.appendChild(s);"
        "const i = document.createElement('img'); i.id = 'logo'; i.src = 'content/images/iconZip.gif';"
        "document.body.appendChild(i);");
    // complete is also true for a picture that failed, so its width is checked below.
    ASSERT_TRUE(waitFor("!!window.bookDocuments && document.getElementById('logo').complete"));
    EXPECT_TRUE(run("'data/pages.xml' in window.bookDocuments").toBool());
    // A width of 0 would mean the book's picture did not load.
    EXPECT_EQ(run("document.getElementById('logo').naturalWidth").toInt(), 1);
}

// The bookmark tabs read whole, turned on their side, in this engine too.
TEST_F(WebPlayerControlTest, BookmarkTabsShowTheirWholeTextOnTheirSide)
{
    // This test changes a file of the shared book and puts it back at the end.
    const QString bookmarks = book + "/data/bookmarks.xml";
    // Remembers whether the file was there and its bytes, to restore either case.
    const bool had = QFile::exists(bookmarks);
    const QByteArray before = ReadBytesFile(bookmarks);
    ASSERT_TRUE(WriteBytesFile(bookmarks,
                               "<?xml version = \"1.0\" encoding = \"UTF-8\"?>\r\n<bookmarks>\r\n"
                               "  <bookmark page=\"2\" content=\"Chapter One\" color=\"#CC3300\"/>\r\n"
                               "</bookmarks>\r\n"));
    // The book's documents script is rebuilt after the write, so it matches the new bookmarks
    // file.
    ASSERT_TRUE(WritePlayerDocumentsScript(book + "/"));
    ASSERT_TRUE(play(book + "/main.html?page=1"));
    ASSERT_TRUE(waitFor("!!document.querySelector('.q-tab')"));
    EXPECT_EQ(run("document.querySelector('.q-tab').textContent").toString(), "Chapter One");
    // Measures the first child of the tab: its box and whether its text overflows.
    const QVariantList box = run("const t = document.querySelector('.q-tab').firstElementChild;"
                                 "const r = t.getBoundingClientRect();"
                                 "[r.width, r.height, t.scrollHeight, t.clientHeight]").toList();
    ASSERT_EQ(box.size(), 4);
    // A height more than three times the width means the text runs vertically.
    EXPECT_GT(box[1].toDouble(), 3 * box[0].toDouble()) << "the text runs down the tab";
    // A scroll height no larger than the client height means no text is hidden.
    EXPECT_LE(box[2].toInt(), box[3].toInt()) << "and is not cut";
    if (had)
        EXPECT_TRUE(WriteBytesFile(bookmarks, before));
    else
        QFile::remove(bookmarks);
    // Rebuilt once more so the documents script matches the restored bookmarks.
    ASSERT_TRUE(WritePlayerDocumentsScript(book + "/"));
}

TEST_F(WebPlayerControlTest, NothingIsLoadedFromTheNetwork)
{
    // A real server on this machine serves the files, so a refusal comes from the control and not
    // from a missing server.
    QTemporaryDir site;
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(site.filePath("picture.png")));
    ASSERT_TRUE(WriteBytesFile(site.filePath("hello.txt"), "hello"));
    LocalHttpServer server(site.path());
    // A port above zero means the server is listening.
    ASSERT_GT(server.port(), 0);

    // The picture and the text file are asked for from the server's address; had they loaded,
    // fetched would be "hello" and the picture 4 wide.
    const QString movie = page("remote.html", QStringLiteral(R"(<!DOCTYPE html><html><body>
<img id="remote" src="%1">
<script>
window.fetched = 'pending';
fetch('%2').then(r => r.text()).then(t => { window.fetched = t; }, () => { window.fetched = 'refused'; });
</script></body></html>)").arg(server.url("/picture.png"), server.url("/hello.txt")));
    ASSERT_TRUE(play(movie));
    // Waits until the fetch has settled either way and the picture has finished.
    ASSERT_TRUE(waitFor("window.fetched !== 'pending' && document.getElementById('remote').complete"));
    EXPECT_EQ(run("window.fetched").toString(), "refused");
    EXPECT_EQ(run("document.getElementById('remote').naturalWidth").toInt(), 0);
}

TEST_F(WebPlayerControlTest, OutsideAddressesGoToTheOpenerAndTheBookStays)
{
    QList<QUrl> opened;
    // Links to outside addresses are handed to this hook instead of leaving the book.
    control.OpenOutside = [&](const QUrl &url) { opened << url; };
    const QString movie = page("links.html", R"(<!DOCTYPE html><html><body>
<a id="link" href="https://www.example.com/shop">shop</a>
<a id="local" href="main.html?page=1">book</a>
</body></html>)");
    ASSERT_TRUE(play(movie));

    run("document.getElementById('link').click()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }, 30000));
    // A clicked link reaches the hook with its address unchanged.
    EXPECT_EQ(opened[0], QUrl("https://www.example.com/shop"));

    // A script that opens a new window is sent to the hook too.
    run("window.open('https://www.example.com/help')");
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2; }, 30000));
    EXPECT_EQ(opened[1], QUrl("https://www.example.com/help"));
    // After both, the control still shows the same page.
    EXPECT_EQ(control.View()->url(), PlayerMovieUrl(movie));

    // A link inside the book stays in the control.
    QSignalSpy finished(&control, &WebPlayerControl::LoadFinished);
    run("document.getElementById('local').click()");
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(control.View()->url(), PlayerMovieUrl(book + "/main.html?page=1"));
    // The link inside the book did not reach the hook.
    EXPECT_EQ(opened.size(), 2);
}

// The player's own link actions, run by a reader's click as a click on a
// link area runs them: a web link in a new window or in the book's window,
// and an e-mail link, reach the opener set through the control's
// interface; the book stays.
TEST_F(WebPlayerControlTest, ThePlayersLinkActionsReachTheOutsideOpener)
{
    QList<QUrl> opened;
    // Goes through the base interface's setter, the path the program uses, rather than the
    // control's own member.
    static_cast<PlayerControl &>(control).SetOutsideOpener([&](const QUrl &url) { opened << url; });
    const QString movie = page("actions.html", R"html(<!DOCTYPE html><html><body style="margin:0">
<button id="area" style="position:fixed;left:0;top:0;width:100%;height:100%"
        onclick="self.Quillora.runAction(window.next, {})">link</button>
<script src="assets/player/bookaddress.js"></script>
<script src="assets/player/objectactions.js"></script>
</body></html>)html");
    // The control is shown and exposed so a real mouse click reaches the page; the fixed button
    // covers the whole page.
    control.resize(400, 300);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    ASSERT_TRUE(play(movie));
    // Waits until the loaded scripts have defined runAction.
    ASSERT_TRUE(waitFor("typeof self.Quillora.runAction === 'function'"));

    const struct
    {
        const char *action;
        const char *url;
    } cases[] = {
        {"{kind: 'web', url: 'https://www.example.com/shop', target: '_blank'}", "https://www.example.com/shop"},
        {"{kind: 'web', url: 'https://www.example.com/here', target: '_self'}", "https://www.example.com/here"},
        {"{kind: 'mail', url: 'mailto:reader@example.com'}", "mailto:reader@example.com"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const qsizetype before = opened.size();
        // The action the button runs on the next click; the trailing true keeps the script's
        // result a plain value.
        run(QStringLiteral("window.next = %1; true").arg(c.action));
        // The view's focus proxy, where present, takes the mouse events; otherwise the view
        // itself.
        QWidget *surface = control.View()->focusProxy() ? control.View()->focusProxy() : control.View();
        // The middle of the 400 by 300 control, on the button.
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(200, 150));
        // Waits for one more address than before this case.
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() > before; }, 30000));
        EXPECT_EQ(opened.last(), QUrl(c.url));
        // No action moved the control away from the book's page.
        EXPECT_EQ(control.View()->url(), PlayerMovieUrl(movie));
    }
}

TEST_F(WebPlayerControlTest, StopAndTheEmptyMovieLetGoOfTheBook)
{
    ASSERT_TRUE(play(book + "/main.html?page=1"));

    QSignalSpy finished(&control, &WebPlayerControl::LoadFinished);
    // Stopping loads about:blank, which sends LoadFinished, yet Movie still returns the last movie
    // set.
    control.StopPlay();
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(control.View()->url(), QUrl("about:blank"));
    EXPECT_EQ(control.Movie(), book + "/main.html?page=1");

    // The reload of the offline player: stop, the empty movie, the movie again.
    ASSERT_TRUE(play("1.swf "));
    EXPECT_EQ(control.View()->url(), QUrl("about:blank"));
    ASSERT_TRUE(play(book + "/main.html?page=2"));
    EXPECT_EQ(run("location.search").toString(), "?page=2");
}

TEST_F(WebPlayerControlTest, FilesOutsideTheBookAreNotRead)
{
    QTemporaryDir outside;
    ASSERT_TRUE(WriteBytesFile(outside.filePath("secret.txt"), "secret"));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(outside.filePath("picture.png")));
    const QString movie = page("peek.html", QStringLiteral(R"(<!DOCTYPE html><html><body>
<img id="outside" src="%1">
<img id="inside" src="content/images/iconZip.gif">
<script>
window.peeked = 'pending';
fetch('%2').then(r => r.text()).then(t => { window.peeked = t; }, () => { window.peeked = 'refused'; });
window.own = 'pending';
fetch('data/pages.xml').then(r => r.text()).then(t => { window.own = t.length > 0 ? 'read' : 'empty'; },
                                                 () => { window.own = 'refused'; });
</script></body></html>)").arg(QUrl::fromLocalFile(outside.filePath("picture.png")).toString(),
                                QUrl::fromLocalFile(outside.filePath("secret.txt")).toString()));
    ASSERT_TRUE(play(movie));
    ASSERT_TRUE(waitFor("window.peeked !== 'pending' && window.own !== 'pending' &&"
                        "document.getElementById('outside').complete && document.getElementById('inside').complete"));
    EXPECT_EQ(run("window.peeked").toString(), "refused");
    EXPECT_EQ(run("document.getElementById('outside').naturalWidth").toInt(), 0);
    EXPECT_EQ(run("window.own").toString(), "read");
    EXPECT_EQ(run("document.getElementById('inside').naturalWidth").toInt(), 1);
}

// What the book's player stores in the browser (the reader's bookmarks,
// notes and highlights) lasts as long as the control that played it: a
// reload keeps it, the next control (the next preview) starts without it,
// and none of it is written to disk.
TEST_F(WebPlayerControlTest, StoredDataLastsOnlyAsLongAsTheControl)
{
    const QString movie = book + "/main.html?page=1";
    // Missing items join as empty strings, so "|" means neither store holds anything.
    const QString stored = "[localStorage.getItem('reader'), sessionStorage.getItem('reader')].join('|')";
    {
        // The inner scope destroys this control before the next one is made.
        WebPlayerControl preview;
        // An off-the-record profile keeps stored data in memory, not on disk.
        EXPECT_TRUE(preview.View()->page()->profile()->isOffTheRecord());
        ASSERT_TRUE(play(movie, &preview));
        run("localStorage.setItem('reader', 'notes'); sessionStorage.setItem('reader', 'place'); true", &preview);
        // Playing the same movie again is a reload; both stores survive it.
        ASSERT_TRUE(play(movie, &preview));
        EXPECT_EQ(run(stored, &preview).toString(), "notes|place");
    }
    WebPlayerControl next;
    ASSERT_TRUE(play(movie, &next));
    // The next control starts with both stores empty.
    EXPECT_EQ(run(stored, &next).toString(), "|");
}

// The program loads the control from the library beside it by its C entry.
TEST_F(WebPlayerControlTest, TheLibraryEntryGivesAPlayerControlWidget)
{
    // The library is taken from the test binaries' folder.
    QLibrary library(testpaths::binDir() + "/libquillora_webplayer.so");
    using Create = PlayerControl *(*)(QWidget *);
    // resolve gives null when the symbol is missing, and errorString then tells why.
    const auto create = reinterpret_cast<Create>(library.resolve("CreateWebPlayerControl"));
    ASSERT_TRUE(create) << library.errorString().toStdString();
    QWidget parent;
    PlayerControl *player = create(&parent);
    // The entry returns the web control behind the base interface.
    ASSERT_TRUE(dynamic_cast<WebPlayerControl *>(player));
    // The widget given to the entry becomes the control's parent.
    EXPECT_EQ(dynamic_cast<QWidget *>(player)->parent(), &parent);
    // The movie is kept as given even though the path does not exist; nothing is played.
    player->SetMovie("/nowhere/main.html?page=3");
    EXPECT_EQ(player->Movie(), "/nowhere/main.html?page=3");
}
