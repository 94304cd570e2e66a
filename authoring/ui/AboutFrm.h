// The About dialog: logo, name and version, the maker's copyright notice,
// web site and support address, and a button that opens the licence text.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *lblSoftwareName = nullptr;
    QLabel *lblCopyright = nullptr;
    QLabel *lblHTTP = nullptr;
    QLabel *lblEMail = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnLicense = nullptr;

    void lblEMailClick();
    void lblHTTPClick();
    void btnLicenseClick();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void FormCreate();
};

// Creates the dialog, shows it modally and frees it.
void ShowAbout();
