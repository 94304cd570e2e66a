/*
 * Exercises the Settings dialog against a temporary book folder and a separate program settings
 * file, both made fresh for each test by the fixture. Some tests show a form directly to inspect
 * its widgets; others run it through ShowSettings as the main window does, act inside its modal
 * loop and then read the saved files. Nested dialogs and pickers are answered through replaceable
 * hooks or an inner AnswerModal. FakePrompter records each message box, so tests can count and
 * compare warnings. The tests outside the fixture check the gutter-page and banner dialogs on
 * their own.
 */
#include "FakePrompter.h"
#include "ModalAnswer.h"
#include "TestPaths.h"
#include "book/BookXmlLines.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "ui/GutterShadowFrm.h"
#include "ui/OptionFrm.h"
#include "ui/RightBannerFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// An unreadable or missing file gives an empty array, so a before-and-after comparison also
// notices a file that was removed.
QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A book folder with five pages of search text, its settings file and a
// program settings file of its own.
class OptionFrmTest : public ::testing::Test
{
protected:
    // The book settings file holds only DPI and LogoImage, so any other key a test finds there was
    // written by the dialog.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("book/data");
        context.ProjectFolder = dir.path() + "/book/";
        context.PageCount = 5;
        context.ProgramIni = dir.filePath("Quillora.ini");
        context.PersonalFolder = dir.path();
        // Theme images come from the program's own images folder and a per-test user folder.
        context.Themes = ThemeRoots{testpaths::programFolder() + "images/", dir.path() + "/userimages/"};
        settingsFile = dir.filePath("book/book.qzp");
        const QString logo = dir.filePath("logo.png");
        // The logo is a real PNG so that the file named by LogoImage exists.
        ASSERT_TRUE(QImage(20, 10, QImage::Format_RGB32).save(logo, "png"));
        ASSERT_TRUE(WriteBytesFile(settingsFile, ("[Settings]\r\nDPI=120\r\nLogoImage=" + logo + "\r\n").toUtf8()));
        QStringList search = {"<search>"};
        for (int p = 1; p <= 5; ++p)
            search << bookxml::SearchPageLines(p, QString("text of page %1").arg(p));
        search << "</search>";
        // Five pages of text let the gutter dialog list page texts, which a test checks as "text
        // of page 5".
        ASSERT_TRUE(WriteBytesFile(context.ProjectFolder + "data/search.xml", search.join("\r\n").toUtf8()));
    }

    // Builds a form from the current context without the modal path, loads the book settings and
    // shows it; the returned pointer owns the form. Apply must be off right after this, which
    // WhichChangesEnableApply asserts before each change.
    std::unique_ptr<TOptionForm> shownForm()
    {
        auto form = std::make_unique<TOptionForm>(context);
        form->FSettingsFile = settingsFile;
        form->LoadSettings(settingsFile);
        form->show();
        return form;
    }

    // Runs the Settings dialog as the window does; act works in the open dialog.
    bool runDialog(const std::function<void(TOptionForm &)> &act)
    {
        // Holds what ShowSettings returns; in these tests it is true only for a dialog ended with
        // OK.
        bool confirmed = false;
        AnswerModal<TOptionForm>([&] { confirmed = ShowSettings(settingsFile, context, nullptr); },
                                 [&](TOptionForm *form) {
                                     act(*form);
                                     if (form->isVisible())
                                         form->reject();  // a test that left it open ends as Cancel would
                                 });
        return confirmed;
    }

    // Runs a modal dialog opened by trigger, acting in it first.
    template <class Dialog> static void inModal(const std::function<void()> &trigger, const std::function<void(Dialog &)> &act)
    {
        // Adapts the pointer that AnswerModal hands over to the reference that act takes.
        AnswerModal<Dialog>(trigger, [&](Dialog *dialog) { act(*dialog); });
    }

    QString setting(const QString &file, const QString &key) const
    {
        // The "<missing>" default lets a test tell an absent key from an empty value.
        return IniFile(file).ReadString("Settings", key, "<missing>");
    }

    QTemporaryDir dir;
    TOptionContext context;
    QString settingsFile;
    // The prompter lives as long as the fixture, so messages from every dialog opened in one test
    // are collected in order.
    FakePrompter prompter;
};

