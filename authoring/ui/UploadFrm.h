// The upload dialog: sends a publication folder by FTP to one of the stored
// accounts (or typed values) and shows the book's web address. It goes from
// account entry to uploading (progress, Abort) to finished; an abort or a
// failure brings it back to account entry with the connection ended. The
// upload itself runs off the window's thread (publishing/FtpUpload.h).
#pragma once

#include "publishing/FtpAccounts.h"
#include "publishing/FtpSession.h"
#include "publishing/FtpUpload.h"

#include <QDialog>

#include <atomic>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class TFtpAccountFields;

class TFTPTransferForm : public QDialog
{
public:
    TFTPTransferForm(const QString &OutputFolder, const QString &BookTitle, QWidget *parent = nullptr,
                     const FtpSessionFactory &factory = MakeCurlFtpSession);
    ~TFTPTransferForm() override;

    QComboBox *cbxFTPAccountList = nullptr;
    QPushButton *btnAddFTPAccount = nullptr, *btnEditFTPAccount = nullptr, *btnDelFTPAccount = nullptr;
    TFtpAccountFields *Fields = nullptr;
    QPushButton *btnNext = nullptr, *btnCancel = nullptr;
    QLabel *Label8 = nullptr, *lblHTTP = nullptr;
    QWidget *pnlEntry = nullptr;
    QWidget *pnlUploading = nullptr;
    QLabel *lblBookName = nullptr, *lblRmoteDir = nullptr, *lblStatus = nullptr, *lblSecurity = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *btnAbort = nullptr;
    QWidget *pnlFinished = nullptr;
    QLabel *Label15 = nullptr, *lblFTPDirectory = nullptr, *lblPublicationURL = nullptr;
    QPushButton *btnViewOnline = nullptr, *btnCopyURL = nullptr;

    // The slot of the selected account; -1 when the list is empty.
    int SelectedSlot() const;
    bool Uploading() const { return m_running; }

    void FillAccountList();
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void LoadAccountFields();
    void SaveAccountFields();
    bool ConnectFtp();
    void btnAddFTPAccountClick();
    void btnEditFTPAccountClick();
    void btnDelFTPAccountClick();
    void btnNextClick();
    void btnAbortClick();
    void ShowFinished();
    void ShowAccountEntry();
    void SelectSlot(int slot);
    void openPublicationUrl();

    QString FOutputFolder;
    QString FBookTitle;
    QString FRemoteBookFolder;
    QString m_publicationUrl;  // empty without a web address
    std::atomic<bool> FAborted{false};
    FtpSessionFactory m_factory;
    std::unique_ptr<FtpSession> m_session;
    TFtpAccountStore m_store;
    QList<TFtpAccountItem> m_items;
    bool m_running = false;
    bool m_closeWhenDone = false;
    bool m_shown = false;
};

// Shows the dialog modally. It never ends with OK (Cancel and Close both
// reject), so the result is false, as it has always been.
bool ShowUpload(const QString &OutputFolder, const QString &BookTitle, QWidget *parent = nullptr);
