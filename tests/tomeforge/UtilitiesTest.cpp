// The small file, text, picture and number utilities, and the page-file writer.
#include "BookFolder.h"

#include "PageFileWriter.h"
#include "numbers.h"
#include "qzutils.h"

#include <gtest/gtest.h>

using namespace tomeforgetest;

namespace {

// The cases expect the extension to be the text after the last dot, and empty when nothing follows
// that dot or the only dot starts the name, as in ".profile".
TEST(Utilities, FileNameParts)
{
    const struct {
        const char *name, *extension;
    } extensions[] = {{"page1.jpg", "jpg"}, {"README", ""}, {".profile", ""}, {"a.b.mp3", "mp3"}, {"a.", ""}};
    for (const auto &c : extensions)
        EXPECT_EQ(fileExtension(c.name), c.extension) << c.name;
    // fileNameOf keeps what follows the last slash, so a name ending in a slash gives "";
    // folderPartOf keeps what comes before it, and gives "" when there is no slash.
    EXPECT_EQ(fileNameOf("content/images/a.png"), "a.png");
    EXPECT_EQ(fileNameOf("a.png"), "a.png");
    EXPECT_EQ(fileNameOf("content/"), "");
    EXPECT_EQ(folderPartOf("content/images/a.png"), "content/images");
    EXPECT_EQ(folderPartOf("a.png"), "");
}

// Searching resumes after each inserted text, so "aaa" with "a" to "aa" ends at six letters
// instead of growing without end; an empty search text leaves the text as it is, and an empty
// replacement deletes.
TEST(Utilities, ReplaceAllNeverSearchesInsertedText)
{
    const struct {
        const char *text, *from, *to, *result;
    } cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"$bookTitle $bookTitle", "$bookTitle", "$book", "$book $book"},
        {"content/vector/page3.swf", ".swf", ".jpg", "content/vector/page3.jpg"},
        {"abc", "", "x", "abc"},
        {"abc", "b", "", "ac"},
    };
    for (const auto &c : cases) {
        // replaceAll works on a string it can change, so each case first copies its text.
        std::string text = c.text;
        EXPECT_EQ(replaceAll(text, c.from, c.to), c.result) << c.text;
    }
}

TEST(Utilities, TextTests)
{
    // The &, < and > characters are dropped without a replacement, which leaves two spaces where
    // "&" stood.
    EXPECT_EQ(stripXmlChars("My Book & Co <1>"), "My Book  Co 1");
    // An empty text counts as alphanumeric; a space or a UTF-8 byte beyond ASCII does not.
    EXPECT_TRUE(isAsciiAlnum(""));
    EXPECT_TRUE(isAsciiAlnum("Book12"));
    EXPECT_FALSE(isAsciiAlnum("My Book"));
    EXPECT_FALSE(isAsciiAlnum("B\xC3\xA4r"));
}

// A name stays inside as long as no ".." climbs above its start; "content/.." ends at the folder
// itself and still counts, while empty and absolute names do not.
TEST(Utilities, StaysInsideFolder)
{
    const struct {
        const char *name;
        bool inside;
    } cases[] = {
        {"content/pages/page1.jpg", true}, {"a/../b.jpg", true}, {"./a.jpg", true}, {"http://x/../y", true},
        {"", false}, {"/etc/passwd", false}, {"../a.jpg", false}, {"a/../../b", false}, {"content/..", true},
        {"content/../..", false}, {"..", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(staysInsideFolder(c.name), c.inside) << c.name;
}

TEST(Utilities, WholeFilesInAndOut)
{
    const fs::path dir = freshFolder("files");
    // The length is passed explicitly because a literal would end at the zero byte; reading stops
    // at that byte and returns "head", and a missing file reads as "" too.
    writeFile(dir / "t.txt", std::string("head\0tail", 9));
    EXPECT_EQ(readWholeFile((dir / "t.txt").string()), "head");
    EXPECT_EQ(readWholeFile((dir / "missing").string()), "");
    EXPECT_TRUE(writeUtf8File((dir / "u.txt").string(), "B\xC3\xA4r"));
    EXPECT_EQ(readFile(dir / "u.txt"), "B\xC3\xA4r"); // no byte order mark
    EXPECT_FALSE(writeUtf8File((dir / "no/such/u.txt").string(), "x"));
    // /dev/full opens but fails every write, so this checks that a failed write is reported and
    // not only a failed open.
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(writeUtf8File("/dev/full", "a full disk is a failure"));
    }
}

// Builds raw bytes from ints so that zero bytes and values above 0x7F can sit in a string.
std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values)
        text += static_cast<char>(v);
    return text;
}

