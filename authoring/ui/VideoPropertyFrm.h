// The video dialog in its four uses: add or edit a video file of the
// computer, add or edit an online video given by its id. The checks, the
// copy or conversion and the record are in pages/VideoDialogModel.h.
#pragma once

#include "book/PageObjects.h"
#include "pages/VideoDialogModel.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TVideoPropertyForm : public QDialog
{
    Q_OBJECT
public:
    TVideoPropertyForm(TVideoDialogMode mode, const TMediaServices &services, QWidget *parent = nullptr);

    TVideoDialogMode FMode;
    TMediaServices FServices;
    QString FURL;           // the published address OK worked out
    QString FInitialFile;   // the edit's text when the dialog was shown
    QString FCurrentURL;    // the edited record's address
    QString FTargetFolder;  // the book's video folder

    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit *edtFileName = nullptr;
    QPushButton *btnSelectVideo = nullptr;
    QCheckBox *ckbAutoPlay = nullptr, *ckbShowControl = nullptr, *ckbAutoRepeat = nullptr, *ckbPause = nullptr;
    QCheckBox *cbxDontConvert = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;

    void LoadVideoDefaults();
    void SaveVideoDefaults();
    TVideoDefaults Boxes() const;
    // The dialog as OK finds it.
    TVideoDialogState State() const;
    // The help text says what OK will do with the file (a local video).
    void TellWhatOkDoes();
    void SetBoxes(const TVideoInfo &video);
    void btnSelectVideoClick();
    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
};

bool ShowAddVideo(TVideoInfo &video, const QString &targetFolder, const TMediaServices &services);
bool ShowEditVideo(TVideoInfo &video, const QString &targetFolder, const TMediaServices &services);
bool ShowAddYouTubeVideo(TVideoInfo &video);
bool ShowEditYouTubeVideo(TVideoInfo &video);
