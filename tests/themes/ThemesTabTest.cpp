// The Themes tab, the icon editor and the import dialog offscreen, on the
// fixture catalogue; questions answered by the fake prompter and the tab's hooks.
#include "FakePrompter.h"
#include "RawArchive.h"
#include "ThemeFixture.h"
#include "book/ThemeCatalogueEdits.h"
#include "ui/EditThemeFrm.h"
#include "ui/MoreThemesFrm.h"
#include "ui/ThemesTab.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Fixture with a bare Themes tab on the fixture catalogue. It records every ThemeChosen look in
// chosen, and it loads the list and selects entry 2, Classic, before the tab is ever shown.
class ThemesTab : public ThemeFixture
{
protected:
    FakePrompter prompts;
    std::unique_ptr<TThemesTab> tab;
    QList<TThemeLook> chosen;

    void SetUp() override
    {
        ThemeFixture::SetUp();
        tab = std::make_unique<TThemesTab>(roots);
        // Each emitted look is appended, so tests can count the emissions and inspect the colours
        // and image of each one.
        QObject::connect(tab.get(), &TThemesTab::ThemeChosen, [this](const TThemeLook &look) { chosen << look; });
        tab->LoadThemeList();
        // This selection happens while the tab is hidden. The first test checks that it emits no
        // ThemeChosen.
        tab->SelectTheme(2);
    }
    QComboBox *list() const { return tab->findChild<QComboBox *>("cbxThemes"); }
    // The list rows' texts in order, for comparing the whole list at once.
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->itemText(i);
        return out;
    }
    void click(const char *button) { QTest::mouseClick(tab->findChild<QPushButton *>(button), Qt::LeftButton); }
};

TEST_F(ThemesTab, ShowingTheTabDrawsOnlyChoosingFillsTheAppearanceControls)
{
    tab->show();
    // Neither SelectTheme nor show() emitted anything; only the user's activation below does.
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(tab->ThemeIndex(), 2);
    QSignalSpy changed(tab.get(), &TThemesTab::Changed);
    // Emitting activated, unlike QComboBox::setCurrentIndex, goes through the path of a user's
    // choice. That path emits both ThemeChosen and Changed exactly once.
    emit list()->activated(1);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].Background, QColor("#102030"));
    EXPECT_EQ(chosen[0].Window, QColor("#405060"));
    // Light is a built-in theme, so its background image resolves under ProgramImages.
    EXPECT_EQ(chosen[0].BackgroundImage, roots.ProgramImages + "theme/light/bg.png");
    EXPECT_TRUE(chosen[0].Stretch);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(tab->ThemeIndex(), 1);
    EXPECT_EQ(tab->ThemeName(), "Light");
}

TEST_F(ThemesTab, AnUnnamedSectionIsSkippedWithoutShiftingTheNumbers)
{
    // Theme1 has no Name. The list shows two rows, but Classic keeps section number 2, so theme
    // numbers are not list row numbers.
    put(roots.UserImages + "theme/theme.ini", "[Themes]\r\nCount=3\r\n"
                                              "[Theme0]\r\nName=Default\r\nPath=theme/default\r\n"
                                              "[Theme1]\r\nPath=theme/light\r\n"
                                              "[Theme2]\r\nName=Classic\r\nPath=theme/classic\r\n");
    tab->LoadThemeList();
    EXPECT_EQ(entries(), QStringList({"Default", "Classic"}));
    tab->SelectTheme(2);
    EXPECT_EQ(list()->currentText(), "Classic");
    // Classic sits at row 1 yet reports index 2, the number of its section.
    EXPECT_EQ(tab->ThemeIndex(), 2);
}

