// "Edit Audio File": another sound file for a page sound, brought into the
// book's content/audios/ folder on OK (an MP3 copied, another sound
// converted to MP3), and the two play switches.
#pragma once

#include "book/PageObjects.h"
#include "pages/BookMedia.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TEditAudioForm : public QDialog
{
    Q_OBJECT
public:
    TEditAudioForm(const QString &projectFolder, MediaConvertFunction convert, QWidget *parent = nullptr);

    QString FBookFolder;
    MediaConvertFunction FConvert;
    QString FBookFile;  // the sound's file in the book after OK

    QLabel *Label1 = nullptr;
    QLineEdit *edtAudioFileName = nullptr;
    QPushButton *btnBrowse = nullptr;
    QCheckBox *ckbRepeat = nullptr, *ckbControlBar = nullptr;
    QPushButton *btnOK = nullptr, *btnClose = nullptr;

    bool ValidateAudioFile();
    void btnOKClick();
    void btnBrowseClick();
};

// The dialog on the record: on OK FileName names the book's copy and the two
// switches are stored; false leaves the record as it was.
bool ShowEditAudio(TAudioInfo &audio, const QString &projectFolder, const MediaConvertFunction &convert);
