/*
 * Tests an INI reader and writer that works on a file in a temporary folder. Section and key names
 * match regardless of letter case, and the first match wins. Each write edits the file text in
 * place and ends lines in CR LF. Typed reads fall back to their default on bad text. BeginUpdate
 * and EndUpdate batch edits so that only the outermost end writes, merging them into the file as
 * it is then. Two static helpers strip whole sections, or one section's keys, from raw bytes and
 * leave every other byte as it was.
 */
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// Each test gets a fresh temporary folder. put and bytes write and read t.ini raw, so the tests
// can compare exact bytes.
class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath("t.ini"); }
    void put(const QByteArray &bytes) { ASSERT_TRUE(WriteBytesFile(path(), bytes)); }
    QByteArray bytes() const { return ReadBytesFile(path()); }
};

TEST_F(IniFileTest, WritesNewSectionsAndKeysWithCrLf)
{
    IniFile ini(path());
    ini.WriteString("Main", "Width", "820");
    ini.WriteInteger("Main", "Height", 500);
    ini.WriteBool("Options", "Flag", true);
    ini.WriteString("main", "width", "900"); // same key, other case: replaced in place
    // New sections are appended at the end and new keys at the end of their section; true is
    // stored as 1.
    EXPECT_EQ(bytes(), QByteArray("[Main]\r\nWidth=900\r\nHeight=500\r\n[Options]\r\nFlag=1\r\n"));
}

TEST_F(IniFileTest, ReadsCaseInsensitivelyFirstMatchWins)
{
    // Blanks around the key and value are trimmed and the quotes are removed. "a" finds [A] first,
    // so the duplicate KEY and the later [a] are never reached. ReadSections and ReadSection keep
    // duplicates in file order.
    put("[A]\nkey = one \nKEY=two\n[a]\nkey=three\n[B]\nx=\"quoted value\"\n");
    IniFile ini(path());
    EXPECT_EQ(ini.ReadString("a", "Key", "d"), "one");
    EXPECT_EQ(ini.ReadString("B", "x", "d"), "quoted value");
    EXPECT_EQ(ini.ReadString("B", "missing", "d"), "d");
    EXPECT_EQ(ini.ReadString("Nope", "x", "d"), "d");
    EXPECT_EQ(ini.ReadSections(), QStringList({"A", "a", "B"}));
    EXPECT_EQ(ini.ReadSection("A"), QStringList({"key", "KEY"}));
}

TEST_F(IniFileTest, TypedReadersFallBackOnBadText)
{
    // A non-number or an empty value gives ReadInteger's default, and 0 reads as false.
    put("[S]\ni=12\nbad=x1\nf=2.5\nb=0\nempty=\n");
    IniFile ini(path());
    EXPECT_EQ(ini.ReadInteger("S", "i", 0), 12);
    EXPECT_EQ(ini.ReadInteger("S", "bad", 7), 7);
    EXPECT_EQ(ini.ReadInteger("S", "empty", 7), 7);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "f", 0), 2.5);
    EXPECT_FALSE(ini.ReadBool("S", "b", true));
    EXPECT_TRUE(ini.ReadBool("S", "missing", true));
}

