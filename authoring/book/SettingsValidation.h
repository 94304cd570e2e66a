// The checks the Settings dialog runs before OK or Apply saves: files that
// must exist and be of the right type, the password and the analytics code.
// Pure over the settings and a "file exists" question, so it runs without
// a window and without touching the disk.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class BookSettings;

// The dialog's tabs, in their order.
enum class SettingsTab { General, Input, Advanced, Navigation, Zoom, Advertising, Themes, AboutUs };

struct SettingsProblem
{
    int Check = 0;        // 1-based number of the check that failed, in the order they run
    SettingsTab Tab = SettingsTab::General;  // the tab to make active
    QString Control;      // object name of the edit to focus
    QString Message;      // the warning text

    bool operator==(const SettingsProblem &) const = default;
};

using FileExistsFn = std::function<bool(const QString &path)>;

// The first failing check, or nothing when all pass.
std::optional<SettingsProblem> ValidateSettings(const BookSettings &settings, const FileExistsFn &fileExists);

// "File is not found!" / "File must be an image file!" after a prefix, then
// a blank line and the path: the text of every file check here and in the
// banner dialog.
QString FileNotFoundMessage(const QString &prefix, const QString &path);
QString NotAnImageMessage(const QString &prefix, const QString &path);
