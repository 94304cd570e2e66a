// The link and button dialogs, offscreen: what each type shows, the "More
// Settings" part, OK with a failing check, OK and Cancel and what they write.
#include "FakePrompter.h"
#include "common/IniFile.h"
#include "ui/AddLinkFrm.h"
#include "ui/ButtonPropertyFrm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// Each test gets a fresh temporary folder: the project folder is "book/" inside it, with the
// trailing slash, and the settings file program.ini sits next to it. That file does not exist
// until a form writes it, so QFileInfo::exists(Ini()) shows whether OK or Cancel wrote anything.
class LinkFormTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Records the messages the forms show. Tests count prompts.messages to learn how many checks
    // refused OK, and fill openAnswers to answer file pickers.
    FakePrompter prompts;
    TMediaStepContext context;

    void SetUp() override { context.ProjectFolder = dir.filePath("book") + "/"; }
    QString Ini() const { return dir.filePath("program.ini"); }
    std::unique_ptr<TAddLinkForm> Form(const TLinkDialogValues &values = {})
    {
        return std::make_unique<TAddLinkForm>(values, context, Ini());
    }
};

TEST_F(LinkFormTest, EachLinkTypeShowsItsFields)
{
    auto form = Form();
    // One row per cbxLinkType index: the destination label expected (empty means it is not
    // checked), which fields are visible to the form, and the height of the upper panel.
    struct Case
    {
        int position;
        QString label;
        bool url, page, email, target, source, memo, windowColor;
        int upper;
    } const cases[] = {
        {lpWeb, "Link:", true, false, false, true, false, false, false, 80},
        {lpPage, "Page Number:", false, true, false, false, false, false, false, 80},
        {lpEmail, "Email Address:", false, false, true, false, false, false, false, 80},
        {lpAudio, "", false, false, false, false, true, false, false, 223},
        {lpVideo, "", false, false, false, false, true, false, false, 223},
        {lpImage, "", false, false, false, false, true, false, true, 223},
        {lpMessage, "", false, false, false, false, false, true, true, 223},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        form->cbxLinkType->setCurrentIndex(c.position);
        // isVisibleTo is measured against the form because the form is never shown, and plain
        // isVisible would be false for every widget.
        const QWidget *f = form.get();
        if (!c.label.isEmpty()) {
            EXPECT_EQ(form->lblDestination->text(), c.label);
        }
        EXPECT_EQ(form->edtURL->isVisibleTo(f), c.url);
        EXPECT_EQ(form->edtPageNumber->isVisibleTo(f), c.page);
        EXPECT_EQ(form->edtEmailAddress->isVisibleTo(f), c.email);
        EXPECT_EQ(form->cbxTarget->isVisibleTo(f), c.target);
        EXPECT_EQ(form->grpSource->isVisibleTo(f), c.source);
        EXPECT_EQ(form->mmoMessage->isVisibleTo(f), c.memo);
        // The popup width field uses the memo flag, so it is expected exactly where the message
        // memo is.
        EXPECT_EQ(form->edtPopupWidth->isVisibleTo(f), c.memo);
        EXPECT_EQ(form->shpWindowColor->isVisibleTo(f), c.windowColor);
        EXPECT_EQ(form->pnlUpper->height(), c.upper);
    }
    // Video links offer online videos; choosing one hides the browse button.
    form->cbxLinkType->setCurrentIndex(lpVideo);
    // Video links list three source types. Switching to audio leaves two and resets the choice to
    // spLocal, as the checks below show.
    ASSERT_EQ(form->cbxSourceType->count(), 3);
    form->cbxSourceType->setCurrentIndex(spYouTube);
    EXPECT_FALSE(form->btnBrowse->isVisibleTo(form.get()));
    EXPECT_EQ(form->edtFileName->width(), 100);
    EXPECT_TRUE(form->lblHint->text().startsWith("Please input an 11-character YouTube video ID."));
    form->cbxLinkType->setCurrentIndex(lpAudio);
    EXPECT_EQ(form->cbxSourceType->count(), 2);
    EXPECT_EQ(form->cbxSourceType->currentIndex(), spLocal);
    EXPECT_EQ(form->lblSourceType->text(), "Audio Source Type:");
}