TEST_F(OptionFrmTest, WhichChangesEnableApply)
{
    struct Case
    {
        const char *what;
        std::function<void(TOptionForm &)> change;
        bool enables;
    };
    // Each case gets a fresh form, so one change never carries Apply into the next; the false
    // cases are controls whose changes leave Apply off.
    const Case cases[] = {
        {"typing into an edit", [](TOptionForm &f) { QTest::keyClicks(f.findChild<QLineEdit *>("edtBookAuthor"), "Ann"); }, true},
        {"a spin edit", [](TOptionForm &f) { f.findChild<QSpinBox *>("edtDPI")->setValue(200); }, true},
        {"clicking a listed check box", [](TOptionForm &f) { f.findChild<QCheckBox *>("ckbRTL")->click(); }, true},
        {"the gutter shadow box, which goes from none to all pages",
         [](TOptionForm &f) {
             // Starting from Unchecked, one click must land on Checked, not on the partial state.
             f.ckbGutterShadow->setCheckState(Qt::Unchecked);
             f.ckbGutterShadow->click();
             EXPECT_EQ(f.ckbGutterShadow->checkState(), Qt::Checked);
         },
         true},
        {"choosing a language", [](TOptionForm &f) { emit f.findChild<QComboBox *>("cbxLanguage")->activated(2); }, true},
        {"the default colour button", [](TOptionForm &f) { f.findChild<QPushButton *>("btnDefaultWindowColor")->click(); }, true},
        {"a click into the rollover text", [](TOptionForm &f) { QTest::mouseClick(f.findChild<QLineEdit *>("edtRolloverText"), Qt::LeftButton); }, true},
        {"typing into the rollover text", [](TOptionForm &f) { f.findChild<QLineEdit *>("edtRolloverText")->setText("x"); }, false},
        {"the Zoom tab's lists", [](TOptionForm &f) { f.findChild<QComboBox *>("cbxDefaultZoomLevel")->setCurrentIndex(4); }, false},
        {"auto flip on start", [](TOptionForm &f) { f.findChild<QCheckBox *>("cbxStartAutoFlip")->click(); }, false},
        {"password protection", [](TOptionForm &f) { f.findChild<QCheckBox *>("cbxPasswordProtection")->click(); }, false},
        {"the flip speed bar", [](TOptionForm &f) { f.findChild<QSlider *>("tkbFlipSpeed")->setValue(20); }, false},
    };
    // A new form per case is made here and freed at the end of each pass.
    for (const Case &c : cases) {
        auto form = shownForm();
        ASSERT_FALSE(form->btnApply->isEnabled()) << c.what;
        c.change(*form);
        EXPECT_EQ(form->btnApply->isEnabled(), c.enables) << c.what;
    }
}

