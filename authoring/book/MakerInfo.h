// The maker's details shown by the About dialog and opened by the Help menu:
// configuration values in the program settings file's "Maker" section. An
// address that is not set is empty, and whatever would open it is hidden or
// disabled.
#pragma once

#include <QString>

struct TMakerInfo
{
    QString HomePage;      // "HomePage", the web site
    QString SupportEmail;  // "SupportEmail", the address behind "Contact us..."
    QString Copyright;     // "Copyright", the copyright notice
    QString MobileViewingPage;  // "MobileViewingPage", how to view a publication on a phone or tablet
    QString TutorialsPage;      // "TutorialsPage", the step-by-step tutorials
    QString MobrixDownloadPage;   // "MobrixDownloadPage", where the app builder is downloaded
    QString MobrixTutorialsPage;  // "MobrixTutorialsPage", the app builder's tutorials
    QString UploadHelpPage;       // "UploadHelpPage", how to upload a publication by FTP
};

// The tip of whatever opens a maker's address that is not set.
inline constexpr char NoMakerAddress[] = "No address is set for this in the program settings";

TMakerInfo ReadMakerInfo();

// A page of the maker's web site ("themes/" gives HomePage/themes/); empty
// when the site is not set.
QString MakerSitePage(const QString &relative);

// Opens one of the maker's addresses through the prompter; nothing when it
// is not set.
void OpenMakerAddress(const QString &address);

// "Quillora (Version 5.8.1.6)".
QString ProductNameAndVersion();

// The application title used for message boxes: "Quillora" until the main
// window is shown, then the window's caption.
QString ApplicationTitle();
void SetApplicationTitle(const QString &title);