TEST_F(LinkFormTest, MoreSettingsOpensAndClosesTheRolloverGroups)
{
    auto form = Form();
    const QWidget *f = form.get();
    EXPECT_EQ(form->btnMoreSettings->text(), "+ &More Settings");
    EXPECT_FALSE(form->grpRollover->isVisibleTo(f));
    // While closed, OK sits on the same row as the More Settings button.
    EXPECT_EQ(form->btnOK->y(), form->btnMoreSettings->y());
    const int closedHeight = form->height();

    form->btnMoreSettings->click();
    EXPECT_EQ(form->btnMoreSettings->text(), "- &More Settings");
    EXPECT_TRUE(form->grpRollover->isVisibleTo(f));
    EXPECT_TRUE(form->grpRollout->isVisibleTo(f));
    // The group starts 10 pixels under the button and OK 8 pixels under the group;
    // geometry().bottom() + 1 is the first row below a widget, so a button ending at row 300 puts
    // the group at y 311.
    EXPECT_EQ(form->grpRollover->y(), form->btnMoreSettings->geometry().bottom() + 1 + 10);
    EXPECT_EQ(form->btnOK->y(), form->grpRollover->geometry().bottom() + 1 + 8);
    EXPECT_GT(form->height(), closedHeight);
    EXPECT_GT(form->ckbClickSound->y(), form->grpRollout->geometry().bottom());

    form->btnMoreSettings->click();
    EXPECT_FALSE(form->grpRollover->isVisibleTo(f));
    // A second click closes the groups and gives back exactly the closed height.
    EXPECT_EQ(form->height(), closedHeight);
}

TEST_F(LinkFormTest, OkChecksTheInputThenWritesTheSettingsAndCancelWritesNothing)
{
    {
        auto form = Form();
        form->cbxLinkType->setCurrentIndex(lpWeb);
        form->edtURL->setText("www.example.com");
        // Cancel rejects the dialog and never creates the settings file.
        form->btnCancel->click();
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_FALSE(QFileInfo::exists(Ini()));
    }
    auto form = Form();
    form->cbxLinkType->setCurrentIndex(lpWeb);
    form->edtURL->setText("www.example.com");
    form->btnOKClick();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "Please input a valid URL. don't forget the http://.");
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(Ini()));

    form->edtURL->setText("https://example.com/");
    // Index 0 of the target list is stored as "_self" (checked after OK).
    form->cbxTarget->setCurrentIndex(0);
    // Opens the rollover groups so their controls can be set before OK.
    form->btnMoreSettingsClick();
    form->tbRolloverOpacity->setValue(70);
    EXPECT_EQ(form->lblRolloverOpacity->text(), "70%");
    // ChooseColor is replaced so no real colour dialog opens; clicking the rollout swatch stores
    // whatever value the stub returns.
    form->ChooseColor = [](TColorValue) { return std::optional<TColorValue>(0x0000FF); };
    emit form->shpRolloutColor->Clicked();
    form->btnOKClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    TLinkInfo link;
    // StoreLinkRecord turns the dialog's values into a TLinkInfo, which is where the chosen
    // opacity, colour and target are checked.
    StoreLinkRecord(form->Values(), link);
    EXPECT_EQ(link.LinkType, TLinkType::Web);
    EXPECT_EQ(link.URL, "https://example.com/");
    EXPECT_EQ(link.Target, "_self");
    EXPECT_EQ(link.RolloverOpacity, 70);
    EXPECT_EQ(link.RolloutColor, 0x0000FF);
    IniFile ini(Ini());
    // An accepted OK writes a LinkSettings section in which LinkType holds the combo index.
    EXPECT_EQ(ini.ReadInteger("LinkSettings", "LinkType", -1), lpWeb);
    EXPECT_EQ(ini.ReadString("LinkSettings", "URL", ""), "https://example.com/");
}

