// Links out of the book: which addresses the player hands to the desktop,
// and that the web player library hands them over through its entry.
#include "TestPaths.h"
#include "common/Formats.h"
#include "common/PlayerControl.h"
#include "player/OutsideAddresses.h"
#include "player/WebPlayerLibrary.h"

#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Only web addresses with a host and mail addresses go out. The scheme is matched without regard
// to case, as "HTTP" shows. Every other scheme, a host-less http address and an empty address stay
// in.
TEST(OutsideAddresses, WebPagesAndMailGoOutNothingElse)
{
    const struct
    {
        const char *url;
        bool outside;
    } cases[] = {
        {"https://www.example.com/shop", true},
        {"HTTP://www.example.com/video?v=1", true},
        {"mailto:reader@example.com", true},
        {"http:///no-host", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/book.zip", false},
        {"steam://run/1", false},
        {"about:blank", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsOutsideAddress(QUrl(c.url)), c.outside);
    }
}

namespace {

// A global is used because the opener is a plain function pointer with no context argument, so
// calls can only be recorded through global state.
QList<QUrl> g_opened;
void RecordOpened(const QUrl &url) { g_opened << url; }

} // namespace

TEST(OutsideAddresses, TheWebPlayerLibraryHandsTheBooksOutsideAddressesOver)
{
    QLibrary library(testpaths::binDir() + "/libquillora_webplayer.so");
    using SetOpener = void (*)(PlayerControl *, void (*)(const QUrl &));
    // The entry is looked up by name in the built library. A null result fails the test with the
    // loader's error text.
    const auto setOpener = reinterpret_cast<SetOpener>(library.resolve("SetWebPlayerOpenOutside"));
    ASSERT_TRUE(setOpener) << library.errorString().toStdString();

    QTemporaryDir book;
    ASSERT_TRUE(WriteBytesFile(book.filePath("main.html"),
                               "<!DOCTYPE html><html><body><script>"
                               "window.open('https://www.example.com/video');</script></body></html>"));
    QWidget window;
    PlayerControl *control = LoadWebPlayerControl(&window);
    ASSERT_TRUE(control);
    // From this point on, outside addresses that the page opens are passed to RecordOpened.
    setOpener(control, RecordOpened);
    control->SetMovie(book.filePath("main.html") + "?page=1");
    control->Play();
    // The page calls window.open from script on load, so this waits up to 60 seconds for the
    // control to pass the address on.
    ASSERT_TRUE(QTest::qWaitFor([] { return !g_opened.isEmpty(); }, 60000));
    // The address must be passed over exactly once and unchanged.
    EXPECT_EQ(g_opened, QList<QUrl>({QUrl("https://www.example.com/video")}));
}
