/*
 * Runs the template save and load commands. Both open the picker at the first remembered folder
 * that still exists and add .qzt to a name without an extension. They hand the file to
 * BookSettings, and only after that succeeds do they write the file's folder to [Main]
 * LastTemplatePath.
 */
#include "book/SettingsTemplates.h"

#include "book/BookSettings.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <QFileInfo>

namespace {

QString existingFolder(const IniFile &programIni, const QString &key)
{
    const QString folder = programIni.ReadString("Main", key, QString());
    // An empty setting, or one that does not name a directory, gives an empty string, which the
    // caller takes as "try the next key".
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void rememberFolder(const QString &programIni, const QString &templateFile)
{
    IniFile(programIni).WriteString("Main", "LastTemplatePath",
                                    IncludeTrailingSlash(QFileInfo(templateFile).absolutePath()));
}

} // namespace

QString SettingsTemplateFilter() { return QStringLiteral("Quillora Template File (*.qzt);;All files (*)"); }

QString SettingsTemplateStartFolder(const QString &programIni, const QString &personalFolder)
{
    const IniFile ini(programIni);
    for (const char *key : {"LastTemplatePath", "LastProjectPath"}) {
        const QString folder = existingFolder(ini, key);
        if (!folder.isEmpty())
            return folder;
    }
    return personalFolder;
}

QString WithTemplateExtension(const QString &fileName)
{
    // Only a name without a suffix gets one: "book" becomes "book.qzt", while "book.ini" stays as
    // chosen.
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + ".qzt" : fileName;
}

bool SaveSettingsTemplate(const BookSettings &settings, const QString &programIni, const QString &personalFolder,
                          QString *errorText)
{
    const QString chosen = prompter().SaveFile(QString(), SettingsTemplateStartFolder(programIni, personalFolder),
                                               SettingsTemplateFilter(), "qzt");
    if (chosen.isEmpty())
        return false;
    const QString file = WithTemplateExtension(chosen);
    if (!settings.SaveTemplate(file, errorText))
        return false;
    // The folder is remembered only after a successful write, so a failed save keeps the previous
    // folder.
    rememberFolder(programIni, file);
    return true;
}

bool LoadSettingsTemplate(BookSettings &settings, const QString &programIni, const QString &personalFolder)
{
    const QStringList chosen = prompter().OpenFiles(QString(), SettingsTemplateStartFolder(programIni, personalFolder),
                                                    SettingsTemplateFilter(), false);
    if (chosen.isEmpty())
        return false;
    // The extension is added on load too, so a bare name typed in the picker still opens the .qzt
    // file.
    const QString file = WithTemplateExtension(chosen.first());
    if (!settings.LoadTemplate(file))
        return false;  // a name that is not there is ignored
    rememberFolder(programIni, file);
    return true;
}