TEST(Utilities, ImageSizeFromHeaders)
{
    const fs::path dir = freshFolder("images");
    const std::string png = bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 0, 0x03, 0x20, 0, 0, 0x02, 0x58, 8, 2, 0, 0, 0});
    const std::string gif = std::string("GIF89a") + bytes({0x20, 0x03, 0x58, 0x02}) + std::string(20, '\0');
    // JFIF: SOI, APP0 (16 bytes), a comment segment, then SOF0 with 600 x 800.
    const std::string app0 = bytes({0xFF, 0xE0, 0x00, 0x10}) + "JFIF" + bytes({0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    const std::string comment = bytes({0xFF, 0xFE, 0x00, 0x05, 'h', 'i', '!'});
    const std::string sof0 = bytes({0xFF, 0xC0, 0x00, 0x11, 8, 0x03, 0x20, 0x02, 0x58, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    // The comment segment between APP0 and the frame means the frame is not at a fixed offset, so
    // segments have to be skipped by their lengths.
    const std::string jfif = bytes({0xFF, 0xD8}) + app0 + comment + sof0 + bytes({0xFF, 0xD9});
    const std::string exif = bytes({0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x10}) + "Exif" + std::string(10, '\0') + sof0;
    // The segments end without a frame header, and reading must fail instead of running past the
    // end.
    const std::string noFrame = bytes({0xFF, 0xD8}) + app0 + comment + std::string(8, '\0');

    // PNG and GIF expect 800 by 600 while the JPEGs expect 600 by 800, because a JPEG frame header
    // gives the height before the width.
    const struct {
        const char *name;
        std::string content;
        bool ok;
        int width, height;
    } cases[] = {
        {"a.png", png, true, 800, 600},      {"a.gif", gif, true, 800, 600},      {"a.jpg", jfif, true, 600, 800},
        {"exif.jpg", exif, true, 600, 800},     {"noframe.jpg", noFrame, false, 0, 0}, {"short.png", png.substr(0, 20), false, 0, 0},
        {"text.txt", std::string(40, 'x'), false, 0, 0},
    };
    for (const auto &c : cases) {
        writeFile(dir / c.name, c.content);
        // The sizes are checked only on success; the test expects nothing of them after a failure.
        int width = 0, height = 0;
        EXPECT_EQ(getImageSize((dir / c.name).string(), width, height), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(width, c.width) << c.name;
            EXPECT_EQ(height, c.height) << c.name;
        }
    }
    int width = 0, height = 0;
    EXPECT_FALSE(getImageSize((dir / "missing.png").string(), width, height));
}

// Leading spaces and a sign are read, and reading stops at the first non-digit, so "12.7" gives
// 12; no digits, overflow or nullptr give 0.
TEST(Utilities, NumbersReadLikeTheCLibrary)
{
    const struct {
        const char *text;
        int value;
    } ints[] = {{"12", 12}, {" -3", -3}, {"+7", 7}, {"12.7", 12}, {"0.00", 0}, {"abc", 0}, {"", 0}, {"- 3", 0}, {"99999999999", 0}};
    for (const auto &c : ints)
        EXPECT_EQ(parseLeadingInt(c.text), c.value) << c.text;
    EXPECT_EQ(parseLeadingInt(nullptr), 0);
    EXPECT_DOUBLE_EQ(parseLeadingDouble("0.3"), 0.3);
    EXPECT_DOUBLE_EQ(parseLeadingDouble(" -.5x"), -0.5);
    EXPECT_DOUBLE_EQ(parseLeadingDouble("1e2"), 100.0);
    // Only the "0" before the comma is read, since a comma is not taken as a decimal point.
    EXPECT_DOUBLE_EQ(parseLeadingDouble("0,3"), 0.0);
    EXPECT_DOUBLE_EQ(parseLeadingDouble("x"), 0.0);
    EXPECT_EQ(formatFloat(0.3f), "0.3");
    EXPECT_EQ(formatDouble(2.0), "2");
    EXPECT_EQ(formatInt(-42), "-42");
}

// Files are named prefix, number and ".html", counting from 1; openNextPageFile returns the count
// before it opens, and the position counts bytes written to the open file.
TEST(PageFileWriter, NumbersFilesFromOne)
{
    const fs::path dir = freshFolder("html");
    setPageFileFolder(dir.string(), "page");
    EXPECT_EQ(pageFileCount(), 0);
    EXPECT_EQ(pageFilePrefix(), "page");
    EXPECT_EQ(writePageFile("x", 1), 0u); // nothing open yet
    EXPECT_EQ(pageFilePosition(), 0);

    EXPECT_EQ(openNextPageFile(), 0);
    EXPECT_EQ(writePageFile("<html>", 6), 6u);
    EXPECT_EQ(pageFilePosition(), 6);
    // Opening the next file ends page1.html with its six bytes, as the reads below show.
    EXPECT_EQ(openNextPageFile(), 1);
    EXPECT_EQ(writePageFile("two", 3), 3u);
    closePageFile();
    EXPECT_EQ(pageFilePosition(), 0);
    EXPECT_EQ(pageFileCount(), 2);
    EXPECT_EQ(readFile(dir / "page1.html"), "<html>");
    EXPECT_EQ(readFile(dir / "page2.html"), "two");

    // A folder that cannot take the file: nothing open, the count still rises.
    setPageFileFolder((dir / "missing").string(), "p");
    // A new folder restarts the count, so the failed open still returns 0.
    EXPECT_EQ(openNextPageFile(), 0);
    EXPECT_EQ(writePageFile("x", 1), 0u);
    EXPECT_EQ(pageFileCount(), 1);
    closePageFile();
}

} // namespace
