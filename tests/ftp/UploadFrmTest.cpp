/*
 * Tests the upload dialog TFTPTransferForm and the folder browser TSelectFTPFolderForm over fake
 * sessions, plus one run against a real pyftpdlib server for a refused login. The fixture writes a
 * two-file publication and a fresh settings file with three accounts and separate last-used
 * values. MakeForm gives the dialog a factory that makes a FakeFtpSession in which the web root
 * folders already exist, and keeps a pointer to it in fake. Each test clicks a button, then reads
 * panels, labels and fake state, with messages and opened addresses coming through FakePrompter.
 */
#include "FakeFtpSession.h"
#include "FakePrompter.h"
#include "LocalFtpServer.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "publishing/FtpAccounts.h"
#include "ui/FtpAccountFields.h"
#include "ui/SelectFTPFolderFrm.h"
#include "ui/UpDownEdit.h"
#include "ui/UploadFrm.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A publication of two files and three accounts in a fresh settings file;
// the dialog talks to a fake server.
class UploadFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Removing the settings file makes slots start again at 0, so the accounts below get slots
        // 0, 1 and 2.
        QFile::remove(ProgramIniPath());
        out = dir.path() + "/out/";
        for (const QString file : {"index.html", "files/a.txt"}) {
            QDir().mkpath(QFileInfo(out + file).path());
            QFile f(out + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(file.toUtf8());
        }
        TFtpAccountStore store(ProgramIniPath());
        // Hosts are stored as typed, with scheme and slash, so the tests can see the dialog clean
        // them before login.
        for (const char *label : {"one", "two", "three"})
            store.Add({label, QString("ftp://%1.example.org/").arg(label), "21", "http://www.example.org",
                       "user", "pass", "/example.org/public_html/books"});
        // Slot -1 keeps these values, password included, as the last-used entry shown once no
        // account is left.
        store.SaveUsed(-1, {"", "last.example.org", "2121", "", "lastuser", "lastpass", "/last"});
    }
    std::unique_ptr<TFTPTransferForm> MakeForm()
    {
        // The factory runs whenever the dialog needs a session, and fake points at the latest
        // session made.
        auto form = std::make_unique<TFTPTransferForm>(out, "My Book", nullptr, [this] {
            auto session = std::make_unique<FakeFtpSession>();
            // The remote folder already exists, so an upload goes straight to making My_Book.
            session->folders += {"/example.org", "/example.org/public_html", "/example.org/public_html/books"};
            fake = session.get();
            return session;
        });
        form->show();
        return form;
    }

    QTemporaryDir dir;
    QString out;
    FakePrompter prompter;
    FakeFtpSession *fake = nullptr;
};

} // namespace

TEST_F(UploadFrmTest, AnUploadEndsOnTheFinishedPanelWithTheWebAddress)
{
    auto form = MakeForm();
    ASSERT_EQ(form->cbxFTPAccountList->count(), 3);
    EXPECT_EQ(form->Fields->edtHostAddress->text(), "ftp://one.example.org/");
    form->btnNext->click();
    EXPECT_EQ(fake->lastLogin.Host, "one.example.org");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.value(0).text.toStdString();
    EXPECT_TRUE(form->pnlFinished->isVisible());
    EXPECT_FALSE(form->pnlUploading->isVisible());
    EXPECT_EQ(form->btnCancel->text(), "Close");
    EXPECT_EQ(form->Label8->text(), "Upload finished");
    // The folder label joins the host as typed with the remote folder.
    EXPECT_EQ(form->lblFTPDirectory->text(), "ftp://one.example.org/example.org/public_html/books");
    EXPECT_TRUE(form->lblPublicationURL->text().contains("http://www.example.org/books/My_Book"));
    EXPECT_TRUE(fake->files.contains("/example.org/public_html/books/My_Book/files/a.txt"));
    EXPECT_TRUE(form->lblSecurity->text().contains("not encrypted"));
    form->btnViewOnline->click();
    ASSERT_EQ(prompter.openedUrls.size(), 1);
    EXPECT_EQ(prompter.openedUrls[0].toString(), "http://www.example.org/books/My_Book");

    // The account used last is chosen by its slot next time, also after a delete before it.
    form->close();
    form = MakeForm();
    // Uploading with index 2 remembers slot 2; once slot 0 is disabled, "three" sits at position 1
    // but is still the one chosen.
    form->cbxFTPAccountList->setCurrentIndex(2);
    form->btnNext->click();
    EXPECT_TRUE(form->pnlFinished->isVisible());
    form->close();
    TFtpAccountStore(ProgramIniPath()).Disable(0);
    auto again = MakeForm();
    EXPECT_EQ(again->cbxFTPAccountList->currentText(), "three");

    // Without a web address there is no address to open or copy.
    again->Fields->edtHttpAddress->clear();
    // The upload still runs; only the address, and the buttons that use it, are missing.
    again->btnNext->click();
    ASSERT_TRUE(again->pnlFinished->isVisible());
    EXPECT_EQ(again->lblPublicationURL->text(), "You didn't enter the webstie domain.");
    EXPECT_FALSE(again->btnViewOnline->isEnabled());
    EXPECT_FALSE(again->btnCopyURL->isEnabled());
}