TEST_F(OptionFrmTest, OkSavesTheBookAndTheProgramSettings)
{
    const bool confirmed = runDialog([](TOptionForm &f) {
        // The zoom list does not turn Apply on, yet OK still saves it, as DefaultZoomLevel shows
        // below.
        f.findChild<QComboBox *>("cbxDefaultZoomLevel")->setCurrentIndex(4);  // Apply stays off
        EXPECT_FALSE(f.btnApply->isEnabled());
        // PickColour stands in for the colour dialog; returning true accepts the red it sets.
        f.PickColour = [](QColor &colour) {
            colour = QColor(255, 0, 0);
            return true;
        };
        f.findChild<QPushButton *>("btnTooltipColor")->click();
        EXPECT_TRUE(f.btnApply->isEnabled());
        f.findChild<QPlainTextEdit *>("mmoAboutUs")->setPlainText("first\nsecond");
        f.btnOK->click();
    });
    EXPECT_TRUE(confirmed);
    // Colours are stored as integers with red in the low byte, so pure red is saved as 255.
    EXPECT_EQ(setting(settingsFile, "TooltipColor"), "255");  // red in the low byte
    // Memo text is stored with CRLF line breaks and then base64, so "first\nsecond" is saved as
    // the base64 of "first\r\nsecond".
    EXPECT_EQ(setting(settingsFile, "AboutUs"), QString::fromLatin1(QByteArray("first\r\nsecond").toBase64()));
    EXPECT_EQ(setting(settingsFile, "DefaultZoomLevel"), "4");
    // DPI keeps the 120 from the file, showing that untouched values survive the save.
    EXPECT_EQ(setting(settingsFile, "DPI"), "120");
    // OK copies the values into the program settings file as well.
    EXPECT_EQ(setting(context.ProgramIni, "DefaultZoomLevel"), "4");
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(OptionFrmTest, CancelWritesNothingButKeepsWhatApplySaved)
{
    const QByteArray before = bytesOf(settingsFile);
    EXPECT_FALSE(runDialog([](TOptionForm &f) {
        f.findChild<QSpinBox *>("edtDPI")->setValue(222);
        // Restore Default changes only what the form shows; after Cancel the book file is byte for
        // byte the same and no program settings file is created.
        f.btnRestoreDefault->click();
        f.btnCancel->click();
    }));
    EXPECT_EQ(bytesOf(settingsFile), before);
    EXPECT_FALSE(QFile::exists(context.ProgramIni));

    EXPECT_FALSE(runDialog([](TOptionForm &f) {
        f.findChild<QSpinBox *>("edtDPI")->setValue(222);
        // Apply saves both files at once and turns itself off; the later 111 is dropped by Cancel,
        // so 222 stays in each file.
        f.btnApply->click();
        EXPECT_FALSE(f.btnApply->isEnabled());
        f.findChild<QSpinBox *>("edtDPI")->setValue(111);
        f.btnCancel->click();
    }));
    EXPECT_EQ(setting(settingsFile, "DPI"), "222");
    EXPECT_EQ(setting(context.ProgramIni, "DPI"), "222");
}

// Apply checks what OK checks: otherwise Apply then Cancel would keep a
// protected book without a password.
TEST_F(OptionFrmTest, ApplyRefusesWhatOkRefuses)
{
    const QByteArray before = bytesOf(settingsFile);
    EXPECT_FALSE(runDialog([](TOptionForm &f) {
        // Turning protection on without giving a password is what both buttons must refuse.
        f.findChild<QCheckBox *>("cbxPasswordProtection")->click();
        f.findChild<QLineEdit *>("edtBookAuthor")->setText("Ann");
        f.btnApply->click();
        // A refused Apply stays enabled and moves to the Advanced tab; moving to tab 0 before OK
        // shows that OK moves back there too.
        EXPECT_TRUE(f.btnApply->isEnabled());
        EXPECT_EQ(f.PageControl1->currentIndex(), int(SettingsTab::Advanced));
        f.PageControl1->setCurrentIndex(0);
        f.btnOK->click();
        // A refused OK keeps the dialog open, so the test ends it as Cancel.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.PageControl1->currentIndex(), int(SettingsTab::Advanced));
    }));
    EXPECT_EQ(bytesOf(settingsFile), before);
    // Exactly two warnings, one from Apply and one from OK; the book file is unchanged because
    // neither saved.
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0].text, "Please enter a password!");
    EXPECT_EQ(prompter.messages[0].icon, TMsgIcon::Warning);
}

