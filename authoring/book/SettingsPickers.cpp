/*
 * Describes each settings file picker as a PickerKind (title, filter, folders to try, folder to
 * remember) and drives the prompter with it. The start folder comes from the current path, then
 * from the program settings keys in order, then from the documents folder. A successful pick
 * writes the chosen file's folder back under the key that picker remembers.
 */
#include "book/SettingsPickers.h"

#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <QFileInfo>

#include <utility>
#include <vector>

namespace {

using IniKey = std::pair<const char *, const char *>;  // section, key

struct PickerKind
{
    QString Title;
    QString Filter;
    std::vector<IniKey> StartKeys;  // tried in order
    IniKey Remembers;
};

// Each extension appears in both cases, so a file is offered whichever case its name uses.
const QString kImageFilter =
    QStringLiteral("Image Files (*.swf *.jpg *.jpeg *.gif *.png *.bmp *.SWF *.JPG *.JPEG *.GIF *.PNG *.BMP)"
                   ";;All files (*)");

PickerKind kindOf(SettingsPicker picker)
{
    switch (picker) {
    case SettingsPicker::Image:
        return {"Select Image File", kImageFilter, {{"Main", "LastPath"}, {"Main", "LastProjectPath"}},
                {"Main", "LastPath"}};
    case SettingsPicker::Pdf:
        return {"Please Select PDF File", "PDF files (*.pdf *.PDF)", {{"Main", "LastPDFPath"}, {"Options", "LastPDFPath"}},
                {"Main", "LastPDFPath"}};
    case SettingsPicker::Audio:
        return {"Select Audio File",
                "Music files (*.MP3 *.WMA *.M4A *.AC3 *.AAC *.OGG *.WAV *.mp3 *.wma *.m4a *.ac3 *.aac *.ogg *.wav)",
                {{"Main", "LastPath"}, {"Main", "LastProjectPath"}},
                {"Main", "LastPath"}};
    case SettingsPicker::BannerImage:
        return {"Select Image File", kImageFilter, {{"Options", "LastPicturePath"}, {"Options", "LastPDFPath"}},
                {"Options", "LastPicturePath"}};
    }
    // Not reached for the four listed values; an empty kind has no start keys, so the start folder
    // would fall back to the documents folder.
    return {};
}

} // namespace

QString SettingsPickerStartFolder(SettingsPicker picker, const QString &currentPath, const QString &programIni,
                                  const QString &personalFolder)
{
    // A non-empty current path wins whether or not it still exists, and its folder is taken from
    // the string alone.
    if (!currentPath.isEmpty())
        return QFileInfo(currentPath).absolutePath();
    const IniFile ini(programIni);
    for (const auto &[section, key] : kindOf(picker).StartKeys) {
        const QString folder = ini.ReadString(section, key, QString());
        // A remembered folder that is empty or is no longer a directory is skipped. For example,
        // Pdf tries [Main] LastPDFPath and then [Options] LastPDFPath.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return personalFolder;
}

QString PickSettingsFile(SettingsPicker picker, const QString &currentPath, const QString &programIni,
                         const QString &personalFolder)
{
    const PickerKind kind = kindOf(picker);
    const QStringList chosen = prompter().OpenFiles(
        kind.Title, SettingsPickerStartFolder(picker, currentPath, programIni, personalFolder), kind.Filter, false);
    // Only the first returned name counts. A cancel, or a name that is not an existing file,
    // leaves the program settings untouched.
    if (chosen.isEmpty() || !QFileInfo(chosen.first()).isFile())
        return {};
    // The remembered value is the file's folder with a trailing separator, not the file itself.
    IniFile(programIni).WriteString(kind.Remembers.first, kind.Remembers.second,
                                    IncludeTrailingSlash(QFileInfo(chosen.first()).absolutePath()));
    return chosen.first();
}