TEST_F(IniFileTest, NewKeyGoesBeforeBlankLinesOfItsSection)
{
    // The blank line that ends [A] stays between the sections: z=3 goes after x=1, not after the
    // blank.
    put("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    IniFile ini(path());
    ini.WriteString("A", "z", "3");
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    // Names match regardless of case here too; erasing [B] removes its header and all its keys.
    put("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    IniFile ini(path());
    ini.DeleteKey("a", "X");
    ini.EraseSection("b");
    EXPECT_EQ(bytes(), QByteArray("[A]\r\ny=2\r\n"));
    EXPECT_FALSE(ini.SectionExists("B"));
    EXPECT_TRUE(ini.ValueExists("A", "Y"));
}

TEST_F(IniFileTest, LongValuesAreCutOnReadAndUtf8Survives)
{
    IniFile ini(path());
    // 3000 characters exceed MaxValueLength, so ReadString cuts the value to that length while
    // ReadLongString returns all of it; UTF-8 text round-trips.
    const QString longText(3000, 'a');
    ini.WriteString("S", "long", longText);
    ini.WriteString("S", "text", QString::fromUtf8("Grüße"));
    EXPECT_EQ(ini.ReadString("S", "long", "").size(), IniFile::MaxValueLength);
    EXPECT_EQ(ini.ReadLongString("S", "long", ""), longText);
    EXPECT_EQ(ini.ReadLongString("S", "missing", "d"), "d");
    EXPECT_EQ(ini.ReadString("S", "text", ""), QString::fromUtf8("Grüße"));
}

TEST_F(IniFileTest, WriteSectionReplacesEntriesOrAppends)
{
    // WriteSection replaces every line of [A], the comment included, but keeps the blank line
    // before [B]; a section that is not there is appended at the end.
    put("[A]\r\nx=1\r\n; note\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.WriteSection("a", {"p=4", "q=5"}));
    ASSERT_TRUE(ini.WriteSection("C", {"r=6"}));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\np=4\r\nq=5\r\n\r\n[B]\r\nz=3\r\n[C]\r\nr=6\r\n"));
}

TEST_F(IniFileTest, UpdateWritesOnceAtTheOutermostEnd)
{
    put("[A]\r\nx=1\r\n");
    IniFile ini(path());
    // With two nested BeginUpdate calls, the first EndUpdate writes nothing and only the second
    // one writes. Erasing A drops both x and the y just added.
    ini.BeginUpdate();
    ini.BeginUpdate();
    ini.WriteString("A", "y", "2");
    ini.EraseSection("A");
    ini.WriteSection("B", {"z=3"});
    EXPECT_EQ(ini.ReadString("B", "z", ""), "3");        // reads see the edits
    EXPECT_EQ(IniFile(path()).ReadString("A", "x", ""), "1"); // the file does not yet
    EXPECT_TRUE(ini.EndUpdate());
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nx=1\r\n"));
    EXPECT_TRUE(ini.EndUpdate());
    EXPECT_EQ(bytes(), QByteArray("[B]\r\nz=3\r\n"));

    {
        // The object is destroyed without EndUpdate, so its edit never reaches the file.
        IniFile dropped(path());
        dropped.BeginUpdate();
        dropped.WriteString("C", "w", "4");
    }
    EXPECT_EQ(bytes(), QByteArray("[B]\r\nz=3\r\n"));

    // The folder of this path does not exist, so the write at EndUpdate fails and returns false.
    IniFile nowhere(dir.filePath("missing/t.ini"));
    nowhere.BeginUpdate();
    nowhere.WriteString("A", "x", "1");
    EXPECT_FALSE(nowhere.EndUpdate());
}

// Another run writes the file while this one holds the edits of an update:
// the update writes only what it changed, into the file as it is then.
TEST_F(IniFileTest, AnUpdateKeepsWhatAnotherWriterWroteMeanwhile)
{
    put("[A]\r\nx=1\r\n");
    IniFile ours(path());
    IniFile theirs(path());
    ours.BeginUpdate();
    ours.WriteString("A", "y", "2");
    ours.EraseSection("B");  // there was none to erase: theirs, made later, stays
    ours.WriteSection("C", {"z=3"});
    // These writes reach the file at once, between ours' BeginUpdate and EndUpdate. x=9 survives
    // because ours changed only y in [A].
    theirs.WriteString("A", "x", "9");
    theirs.WriteString("B", "w", "4");
    ASSERT_TRUE(ours.EndUpdate());
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nx=9\r\ny=2\r\n[B]\r\nw=4\r\n[C]\r\nz=3\r\n"));
}

TEST(IniFileText, WithoutSectionsDropsWholeSectionsAndKeepsEveryOtherByte)
{
    // Sections whose name starts with Secret, in any case, are dropped from the header up to the
    // next header, comments and blanks included. Names are trimmed inside the brackets, and a byte
    // order mark goes with a dropped first section.
    const auto dropSecret = [](const QString &name) { return name.startsWith("Secret", Qt::CaseInsensitive); };
    const struct
    {
        const char *name;
        QByteArray text;
        QByteArray expected;
    } cases[] = {
        {"nothing to drop", "; head\r\n[A]\r\nk=v\r\n", "; head\r\n[A]\r\nk=v\r\n"},
        {"middle section with its comments", "[A]\r\nk=1\r\n[Secret1]\r\n;c\r\np=2\r\n\r\n[B]\nk=3",
         "[A]\r\nk=1\r\n[B]\nk=3"},
        {"first section behind a byte order mark", "\xEF\xBB\xBF[secret]\r\np=1\r\n[A]\r\n", "[A]\r\n"},
        {"header with blanks and text after it", "  [ SECRET2 ] ; note\r\np=1\r\n[A]\r\n", "[A]\r\n"},
        {"last section without a line end", "[A]\r\n[Secret]\r\np=1", "[A]\r\n"},
        {"empty text", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IniFile::WithoutSections(c.text, dropSecret), c.expected) << c.name;
}

TEST(IniFileText, WithoutKeysDropsTheKeysOfOneSectionOnly)
{
    // Only the exact key names in [Settings] are dropped, in any letter case, with blanks around
    // the name allowed, and the bracket name is trimmed. Comment lines, longer names, a line with
    // no = and a kept byte order mark stay.
    const QStringList keys = {"Password", "PasswordProtection"};
    const struct
    {
        const char *name;
        QByteArray text;
        QByteArray expected;
    } cases[] = {
        {"both keys, any letter case", "[Settings]\r\nA=1\r\npassword=x\r\nPASSWORDPROTECTION = 1\r\nB=2\r\n",
         "[Settings]\r\nA=1\r\nB=2\r\n"},
        {"other sections keep theirs", "[Main]\r\nPassword=m\r\n[ settings ]\r\nPassword=s\r\n[FTP]\nPassword=f",
         "[Main]\r\nPassword=m\r\n[ settings ]\r\n[FTP]\nPassword=f"},
        {"comments and look-alike keys stay", "[Settings]\r\n;Password=c\r\nPasswords=p\r\nPassword\r\n",
         "[Settings]\r\n;Password=c\r\nPasswords=p\r\nPassword\r\n"},
        {"last line without a line end", "\xEF\xBB\xBF[Settings]\r\nPassword=x", "\xEF\xBB\xBF[Settings]\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IniFile::WithoutKeys(c.text, "Settings", keys), c.expected) << c.name;
}

// A memo with line breaks stays one value: its "[Options]" line opens no
// section and its "x=1" line sets no key, whichever writer stores it.
TEST_F(IniFileTest, ALineBreakInAValueNeverReachesTheFile)
{
    // The memo holds a CR LF, a lone LF and a lone CR; each becomes one space in the stored value,
    // whether it is written through WriteString or WriteSection.
    const QString memo = "Hello\r\n[Options]\r\nx=1\nend\rdone";
    IniFile ini(path());
    ini.WriteString("Options", "LastPDFPath", "/home");
    ini.WriteString("ButtonSettings", "Message", memo);
    ini.WriteString("ButtonSettings", "Message", memo);  // replacing in place too
    ini.WriteSection("LinkSettings", {"URL=" + memo});
    EXPECT_EQ(bytes(), QByteArray("[Options]\r\nLastPDFPath=/home\r\n"
                                  "[ButtonSettings]\r\nMessage=Hello [Options] x=1 end done\r\n"
                                  "[LinkSettings]\r\nURL=Hello [Options] x=1 end done\r\n"));
    // Had the breaks been kept, [Options] would be listed twice and x would exist in it.
    EXPECT_EQ(ini.ReadSections(), QStringList({"Options", "ButtonSettings", "LinkSettings"}));
    EXPECT_FALSE(ini.ValueExists("Options", "x"));
}
