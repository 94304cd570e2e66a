/*
 * A widget that holds the FTP account edits in a grid, with the remote folder browser behind its
 * Select button. Account and SetAccount copy between the edits and a TFtpAccount, the port as
 * text. Validate runs ValidateFtpFields on the current values and, on a failure, shows its message
 * and focuses the failing field. The Select button validates first, then opens SelectFtpFolder
 * with the fields' values and the Factory session maker, and puts a non-empty result in the remote
 * folder field.
 */
#include "ui/FtpAccountFields.h"

#include "book/Prompter.h"
#include "publishing/FtpAddresses.h"
#include "ui/SelectFTPFolderFrm.h"
#include "ui/UpDownEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFtpAccountFields::TFtpAccountFields(const QString &hostCaption, const QString &httpCaption, QWidget *parent)
    : QWidget(parent)
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    edtHostAddress = new QLineEdit(this);
    edtPort = new TUpDownEdit(this);
    edtPort->MinValue = 1;
    edtPort->MaxValue = 65535;
    // The port is kept within 1..65535 and starts at 21, the standard FTP control port.
    edtPort->SetValue(21);
    edtHttpAddress = new QLineEdit(this);
    lblHttpHint = new QLabel(QStringLiteral("Your website domain or URL, e.g. http://www.example.com"), this);
    edtUserName = new QLineEdit(this);
    edtPassword = new QLineEdit(this);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtRemoteFolder = new QLineEdit(this);
    btnSelectFTPFolder = new QPushButton(QStringLiteral("&Select"), this);

    const auto row = [this](int r, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        // The label is the field's buddy, so the caption's "&" mnemonic focuses the field.
        label->setBuddy(field);
        m_grid->addWidget(label, r, 0);
        m_grid->addWidget(field, r, 1);
    };
    // The rows start at 1, leaving row 0 for a dialog's own fields (see Grid()).
    row(1, hostCaption, edtHostAddress);
    row(2, QStringLiteral("Port:"), edtPort);
    row(3, httpCaption, edtHttpAddress);
    // The hint sits under the web address, in the field column only.
    m_grid->addWidget(lblHttpHint, 4, 1);
    row(5, QStringLiteral("User &Name:"), edtUserName);
    row(6, QStringLiteral("&Password:"), edtPassword);
    row(7, QStringLiteral("&Remote Folder:"), edtRemoteFolder);
    // The Select button takes a third column beside the remote folder.
    m_grid->addWidget(btnSelectFTPFolder, 7, 2);

    connect(btnSelectFTPFolder, &QPushButton::clicked, this, &TFtpAccountFields::btnSelectFTPFolderClick);
}

TFtpAccount TFtpAccountFields::Account() const
{
    TFtpAccount a;
    a.HostAddress = edtHostAddress->text();
    a.Port = edtPort->text();
    a.HttpAddress = edtHttpAddress->text();
    a.UserName = edtUserName->text();
    a.Password = edtPassword->text();
    a.RemoteFolder = edtRemoteFolder->text();
    return a;
}

void TFtpAccountFields::SetAccount(const TFtpAccount &a)
{
    edtHostAddress->setText(a.HostAddress);
    edtPort->setText(a.Port);
    edtHttpAddress->setText(a.HttpAddress);
    edtUserName->setText(a.UserName);
    edtPassword->setText(a.Password);
    edtRemoteFolder->setText(a.RemoteFolder);
}

bool TFtpAccountFields::Validate(const QString &caption)
{
    const TFtpFieldCheck check = ValidateFtpFields(Account());
    if (check.Field == TFtpField::None)
        return true;
    prompter().MessageBox(check.Message, caption, TMsgButtons::Ok, TMsgIcon::Warning);
    // Any failure other than Host, Port or UserName is taken to be the password's.
    QWidget *field = check.Field == TFtpField::Host       ? static_cast<QWidget *>(edtHostAddress)
                     : check.Field == TFtpField::Port     ? static_cast<QWidget *>(edtPort)
                     : check.Field == TFtpField::UserName ? static_cast<QWidget *>(edtUserName)
                                                          : static_cast<QWidget *>(edtPassword);
    field->setFocus();
    return false;
}

void TFtpAccountFields::btnSelectFTPFolderClick()
{
    // The enclosing window's title captions any warning.
    if (!Validate(window()->windowTitle()))
        return;
    const TFtpAccount a = Account();
    QString folder;
    // The port text goes through FtpPortOf; the chosen path comes back in folder.
    SelectFtpFolder(FtpPortOf(a.Port), a.HostAddress, a.UserName, a.Password, a.RemoteFolder, folder, this, Factory);
    // An empty folder leaves the field as it was.
    if (!folder.isEmpty())
        edtRemoteFolder->setText(folder);
}
