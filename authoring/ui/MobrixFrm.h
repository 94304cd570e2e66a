// The app builder hand-off of the publish dialog's "&Create App": a
// publication with mobile support is handed to the Mobrix program; when the
// program is not found, TMobrixForm offers its download page or lets the
// user locate it, and remembers the located program.
#pragma once

#include "publishing/MobrixHandoff.h"

#include <QDialog>

class QPushButton;

class TMobrixForm : public QDialog
{
public:
    TMobrixForm(const QString &OutputFolder, TProgramLauncher launcher, QWidget *parent = nullptr);

    QPushButton *btnDownloadMobrix = nullptr, *btnTutorials = nullptr, *btnSelectMobrixPath = nullptr,
                *btnClose = nullptr;
    // Where the program's folder is remembered.
    QString RegistryFile;

private:
    void btnSelectMobrixPathClick();

    QString FOutputFolder;
    TProgramLauncher m_launcher;
};

bool ShowMobrixHandoff(const QString &OutputFolder, QWidget *parent = nullptr,
                       const TProgramLauncher &launcher = DetachedLauncher());

// "&Create App": without mobile support a warning titled caption; else the
// located program is started on the folder, or the dialog above is shown.
void CreateAppForPublication(bool IncludeMobile, const QString &OutputFolder, const QString &caption,
                             QWidget *parent = nullptr, const TProgramLauncher &launcher = DetachedLauncher());
