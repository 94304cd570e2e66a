// The file pickers of the Settings and banner dialogs without the dialogs:
// their titles and filters, where each opens (the folder of the current
// path, else folders remembered in the program settings, else the documents
// folder) and which folder each remembers.
#pragma once

#include <QString>

enum class SettingsPicker {
    Image,        // logos, intro picture, company logo, background picture
    Pdf,          // the PDF offered for download
    Audio,        // background music
    BannerImage,  // a banner's picture
};

QString SettingsPickerStartFolder(SettingsPicker picker, const QString &currentPath, const QString &programIni,
                                  const QString &personalFolder);

// Asks through the Prompter. The chosen file when it exists (its folder is
// then remembered), else empty.
QString PickSettingsFile(SettingsPicker picker, const QString &currentPath, const QString &programIni,
                         const QString &personalFolder);
