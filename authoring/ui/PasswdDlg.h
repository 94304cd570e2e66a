// The "Enter Password" dialog of a protected PDF.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TPasswordDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget *parent = nullptr);

    // Round 0 names the protected file; later rounds say the password was wrong.
    void SetRound(const QString &sourceFile, int round);

    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *edtPassword;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

protected:
    // Comes to the front with the keyboard in the password field.
    void showEvent(QShowEvent *event) override;
};

// Shows the dialog modally; True with the password typed when OK was chosen.
// The program's TAskPassword (PdfPassword.h).
bool AskPasswordWithDialog(const QString &sourceFile, int round, QString &password);