TEST_F(UploadFrmTest, FieldChecksAndRefusedLoginsSendNothing)
{
    auto form = MakeForm();
    // An empty port stops the dialog at the field check with a warning, and the fake's log stays
    // empty.
    form->Fields->edtPort->clear();
    form->btnNext->click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, "Please enter Port number.");
    EXPECT_EQ(prompter.messages[0].caption, "Upload");
    EXPECT_EQ(prompter.messages[0].icon, TMsgIcon::Warning);
    EXPECT_EQ(fake->log, QStringList());

    // A real server and a wrong password.
    QDir().mkpath(dir.path() + "/home");
    LocalFtpServer server(dir.path() + "/home");
    ASSERT_GT(server.port(), 0);
    // This dialog gets no fake factory; the account points it at the local server, which refuses
    // the wrong password.
    TFTPTransferForm real(out, "My Book");
    real.show();
    real.Fields->SetAccount({"", "ftp://127.0.0.1/", QString::number(server.port()), "", "user", "wrong", ""});
    real.btnNext->click();
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].text.startsWith(
        "Could not connect. Please check your FTP account information and try again."));
    EXPECT_EQ(prompter.messages[1].icon, TMsgIcon::Error);
    // After the refusal the entry panel is shown and Next works again.
    EXPECT_TRUE(real.pnlEntry->isVisible());
    EXPECT_TRUE(real.btnNext->isEnabled());
}

