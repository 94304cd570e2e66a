// The FTP account dialog: adds an account in a new slot or edits a slot of
// the account store in the program settings file.
#pragma once

#include "publishing/FtpSession.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TFtpAccountFields;

class TAddFTPAccountForm : public QDialog
{
public:
    // Slot: the edited slot, ignored in add mode.
    TAddFTPAccountForm(bool addMode, int slot, const QString &iniFile, QWidget *parent = nullptr);

    QLineEdit *edtLabel = nullptr;
    TFtpAccountFields *Fields = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;

    void LoadFtpAccount();
    // The slot written; -1 when the file could not be written.
    int SaveFtpAccount();
    bool ValidateFtpAccount();
    int Slot() const { return FSlot; }

private:
    void btnOKClick();

    bool FAddMode;
    int FSlot;
    QString m_iniFile;
};

// The dialog in add mode: the new slot after OK, -1 after Cancel.
int AddFtpAccount(QWidget *parent = nullptr, const FtpSessionFactory &factory = MakeCurlFtpSession);
// The dialog on Slot: true after OK (the slot was saved).
bool EditFtpAccount(int Slot, QWidget *parent = nullptr, const FtpSessionFactory &factory = MakeCurlFtpSession);