// Checking the whole-PDF download offers the last imported PDF; when that
// file is gone, OK names it and shows the Navigation tab.
TEST_F(OptionFrmTest, WholePdfDownloadOffersTheLastImportedPdf)
{
    // The last imported PDF is read from the Options section of the book settings file, and it
    // names a file that is never made.
    IniFile(settingsFile).WriteString("Options", "LastPDFFileName", dir.filePath("gone.pdf"));
    EXPECT_FALSE(runDialog([&](TOptionForm &f) {
        auto *pdf = f.findChild<QLineEdit *>("edtPDFFileName");
        EXPECT_FALSE(pdf->isEnabled());
        f.findChild<QCheckBox *>("cbxDownloadEntirePDF")->click();
        EXPECT_TRUE(pdf->isEnabled());
        EXPECT_EQ(pdf->text(), dir.filePath("gone.pdf"));
        f.btnOK->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.PageControl1->currentIndex(), int(SettingsTab::Navigation));
    }));
    ASSERT_EQ(prompter.messages.size(), 1);
    // The file name follows a blank line made of CRLF pairs.
    EXPECT_EQ(prompter.messages[0].text, "PDF file File is not found!\r\n\r\n" + dir.filePath("gone.pdf"));
}

TEST_F(OptionFrmTest, PresentationGreysButKeepsTheChecksItSaves)
{
    EXPECT_TRUE(runDialog([](TOptionForm &f) {
        auto *rtl = f.findChild<QCheckBox *>("ckbRTL");
        rtl->click();
        // View type 1 greys RTL and gutter shadow but keeps their checks, and OK still saves both
        // as 1.
        f.findChild<QComboBox *>("cbxViewType")->setCurrentIndex(1);
        EXPECT_FALSE(rtl->isEnabled());
        EXPECT_FALSE(f.ckbGutterShadow->isEnabled());
        EXPECT_TRUE(rtl->isChecked());
        f.findChild<QCheckBox *>("ckbSaveAsPDF")->click();  // off
        // Turning off Save as PDF greys the whole-PDF download box.
        EXPECT_FALSE(f.findChild<QCheckBox *>("cbxDownloadEntirePDF")->isEnabled());
        f.btnOK->click();
    }));
    EXPECT_EQ(setting(settingsFile, "ViewType"), "1");
    EXPECT_EQ(setting(settingsFile, "RightToLeft"), "1");
    EXPECT_EQ(setting(settingsFile, "GutterShadow"), "1");
    EXPECT_EQ(setting(settingsFile, "SaveAsPDFButton"), "0");
}

TEST_F(OptionFrmTest, BannerRowsAreAddedEditedAndDeleted)
{
    EXPECT_TRUE(runDialog([](TOptionForm &f) {
        QList<BannerRow> answers = {{"/b/one.png", "http://one", "3", "10", "20"},
                                    {"/b/two.png", "http://two", "4", "30", "40"},
                                    {"/b/three.swf", "http://three", "9", "728", "90"}};
        QList<BannerRow> offered;
        // EditBannerRow stands in for the banner dialog: it records every row offered and answers
        // with the next of the three prepared rows.
        f.EditBannerRow = [&](BannerRow &row, bool) {
            offered << row;
            row = answers.takeFirst();
            return true;
        };
        f.findChild<QCheckBox *>("ckbShowAdvertisingTopbar")->click();
        auto *add = f.findChild<QPushButton *>("btnAddTopBanner");
        add->click();
        add->click();
        EXPECT_EQ(offered[0], (BannerRow{"", "http://www.", "5", "0", "0"}));
        QTableWidget *grid = f.grdTopBanner;
        ASSERT_EQ(grid->rowCount(), 2);

        // Without a focused row Edit and Delete do nothing.
        grid->setCurrentCell(-1, -1);
        // With no current cell neither the hook nor a deletion runs, so offered stays at two rows.
        f.findChild<QPushButton *>("btnEditTopBanner")->click();
        f.findChild<QPushButton *>("btnDeleteTopBanner")->click();
        EXPECT_EQ(offered.size(), 2);
        EXPECT_EQ(grid->rowCount(), 2);

        grid->setCurrentCell(1, 0);
        f.findChild<QPushButton *>("btnEditTopBanner")->click();
        // Editing offers the row with empty width and height, and the answer then replaces row 1
        // with the third prepared row.
        EXPECT_EQ(offered[2], (BannerRow{"/b/two.png", "http://two", "4", "", ""}));
        grid->setCurrentCell(0, 0);
        // Deleting row 0 leaves only the edited row, saved as TopBanner0 with a count of 1 and no
        // TopBanner1 section.
        f.findChild<QPushButton *>("btnDeleteTopBanner")->click();
        EXPECT_EQ(grid->rowCount(), 1);
        f.btnOK->click();
    }));
    const IniFile ini(settingsFile);
    EXPECT_EQ(ini.ReadString("Settings", "TopBannerCount", ""), "1");
    EXPECT_EQ(ini.ReadString("TopBanner0", "ImageFile", ""), "/b/three.swf");
    EXPECT_EQ(ini.ReadString("TopBanner0", "Width", ""), "728");
    EXPECT_FALSE(ini.SectionExists("TopBanner1"));
}

