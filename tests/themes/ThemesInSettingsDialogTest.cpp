// The Themes tab inside the settings dialog, offscreen: what showing the tab,
// choosing a theme and editing its Appearance do to the book's settings and
// to the theme catalogue.
#include "FakePrompter.h"
#include "ThemeFixture.h"
#include "common/ConvertPublic.h"
#include "ui/ColorSwatch.h"
#include "ui/OptionFrm.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Fixture that opens the settings dialog on a book whose settings file names theme 2 "Classic" but
// carries its own WindowColor 123 and BackgroundColor 456. Those colours differ from every
// theme's, so a test can tell whether the tab replaced them.
class ThemesInSettingsDialog : public ThemeFixture
{
protected:
    FakePrompter prompts;
    TOptionContext context;
    QString settingsFile;
    std::unique_ptr<TOptionForm> form;

    void SetUp() override
    {
        ThemeFixture::SetUp();
        QDir(dir.path()).mkpath("book/data");
        context.ProjectFolder = dir.path() + "/book/";
        context.ProgramIni = dir.path() + "/Quillora.ini";
        context.PersonalFolder = dir.path();
        context.Themes = roots;
        settingsFile = dir.path() + "/book/book.qzp";
        // The keys are written in the book's own settings file. LoadSettings reads this file, and
        // SaveConfirmed later writes back to it through FSettingsFile.
        put(settingsFile, "[Settings]\r\nTheme=2\r\nThemeName=Classic\r\nWindowColor=123\r\nBackgroundColor=456\r\n");
        form = std::make_unique<TOptionForm>(context);
        form->FSettingsFile = settingsFile;
        form->LoadSettings(settingsFile);
        form->show();
        // The page is switched only after LoadSettings and show(), in the order a user would reach
        // it. The first test checks that these steps alone change no setting.
        showThemesPage();
    }
    void showThemesPage()
    {
        // Every tab is scanned, and the last tab titled "Themes" wins. If no tab has that title,
        // the current page stays as it is.
        for (int i = 0; i < form->PageControl1->count(); ++i)
            if (form->PageControl1->tabText(i) == "Themes")
                form->PageControl1->setCurrentIndex(i);
    }
    TColorSwatch *swatch(const char *name) const { return form->findChild<TColorSwatch *>(name); }
    QComboBox *list() const { return form->ThemesTab->findChild<QComboBox *>("cbxThemes"); }
    // The "<missing>" default makes an absent key visible, as distinct from a key with an empty
    // value.
    QString setting(const char *key) const { return IniFile(settingsFile).ReadString("Settings", key, "<missing>"); }
};

TEST_F(ThemesInSettingsDialog, ShowingTheTabKeepsTheBooksColours)
{
    EXPECT_EQ(list()->currentText(), "Classic");
    EXPECT_EQ(swatch("shpWindowColor")->Color(), 123);
    EXPECT_EQ(swatch("shpBackgroundColor")->Color(), 456);
    ASSERT_TRUE(form->SaveConfirmed());
    EXPECT_EQ(setting("WindowColor"), "123");
    EXPECT_EQ(setting("Theme"), "2");
    // The catalogue still holds the same three entries, so showing the tab and saving added no
    // theme.
    EXPECT_EQ(count(), 3);
}

TEST_F(ThemesInSettingsDialog, AnEditedBuiltInThemeBecomesTheBooksModifiedCopyOnOk)
{
    // Emitting activated stands in for a user's choice of row 1, Light. This fills the swatches
    // with Light's colours in place of the book's 123 and 456.
    emit list()->activated(1);
    EXPECT_EQ(swatch("shpWindowColor")->Color(), TColorValue(HtmlToColor("#405060")));
    EXPECT_EQ(swatch("shpBackgroundColor")->Color(), TColorValue(HtmlToColor("#102030")));
    EXPECT_EQ(list()->count(), 3);

    // The hook replaces the colour dialog. It sets the picked colour and returns true, as if the
    // user accepted the pick.
    form->PickColour = [](QColor &colour) {
        colour = QColor("#0A0B0C");
        return true;
    };
    QTest::mouseClick(form->findChild<QPushButton *>("btnWindowColor"), Qt::LeftButton);
    // The second click checks that a repeated edit reuses the "(Modified)" row: the row count goes
    // from 3 to 4 once, not to 5.
    QTest::mouseClick(form->findChild<QPushButton *>("btnWindowColor"), Qt::LeftButton);
    EXPECT_EQ(list()->currentText(), "Light (Modified)");
    EXPECT_EQ(list()->count(), 4);

    ASSERT_TRUE(form->SaveConfirmed());
    // The modified copy is appended after the three existing entries, so its number is 3. Its
    // folder is light1, beside the built-in light folder.
    EXPECT_EQ(setting("Theme"), "3");
    EXPECT_EQ(setting("ThemeName"), "Light (Modified)");  // the name goes with the new number
    EXPECT_EQ(entry(3, "Name"), "Light (Modified)");
    EXPECT_EQ(entry(3, "Path"), "theme/light1");
    const QByteArray xml = ReadBytesFile(userTheme("theme/light1/theme.xml"));
    EXPECT_TRUE(xml.contains("windowColor=\"#0A0B0C\"")) << xml.toStdString();
    // The background was not edited, so the copy keeps Light's #102030.
    EXPECT_TRUE(xml.contains("bgColor=\"#102030\""));
    // The built-in theme under ProgramImages still holds its own window colour; only the user copy
    // changed.
    EXPECT_TRUE(ReadBytesFile(roots.ProgramImages + "theme/light/theme.xml").contains("#405060"));
}

TEST_F(ThemesInSettingsDialog, AStaleNumberGivesWayToTheStoredName)
{
    // Another theme was deleted since the book was saved: its number now names Light.
    put(settingsFile, "[Settings]\r\nTheme=1\r\nThemeName=Classic\r\n");
    // The form is rebuilt so that LoadSettings reads the rewritten file with the stale number.
    form = std::make_unique<TOptionForm>(context);
    form->FSettingsFile = settingsFile;
    form->LoadSettings(settingsFile);
    form->show();
    showThemesPage();
    EXPECT_EQ(list()->currentText(), "Classic");
    ASSERT_TRUE(form->SaveConfirmed());
    // Classic is entry 2 in the catalogue, so the stored name overrides the number 1 and 2 is what
    // gets saved.
    EXPECT_EQ(setting("Theme"), "2");
    EXPECT_EQ(setting("ThemeName"), "Classic");
}

} // namespace