TEST_F(ThemesTab, TheModifiedEntryAppearsOnceAndBecomesAUserThemeOnOk)
{
    tab->MarkThemeModified();  // before the tab was shown: a settings load, not an edit
    EXPECT_EQ(list()->count(), 3);
    tab->show();
    // Two marks after showing still yield a single "Classic (Modified)" row.
    tab->MarkThemeModified();
    tab->MarkThemeModified();
    EXPECT_EQ(entries(), QStringList({"Default", "Light", "Classic", "Classic (Modified)"}));
    EXPECT_EQ(list()->currentText(), "Classic (Modified)");
    // The unsaved entry takes number 3, the next after the three catalogue sections.
    EXPECT_EQ(tab->ThemeIndex(), 3);
    EXPECT_EQ(tab->ThemeName(), "Classic (Modified)");

    TThemeLook look;
    look.Background = QColor("#A0B0C0");
    look.Window = QColor("#0A0B0C");
    // Applying the edits turns the "(Modified)" row into a catalogue entry at 3. Its folder is
    // classic1, beside the built-in classic folder.
    ASSERT_TRUE(tab->ApplyThemeEdits(look));
    EXPECT_EQ(entry(3, "Name"), "Classic (Modified)");
    EXPECT_EQ(entry(3, "Path"), "theme/classic1");
    EXPECT_TRUE(ReadBytesFile(userTheme("theme/classic1/theme.xml")).contains("bgColor=\"#A0B0C0\""));
    EXPECT_EQ(tab->ThemeIndex(), 3);

    // Choosing a theme drops an unsaved "(Modified)" entry; nothing is written.
    tab->MarkThemeModified();  // a user theme now: no new entry
    emit list()->activated(0);
    // Marking Default as modified adds a "Default (Modified)" row, which makes five rows.
    tab->MarkThemeModified();
    EXPECT_EQ(list()->count(), 5);
    // Choosing Light drops the unsaved Default row, while the saved Classic copy stays. The
    // catalogue count of 4 shows that nothing new was written.
    emit list()->activated(1);
    EXPECT_EQ(entries(), QStringList({"Default", "Light", "Classic", "Classic (Modified)"}));
    EXPECT_EQ(count(), 4);
}

TEST_F(ThemesTab, SaveAsAsksAgainForATakenNameAndSelectsTheCopy)
{
    tab->show();
    QStringList asked;
    QStringList answers = {"Classic", "Sea Side"};
    // The hook answers the name prompts in turn. "Classic" is taken, so the tab asks again with
    // the second prompt and gets "Sea Side".
    tab->AskThemeName = [&](const QString &prompt) {
        asked << prompt;
        return answers.takeFirst();
    };
    click("btnSaveAs");
    EXPECT_EQ(asked, QStringList({"Please enter a new theme name:",
                                  "This name aleady exists, please enter a new theme name:"}));
    EXPECT_EQ(list()->currentText(), "Sea Side");
    // The folder follows the chosen name, here lower-cased with its space kept: "Sea Side" gives
    // "theme/sea side".
    EXPECT_EQ(entry(3, "Path"), "theme/sea side");
    // The copy was chosen once, so one look was emitted for it.
    EXPECT_EQ(chosen.size(), 1);

    // Delete of a built-in theme is refused; of the user's, asked and done.
    list()->setCurrentIndex(0);
    click("btnDelete");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "This theme can not be deleted.");
    // Row 3 is the Sea Side copy made above.
    list()->setCurrentIndex(3);
    click("btnDelete");
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[1].text, "Are you sure to delete theme \"Sea Side\"?");
    // After the question, the entry and its folder are gone and the selection moves to Classic.
    EXPECT_EQ(entries(), QStringList({"Default", "Light", "Classic"}));
    EXPECT_EQ(list()->currentText(), "Classic");
    EXPECT_FALSE(QFileInfo::exists(userTheme("theme/sea side")));
}

TEST_F(ThemesTab, EditAndMoreThemesReloadAndSelectTheNewTheme)
{
    tab->show();
    int editedIndex = -1;
    // The hook stands in for the editor dialog. It appends a catalogue entry and returns 2 on
    // success, or else 255, the result a cancelled TEditThemeForm gives below. The tab then
    // reloads the list and selects the new entry.
    tab->EditTheme = [&](int index) {
        editedIndex = index;
        return AppendThemeEntry(roots, {"Classic (Modified)", "theme/classic", true}) >= 0 ? 2 : 255;
    };
    click("btnEditTheme");
    // The hook receives the selected theme's number, 2 from SetUp.
    EXPECT_EQ(editedIndex, 2);
    EXPECT_EQ(list()->currentText(), "Classic (Modified)");

    // The import hook returns the imported theme's name, or an empty string when the append fails.
    // A name makes the tab reload and select that theme.
    tab->ImportTheme = [&] { return AppendThemeEntry(roots, {"Ocean", "theme/light", true}) >= 0 ? "Ocean" : ""; };
    click("btnMoreThemes");
    EXPECT_EQ(list()->currentText(), "Ocean");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "Theme \"Ocean\" has been imported successfully.");
}