// OK with an empty file field asks for the file the link or button plays,
// names no missing file, and keeps the dialog open on that field.
TEST_F(LinkFormTest, AnEmptyFileFieldAsksForAFileOfTheKind)
{
    auto link = Form();
    link->cbxLinkType->setCurrentIndex(lpVideo);
    link->cbxSourceType->setCurrentIndex(spLocal);
    link->edtFileName->clear();
    link->btnOKClick();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "Please choose a video file.");
    EXPECT_NE(link->result(), QDialog::Accepted);

    // The button form shares the same prompter and settings path, so its refusal is the second
    // message.
    auto button = std::make_unique<TButtonPropertyForm>(TButtonDialogValues{}, context, Ini());
    button->cbxButtonType->setCurrentIndex(bpAudio);
    button->cbxSourceType->setCurrentIndex(spLocal);
    button->edtFileName->clear();
    button->btnOKClick();
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[1].text, "Please choose an audio file.");
    EXPECT_NE(button->result(), QDialog::Accepted);
    // Neither refused OK created the settings file.
    EXPECT_FALSE(QFileInfo::exists(Ini()));
}

// An address OK refused is not remembered, also when OK then passes with
// another link type: the next dialog (after a restart too) does not offer it.
TEST_F(LinkFormTest, ARefusedAddressIsNotOfferedAgain)
{
    {
        // The first dialog starts from LoadLinkSettings on a file that does not exist yet, and its
        // accepted OK stores the address to be remembered.
        auto form = Form(LoadLinkSettings(IniFile(Ini())));
        form->cbxLinkType->setCurrentIndex(lpWeb);
        form->edtURL->setText("https://remembered.example/");
        form->btnOKClick();
        ASSERT_EQ(form->result(), QDialog::Accepted);
    }
    auto form = Form(LoadLinkSettings(IniFile(Ini())));
    form->cbxLinkType->setCurrentIndex(lpWeb);
    form->edtURL->setText("www.refused.example");
    // Refused twice, once for a web address without a scheme and once for an email without an at
    // sign, before a page link passes.
    form->btnOKClick();
    ASSERT_EQ(prompts.messages.size(), 1);
    form->cbxLinkType->setCurrentIndex(lpEmail);
    form->edtEmailAddress->setText("no-at-sign.example");
    form->btnOKClick();
    ASSERT_EQ(prompts.messages.size(), 2);
    form->cbxLinkType->setCurrentIndex(lpPage);
    form->edtPageNumber->setValue(4);
    form->btnOKClick();
    ASSERT_EQ(form->result(), QDialog::Accepted);

    // The next dialog reads the type and page number of the last accepted OK, the address from the
    // first dialog, and no refused email.
    auto next = Form(LoadLinkSettings(IniFile(Ini())));
    EXPECT_EQ(next->cbxLinkType->currentIndex(), lpPage);
    EXPECT_EQ(next->edtURL->text(), "https://remembered.example/");
    EXPECT_EQ(next->edtEmailAddress->text(), "");
    EXPECT_EQ(next->edtPageNumber->value(), 4);
}

TEST_F(LinkFormTest, AnExistingMessageLinkOpensWithItsRolloverBoxTicked)
{
    TLinkInfo link;
    link.LinkType = TLinkType::HoverMessage;
    link.URL = "<p>Hello</p>";
    link.PopupWidth = 320;
    link.PopupHeight = 240;
    link.Target = "_top";
    TLinkDialogValues values;
    // LoadLinkRecord fills the dialog values from an existing record; a HoverMessage opens as
    // lpMessage with its rollover box ticked.
    LoadLinkRecord(values, link);
    auto form = Form(values);
    EXPECT_EQ(form->cbxLinkType->currentIndex(), lpMessage);
    EXPECT_TRUE(form->ckbShowOnRollover->isChecked());
    EXPECT_EQ(form->mmoMessage->toPlainText(), "<p>Hello</p>");
    EXPECT_EQ(form->edtPopupWidth->value(), 320);
    // The record's target is "_top", yet the combo is expected to read "_blank" for this message
    // link.
    EXPECT_EQ(form->cbxTarget->currentText(), "_blank");
}

