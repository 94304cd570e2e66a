/*
 * Checks the settings in a fixed order and returns the first problem, with its number, the tab and
 * control to focus, and a message. File checks come from two FileRule tables run by one loop that
 * counts two checks per rule. The PDF, password and analytics checks sit between the two tables
 * with the fixed numbers 5 to 7. Whether a file exists is asked through the caller's function.
 */
#include "book/SettingsValidation.h"

#include "book/BookSettings.h"
#include "book/SettingsFileTypes.h"

#include <vector>

namespace {

const QString kBreak = QStringLiteral("\r\n\r\n");

enum class FileKind { Image, Picture, Audio };

// One file the settings name: checked only while its option is on.
struct FileRule
{
    std::function<bool(const BookSettings &)> Applies;
    QString Key;       // the path
    QString Prefix;    // of the messages
    SettingsTab Tab;
    QString Control;
    FileKind Kind;
};

bool on(const BookSettings &s, const char *key) { return s.Bool(QString::fromLatin1(key)); }

// The switch covers every FileKind; the final false is reached only by a value outside the enum.
bool hasKind(const QString &path, FileKind kind)
{
    switch (kind) {
    case FileKind::Image: return IsImageFileName(path);
    case FileKind::Picture: return IsPictureFileName(path);
    case FileKind::Audio: return IsAudioFileName(path);
    }
    return false;
}

QString wrongKindMessage(const QString &prefix, const QString &path, FileKind kind)
{
    if (kind == FileKind::Audio)
        return prefix + QStringLiteral("File must be an audio file!") + kBreak + path;
    // Image and Picture share one message; only their accepted extensions differ.
    return NotAnImageMessage(prefix, path);
}

} // namespace

QString FileNotFoundMessage(const QString &prefix, const QString &path)
{
    return prefix + QStringLiteral("File is not found!") + kBreak + path;
}

QString NotAnImageMessage(const QString &prefix, const QString &path)
{
    return prefix + QStringLiteral("File must be an image file!") + kBreak + path;
}

std::optional<SettingsProblem> ValidateSettings(const BookSettings &s, const FileExistsFn &fileExists)
{
    // Each file rule is two checks: found, then of its kind. The password and
    // the analytics code come between the PDF and the company logo.
    const std::vector<FileRule> before = {
        {[](const BookSettings &b) { return on(b, "ShowBackgroundImage"); }, "BackgroundImage",
         "Background Image ", SettingsTab::Themes, "edtBackgroundImage", FileKind::Picture},
        {[](const BookSettings &b) { return on(b, "EnableBackgroundMusic"); }, "BackgroundMusic",
         "Background Music ", SettingsTab::Advanced, "edtBackgroundMusic", FileKind::Audio},
    };
    const std::vector<FileRule> after = {
        {[](const BookSettings &b) { return !b.Text("CompanyLogo").isEmpty(); }, "CompanyLogo", "Company Logo ",
         SettingsTab::AboutUs, "edtCompanyLogo", FileKind::Image},
        {[](const BookSettings &b) { return on(b, "ShowLoadingImage"); }, "LoadingImage", "Loading Logo Image ",
         SettingsTab::General, "edtLoadingImage", FileKind::Image},
        {[](const BookSettings &b) { return on(b, "ShowIntro") && !on(b, "DefaultIntro"); }, "IntroImage",
         "Introduction Image ", SettingsTab::Advertising, "edtIntroImage", FileKind::Image},
        {[](const BookSettings &b) { return on(b, "ShowBranding"); }, "LogoImage", "Branding Logo Image ",
         SettingsTab::General, "edtLogoImage", FileKind::Image},
    };

    int check = 0;
    std::optional<SettingsProblem> problem;
    // check counts every check, including those whose option is off, so a rule's numbers do not
    // depend on the other options: the background image is always 1 and 2, the music 3 and 4.
    auto runFiles = [&](const std::vector<FileRule> &rules) {
        for (const FileRule &rule : rules) {
            if (problem)
                return;
            const bool applies = rule.Applies(s);
            const QString path = s.Text(rule.Key);
            ++check;
            // A missing file also skips the kind check of the same rule, because problem is
            // already set.
            if (applies && !fileExists(path))
                problem = SettingsProblem{check, rule.Tab, rule.Control, FileNotFoundMessage(rule.Prefix, path)};
            ++check;
            if (!problem && applies && !hasKind(path, rule.Kind))
                problem = SettingsProblem{check, rule.Tab, rule.Control, wrongKindMessage(rule.Prefix, path, rule.Kind)};
        }
    };

    runFiles(before);
    if (problem)
        return problem;
    const QString pdf = s.Text("PDFFileName");
    // The PDF has no kind check; it only has to exist while the whole-PDF download is on.
    if (on(s, "DownloadEntirePDF") && !fileExists(pdf))
        return SettingsProblem{5, SettingsTab::Navigation, "edtPDFFileName", FileNotFoundMessage("PDF file ", pdf)};
    if (on(s, "PasswordProtection") && s.Text("Password").isEmpty())
        return SettingsProblem{6, SettingsTab::Advanced, "edtPassword", "Please enter a password!"};
    // Only the prefix is checked, so any text starting with "UA-" passes.
    if (on(s, "GoogleAnalytics") && !s.Text("AnalyticsUA").startsWith("UA-"))
        return SettingsProblem{7, SettingsTab::Advanced, "edtAnalyticsUA",
                               "Invalid UA Code/Tracking Code!" + kBreak
                                   + "Please enter a valid UA Code/Tracking Code with UA-XXXXX-X format."};
    // Resets the count so the later rules are numbered 8 to 15: company logo 8 and 9, loading
    // image 10 and 11, intro image 12 and 13, branding logo 14 and 15.
    check = 7;
    runFiles(after);
    // Empty when every file whose option is on exists and has its kind.
    return problem;
}
