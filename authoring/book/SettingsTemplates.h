// The settings template commands ("Save as Template...", "Load Template...")
// without the dialog: they ask for the file through the Prompter and
// remember its folder as [Main] LastTemplatePath of the program settings.
#pragma once

#include <QString>

class BookSettings;

// Qt filter of the template pickers.
QString SettingsTemplateFilter();

// Where the pickers open: [Main] LastTemplatePath, else LastProjectPath,
// else the documents folder (a remembered folder that is gone is skipped).
QString SettingsTemplateStartFolder(const QString &programIni, const QString &personalFolder);

// A chosen name without extension gets ".qzt".
QString WithTemplateExtension(const QString &fileName);

// Asks for a file and writes the template there (an existing file is
// replaced). False when cancelled or, with *errorText, when writing failed.
bool SaveSettingsTemplate(const BookSettings &settings, const QString &programIni, const QString &personalFolder,
                          QString *errorText = nullptr);

// Asks for a template and loads it into settings; nothing is written. False
// when cancelled or when the chosen file does not exist.
bool LoadSettingsTemplate(BookSettings &settings, const QString &programIni, const QString &personalFolder);