// Reuses the link fixture's folder, prompter and settings path; Button builds the button dialog
// from the given values.
class ButtonFormTest : public LinkFormTest
{
protected:
    std::unique_ptr<TButtonPropertyForm> Button(const TButtonDialogValues &values = {})
    {
        return std::make_unique<TButtonPropertyForm>(values, context, Ini());
    }
};

TEST_F(ButtonFormTest, EachActionShowsItsPanel)
{
    auto form = Button();
    const QWidget *f = form.get();
    // The default button type shows the file panel with the audio source label.
    EXPECT_TRUE(form->pnlFile->isVisibleTo(f));
    EXPECT_EQ(form->lblSourceType->text(), "Audio Source Type:");
    form->cbxButtonType->setCurrentIndex(bpMessage);
    EXPECT_TRUE(form->pnlMessage->isVisibleTo(f));
    EXPECT_TRUE(form->pnlWindowColor->isVisibleTo(f));
    EXPECT_FALSE(form->pnlFile->isVisibleTo(f));
    form->cbxButtonType->setCurrentIndex(bpLink);
    EXPECT_TRUE(form->pnlLink->isVisibleTo(f));
    EXPECT_TRUE(form->cbxTarget->isVisibleTo(f));
    EXPECT_EQ(form->edtURL->text(), "http://");
    form->cbxButtonType->setCurrentIndex(bpEmail);
    EXPECT_EQ(form->lblLink->text(), "Email Address:");
    EXPECT_EQ(form->edtEmailAddress->text(), "mailto:");
    EXPECT_FALSE(form->cbxTarget->isVisibleTo(f));
    // The icon file field is enabled only while the custom icon box is ticked.
    EXPECT_FALSE(form->edtIconFile->isEnabled());
    form->ckbCustomIcon->setChecked(true);
    EXPECT_TRUE(form->edtIconFile->isEnabled());
}

TEST_F(ButtonFormTest, OkChecksTheLinkAndKeepsAnUnknownTarget)
{
    TButtonInfo button;
    button.ButtonType = TButtonType::Link;
    button.FileName = "http://";
    button.Target = "_parent";
    TButtonDialogValues values;
    LoadButtonRecord(values, button);
    auto form = Button(values);
    EXPECT_EQ(form->cbxButtonType->currentIndex(), bpLink);
    // "_parent" is not one of the combo's entries, so no entry is selected, yet it is kept when
    // the record is written back (checked after OK).
    EXPECT_EQ(form->cbxTarget->currentIndex(), -1);
    form->btnOKClick();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "Please input a valid link!");
    EXPECT_NE(form->result(), QDialog::Accepted);

    form->edtURL->setText("https://example.com");
    form->btnOKClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    TButtonInfo back = button;
    // "/prog/" is passed as the program folder; with no custom icon the link button gets that
    // folder's images/openlink.png.
    StoreButtonRecord(form->Values(), "/prog/", back);
    EXPECT_EQ(back.Target, "_parent");
    EXPECT_EQ(back.FileName, "https://example.com");
    EXPECT_EQ(back.IconFileName, "/prog/images/openlink.png");
    EXPECT_EQ(IniFile(Ini()).ReadInteger("ButtonSettings", "ButtonType", -1), bpLink);
}

TEST_F(ButtonFormTest, ABrowsedFileNamesAnEmptyRolloverTextAndCancelWritesNothing)
{
    auto form = Button();
    // Queues the answer the file picker returns when Browse is clicked.
    prompts.openAnswers = {{dir.filePath("music/tone.wav")}};
    form->btnBrowseClick();
    EXPECT_EQ(form->edtFileName->text(), dir.filePath("music/tone.wav"));
    // The rollover text was empty, so it takes the chosen file's name.
    EXPECT_EQ(form->edtRolloverText->text(), "tone.wav");
    // The folder of the choice is remembered for the next picker.
    EXPECT_EQ(IniFile(Ini()).ReadString("Options", "LastAudioPath", ""), dir.filePath("music") + "/");
    // The file that Browse wrote is removed so the next check sees only what Cancel writes.
    QFile::remove(Ini());
    form->btnCancel->click();
    EXPECT_FALSE(QFileInfo::exists(Ini()));
}

} // namespace
