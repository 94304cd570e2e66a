// "Edit Picture File": another picture or SWF animation for a picture
// object, copied into the book's content/images/ folder on OK.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TEditPictureForm : public QDialog
{
    Q_OBJECT
public:
    explicit TEditPictureForm(const QString &projectFolder, QWidget *parent = nullptr);

    QString FBookFolder;
    QString FBookFile;  // the picture's file in the book after OK

    QLabel *Label1 = nullptr;
    QLineEdit *edtPictureFileName = nullptr;
    QPushButton *btnBrowse = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;

    void btnOKClick();
    void btnBrowseClick();
};

// On OK fileName names the book's copy of the chosen picture; false leaves it.
bool ShowEditPicture(QString &fileName, const QString &projectFolder);
