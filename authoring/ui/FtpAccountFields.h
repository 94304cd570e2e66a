// The FTP account edits that the upload and account dialogs share: host,
// port, web address, user name, password and remote folder with its
// "&Select" button, their checks and the remote folder browser.
#pragma once

#include "publishing/FtpAccounts.h"
#include "publishing/FtpSession.h"

#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TUpDownEdit;

class TFtpAccountFields : public QWidget
{
public:
    TFtpAccountFields(const QString &hostCaption, const QString &httpCaption, QWidget *parent);

    QLineEdit *edtHostAddress = nullptr;
    TUpDownEdit *edtPort = nullptr;
    QLineEdit *edtHttpAddress = nullptr;
    QLineEdit *edtUserName = nullptr;
    QLineEdit *edtPassword = nullptr;
    QLineEdit *edtRemoteFolder = nullptr;
    QPushButton *btnSelectFTPFolder = nullptr;
    QLabel *lblHttpHint = nullptr;

    // The browser's session.
    FtpSessionFactory Factory = MakeCurlFtpSession;

    // The fields' values (Label stays empty) and back (Label ignored).
    TFtpAccount Account() const;
    void SetAccount(const TFtpAccount &account);
    // The field checks: the first failure is shown (titled caption, warning
    // icon) and its field gets the focus.
    bool Validate(const QString &caption);

    // The grid, for a dialog that adds rows of its own above (row 0 is free).
    QGridLayout *Grid() const { return m_grid; }

private:
    void btnSelectFTPFolderClick();

    QGridLayout *m_grid = nullptr;
};