// The page choice travels with the dialog's values: Cancel forgets it, OK saves it.
TEST_F(OptionFrmTest, GutterChoiceIsSavedWithTheSettingsOnly)
{
    auto chooseGutterPages = [](TOptionForm &f) {
        inModal<TGutterShadowForm>([&] { f.findChild<QPushButton *>("btnSetGutterShadow")->click(); },
                                   [](TGutterShadowForm &g) {
                                       // Column 1 of the gutter grid shows each page's search
                                       // text; row 4 is page 5.
                                       EXPECT_EQ(g.grdPages->item(4, 1)->text(), "text of page 5");
                                       g.SetRow(1, false);  // pages 2 and 3
                                       g.accept();
                                   });
        // After a partial choice the box shows the partial state and Apply turns on.
        EXPECT_EQ(f.ckbGutterShadow->checkState(), Qt::PartiallyChecked);
        EXPECT_TRUE(f.btnApply->isEnabled());
    };
    EXPECT_FALSE(runDialog([&](TOptionForm &f) {
        chooseGutterPages(f);
        f.btnCancel->click();
    }));
    // Cancel leaves the key absent from the book file.
    EXPECT_EQ(setting(settingsFile, "GutterShadowState"), "<missing>");

    EXPECT_TRUE(runDialog([&](TOptionForm &f) {
        chooseGutterPages(f);
        f.btnOK->click();
    }));
    EXPECT_EQ(setting(settingsFile, "GutterShadowState"), "0,3,4");
    // A partial choice is stored as GutterShadowGrayed 1 and GutterShadow 0 next to the row list,
    // which also reaches the program settings file.
    EXPECT_EQ(setting(settingsFile, "GutterShadowGrayed"), "1");
    EXPECT_EQ(setting(settingsFile, "GutterShadow"), "0");
    EXPECT_EQ(setting(context.ProgramIni, "GutterShadowState"), "0,3,4");

    // Opened again, the dialog shows the stored pages.
    EXPECT_FALSE(runDialog([&](TOptionForm &f) {
        inModal<TGutterShadowForm>([&] { f.findChild<QPushButton *>("btnSetGutterShadow")->click(); },
                                   [](TGutterShadowForm &g) {
                                       // Reopening reads the stored list back into rows; rejecting
                                       // the gutter dialog leaves Apply off.
                                       EXPECT_EQ(g.Rows(), (QList<bool>{true, false, false, true, true}));
                                       g.reject();
                                   });
        EXPECT_FALSE(f.btnApply->isEnabled());
    }));
}

TEST_F(OptionFrmTest, GutterButtonOfABookWithoutPagesOnlyWarns)
{
    // The page count must change before shownForm, because the form is built from the context.
    context.PageCount = 0;
    auto form = shownForm();
    form->findChild<QPushButton *>("btnSetGutterShadow")->click();
    ASSERT_EQ(prompter.messages.size(), 1);
    // With no pages the button only warns: no gutter dialog opens and Apply stays off.
    EXPECT_EQ(prompter.messages[0].text, "Please click \"Add PDF\" button to load PDF or images first.");
    EXPECT_FALSE(form->btnApply->isEnabled());
}

