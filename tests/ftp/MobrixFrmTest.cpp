/*
 * Checks how a publication is handed to an external program named Mobrix. The program is found
 * through a path saved in a registry-style ini file, or picked by hand in TMobrixForm, and is then
 * started with the publication folder as its one argument. The maker's download and tutorial pages
 * come from the program settings. No program ever runs: the fixture's launcher records each
 * program and argument list and reports success, and FakePrompter supplies answers and records
 * messages and opened addresses.
 */
#include "FakePrompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "ui/MobrixFrm.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

struct Started
{
    QString program;
    QStringList arguments;
};

// A Mobrix program in a folder with a blank in its name, a fresh registry
// file and a launcher that records instead of starting.
class MobrixFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts with no saved path.
        QFile::remove(RegistryIniPath());
        // The blank in the folder name checks that the path reaches the launcher in one piece.
        folder = dir.path() + "/Mobrix App";
        QDir().mkpath(folder);
        program = folder + "/Mobrix";
        // An empty file is enough, since only its existence is looked at.
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QString folder, program;
    // The blank and trailing slash must reach the launcher unchanged.
    QString output = "/books/My Book/";
    FakePrompter prompter;
    QList<Started> started;
    TProgramLauncher launcher = [this](const QString &p, const QStringList &a) {
        started.append({p, a});
        return true;
    };
};

} // namespace

TEST_F(MobrixFrmTest, WithoutMobileSupportNothingStarts)
{
    // Even with the program saved, a publication without mobile support gets one warning under the
    // given caption, and nothing is started.
    ASSERT_TRUE(SaveMobrixPath(program, RegistryIniPath()));
    CreateAppForPublication(false, output, "Publish", nullptr, launcher);
    EXPECT_TRUE(started.isEmpty());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, TMsgIcon::Warning);
    EXPECT_EQ(prompter.messages[0].caption, "Publish");
    EXPECT_TRUE(prompter.messages[0].text.startsWith("This publication does not include mobile support."));
}

TEST_F(MobrixFrmTest, ALocatedProgramGetsTheFolderAsOneArgument)
{
    // Quotes and a missing "/" are tolerated; a lookup writes nothing.
    EXPECT_EQ(FindMobrixProgram(RegistryIniPath()), "");
    EXPECT_FALSE(QFile::exists(RegistryIniPath()));
    // The install path is stored in quotes and without a trailing slash, yet the program is still
    // found as folder + "/Mobrix".
    IniFile(RegistryIniPath()).WriteString("Software\\Tarrowind Software\\Mobrix", "MobrixInstallPath",
                                           "\"" + folder + "\"");
    CreateAppForPublication(true, output, "Publish", nullptr, launcher);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].program, program);
    // The output folder, blank included, arrives as a single argument.
    EXPECT_EQ(started[0].arguments, QStringList({output}));

    // A program that went away is not started: the dialog comes instead (not shown here).
    QFile::remove(program);
    EXPECT_EQ(FindMobrixProgram(RegistryIniPath()), "");
    QString error;
    // StartMobrix checks the file first and reports that it does not exist without calling the
    // launcher, so started keeps its one entry.
    EXPECT_FALSE(StartMobrix(program, output, launcher, &error));
    EXPECT_TRUE(error.contains("does not exist"));
    EXPECT_EQ(started.size(), 1);
}

TEST_F(MobrixFrmTest, LocatingTheProgramStartsAndRemembersIt)
{
    TMobrixForm form(output, launcher);
    // Points the form at the test's registry file, so a successful pick is saved there.
    form.RegistryFile = RegistryIniPath();
    form.show();

    // The open dialog returns the program and the confirmation is answered No: nothing starts,
    // nothing is saved and the form stays open.
    prompter.openAnswers = {{program}};
    prompter.answers = {TMsgResult::No};
    form.btnSelectMobrixPath->click();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(QFile::exists(RegistryIniPath()));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(prompter.messages[0].text, "Use this program to create app?\r\n\r\n" + program);

    // This pick is confirmed but the file is missing, so an error is shown and still nothing is
    // saved.
    prompter.openAnswers = {{dir.path() + "/elsewhere/Mobrix"}};
    form.btnSelectMobrixPath->click();  // Yes, but the file is missing
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(prompter.messages.last().icon, TMsgIcon::Error);
    EXPECT_FALSE(QFile::exists(RegistryIniPath()));

    // A confirmed program that exists is started with the folder, the form hides and the path is
    // saved, so FindMobrixProgram now returns it.
    prompter.openAnswers = {{program}};
    form.btnSelectMobrixPath->click();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].arguments, QStringList({output}));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(FindMobrixProgram(RegistryIniPath()), program);

    // The saved path lets the next publication start it without the form, which makes two
    // launches.
    CreateAppForPublication(true, output, "Publish", nullptr, launcher);
    EXPECT_EQ(started.size(), 2);
}

// The maker's pages for the app builder come from the program settings; a
// page nobody set leaves its button off, saying why, and opens nothing.
TEST_F(MobrixFrmTest, TheMakersPagesOpenOnlyWhenTheSettingsNameThem)
{
    // Removes both page keys from the real program settings, once before the test and again in
    // Restore's destructor, so the keys are gone even when an assertion ends the test early.
    const auto clear = [] {
        IniFile ini(ProgramIniPath());
        ini.DeleteKey("Maker", "MobrixDownloadPage");
        ini.DeleteKey("Maker", "MobrixTutorialsPage");
    };
    clear();
    struct Restore
    {
        std::function<void()> f;
        ~Restore() { f(); }
    } restore{clear};
    {
        // This first form lives only in the inner scope and is gone before the keys are written.
        TMobrixForm form(output, launcher);
        for (QPushButton *button : {form.btnDownloadMobrix, form.btnTutorials}) {
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
            EXPECT_EQ(button->toolTip(), "No address is set for this in the program settings");
            // Clicking a disabled button does nothing, so no address is opened.
            button->click();
        }
        EXPECT_TRUE(prompter.openedUrls.isEmpty());
    }
    IniFile(ProgramIniPath()).WriteString("Maker", "MobrixDownloadPage", "https://maker.example/mobrix/get");
    IniFile(ProgramIniPath()).WriteString("Maker", "MobrixTutorialsPage", "https://maker.example/mobrix/learn");
    // A new form reads the keys just written, and the pages open in button order.
    TMobrixForm form(output, launcher);
    EXPECT_TRUE(form.btnDownloadMobrix->isEnabled());
    EXPECT_TRUE(form.btnDownloadMobrix->toolTip().isEmpty());
    form.btnDownloadMobrix->click();
    form.btnTutorials->click();
    EXPECT_EQ(prompter.openedUrls,
              (QList<QUrl>{QUrl("https://maker.example/mobrix/get"), QUrl("https://maker.example/mobrix/learn")}));
}