// Fixture with a picture file outside the catalogue and a user copy "Mine" of Classic, which
// CopyThemeAs places at number 3.
class ThemeDialogs : public ThemeFixture
{
protected:
    FakePrompter prompts;
    void SetUp() override
    {
        ThemeFixture::SetUp();
        put(outside + "pick.png", "PICK");
        ASSERT_EQ(CopyThemeAs(roots, "Classic", "Mine"), 3);
    }
};

TEST_F(ThemeDialogs, PickingAnIconChangesNothingUntilOkAndCancelWritesNothing)
{
    // A snapshot of every file, compared after the cancelled dialog.
    const QStringList before = FolderListing(dir.path());
    {
        TEditThemeForm form(roots, 3);
        // The queued list is what the next file-open question returns.
        prompts.openAnswers << QStringList{outside + "pick.png"};
        QTest::mouseClick(form.Picture("zoom.dicon"), Qt::LeftButton);
        EXPECT_EQ(form.PickedIcons().value("zoom.dicon"), outside + "pick.png");
        // Picking an icon leaves the button's tooltip as it was.
        EXPECT_EQ(form.Picture("zoom.dicon")->toolTip(), "Zoom out");
        form.reject();
        // A cancelled dialog reports 255.
        EXPECT_EQ(form.Result(), 255);
    }
    // Only the paths containing "images/" are compared, and they are unchanged: nothing was
    // written before OK.
    EXPECT_EQ(FolderListing(dir.path()).filter("images/"), before.filter("images/"));

    TEditThemeForm form(roots, 3);
    prompts.openAnswers << QStringList{outside + "pick.png"};
    QTest::mouseClick(form.Picture("zoom"), Qt::LeftButton);
    // On accept the picked file is copied into the theme's own folder as zoom.png, and the result
    // is 1.
    form.accept();
    EXPECT_EQ(form.Result(), 1);
    EXPECT_EQ(ReadBytesFile(userTheme("theme/mine/zoom.png")), "PICK");
}

TEST_F(ThemeDialogs, TheImportDialogWarnsAndStaysOpenOnABadFile)
{
    TMoreThemesForm form(roots);
    put(dir.path() + "/bad.zip", "no archive");
    form.ThemeEdit()->setText(dir.path() + "/bad.zip");
    // ImportTheme returns false on a file that is not an archive, and ImportedName stays empty.
    EXPECT_FALSE(form.ImportTheme());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "This is not a valid theme file.");
    EXPECT_TRUE(form.ImportedName().isEmpty());
    // Four entries means three built-in themes plus Mine, so the catalogue is untouched.
    EXPECT_EQ(count(), 4);
}

// "Download Themes..." opens the maker's themes page; without a maker's site
// it is disabled and says why.
TEST_F(ThemeDialogs, DownloadThemesOpensTheMakersPageOnlyWhenItIsSet)
{
    // Without a Maker section no home page is set.
    IniFile(ProgramIniPath()).EraseSection("Maker");
    {
        TMoreThemesForm form(roots);
        auto *download = form.findChild<QPushButton *>("btnDownloadTheme");
        ASSERT_TRUE(download);
        EXPECT_FALSE(download->isEnabled());
        EXPECT_EQ(download->toolTip(), "No address is set for this in the program settings");
        // A click on the disabled button opens nothing.
        QTest::mouseClick(download, Qt::LeftButton);
        EXPECT_TRUE(prompts.openedUrls.isEmpty());
    }
    IniFile(ProgramIniPath()).WriteString("Maker", "HomePage", "https://maker.example");
    TMoreThemesForm form(roots);
    auto *download = form.findChild<QPushButton *>("btnDownloadTheme");
    ASSERT_TRUE(download);
    EXPECT_TRUE(download->isEnabled());
    EXPECT_TRUE(download->toolTip().isEmpty());
    QTest::mouseClick(download, Qt::LeftButton);
    // The address is the HomePage value followed by "/themes/".
    EXPECT_EQ(prompts.openedUrls, QList<QUrl>{QUrl("https://maker.example/themes/")});
    // The section is erased again so that later tests start without a maker's page.
    IniFile(ProgramIniPath()).EraseSection("Maker");
}

} // namespace