TEST(GutterShadowForm, CheckAllAndFacingPages)
{
    const QStringList texts = {"1", "2", "3", "4", "5"};
    // Checked ticks every row whatever the stored text says; SetRow keeps a page and its facing
    // partner in step.
    TGutterShadowForm all(Qt::Checked, "", texts);
    EXPECT_TRUE(all.CheckBox1->isChecked());
    EXPECT_EQ(all.Rows(), QList<bool>(5, true));
    all.SetRow(1, false);  // page 2 takes page 3 along
    EXPECT_EQ(all.Rows(), (QList<bool>{true, false, false, true, true}));
    EXPECT_FALSE(all.CheckBox1->isChecked());  // no longer every page
    all.SetRow(0, false);  // page 1 stands alone
    EXPECT_EQ(all.Rows(), (QList<bool>{false, false, false, true, true}));
    all.SetRow(4, false);  // page 5 takes page 4
    EXPECT_EQ(all.Rows(), QList<bool>(5, false));
    all.SetRow(2, true);
    all.CheckBox1->click();  // was unticked by the rows: every row on
    EXPECT_EQ(all.Rows(), QList<bool>(5, true));
    all.CheckBox1->click();
    EXPECT_EQ(all.Rows(), QList<bool>(5, false));
    // Ticking every page by hand ticks the box again.
    for (int row : {0, 1, 3})
        all.SetRow(row, true);
    EXPECT_TRUE(all.CheckBox1->isChecked());

    // The partial state reads the stored list, dropping 40 as beyond the ten rows.
    TGutterShadowForm some(Qt::PartiallyChecked, "1,2,40", QStringList(10, QString()));
    EXPECT_FALSE(some.CheckBox1->isChecked());
    QList<bool> expected(10, false);
    expected[1] = expected[2] = true;
    EXPECT_EQ(some.Rows(), expected);

    // Unchecked ignores the stored "0,1,2" and starts with every row off.
    TGutterShadowForm none(Qt::Unchecked, "0,1,2", texts);
    EXPECT_EQ(none.Rows(), QList<bool>(5, false));
}

TEST(RightBannerForm, RefusesMissingAndNonPictureFilesAndMeasuresTheRest)
{
    FakePrompter prompter;
    QTemporaryDir dir;
    const QString program = dir.filePath("Quillora.ini");
    // The row starts with empty width and height; a successful OK fills them from the picture.
    TRightBannerForm form(BannerRow{"", "http://www.", "5", "", ""}, program, dir.path());
    form.show();

    const QString missing = dir.filePath("gone.png");
    form.edtPictureFileName->setText(missing);
    form.btnOK->click();
    // OK on a missing file warns and keeps the dialog open.
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, "This File is not found!\r\n\r\n" + missing);

    const QString page = dir.filePath("page.pdf");
    // A file that exists but is not an image is refused the same way, keeping what was entered.
    ASSERT_TRUE(WriteBytesFile(page, "%PDF-1.4"));
    form.edtPictureFileName->setText(page);
    form.btnOK->click();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[1].text, "This File must be an image file!\r\n\r\n" + page);
    EXPECT_EQ(form.edtURL->text(), "http://www.");  // what was entered stays

    QImage picture(468, 60, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // An upper-case extension is still accepted, and OK measures the picture as 468 x 60 into the
    // row.
    const QString banner = dir.filePath("BANNER.PNG");
    ASSERT_TRUE(picture.save(banner, "png"));
    form.edtPictureFileName->setText(banner);
    form.edtDuration->setValue(7);
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Row(), (BannerRow{banner, "http://www.", "7", "468", "60"}));
}

} // namespace

// The offline edition the reader may download is named as what it is here: a
// program file or a ZIP archive.
TEST_F(OptionFrmTest, OfflineDownloadChoicesNameWhatTheReaderGets)
{
    const auto form = shownForm();
    // Boxes are looked up by object name and only their captions are compared.
    const struct { const char *name; const char *text; } cases[] = {
        {"ckbDownloadExe", "Download Offline Version as Linux Program"},
        {"ckbDownloadZip", "Download Offline Version in ZIP format"},
    };
    for (const auto &c : cases) {
        const auto *box = form->findChild<QCheckBox *>(c.name);
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_EQ(box->text(), c.text);
    }
}
