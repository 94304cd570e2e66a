/*
 * Tests where the settings dialog's file pickers start browsing and which picked file they accept.
 * A fixture builds a temporary folder tree and an ini file, and writes remembered folders straight
 * into that ini. SettingsPickerStartFolder is checked against the fallback chain of each picker
 * kind. PickSettingsFile is fed queued dialog answers through the fake prompter, and the test
 * checks which folder it records back into the ini.
 */
#include "FakePrompter.h"
#include "book/SettingsPickers.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

class SettingsPickersTest : public ::testing::Test
{
protected:
    // Creates every folder the tests name, because the pickers skip a remembered folder that does
    // not exist.
    void SetUp() override
    {
        for (const char *sub : {"last", "project", "pdf", "options-pdf", "pictures", "docs", "picked"})
            QDir(dir.path()).mkpath(sub);
        // The ini lives inside the temporary folder, so each test starts with nothing remembered.
        ini = dir.filePath("Quillora.ini");
    }
    // Returns the folder with a trailing slash, the form in which remembered folders are stored
    // and compared.
    QString folder(const char *sub) const { return dir.filePath(sub) + "/"; }
    // Writes a remembered folder directly, the way the pickers would have stored it.
    void remember(const char *section, const char *key, const QString &value) const
    {
        IniFile(ini).WriteString(section, key, value);
    }

    QTemporaryDir dir;
    QString ini;
    FakePrompter prompter;
};

// Image and Audio prefer Main/LastPath, then Main/LastProjectPath. Pdf prefers Main/LastPDFPath,
// then Options/LastPDFPath. BannerImage prefers Options/LastPicturePath, then Options/LastPDFPath.
// Any missing folder falls through to the documents folder.
TEST_F(SettingsPickersTest, StartFolderFallsBackInTheOrderOfEachPicker)
{
    const QString docs = folder("docs");
    // Nothing remembered: the documents folder; a current path: its folder.
    EXPECT_EQ(SettingsPickerStartFolder(SettingsPicker::Image, "", ini, docs), docs);
    // A non-empty current path wins: its own folder is returned, without a trailing slash.
    EXPECT_EQ(SettingsPickerStartFolder(SettingsPicker::Pdf, dir.filePath("pdf/a.pdf"), ini, docs),
              dir.filePath("pdf"));

    remember("Main", "LastProjectPath", folder("project"));
    remember("Options", "LastPDFPath", folder("options-pdf"));
    remember("Main", "LastPDFPath", dir.filePath("gone") + "/");  // a folder that is gone is skipped
    EXPECT_EQ(SettingsPickerStartFolder(SettingsPicker::Image, "", ini, docs), folder("project"));
    EXPECT_EQ(SettingsPickerStartFolder(SettingsPicker::Audio, "", ini, docs), folder("project"));
    EXPECT_EQ(SettingsPickerStartFolder(SettingsPicker::Pdf, "", ini, docs), folder("options-pdf"));
    EXPECT_EQ(SettingsPickerStartFolder(SettingsPicker::BannerImage, "", ini, docs), folder("options-pdf"));

    remember("Main", "LastPath", folder("last"));
    remember("Main", "LastPDFPath", folder("pdf"));
    remember("Options", "LastPicturePath", folder("pictures"));
    EXPECT_EQ(SettingsPickerStartFolder(SettingsPicker::Image, "", ini, docs), folder("last"));
    EXPECT_EQ(SettingsPickerStartFolder(SettingsPicker::Pdf, "", ini, docs), folder("pdf"));
    EXPECT_EQ(SettingsPickerStartFolder(SettingsPicker::BannerImage, "", ini, docs), folder("pictures"));
}

// Four picks consume the queued answers in order. The first answer names a file that does not
// exist, so the pick returns empty and records nothing. The next two return the file, and each
// records its folder under the picker's own key. The last has no answer left.
TEST_F(SettingsPickersTest, OnlyAnExistingFileIsTakenAndItsFolderRemembered)
{
    const QString picked = dir.filePath("picked/logo.png");
    ASSERT_TRUE(WriteBytesFile(picked, "png"));
    // Answers are consumed one per PickSettingsFile call, in the order given.
    prompter.openAnswers = {{dir.filePath("picked/gone.png")}, {picked}, {picked}};
    EXPECT_EQ(PickSettingsFile(SettingsPicker::Image, "", ini, folder("docs")), "");
    EXPECT_EQ(IniFile(ini).ReadString("Main", "LastPath", ""), "");
    EXPECT_EQ(PickSettingsFile(SettingsPicker::Image, "", ini, folder("docs")), picked);
    EXPECT_EQ(IniFile(ini).ReadString("Main", "LastPath", ""), folder("picked"));
    EXPECT_EQ(PickSettingsFile(SettingsPicker::BannerImage, "", ini, folder("docs")), picked);
    EXPECT_EQ(IniFile(ini).ReadString("Options", "LastPicturePath", ""), folder("picked"));
    EXPECT_EQ(PickSettingsFile(SettingsPicker::Pdf, "", ini, folder("docs")), "");  // cancelled
}

} // namespace
