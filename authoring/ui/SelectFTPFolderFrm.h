// The remote folder browser: logs in, shows the server's folder and its
// subfolders; double-click enters one, the buttons go up or make a new
// folder. Every call to the server runs off the window's thread.
#pragma once

#include "publishing/FtpSession.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TSelectFTPFolderForm : public QDialog
{
public:
    TSelectFTPFolderForm(const TFtpLogin &login, const FtpSessionFactory &factory, QWidget *parent = nullptr);

    QLineEdit *edtCurrentFolder = nullptr;
    QPushButton *btnUp = nullptr, *btnNewFolder = nullptr, *btnOK = nullptr, *btnCancel = nullptr;
    QListWidget *ListView1 = nullptr;
    QLabel *lblSecurity = nullptr;

    // Asks for a new folder's name; empty when cancelled.
    std::function<QString()> AskFolderName;

    // Logs in; a failure is reported (error icon) and false returned.
    bool ConnectFolderBrowser();
    void ListRemoteFolders();
    // The current folder joined with the selected item's name.
    QString ChosenFolder() const;

private:
    void ListView1DblClick(QListWidgetItem *item);
    void btnUpClick();
    void btnNewFolderClick();
    // Runs one call to the server off this thread, with the dialog disabled.
    void call(const std::function<void()> &work);

    TFtpLogin m_login;
    std::unique_ptr<FtpSession> m_session;
};

// Port, host (as typed), user name and password of the account; Folder gets
// the chosen remote path, or empty after Cancel or a failed connection.
// RemoteFolder is passed on but the browser starts where the server puts it.
void SelectFtpFolder(int Port, const QString &Host, const QString &UserName, const QString &Password,
                     const QString &RemoteFolder, QString &Folder, QWidget *parent = nullptr,
                     const FtpSessionFactory &factory = MakeCurlFtpSession);
