/*
 * Lets the user browse an FTP server's folders and pick one as the publishing location.
 * SelectFtpFolder builds the dialog with a session from the factory, logs in, lists the starting
 * folder, then runs the dialog and reads ChosenFolder on OK. Each server call goes through call,
 * which disables the dialog and its owner window until the call returns. Navigation commands
 * relist the folder only when they succeed.
 */
#include "ui/SelectFTPFolderFrm.h"

#include "book/Prompter.h"
#include "publishing/FtpAddresses.h"
#include "ui/BackgroundCall.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TSelectFTPFolderForm::TSelectFTPFolderForm(const TFtpLogin &login, const FtpSessionFactory &factory, QWidget *parent)
    : QDialog(parent), m_login(login), m_session(factory())
{
    setWindowTitle(QStringLiteral("Select Directory"));
    auto *header = new QLabel(QStringLiteral("Please select the folder that you would like to store the publication."),
                              this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setAutoFillBackground(true);
    header->setStyleSheet(QStringLiteral("background: white; padding: 8px;"));
    edtCurrentFolder = new QLineEdit(this);
    edtCurrentFolder->setReadOnly(true);
    btnUp = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogToParent), QString(), this);
    btnUp->setToolTip(QStringLiteral("Move Up Directory"));
    btnNewFolder = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder), QString(), this);
    btnNewFolder->setToolTip(QStringLiteral("Create a new folder"));
    ListView1 = new QListWidget(this);
    lblSecurity = new QLabel(this);
    lblSecurity->hide();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto *current = new QHBoxLayout;
    current->addWidget(new QLabel(QStringLiteral("Current remote folder:"), this));
    current->addWidget(edtCurrentFolder, 1);
    current->addWidget(btnUp);
    current->addWidget(btnNewFolder);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblSecurity, 1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(current);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(420, 360);

    // Kept as a replaceable function so that the prompt can be swapped without a real input box.
    // An empty result means cancel.
    AskFolderName = [this] {
        return QInputDialog::getText(this, QStringLiteral("New Folder"),
                                     QStringLiteral("Please input a name for new folder:"));
    };
    connect(ListView1, &QListWidget::itemDoubleClicked, this, &TSelectFTPFolderForm::ListView1DblClick);
    connect(btnUp, &QPushButton::clicked, this, &TSelectFTPFolderForm::btnUpClick);
    connect(btnNewFolder, &QPushButton::clicked, this, &TSelectFTPFolderForm::btnNewFolderClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The owner is re-enabled only if it was enabled before, so an owner that was already disabled
// stays that way. Disabling the widgets keeps clicks during the call from starting a second server
// command.
void TSelectFTPFolderForm::call(const std::function<void()> &work)
{
    // The owner too: while the browser connects it is not shown yet, so
    // nothing else would keep the account fields from changing under it.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const bool ownerEnabled = owner && owner->isEnabled();
    setEnabled(false);
    if (ownerEnabled)
        owner->setEnabled(false);
    RunWhileEventsRun(work);
    if (ownerEnabled)
        owner->setEnabled(true);
    setEnabled(true);
}

bool TSelectFTPFolderForm::ConnectFolderBrowser()
{
    bool connected = false;
    QString error;
    call([&] { connected = m_session->Connect(m_login, &error); });
    // The error text from Connect is not shown; a fixed message is shown instead.
    if (!connected) {
        prompter().MessageBox(
            QStringLiteral("Could not connect. Please check your FTP account information and try again."),
            windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return false;
    }
    // The security note stays hidden until a login succeeds.
    lblSecurity->setText(FtpSecurityNote(*m_session));
    lblSecurity->show();
    return true;
}

void TSelectFTPFolderForm::ListRemoteFolders()
{
    QString folder;
    QStringList lines;
    // Failures of Pwd or List are ignored, so the folder field and list show whatever was
    // returned, possibly empty.
    call([&] {
        QString dropped;
        m_session->Pwd(&folder, &dropped);
        m_session->List(&lines, &dropped);  // a failed listing shows what came
    });
    edtCurrentFolder->setText(folder);
    ListView1->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    // Only listing lines beginning with "dr" become items, so plain files and links are left out.
    // The name comes from FolderNameFromListing.
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("dr")))
            new QListWidgetItem(icon, FolderNameFromListing(line), ListView1);
}

void TSelectFTPFolderForm::ListView1DblClick(QListWidgetItem *item)
{
    bool ok = false;
    const QString name = item->text();
    call([&] {
        QString error;
        ok = m_session->Cwd(name, &error);
    });
    // A failed change of folder leaves the list as it was and reports nothing.
    if (ok)
        ListRemoteFolders();
}

void TSelectFTPFolderForm::btnUpClick()
{
    bool ok = false;
    call([&] {
        QString error;
        ok = m_session->Cdup(&error);
    });
    if (ok)
        ListRemoteFolders();
}

void TSelectFTPFolderForm::btnNewFolderClick()
{
    const QString name = AskFolderName();
    if (name.isEmpty())
        return;
    bool ok = false;
    QString error;
    call([&] { ok = m_session->Mkd(name, &error); });
    if (!ok) {
        prompter().MessageBox(error, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    // The new folder is added and selected locally without relisting, so OK then returns the
    // current folder joined with it.
    auto *item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), name, ListView1);
    ListView1->setCurrentItem(item);
    ListView1->setFocus();
}

// Example: current "/pub" with "books" selected gives "/pub/books". Current "/" gives "/books".
// With no selected item, the current folder is returned alone.
QString TSelectFTPFolderForm::ChosenFolder() const
{
    QString folder = edtCurrentFolder->text();
    const QListWidgetItem *item = ListView1->currentItem();
    if (item && item->isSelected() && !item->text().isEmpty()) {
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        folder += item->text();
    }
    return folder;
}

void SelectFtpFolder(int Port, const QString &Host, const QString &UserName, const QString &Password,
                     const QString &RemoteFolder, QString &Folder, QWidget *parent, const FtpSessionFactory &factory)
{
    Q_UNUSED(RemoteFolder);  // the browser starts where the login puts it
    // Cleared first so a failed login or Cancel leaves it empty.
    Folder.clear();
    TSelectFTPFolderForm form({CleanFtpHost(Host), Port, UserName, Password}, factory, parent);
    // The login and first listing happen before the dialog is shown, so a failed login never opens
    // it.
    if (!form.ConnectFolderBrowser())
        return;
    form.ListRemoteFolders();
    if (form.exec() == QDialog::Accepted)
        Folder = form.ChosenFolder();
}
