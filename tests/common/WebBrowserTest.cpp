// Choosing the web browser that shows the help and a book's pages: the
// desktop's default browser from its desktop entry, else sensible-browser,
// else xdg-open; and a real start through a default browser set up here.
#include "common/Formats.h"
#include "common/WebBrowser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The path has a space, so the FullyEncoded form (with %20) differs from the local path that a %f
// field code gets.
const QUrl kPage = QUrl::fromLocalFile("/books/my book/index.html");

TEST(WebBrowser, DesktopExecLinesTakeThePage)
{
    // %u and %U receive this encoded URL text, while %f receives the plain local path, as the
    // expected lists show.
    const QString page = kPage.toString(QUrl::FullyEncoded);
    // Each row pairs an Exec value with the argument list it must give. %i is dropped, but %c
    // inside a longer argument stays literal. Quotes group words and \" escapes a quote. %%
    // becomes %. An unclosed quote or an empty line gives an empty command.
    const struct { const char *exec; QStringList command; } cases[] = {
        {"/usr/lib/firefox-esr/firefox-esr %u", {"/usr/lib/firefox-esr/firefox-esr", page}},
        {"chromium %U", {"chromium", page}},
        {"viewer --file %f", {"viewer", "--file", "/books/my book/index.html"}},
        {"browser", {"browser", page}},  // no field code: the page goes last
        {"browser %i --name=%c %u", {"browser", "--name=%c", page}},
        {"env \"A=b c\" \"x\\\"y\" 100%% %u", {"env", "A=b c", "x\"y", "100%", page}},
        {"browser \"unclosed %u", {}},
        {"", {}},
    };
    // The Exec text goes into the failure message, so a failing row can be found.
    for (const auto &c : cases)
        EXPECT_EQ(DesktopExecCommand(c.exec, kPage), c.command) << c.exec;
}

TEST(WebBrowser, TheDefaultBrowserComesFirstThenSensibleBrowserThenXdgOpen)
{
    const QString page = kPage.toString(QUrl::FullyEncoded);
    // The Desktop Action group has its own Exec; only the main group's Exec line may be used.
    const QString entry = "[Desktop Entry]\nName=Web\nExec=webby --new-window %u\n[Desktop Action New]\nExec=webby --x %u\n";
    struct Case
    {
        const char *what;
        QString id, entry;
        QStringList programs;  // the ones in PATH
        QStringList command;
    } cases[] = {
        {"default browser", "webby.desktop", entry, {"webby", "sensible-browser", "xdg-open"},
         {"webby", "--new-window", page}},
        {"its program is gone", "webby.desktop", entry, {"sensible-browser", "xdg-open"},
         {"/bin/sensible-browser", page}},
        {"no default", "", entry, {"sensible-browser", "xdg-open"}, {"/bin/sensible-browser", page}},
        {"no entry", "webby.desktop", "", {"webby", "xdg-open"}, {"/bin/xdg-open", page}},
        {"nothing at all", "", "", {}, {"xdg-open", page}},
    };
    for (const Case &c : cases) {
        // All three lookups are replaced by lambdas, so no real desktop settings or PATH are
        // consulted.
        BrowserLookup lookup;
        lookup.DefaultBrowserId = [&] { return c.id; };
        // An entry comes back only for the case's own id, so an empty id also gives an empty
        // entry.
        lookup.DesktopEntry = [&](const QString &id) { return id == c.id ? c.entry : QString(); };
        lookup.FindProgram = [&](const QString &name) {
            // A found program comes back as "/bin/" plus its name. The fallbacks carry that full
            // path, the default browser keeps the bare name from its Exec line, and the last
            // resort is a bare "xdg-open" when nothing is found.
            return c.programs.contains(name) ? "/bin/" + name : QString();
        };
        EXPECT_EQ(WebBrowserCommand(kPage, lookup), c.command) << c.what;
    }
}

// The real thing: xdg-settings names a desktop entry of the user's data
// folder whose program writes down what it was given.
TEST(WebBrowser, OpensThePageInTheDesktopsDefaultBrowser)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString record = dir.filePath("opened.txt");
    auto script = [&](const QString &name, const QByteArray &body) {
        const QString path = bin + "/" + name;
        ASSERT_TRUE(WriteBytesFile(path, "#!/bin/sh\n" + body));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    // The fake xdg-settings answers only "get default-web-browser"; any other query prints
    // nothing.
    script("xdg-settings", "[ \"$1 $2\" = \"get default-web-browser\" ] && echo test-browser.desktop\n");
    // The arguments are written one per line to a .part file and then renamed, so the record
    // appears only once it is complete.
    script("test-browser", "printf '%s\\n' \"$@\" > \"" + record.toUtf8() + ".part\" && mv \"" + record.toUtf8()
                               + ".part\" \"" + record.toUtf8() + "\"\n");
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    ASSERT_TRUE(QDir().mkpath(applications));
    ASSERT_TRUE(WriteBytesFile(applications + "/test-browser.desktop",
                               "[Desktop Entry]\nType=Application\nName=Test\nExec=test-browser --new %u\n"));
    const QByteArray path = qgetenv("PATH");
    // Putting the scripts first in PATH lets them shadow any real xdg-settings.
    qputenv("PATH", bin.toUtf8() + ":" + path);

    EXPECT_TRUE(OpenInWebBrowser(kPage));
    // The browser runs as a separate process, so the record is polled for up to 10 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 10000));
    bool ok = false;
    // "--new" comes from the Exec line and the encoded URL comes from %u.
    EXPECT_EQ(ReadBytesFile(record, &ok), "--new\n" + kPage.toString(QUrl::FullyEncoded).toUtf8() + "\n");

    qputenv("PATH", path);
    QFile::remove(applications + "/test-browser.desktop");
}

} // namespace
