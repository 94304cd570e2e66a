/*
 * Checks the account store against a real settings file in a fresh temporary folder. Slots are
 * handed out in rising order and never reused. A disabled slot drops out of Accounts() until Save
 * brings it back. Passwords of any content survive both the scrambled file form and the older raw
 * form. The last used account is remembered by slot, and its password is kept only once.
 */
#include "common/IniFile.h"
#include "common/Scrambler.h"
#include "publishing/FtpAccounts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every account built here shares host, port, web address, user name and remote folder, so two of
// them differ only in label and password.
TFtpAccount account(const QString &label, const QString &password)
{
    return {label, "ftp.example.org", "2121", "http://www.example.org", "user", password, "/public_html/books"};
}

// Compares each stored field on its own, so a failure names the field that did not survive the
// file.
void expectSame(const TFtpAccount &a, const TFtpAccount &b)
{
    EXPECT_EQ(a.Label, b.Label);
    EXPECT_EQ(a.HostAddress, b.HostAddress);
    EXPECT_EQ(a.Port, b.Port);
    EXPECT_EQ(a.HttpAddress, b.HttpAddress);
    EXPECT_EQ(a.UserName, b.UserName);
    EXPECT_EQ(a.Password, b.Password);
    EXPECT_EQ(a.RemoteFolder, b.RemoteFolder);
}

class FtpAccountsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Members are built in the order declared: dir must exist before file takes its path, and file
    // before store is given it.
    QString file = dir.path() + "/Quillora.ini";
    TFtpAccountStore store{file};
};

} // namespace

TEST_F(FtpAccountsTest, SlotsAreNeverReusedAndDeletedAccountsDisappear)
{
    // Slots start at 0 and rise by one with each Add.
    EXPECT_EQ(store.Add(account("one", "p1")), 0);
    EXPECT_EQ(store.Add(account("two", "p2")), 1);
    // Disabling slot 0 hides it from Accounts() but does not renumber the rest: the one remaining
    // item still reports Slot 1.
    ASSERT_TRUE(store.Disable(0));
    ASSERT_EQ(store.Accounts().size(), 1);
    EXPECT_EQ(store.Accounts()[0].Slot, 1);
    EXPECT_EQ(store.Accounts()[0].Label, "two");
    // The next Add gets 2, not the freed 0.
    EXPECT_EQ(store.Add(account("three", "p3")), 2);
    expectSame(store.Load(2), account("three", "p3"));

    // Saving a deleted slot in the editor brings it back.
    ASSERT_TRUE(store.Save(0, account("again", "p0")));
    // Saving into slot 0 lists it again, giving three accounts, and Count stays at 3 because no
    // new slot was handed out.
    EXPECT_EQ(store.Accounts().size(), 3);
    EXPECT_EQ(IniFile(file).ReadInteger("FTPAccount", "Count", 0), 3);
}

TEST_F(FtpAccountsTest, AnyPasswordSurvivesTheFile)
{
    QString everyCharacter;
    // Code units 1 to 0x7FF cover the control characters, CR, LF and the ini delimiters as well as
    // every two-byte UTF-8 character; 0 is left out.
    for (int c = 1; c < 0x800; ++c)
        everyCharacter += QChar(c);
    // "µ" scrambles to a CR first byte, and the walk turns other bytes into NUL and LF.
    const QStringList passwords = {"secret", QString::fromUtf8("µx"), "a\r\nb=c;[d]", everyCharacter,
                                   QString::fromUtf8("\xf0\x9f\x94\x91 key"), "x"};
    // Each password gets its own slot, so six slots are written in all.
    for (const QString &password : passwords) {
        const int slot = store.Add(account("a", password));
        ASSERT_GE(slot, 0);
        // A failing case prints the first 20 characters of its password.
        EXPECT_EQ(store.Load(slot).Password, password) << password.left(20).toStdString();
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read as raw bytes so the checks see exactly what was written; with six slots the
    // line count below must be 2 + 6 × 9 = 56, and a CR or LF left raw in a password would add
    // lines.
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains('\0'));
    EXPECT_FALSE(bytes.contains("secret"));
    // One line per key: sections, Count and eight keys per slot.
    EXPECT_EQ(bytes.count('\n'), 2 + passwords.size() * 9);
}

TEST_F(FtpAccountsTest, OlderRawPasswordsAreStillRead)
{
    // The raw form: the scrambled bytes as they are ("!A" scrambles to "lA").
    ASSERT_EQ(ScrambleText("!A", FtpScrambleKey()), QByteArray("lA"));
    // Writes the scrambled bytes straight under slot 0's Password key, with no Add before it; Load
    // must recognise this form and unscramble it.
    IniFile(file).WriteString("FTPAccount0", "Password", "lA");
    EXPECT_EQ(store.Load(0).Password, "!A");
}

TEST_F(FtpAccountsTest, TheLastUsedAccountIsKeptBySlotAndItsPasswordOnce)
{
    // These become slots 0, 1 and 2.
    store.Add(account("one", "p1"));
    store.Add(account("two", "p2"));
    store.Add(account("three", "p3"));
    TFtpAccount used = account("", "changed");
    used.RemoteFolder = "/other";
    // With slot 2 given, the typed password goes into that account but its label stays "three", so
    // the empty label in used overwrites nothing.
    ASSERT_TRUE(store.SaveUsed(2, used));
    EXPECT_EQ(store.Load(2).Password, "changed");
    EXPECT_EQ(store.Load(2).Label, "three");
    EXPECT_EQ(store.LoadLastUsed().RemoteFolder, "/other");
    // While an account holds the password, the FTPAccount section keeps no copy of its own.
    EXPECT_FALSE(IniFile(file).ValueExists("FTPAccount", "Password"));

    // Deleting an account before it does not move the choice to another one.
    store.Disable(0);
    const QList<TFtpAccountItem> items = store.Accounts();
    // After slot 0 goes, items hold slots 1 and 2, so the remembered slot 2 sits at position 1;
    // once slot 2 itself goes, no position is left and the result is -1.
    ASSERT_EQ(store.LastUsedPosition(items), 1);
    EXPECT_EQ(items[1].Slot, 2);
    store.Disable(2);
    EXPECT_EQ(store.LastUsedPosition(store.Accounts()), -1);

    // Without an account the typed values are the only copy.
    ASSERT_TRUE(store.SaveUsed(-1, account("", "typed")));
    EXPECT_EQ(store.LoadLastUsed().Password, "typed");
}

TEST_F(FtpAccountsTest, OlderFilesKeepThePositionOfTheLastAccount)
{
    store.Add(account("one", "p1"));
    store.Add(account("two", "p2"));
    // LastIndex is the older key and holds a position, not a slot: position 1 among two accounts
    // is used as is, and 5 lies past the end, so it gives -1.
    IniFile(file).WriteInteger("FTPAccount", "LastIndex", 1);
    EXPECT_EQ(store.LastUsedPosition(store.Accounts()), 1);
    IniFile(file).WriteInteger("FTPAccount", "LastIndex", 5);
    EXPECT_EQ(store.LastUsedPosition(store.Accounts()), -1);
}
