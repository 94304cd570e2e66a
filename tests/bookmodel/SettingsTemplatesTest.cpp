/*
 * Tests for the settings-template helpers: where the template pickers start, how the template
 * extension is added, and a save and load round trip driven by queued picker answers. Each test
 * gets a fresh temporary folder holding the program settings file. FakePrompter answers the save
 * and open pickers from its queues, and an empty queue acts as a cancel. What a save remembers is
 * read back from the Main section of that file.
 */
#include "book/SettingsTemplates.h"

#include "FakePrompter.h"
#include "book/BookSettings.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class SettingsTemplatesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FakePrompter prompts;

    QString at(const QString &name) const { return dir.filePath(name); }
    QString folder(const QString &name) const
    {
        // Makes the folder on disk and returns it with a trailing slash, the form in which the
        // start folder and the remembered template path are compared.
        QDir().mkpath(at(name));
        return IncludeTrailingSlash(at(name));
    }
    QString programIni() const { return at("Quillora.ini"); }
    QString lastTemplatePath() const { return IniFile(programIni()).ReadString("Main", "LastTemplatePath", ""); }
};

TEST_F(SettingsTemplatesTest, PickersStartInTheRememberedFolderThatStillExists)
{
    const QString templates = folder("templates");
    const QString projects = folder("projects");
    const QString documents = folder("documents");
    // Each row gives the remembered template folder and project folder (an empty string means the
    // key is not written) and the folder the picker must start in. An existing template folder
    // wins, then an existing project folder, then the documents folder; gone/ is never made.
    struct Case { QString lastTemplate, lastProject, start; };
    const Case cases[] = {
        {templates, projects, templates},
        {"", projects, projects},
        {at("gone/"), projects, projects},
        {"", at("gone/"), documents},
        {"", "", documents},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lastTemplate.toStdString() + " / " + c.lastProject.toStdString());
        // The settings file is deleted before each row so keys written by an earlier row cannot
        // decide a later one.
        QFile::remove(programIni());
        IniFile ini(programIni());
        if (!c.lastTemplate.isEmpty())
            ini.WriteString("Main", "LastTemplatePath", c.lastTemplate);
        if (!c.lastProject.isEmpty())
            ini.WriteString("Main", "LastProjectPath", c.lastProject);
        EXPECT_EQ(SettingsTemplateStartFolder(programIni(), documents), c.start);
    }
}

TEST_F(SettingsTemplatesTest, ANameWithoutExtensionGetsQzt)
{
    // The extension is added only when the name has none, and a name ending in another extension
    // keeps it.
    EXPECT_EQ(WithTemplateExtension("/t/blue"), "/t/blue.qzt");
    EXPECT_EQ(WithTemplateExtension("/t/blue.qzt"), "/t/blue.qzt");
    EXPECT_EQ(WithTemplateExtension("/t/blue.ini"), "/t/blue.ini");
}

TEST_F(SettingsTemplatesTest, SaveThenLoadRemembersTheFolderAndBringsTheSettingsBack)
{
    const QString templates = folder("templates");
    BookSettings saved;
    saved.SetInt("FlipSpeed", 12);
    // The answer has no extension, so the file written must be blue.qzt, and the save remembers
    // its folder, with the trailing slash.
    prompts.saveAnswers << templates + "blue";
    ASSERT_TRUE(SaveSettingsTemplate(saved, programIni(), folder("documents")));
    EXPECT_TRUE(QFile::exists(templates + "blue.qzt"));
    EXPECT_EQ(lastTemplatePath(), templates);

    BookSettings loaded;
    // The open answer also leaves out the extension, yet the settings still come back from
    // blue.qzt.
    prompts.openAnswers << QStringList{templates + "blue"};
    ASSERT_TRUE(LoadSettingsTemplate(loaded, programIni(), folder("documents")));
    EXPECT_EQ(loaded.Int("FlipSpeed"), 12);
}

TEST_F(SettingsTemplatesTest, CancelOrAMissingFileChangesNothing)
{
    BookSettings settings;
    settings.SetInt("FlipSpeed", 12);
    EXPECT_FALSE(SaveSettingsTemplate(settings, programIni(), folder("documents")));  // cancelled
    prompts.openAnswers << QStringList{at("missing.qzt")};
    EXPECT_FALSE(LoadSettingsTemplate(settings, programIni(), folder("documents")));
    EXPECT_FALSE(LoadSettingsTemplate(settings, programIni(), folder("documents")));  // cancelled
    EXPECT_EQ(settings.Int("FlipSpeed"), 12);
    // Neither the cancels nor the missing file write the program settings file, so no folder is
    // remembered.
    EXPECT_FALSE(QFile::exists(programIni()));
}

} // namespace
