// The banner entry dialog: one row of an advertising banner list (picture,
// click address, seconds shown) with the picture's measured size. OK refuses
// a picture that is missing, not a picture by name, or unreadable.
#pragma once

#include "book/BookSettings.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TRightBannerForm : public QDialog
{
    Q_OBJECT
public:
    TRightBannerForm(const BannerRow &row, const QString &programIni, const QString &personalFolder,
                     QWidget *parent = nullptr);

    QLineEdit *edtPictureFileName = nullptr;
    QPushButton *btnBrowse = nullptr;
    QLineEdit *edtURL = nullptr;
    QSpinBox *edtDuration = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;

    BannerRow Row() const;  // the entered values and the measured size
    void btnOKClick();
    void btnBrowseClick();

private:
    bool Refuse(const QString &text);

    QString FWidth, FHeight;
    QString FProgramIni, FPersonalFolder;
};

// Both open the dialog on row; on OK row takes the entered values and the
// picture's size and the result is true; otherwise row is unchanged.
bool AddBannerEntry(BannerRow &row, const QString &programIni, const QString &personalFolder, QWidget *parent);
bool EditBannerEntry(BannerRow &row, const QString &programIni, const QString &personalFolder, QWidget *parent);

// The five cells of a banner grid row, in column order.
void SetBannerGridRow(QTableWidget *grid, int row, const BannerRow &banner);
BannerRow BannerGridRow(const QTableWidget *grid, int row);
