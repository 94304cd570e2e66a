/*
 * Drives the add and edit FTP account dialog against an ini file in a temporary folder. An add
 * with no password is refused with a prompt and focus on the password field. A second click saves
 * the account to slot 1, after the account stored beforehand. An edit form on slot 1 shows the
 * saved fields and renames the label in place without adding an account.
 */
#include "FakePrompter.h"
#include "publishing/FtpAccounts.h"
#include "ui/AddFTPAccountFrm.h"
#include "ui/FtpAccountFields.h"
#include "ui/UpDownEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AddFTPAccountFrm, AddChecksTheFieldsThenSavesANewSlotAndEditLoadsIt)
{
    QTemporaryDir dir;
    const QString ini = dir.path() + "/Quillora.ini";
    // Collects the messages the form shows, which are checked below.
    FakePrompter prompter;
    TFtpAccountStore(ini).Add({"old", "h", "21", "", "u", "p", ""});

    // true with slot -1 opens the form for adding.
    TAddFTPAccountForm add(true, -1, ini);
    add.show();
    EXPECT_EQ(add.windowTitle(), "Add FTP Account");
    // The port edit is capped at the highest TCP port.
    EXPECT_EQ(add.Fields->edtPort->MaxValue, 65535);
    add.edtLabel->setText("site");
    add.Fields->SetAccount({"", "ftp.example.org", "2121", "www.example.org", "me", "", "/books"});
    add.btnOK->click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, "Please enter Password.");
    EXPECT_EQ(prompter.messages[0].caption, "Add FTP Account");
    EXPECT_EQ(add.focusWidget(), add.Fields->edtPassword);
    EXPECT_EQ(add.result(), QDialog::Rejected);

    add.Fields->edtPassword->setText("pa ss");
    add.btnOK->click();
    EXPECT_EQ(add.result(), QDialog::Accepted);
    EXPECT_EQ(add.Slot(), 1);

    // false opens the form for editing the account saved in slot 1.
    TAddFTPAccountForm edit(false, 1, ini);
    EXPECT_EQ(edit.windowTitle(), "Edit FTP Account");
    EXPECT_EQ(edit.edtLabel->text(), "site");
    EXPECT_EQ(edit.Fields->edtPort->text(), "2121");
    EXPECT_EQ(edit.Fields->edtPassword->text(), "pa ss");
    EXPECT_EQ(edit.Fields->edtPassword->echoMode(), QLineEdit::Password);
    edit.edtLabel->setText("renamed");
    edit.btnOK->click();
    EXPECT_EQ(TFtpAccountStore(ini).Load(1).Label, "renamed");
    // Editing replaced slot 1 rather than adding an account.
    EXPECT_EQ(TFtpAccountStore(ini).Accounts().size(), 2);
}