TEST_F(UploadFrmTest, AbortAndFailuresReturnToAccountEntry)
{
    auto form = MakeForm();
    // A blocking-queued click runs the button on the dialog's thread while the upload's thread
    // waits inside the fake, so the abort lands right after the given command is sent.
    const auto abortAt = [&](const QString &command) {
        fake->onCommand = [&, command](const QString &sent) {
            if (sent == command)
                QMetaObject::invokeMethod(form->btnAbort, [&] { form->btnAbort->click(); },
                                          Qt::BlockingQueuedConnection);
        };
    };
    // Abort during the walk: no message, the session ended, ready again.
    abortAt("STOR index.html");
    form->btnNext->click();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(fake->log.filter("STOR"), QStringList({"STOR index.html"}));
    // Ending the session sends QUIT as its last command.
    EXPECT_EQ(fake->log.last(), "QUIT");
    EXPECT_FALSE(fake->Connected());
    EXPECT_FALSE(form->pnlUploading->isVisible());
    EXPECT_TRUE(form->pnlEntry->isVisible());
    EXPECT_TRUE(form->btnNext->isEnabled());
    // The heading returns to the account entry text.
    EXPECT_EQ(form->Label8->text(), "Please enter FTP login information to upload your publication;");

    // A file the server refuses: its reason, then ready again.
    fake->onCommand = nullptr;
    // The same fake serves the next run, so failStorOf applies to it.
    fake->failStorOf = "a.txt";
    form->btnNext->click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith("Fail to upload.\r\n\r\n550 STOR a.txt failed."));
    EXPECT_TRUE(form->btnNext->isEnabled());
    EXPECT_FALSE(fake->Connected());

    // Every book folder name taken: the reason is said.
    fake->failStorOf.clear();
    // My_Book is already on the fake from the earlier runs, so adding My_Book1 to My_Book5 leaves
    // no free name.
    for (const char *name : {"My_Book1", "My_Book2", "My_Book3", "My_Book4", "My_Book5"})
        fake->folders += QString("/example.org/public_html/books/") + name;
    form->btnNext->click();
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].text.contains("My_Book and My_Book1 to My_Book5"));
    EXPECT_TRUE(form->pnlEntry->isVisible());

    // Cancel while files go: the upload stops, then the dialog closes.
    fake->folders.remove("/example.org/public_html/books/My_Book5");
    // Freeing My_Book5 lets this run start storing, and a Cancel during the first STOR stops the
    // upload and closes the dialog as rejected.
    fake->onCommand = [&](const QString &sent) {
        if (sent == "STOR index.html")
            QMetaObject::invokeMethod(form->btnCancel, [&] { form->btnCancel->click(); },
                                      Qt::BlockingQueuedConnection);
    };
    form->btnNext->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // Stores over all runs: the aborted run stored index.html, the refused run index.html and
    // a.txt, the run with no free name none, and the cancelled run index.html, so 1 + 2 + 0 + 1.
    EXPECT_EQ(fake->log.filter("STOR").size(), 1 + 2 + 1);  // one each run
    EXPECT_FALSE(fake->Connected());
}

TEST_F(UploadFrmTest, AccountButtonsAndTheSelectionAfterADelete)
{
    auto form = MakeForm();
    // Index 2 is slot 2, whose host is three.example.org.
    form->cbxFTPAccountList->setCurrentIndex(2);
    EXPECT_EQ(form->Fields->edtHostAddress->text(), "ftp://three.example.org/");
    form->btnDelFTPAccount->click();  // the prompter answers Yes
    // After the delete the selection moves to the item before it, "two" in slot 1, and its fields
    // are loaded.
    ASSERT_EQ(form->cbxFTPAccountList->count(), 2);
    EXPECT_EQ(form->cbxFTPAccountList->currentText(), "two");
    EXPECT_EQ(form->SelectedSlot(), 1);
    EXPECT_EQ(form->Fields->edtHostAddress->text(), "ftp://two.example.org/");

    // One No keeps the account; the two clicks after it are answered Yes and delete both remaining
    // accounts.
    prompter.answers = {TMsgResult::No};
    form->btnDelFTPAccount->click();
    EXPECT_EQ(form->cbxFTPAccountList->count(), 2);
    form->btnDelFTPAccount->click();
    form->btnDelFTPAccount->click();
    EXPECT_EQ(form->cbxFTPAccountList->count(), 0);
    // No account left: the last used values, the password not kept twice.
    EXPECT_EQ(form->Fields->edtHostAddress->text(), "last.example.org");
    EXPECT_EQ(form->Fields->edtPassword->text(), "lastpass");

    prompter.messages.clear();
    // With no account, Edit and Delete each say so, but Delete asks for confirmation first, which
    // gives three messages in this order.
    form->btnEditFTPAccount->click();
    form->btnDelFTPAccount->click();
    ASSERT_EQ(prompter.messages.size(), 3);
    EXPECT_EQ(prompter.messages[0].text, "No FTP Account!");
    EXPECT_EQ(prompter.messages[0].icon, TMsgIcon::Information);
    EXPECT_EQ(prompter.messages[1].text, "Are you sure to delete the current FTP Account?");
    EXPECT_EQ(prompter.messages[2].text, "No FTP Account!");
    // Slots 0 to 2 were handed out before, so a new account gets 3 even though none is live.
    EXPECT_EQ(TFtpAccountStore(ProgramIniPath()).Add({}), 3);  // slots are not reused
}

