/*
 * Tests ValidateSettings, which returns the first failing check as a SettingsProblem (check
 * number, tab, control, message) or nothing. An injected FileExistsFn decides which paths exist,
 * so checks can be driven without touching disk. The main test fixes each reported failure in turn
 * and expects the next numbered check to surface. The extension helpers used by the type checks
 * are covered by their own table.
 */
#include "book/BookSettings.h"
#include "book/SettingsFileTypes.h"
#include "book/SettingsValidation.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>

#include <functional>

namespace {

// Every option with a check switched on and every file it names missing:
// fixing the failure each step reports must reveal the next check in order.
TEST(ValidateSettings, RunsTheFifteenChecksInOrderWithTheirTabAndEdit)
{
    // Every option that triggers a check is switched on. DefaultIntro is turned off so that the
    // intro picture is required.
    BookSettings s;
    for (const char *option : {"ShowBackgroundImage", "EnableBackgroundMusic", "DownloadEntirePDF",
                               "PasswordProtection", "GoogleAnalytics", "ShowLoadingImage", "ShowIntro",
                               "ShowBranding"})
        s.SetBool(option, true);
    s.SetBool("DefaultIntro", false);
    const QStringList pathKeys = {"BackgroundImage", "BackgroundMusic", "PDFFileName", "CompanyLogo",
                                  "LoadingImage", "IntroImage", "LogoImage"};
    // Each path is missing and ends in .txt, so every file fails first for existence and then,
    // once it exists, for its type.
    for (const QString &key : pathKeys)
        s.SetText(key, "/missing/" + key.toLower() + ".txt");
    // Lower-case ua fails the format check (check 7).
    s.SetText("AnalyticsUA", "ua-1234-5");
    QSet<QString> existing;
    // A fake file system: only paths added to existing are reported as present.
    const FileExistsFn exists = [&](const QString &path) { return existing.contains(path); };
    // Marks the current path as present but keeps its .txt name, so the next step's type check is
    // what fails.
    auto makeExist = [&](const char *key) { existing.insert(s.Text(key)); };
    // Replaces the path with one that has a suffix this check accepts, and marks it as present.
    auto rename = [&](const char *key, const QString &suffix) {
        s.SetText(key, "/found/" + QString::fromLatin1(key).toLower() + suffix);
        existing.insert(s.Text(key));
    };

    const QString br = "\r\n\r\n";
    // One expected problem, plus the change that clears it so the next check can fail.
    struct Step
    {
        int check;
        SettingsTab tab;
        const char *control;
        QString message;         // with %1 for the path where there is one
        const char *pathKey;     // the path in the message, if any
        std::function<void()> fix;
    };
    // The suffixes show each check's accepted types. .JPG passes in upper case, .pdf passes for
    // the company logo, and .swf passes for the intro image. The PDF file has only an existence
    // check. The fix "UA-" is enough to pass check 7.
    const Step steps[] = {
        {1, SettingsTab::Themes, "edtBackgroundImage", "Background Image File is not found!" + br + "%1",
         "BackgroundImage", [&] { makeExist("BackgroundImage"); }},
        {2, SettingsTab::Themes, "edtBackgroundImage", "Background Image File must be an image file!" + br + "%1",
         "BackgroundImage", [&] { rename("BackgroundImage", ".JPG"); }},
        {3, SettingsTab::Advanced, "edtBackgroundMusic", "Background Music File is not found!" + br + "%1",
         "BackgroundMusic", [&] { makeExist("BackgroundMusic"); }},
        {4, SettingsTab::Advanced, "edtBackgroundMusic", "Background Music File must be an audio file!" + br + "%1",
         "BackgroundMusic", [&] { rename("BackgroundMusic", ".mp3"); }},
        {5, SettingsTab::Navigation, "edtPDFFileName", "PDF file File is not found!" + br + "%1", "PDFFileName",
         [&] { makeExist("PDFFileName"); }},
        {6, SettingsTab::Advanced, "edtPassword", "Please enter a password!", nullptr,
         [&] { s.SetText("Password", "secret"); }},
        {7, SettingsTab::Advanced, "edtAnalyticsUA",
         "Invalid UA Code/Tracking Code!" + br + "Please enter a valid UA Code/Tracking Code with UA-XXXXX-X format.",
         nullptr, [&] { s.SetText("AnalyticsUA", "UA-"); }},
        {8, SettingsTab::AboutUs, "edtCompanyLogo", "Company Logo File is not found!" + br + "%1", "CompanyLogo",
         [&] { makeExist("CompanyLogo"); }},
        {9, SettingsTab::AboutUs, "edtCompanyLogo", "Company Logo File must be an image file!" + br + "%1",
         "CompanyLogo", [&] { rename("CompanyLogo", ".pdf"); }},
        {10, SettingsTab::General, "edtLoadingImage", "Loading Logo Image File is not found!" + br + "%1",
         "LoadingImage", [&] { makeExist("LoadingImage"); }},
        {11, SettingsTab::General, "edtLoadingImage", "Loading Logo Image File must be an image file!" + br + "%1",
         "LoadingImage", [&] { rename("LoadingImage", ".gif"); }},
        {12, SettingsTab::Advertising, "edtIntroImage", "Introduction Image File is not found!" + br + "%1",
         "IntroImage", [&] { makeExist("IntroImage"); }},
        {13, SettingsTab::Advertising, "edtIntroImage", "Introduction Image File must be an image file!" + br + "%1",
         "IntroImage", [&] { rename("IntroImage", ".swf"); }},
        {14, SettingsTab::General, "edtLogoImage", "Branding Logo Image File is not found!" + br + "%1",
         "LogoImage", [&] { makeExist("LogoImage"); }},
        {15, SettingsTab::General, "edtLogoImage", "Branding Logo Image File must be an image file!" + br + "%1",
         "LogoImage", [&] { rename("LogoImage", ".png"); }},
    };
    for (const Step &step : steps) {
        const std::optional<SettingsProblem> problem = ValidateSettings(s, exists);
        ASSERT_TRUE(problem.has_value()) << "check " << step.check;
        // The path is read at check time, so a type failure shows the /missing/ path left in place
        // by makeExist.
        const QString message = step.pathKey ? step.message.arg(s.Text(step.pathKey)) : step.message;
        EXPECT_EQ(*problem, (SettingsProblem{step.check, step.tab, step.control, message})) << step.check;
        step.fix();
    }
    // With all fifteen fixes applied, nothing is reported.
    EXPECT_FALSE(ValidateSettings(s, exists).has_value());
}

TEST(ValidateSettings, OptionsThatAreOffCheckNothing)
{
    BookSettings s;  // defaults: only the branding logo is shown
    s.SetBool("ShowBranding", false);
    s.SetText("Password", "");
    // A missing .doc background image is tolerated because the background image option is never
    // switched on here.
    s.SetText("BackgroundImage", "/missing.doc");
    s.SetBool("ShowIntro", true);
    s.SetBool("DefaultIntro", true);  // the default intro page needs no picture
    // No file exists, so any check that looked at a path would fail; passing proves nothing was
    // looked at.
    EXPECT_FALSE(ValidateSettings(s, [](const QString &) { return false; }).has_value());
}

// Whole extensions, any case; no extension never passes.
TEST(SettingsFileTypes, AcceptWholeExtensionsInAnyCase)
{
    // The expected result of each of the three extension tests for one path.
    struct Case
    {
        const char *name;
        bool image, picture, audio;
    };
    // pdf, tif, wmf and emf count as image but not as picture; swf counts as both. Only the final
    // path segment's extension matters: dir.png/song has none.
    const Case cases[] = {
        {"/a/logo.PNG", true, true, false},   {"/a/logo.jpeg", true, true, false},
        {"/a/movie.swf", true, true, false},  {"/a/page.pdf", true, false, false},
        {"/a/page.TIF", true, false, false},  {"/a/clip.wmf", true, false, false},
        {"/a/clip.emf", true, false, false},  {"/a/logo.p", false, false, false},
        {"/a/logo.pn", false, false, false},  {"/a/logo", false, false, false},
        {"/a/logo.", false, false, false},    {"", false, false, false},
        {"/a/song.MP3", false, false, true},  {"/a/song.ogg", false, false, true},
        {"/a/song.M", false, false, false},   {"/a/song.mp", false, false, false},
        {"/a/dir.png/song", false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsImageFileName(c.name), c.image) << c.name;
        EXPECT_EQ(IsPictureFileName(c.name), c.picture) << c.name;
        EXPECT_EQ(IsAudioFileName(c.name), c.audio) << c.name;
    }
}

} // namespace

namespace {

// A new user's first OK: the defaults name the shipped branding logo.
TEST(ValidateSettings, DefaultsPassWithTheShippedProgramFolder)
{
    // Uses the real file system, so this passes only when the shipped branding logo named by the
    // defaults is present.
    const BookSettings defaults;
    EXPECT_EQ(ValidateSettings(defaults, [](const QString &path) { return QFileInfo(path).isFile(); }),
              std::nullopt);
}

} // namespace
