/*
 * Unit tests for the shared text and file helpers: the file-name cleaner, the colour text
 * conversions, ExtractBetween, loading and saving text files, the byte scrambler and its keys, and
 * the Flash trust file. Tables of cases give each helper's rules by example, and round trips check
 * that paired helpers undo each other. The scrambler-key and trust tests work on the real program
 * settings and application data folders, so they remove what they change at the start or end.
 */
#include "common/ConvertPublic.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(MakeValidFileName, ReplacesAndRemovesInOrder)
{
    // The expected names show which characters become an underscore and which are dropped, and
    // that a colon followed by a blank also collapses to one underscore.
    struct Case { QString text, expected; } cases[] = {
        {"a: b/c?", "a_bc_"},
        {"One, Two", "One_Two"},               // comma then blank: one underscore
        {"x\\y*z\"w", "xyzw"},
        {"<a>|b", "_a_b"},
        {"tab\there.and.dots.", "tab_here.and.dots."},
        {"", ""},
        {QString::fromUtf8("Bücher: Teil 1"), QString::fromUtf8("Bücher_Teil_1")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MakeValidFileName(c.text), c.expected) << c.text.toStdString();
}

// A name made from a title is one plain, visible file name in its folder,
// whatever the title holds.
TEST(MakeValidFileName, NeverHiddenNeverAFolderReferenceNeverALineBreak)
{
    // Leading dots are replaced only after the other replacements, so a dot after a removed slash
    // still counts as leading. Each control or line-break character, CR and LF alike, becomes its
    // own underscore, and a name left empty becomes a single underscore.
    struct Case { QString text, expected; } cases[] = {
        {".", "_"},
        {"..", "__"},
        {"...", "___"},
        {".hidden", "_hidden"},
        {"..\\..", "____"},
        {"../..", "____"},
        {"/..", "__"},
        {"Chapter\nTwo", "Chapter_Two"},
        {"a\r\nb", "a__b"},
        {QStringLiteral("a\u0085b\u2028c\u2029d\u007fe"), "a_b_c_d_e"},
        {"\t.", "_."},            // after a control character the dot no longer leads
        {"::", "_"},              // nothing kept: still a name
        {":", "_"},
        {"v1.0.", "v1.0."},       // dots inside and at the end stay
        // bidirectional controls, which show a name's characters reordered
        {QStringLiteral("Invoice\u202Efdp.exe"), "Invoice_fdp.exe"},
        {QStringLiteral("a\u061Cb\u200Ec\u200Fd\u202Ae\u202Bf\u202Cg\u202Dh"), "a_b_c_d_e_f_g_h"},
        {QStringLiteral("\u2066x\u2067y\u2068z\u2069"), "_x_y_z_"},
        {QStringLiteral("\u200D\u2070\u0627\u00E9"), QStringLiteral("\u200D\u2070\u0627\u00E9")},  // neighbours stay
    };
    for (const auto &c : cases) {
        const QString name = MakeValidFileName(c.text);
        EXPECT_EQ(name, c.expected) << c.text.toStdString();
        // Whatever the input, the result never starts with a dot, so it is never a hidden file or
        // a folder reference.
        EXPECT_FALSE(name.startsWith('.')) << c.text.toStdString();
    }
}

TEST(MakeValidFileName, CutsToNinetyCharactersAfterReplacing)
{
    // The ten colons are dropped first, so the ninety-character cut applies to the remaining 100
    // characters and keeps 40 of the b's.
    const QString title = QString(50, 'a') + QString(10, ':') + QString(50, 'b');  // 110 -> 100 -> 90
    EXPECT_EQ(MakeValidFileName(title), QString(50, 'a') + QString(40, 'b'));
    EXPECT_EQ(MakeValidFileName(QString(100, 'x')).size(), 90);
    EXPECT_EQ(MakeValidFileName(QString(90, 'x')).size(), 90);
}

// Titles in scripts of several bytes a character: the name fits the file
// system with the longest addition made to it, and no character is split.
TEST(MakeValidFileName, StaysWithinTheFileSystemsBytesCutAtACharacterBoundary)
{
    const QString cjk = QString::fromUtf8("\xe5\x9b\xbe");             // 3 bytes
    const QString emoji = QString::fromUtf8("\xf0\x9f\x93\x96");      // 4 bytes, two UTF-16 units
    const QString accented = QString::fromUtf8("e\xcc\x81");            // e + combining acute: 3 bytes
    // The expected names show a cut at 200 UTF-8 bytes. Sixty-six three-byte characters make 198
    // bytes, and a 67th would make 201. Sixty of them plus five four-byte ones make exactly 200,
    // so an x in front pushes one four-byte character out. Each accented pair is 3 bytes, so
    // 180+6*3=198, and a seventh pair would pass 200.
    const QString marks = QString(QChar(0x20D0)).repeated(89);          // 89 combining marks of 3 bytes
    struct Case { const char *what; QString title; QString expected; } cases[] = {
        {"66 CJK characters fit", cjk.repeated(66), cjk.repeated(66)},
        {"81 are cut to 66", cjk.repeated(81), cjk.repeated(66)},
        {"90 are cut to 66", cjk.repeated(90), cjk.repeated(66)},
        {"after a blank that became one byte", "A " + cjk.repeated(80), "A_" + cjk.repeated(66)},
        {"four-byte characters whole", cjk.repeated(60) + emoji.repeated(10), cjk.repeated(60) + emoji.repeated(5)},
        {"one byte over: the last four-byte character goes", "x" + cjk.repeated(60) + emoji.repeated(10),
         "x" + cjk.repeated(60) + emoji.repeated(4)},
        {"a letter keeps its mark", cjk.repeated(60) + accented.repeated(10), cjk.repeated(60) + accented.repeated(6)},
        {"mixed", QString(60, 'a') + cjk.repeated(30), QString(60, 'a') + cjk.repeated(30)},
        {"ASCII keeps the ninety characters", QString(100, 'a'), QString(90, 'a')},
        // A letter with more marks than fit is no whole character within the
        // bytes: not an empty name (".epub", a hidden file) but "_".
        {"one letter of 268 bytes", "a" + marks, "_"},
        {"a letter before it stays", "b" + ("a" + marks), "b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = MakeValidFileName(c.title);
        EXPECT_EQ(name, c.expected);
        // The added text is 24 bytes, so a 200-byte name makes a 224-byte temporary name, within
        // the 255 checked next.
        EXPECT_LE(name.toUtf8().size(), kMaxFileNameBytes);
        // The longest name made from it: a temporary copy of the fixed EPUB.
        EXPECT_LE(("." + name + "_Fixed.epub.XXXXXX.part").toUtf8().size(), 255);
    }
}

TEST(Colours, ColorToHtmlRedInLowByte)
{
    // The colour keeps red in its low byte, while the text puts red first, ends with a blank and
    // ignores the top byte.
    struct Case { TColor color; const char *text; } cases[] = {
        {0x0000FF, "#FF0000 "},
        {0x00FF00, "#00FF00 "},
        {0xFF0000, "#0000FF "},
        {0x0A0B0C, "#0C0B0A "},
        {0xFFFFFFFF, "#FFFFFF "},  // top byte is not part of the colour
        {0, "#000000 "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorToHtml(c.color), QString(c.text));
}

TEST(Colours, HtmlToColorToleratesMarksAndBadDigits)
{
    // The text is read as red, green and blue pairs after marks and blanks are skipped, so #1234
    // gives red 0x12, green 0x34 and no blue. The round trip below holds for colours with no top
    // byte, and ColorToHtml's trailing blank is accepted.
    struct Case { const char *text; TColor color; } cases[] = {
        {"#FF0000", 0x0000FF},
        {"FF0000", 0x0000FF},
        {"  #FF0000  ", 0x0000FF},
        {"\"#ff0000\"", 0x0000FF},
        {"#0C0B0A ", 0x0A0B0C},
        {"#GG8000", 0x008000},     // non-hexadecimal pair counts as 0
        {"#1234", 0x003412},       // blue missing
        {"", 0},
        {"# F F 0 0 0 0", 0x0000FF},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlToColor(c.text), c.color) << c.text;
    for (TColor color : {0x123456u, 0xABCDEFu, 0u, 0xFFFFFFu})
        EXPECT_EQ(HtmlToColor(ColorToHtml(color)), color);
}

TEST(ExtractBetween, Cases)
{
    // ExtractBetween returns the text after the first start up to the next end, trimmed of
    // surrounding blanks and tabs. #13 and #10 in a marker stand for CR and LF. In the shown cases
    // a missing end gives an empty result, except the CRLF marker, where the value runs to the end
    // of the text.
    const QString search = "<page id=\"2\"><text><![CDATA[  Hello\r\nworld ]]></text></page><page id=\"3\">x</page>";
    struct Case { QString text, start, end, expected; } cases[] = {
        {search, "<page id=\"2\">", "</page>", "<text><![CDATA[  Hello\r\nworld ]]></text>"},
        {"<text><![CDATA[  Hello ]]></text>", "<text><![CDATA[", "]]></text>", "Hello"},
        {"abc[x]def", "", "[", "abc"},                   // empty start: from the first character
        {"abc[x]def", "[", "", ""},                      // empty end: matches at once
        {"abc[x]def", "[", "}", ""},                     // end missing
        {"abc[x]def", "{", "]", ""},                     // start missing
        {"line1\r\nkey= value \r\nline3", "key=", "#13#10", "value"},
        {"line1\r\nkey= last line \t", "key=", "#13#10", "last line"},  // no line break after it
        {"a#13b", "a#13", "b", ""},                      // "#13" means CR, so no match
        {"a\rmid\nb", "a#13", "#10", "mid"},
        {"xx[one]yy[two]", "[", "]", "one"},             // first occurrences
        {"ab", "a", "b", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExtractBetween(c.text, c.start, c.end), c.expected)
            << c.text.toStdString() << " | " << c.start.toStdString() << " | " << c.end.toStdString();
}

class TextFiles : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(name); }
};

TEST_F(TextFiles, LoadTextFileJoinsLinesWithCrLf)
{
    // Each line break becomes CRLF, one final line break is dropped, a leading byte-order mark is
    // removed, and the bytes are read as UTF-8.
    struct Case { QByteArray bytes; QString text; } cases[] = {
        {"a\nb\n", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\n\nb\n\n", "a\r\n\r\nb\r\n"},
        {"\xEF\xBB\xBFone\r\ntwo\r\n", "one\r\ntwo"},
        {"", ""},
        {"caf\xC3\xA9", QString::fromUtf8("café")},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(WriteBytesFile(path("t.txt"), c.bytes));
        bool ok = false;
        EXPECT_EQ(LoadTextFile(path("t.txt"), &ok), c.text) << c.bytes.toStdString();
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    QString error;
    // A missing file gives an empty string, clears ok and fills the error text.
    EXPECT_EQ(LoadTextFile(path("missing.txt"), &ok, &error), QString());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(TextFiles, SaveTextUtf8WritesBytesAndKeepsFileForEmptyText)
{
    // The third argument adds a UTF-8 byte-order mark before the text; with false the file holds
    // the text's bytes alone.
    ASSERT_TRUE(SaveTextUtf8(path("a.txt"), QString::fromUtf8("é\r\nx"), true));
    EXPECT_EQ(ReadBytesFile(path("a.txt")), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\nx"));
    ASSERT_TRUE(SaveTextUtf8(path("a.txt"), "plain", false));
    EXPECT_EQ(ReadBytesFile(path("a.txt")), QByteArray("plain"));

    // Empty text still reports success but writes nothing: the earlier file keeps its bytes and no
    // new file is made.
    EXPECT_TRUE(SaveTextUtf8(path("a.txt"), QString(), true));
    EXPECT_EQ(ReadBytesFile(path("a.txt")), QByteArray("plain"));
    EXPECT_TRUE(SaveTextUtf8(path("none.txt"), QString(), true));
    EXPECT_FALSE(QFile::exists(path("none.txt")));

    QString error;
    EXPECT_FALSE(SaveTextUtf8(path("no/such/folder/x.txt"), "x", false, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Scrambler, KnownValues)
{
    // Each case is checked in both directions against the same bytes, so the expected column pins
    // down ScrambleText and UnscrambleText together. An empty text or an empty key leaves the
    // bytes as they are.
    struct Case { QByteArray text, key, scrambled; } cases[] = {
        {QByteArray("\x01\x02\x03\x04", 4), "abc", QByteArray("\x62\x64\x64\x04", 4)},  // key's last byte unused
        {"ABC", "ab", QByteArray("\xA2\xA3\x43", 3)},                                     // two-byte key: first byte only
        {QByteArray("\xFF\xFF", 2), "a", QByteArray("\x60\xFF", 2)},                      // one-byte key, wraps modulo 256
        {"Z", "key", "Z"},
        {"", "key", ""},
        {"abc", "", "abc"},                                                                 // no key: unchanged
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ScrambleText(c.text, c.key), c.scrambled) << c.text.toHex().toStdString();
        EXPECT_EQ(UnscrambleText(c.scrambled, c.key), c.text) << c.text.toHex().toStdString();
    }
}

TEST(Scrambler, RoundTripsEveryByteValue)
{
    // Every byte value appears twice, 512 bytes in all.
    QByteArray text;
    for (int i = 0; i < 256; ++i)
        text.append(char(i));
    text.append(text);
    for (const QByteArray &key : {QByteArray("KestrelBay"), QByteArray("\xFF\x01\x80", 3), QByteArray("k"),
                                  MakeScrambleKey(595, 842).toLatin1()}) {
        const QByteArray scrambled = ScrambleText(text, key);
        // The scrambled bytes must differ from the text, keep its length and, as in the known
        // values, leave the final byte unchanged.
        EXPECT_NE(scrambled, text);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_EQ(scrambled.back(), text.back());
        EXPECT_EQ(UnscrambleText(scrambled, key), text);
    }
}

TEST(Scrambler, MakeScrambleKeyFromPageSize)
{
    // The product's decimal text is rearranged as the notes show, and each of its characters
    // becomes two key characters, so the five characters of 000 plus 48 give ten.
    struct Case { int a, b; const char *key; } cases[] = {
        {600, 800, "1818181A1C"},      // "480000" -> "000" + "48"
        {3, 4, "18191819"},            // "12" -> "12" + "12"
        {-5, 100, "1A1818161A"},       // "-500" -> "500" + "-5"
        {65536, 65536, "1818"},        // 32-bit product wraps to 0
        {1000, 1, "1818181818"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MakeScrambleKey(c.a, c.b), QString(c.key)) << c.a << "x" << c.b;
}

TEST(Scrambler, FtpKeyComesFromSettingWithBuiltInDefault)
{
    // The key is read from the program settings file. It is deleted at the start so the built-in
    // default shows, and at the end so later tests find that default.
    IniFile ini(ProgramIniPath());
    ini.DeleteKey("Security", "FtpScrambleKey");
    EXPECT_EQ(FtpScrambleKey(), QByteArray("KestrelBay"));
    ini.WriteString("Security", "FtpScrambleKey", "OtherKey12");
    EXPECT_EQ(FtpScrambleKey(), QByteArray("OtherKey12"));
    ini.DeleteKey("Security", "FtpScrambleKey");
}

TEST(FlashTrust, AddsEachFolderOnceWithCrLf)
{
    const QString file = FlashTrustFileName();
    // The file is removed first so the three adds start from an empty list.
    QFile::remove(file);
    EXPECT_TRUE(file.startsWith(GetAppDataFolder() + "Macromedia/Flash Player/#Security/FlashPlayerTrust/"));
    EXPECT_TRUE(file.endsWith("PubFolder.cfg"));

    ASSERT_TRUE(AddFlashTrustFolder("/home/u/Books/One/"));
    // Folders are compared without regard to case, so this add keeps the first spelling and writes
    // nothing new.
    ASSERT_TRUE(AddFlashTrustFolder("/home/u/books/one/"));  // same folder in other case
    ASSERT_TRUE(AddFlashTrustFolder("/home/u/Books/Two/"));
    EXPECT_EQ(ReadBytesFile(file), QByteArray("/home/u/Books/One/\r\n/home/u/Books/Two/\r\n"));
}

// The file keeps the newest folders up to its limit: the oldest give way,
// and a folder it holds already changes nothing.
TEST(FlashTrust, TheOldestFoldersGiveWayPastTheLimit)
{
    const QString file = FlashTrustFileName();
    QStringList folders;
    // The file is filled to exactly the limit, one folder per CRLF line.
    for (int n = 0; n < kMaxFlashTrustFolders; ++n)
        folders << QString("/home/u/Books/%1/").arg(n);
    ASSERT_TRUE(QDir().mkpath(FlashTrustFolder()));
    ASSERT_TRUE(WriteBytesFile(file, JoinCrLf(folders)));

    // Adding a folder the file already holds leaves it unchanged, without moving that folder to
    // the newest end.
    ASSERT_TRUE(AddFlashTrustFolder("/home/u/Books/5/"));
    EXPECT_EQ(ReadBytesFile(file), JoinCrLf(folders));

    ASSERT_TRUE(AddFlashTrustFolder("/home/u/Books/New/"));
    ASSERT_TRUE(AddFlashTrustFolder("/home/u/Books/Newer/"));
    // Two new folders push out the two oldest, 0 and 1, and are appended last.
    const QStringList kept = folders.mid(2) << "/home/u/Books/New/" << "/home/u/Books/Newer/";
    EXPECT_EQ(ReadBytesFile(file), JoinCrLf(kept));
    QFile::remove(file);
}

TEST(FlashTrust, FolderThatCannotBeMadeGivesTheErrorText)
{
    // The trust folder's place is taken by a file.
    const QString root = GetAppDataFolder() + "Macromedia";
    // A file named Macromedia stands where the trust folder's parent must be made, so making the
    // folder fails.
    QDir(root).removeRecursively();
    ASSERT_TRUE(WriteBytesFile(root, "x"));
    QString error;
    EXPECT_FALSE(AddFlashTrustFolder("/x", &error));
    // The error text is the message, two CRLF pairs, then the quoted folder without its trailing
    // slash.
    EXPECT_EQ(error, "Create directory error!\r\n\r\n\"" + ExcludeTrailingSlash(FlashTrustFolder()) + "\"");
    QFile::remove(root);
}