TEST_F(UploadFrmTest, TheFolderBrowserWalksAndMakesFolders)
{
    FakeFtpSession *browser = nullptr;
    // The browser gets its own factory, whose fake holds /www with a subfolder that has a blank in
    // its name.
    TSelectFTPFolderForm form({"h", 21, "u", "p"}, [&] {
        auto session = std::make_unique<FakeFtpSession>();
        session->folders += {"/www", "/www/My Books", "/www/My Books/old"};
        browser = session.get();
        return session;
    });
    // From the root the one folder listed is www; double-clicking it enters it, and My Books is
    // listed.
    ASSERT_TRUE(form.ConnectFolderBrowser());
    form.ListRemoteFolders();
    EXPECT_EQ(form.edtCurrentFolder->text(), "/");
    ASSERT_EQ(form.ListView1->count(), 1);
    emit form.ListView1->itemDoubleClicked(form.ListView1->item(0));
    ASSERT_EQ(form.ListView1->count(), 1);
    EXPECT_EQ(form.ListView1->item(0)->text(), "My Books");
    EXPECT_EQ(form.ChosenFolder(), "/www");
    // AskFolderName is replaced, so no input dialog opens.
    form.AskFolderName = [] { return QString("new"); };
    // The new folder is made inside /www and becomes the chosen one.
    form.btnNewFolder->click();
    EXPECT_TRUE(browser->folders.contains("/www/new"));
    EXPECT_EQ(form.ChosenFolder(), "/www/new");
    form.btnUp->click();
    EXPECT_EQ(form.edtCurrentFolder->text(), "/");

    // With the login refused, the browser shows the connect error under its own caption.
    browser->refuseLogin = true;
    EXPECT_FALSE(form.ConnectFolderBrowser());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text,
              "Could not connect. Please check your FTP account information and try again.");
    EXPECT_EQ(prompter.messages[0].caption, "Select Directory");
}

// Whether the label is drawn as a link is: in blue.
bool DrawnInBlue(QLabel *label)
{
    // Scans every pixel for one whose blue exceeds both red and green by more than 80: pure blue
    // (0, 0, 255) gives 255 and counts, while gray (128, 128, 128) gives 0 and does not.
    const QImage image = label->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() - std::max(c.red(), c.green()) > 80)
                return true;
        }
    return false;
}

// "Help?" opens the maker's upload help named in the program settings; while
// none is named it is off, drawn as off, says why, and opens nothing.
TEST_F(UploadFrmTest, HelpOpensOnlyTheUploadHelpTheSettingsName)
{
    {
        auto form = MakeForm();
        // Without an UploadHelpPage key the label is disabled, is drawn without link colour and
        // gives the reason in its tooltip.
        EXPECT_FALSE(form->lblHTTP->isEnabled());
        EXPECT_EQ(form->lblHTTP->text(), "Help?");
        EXPECT_FALSE(DrawnInBlue(form->lblHTTP));
        EXPECT_EQ(form->lblHTTP->toolTip(), "No address is set for this in the program settings");
        // Emitting linkActivated directly reaches the handler even though the label is disabled,
        // and still nothing opens.
        emit form->lblHTTP->linkActivated("help");
        EXPECT_TRUE(prompter.openedUrls.isEmpty());
    }
    IniFile(ProgramIniPath()).WriteString("Maker", "UploadHelpPage", "https://maker.example/help/ftp");
    auto form = MakeForm();
    // The key is deleted right after the form reads it at construction; the form keeps the
    // address, while later tests start without it.
    IniFile(ProgramIniPath()).DeleteKey("Maker", "UploadHelpPage");
    EXPECT_TRUE(form->lblHTTP->isEnabled());
    EXPECT_TRUE(DrawnInBlue(form->lblHTTP));
    emit form->lblHTTP->linkActivated("help");
    EXPECT_EQ(prompter.openedUrls, QList<QUrl>{QUrl("https://maker.example/help/ftp")});
}
