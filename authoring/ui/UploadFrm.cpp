/*
 * Runs an FTP upload of a published book in one dialog with three panels swapped in place: account
 * entry, uploading and finished. Accounts come from the store in the program settings, and m_items
 * maps combo positions to store slots. Start Upload validates the fields, connects, saves the
 * account as used and runs the upload, then shows the finished panel or goes back to entry. Both
 * steps run with m_running set. FAborted, shared with the session and the upload, stops them, and
 * a close asked for meanwhile waits in m_closeWhenDone until the run returns.
 */
#include "ui/UploadFrm.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "publishing/FtpAddresses.h"
#include "ui/AddFTPAccountFrm.h"
#include "ui/BackgroundCall.h"
#include "ui/FtpAccountFields.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kEntryText = QStringLiteral("Please enter FTP login information to upload your publication;");
const QString kConnectFailed =
    QStringLiteral("Could not connect. Please check your FTP account information and try again.");

QLabel *boldLabel(const QString &text, QWidget *parent, int pointSizeDelta = 0)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    if (pointSizeDelta)
        font.setPointSize(font.pointSize() + pointSizeDelta);
    label->setFont(font);
    return label;
}

} // namespace

// The session is made once from the factory and gets FAborted's address, so setting the flag
// reaches a connect or upload in progress; the same factory also goes to the fields and the
// account dialogs.
TFTPTransferForm::TFTPTransferForm(const QString &OutputFolder, const QString &BookTitle, QWidget *parent,
                                   const FtpSessionFactory &factory)
    : QDialog(parent), FOutputFolder(OutputFolder), FBookTitle(BookTitle), m_factory(factory),
      m_session(factory()), m_store(ProgramIniPath())
{
    setWindowTitle(QStringLiteral("Upload"));
    m_session->SetAbortFlag(&FAborted);

    auto *Panel2 = new QWidget(this);
    Panel2->setAutoFillBackground(true);
    Panel2->setStyleSheet(QStringLiteral("background: white;"));
    Label8 = boldLabel(kEntryText, Panel2);
    lblHTTP = new QLabel(QStringLiteral("<a href=\"help\">Help?</a>"), Panel2);
    lblHTTP->setCursor(Qt::PointingHandCursor);
    auto *header = new QHBoxLayout(Panel2);
    header->addWidget(Label8, 1);
    header->addWidget(lblHTTP);

    pnlEntry = new QWidget(this);
    cbxFTPAccountList = new QComboBox(pnlEntry);
    btnAddFTPAccount = new QPushButton(QStringLiteral("&Add"), pnlEntry);
    btnEditFTPAccount = new QPushButton(QStringLiteral("&Edit"), pnlEntry);
    btnDelFTPAccount = new QPushButton(QStringLiteral("&Del"), pnlEntry);
    auto *accounts = new QHBoxLayout;
    accounts->addWidget(new QLabel(QStringLiteral("FTP Account:"), pnlEntry));
    accounts->addWidget(cbxFTPAccountList, 1);
    accounts->addWidget(btnAddFTPAccount);
    accounts->addWidget(btnEditFTPAccount);
    accounts->addWidget(btnDelFTPAccount);
    Fields = new TFtpAccountFields(QStringLiteral("FTP &Host Address:"),
                                   QStringLiteral("HTTP Address (your website domain):"), pnlEntry);
    Fields->Factory = factory;
    auto *entry = new QVBoxLayout(pnlEntry);
    entry->addLayout(accounts);
    entry->addWidget(Fields);

    pnlUploading = new QWidget(this);
    lblBookName = new QLabel(pnlUploading);
    lblRmoteDir = new QLabel(pnlUploading);
    lblStatus = new QLabel(pnlUploading);
    ProgressBar1 = new QProgressBar(pnlUploading);
    btnAbort = new QPushButton(QStringLiteral("&Abort"), pnlUploading);
    auto *uploading = new QGridLayout(pnlUploading);
    uploading->addWidget(new QLabel(QStringLiteral("PublicationTitle: "), pnlUploading), 0, 0);
    uploading->addWidget(lblBookName, 0, 1);
    uploading->addWidget(new QLabel(QStringLiteral("FTP Directory:"), pnlUploading), 1, 0);
    uploading->addWidget(lblRmoteDir, 1, 1);
    uploading->addWidget(lblStatus, 2, 0, 1, 2);
    uploading->addWidget(ProgressBar1, 3, 0, 1, 2);
    uploading->addWidget(btnAbort, 4, 1, Qt::AlignRight);

    pnlFinished = new QWidget(this);
    Label15 = new QLabel(pnlFinished);
    lblFTPDirectory = new QLabel(pnlFinished);
    lblPublicationURL = new QLabel(pnlFinished);
    lblPublicationURL->setTextInteractionFlags(Qt::TextBrowserInteraction);
    btnViewOnline = new QPushButton(QStringLiteral("&View Online"), pnlFinished);
    btnCopyURL = new QPushButton(QStringLiteral("Copy URL to Clipboard"), pnlFinished);
    auto *finished = new QGridLayout(pnlFinished);
    finished->addWidget(boldLabel(QStringLiteral("Your publication has been uploaded!"), pnlFinished, 4), 0, 0, 1, 2);
    finished->addWidget(new QLabel(QStringLiteral("Publication Title: "), pnlFinished), 1, 0);
    finished->addWidget(Label15, 1, 1);
    finished->addWidget(new QLabel(QStringLiteral("FTP Directory:"), pnlFinished), 2, 0);
    finished->addWidget(lblFTPDirectory, 2, 1);
    finished->addWidget(new QLabel(QStringLiteral("Publication Online URL:"), pnlFinished), 3, 0);
    finished->addWidget(lblPublicationURL, 3, 1);
    auto *online = new QHBoxLayout;
    online->addStretch();
    online->addWidget(btnViewOnline);
    online->addWidget(btnCopyURL);
    finished->addLayout(online, 4, 0, 1, 2);

    lblSecurity = new QLabel(this);
    lblSecurity->setWordWrap(true);
    lblSecurity->hide();
    btnNext = new QPushButton(QStringLiteral("&Start Upload"), this);
    btnNext->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblSecurity, 1);
    bottom->addWidget(btnNext);
    bottom->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel2);
    layout->addWidget(pnlEntry);
    layout->addWidget(pnlUploading);
    layout->addWidget(pnlFinished);
    layout->addStretch();
    layout->addLayout(bottom);
    // Only the entry panel shows at first; btnNextClick and the Show functions swap the panels
    // later.
    pnlUploading->hide();
    pnlFinished->hide();
    resize(520, 420);

    connect(cbxFTPAccountList, &QComboBox::currentIndexChanged, this, &TFTPTransferForm::LoadAccountFields);
    connect(btnAddFTPAccount, &QPushButton::clicked, this, &TFTPTransferForm::btnAddFTPAccountClick);
    connect(btnEditFTPAccount, &QPushButton::clicked, this, &TFTPTransferForm::btnEditFTPAccountClick);
    connect(btnDelFTPAccount, &QPushButton::clicked, this, &TFTPTransferForm::btnDelFTPAccountClick);
    connect(btnNext, &QPushButton::clicked, this, &TFTPTransferForm::btnNextClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFTPTransferForm::reject);
    connect(btnAbort, &QPushButton::clicked, this, &TFTPTransferForm::btnAbortClick);
    // The maker's upload help: off, saying why, while the settings name no address for it.
    const QString helpPage = ReadMakerInfo().UploadHelpPage;
    lblHTTP->setEnabled(!helpPage.isEmpty());
    lblHTTP->setToolTip(helpPage.isEmpty() ? QString::fromLatin1(NoMakerAddress) : QString());
    // With no help address the label becomes plain text, so linkActivated never fires and the
    // captured empty helpPage is never opened.
    if (helpPage.isEmpty()) {
        // A link keeps its blue and its underline when off: the plain word
        // is drawn greyed as every control that is off.
        lblHTTP->setTextFormat(Qt::PlainText);
        lblHTTP->setText(QStringLiteral("Help?"));
        lblHTTP->unsetCursor();
    }
    connect(lblHTTP, &QLabel::linkActivated, this, [helpPage] { OpenMakerAddress(helpPage); });
    connect(lblPublicationURL, &QLabel::linkActivated, this, &TFTPTransferForm::openPublicationUrl);
    connect(btnViewOnline, &QPushButton::clicked, this, &TFTPTransferForm::openPublicationUrl);
    connect(btnCopyURL, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_publicationUrl); });

    // Filling the list selects the first account; the last used one is chosen on the first show.
    FillAccountList();
}

TFTPTransferForm::~TFTPTransferForm()
{
    // The session is told to quit when the form is destroyed, after a finished upload as well.
    m_session->Quit();
}

int TFTPTransferForm::SelectedSlot() const
{
    const int i = cbxFTPAccountList->currentIndex();
    // Combo positions and store slots differ, so the position is looked up in m_items; -1 means no
    // selection.
    return i >= 0 && i < m_items.size() ? m_items[i].Slot : -1;
}

void TFTPTransferForm::FillAccountList()
{
    m_items = m_store.Accounts();
    {
        // Signals are blocked while refilling, so LoadAccountFields runs once after the list is
        // complete and not for each added item.
        const QSignalBlocker quiet(cbxFTPAccountList);
        cbxFTPAccountList->clear();
        for (const TFtpAccountItem &item : m_items)
            cbxFTPAccountList->addItem(item.Label, item.Slot);
        cbxFTPAccountList->setCurrentIndex(m_items.isEmpty() ? -1 : 0);
    }
    LoadAccountFields();
}

void TFTPTransferForm::SelectSlot(int slot)
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].Slot == slot) {
            const QSignalBlocker quiet(cbxFTPAccountList);
            cbxFTPAccountList->setCurrentIndex(i);
        }
    // When slot is not in the list, the selection stays as it was, but the fields are reloaded
    // anyway.
    LoadAccountFields();
}

void TFTPTransferForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    // A negative position from LastUsedPosition leaves the first account selected.
    const int position = m_store.LastUsedPosition(m_items);
    if (position >= 0)
        SelectSlot(m_items[position].Slot);
}

void TFTPTransferForm::LoadAccountFields()
{
    const int slot = SelectedSlot();
    // With nothing selected, the fields show the last used values instead of a stored account.
    Fields->SetAccount(slot >= 0 ? m_store.Load(slot) : m_store.LoadLastUsed());
}

void TFTPTransferForm::SaveAccountFields()
{
    // The slot is -1 when no account is selected.
    m_store.SaveUsed(SelectedSlot(), Fields->Account());
}

void TFTPTransferForm::btnAddFTPAccountClick()
{
    const int slot = AddFtpAccount(this, m_factory);
    // A negative slot means no account was added.
    if (slot < 0)
        return;
    FillAccountList();
    SelectSlot(slot);
}

void TFTPTransferForm::btnEditFTPAccountClick()
{
    if (m_items.isEmpty()) {
        prompter().MessageBox(QStringLiteral("No FTP Account!"), windowTitle(), TMsgButtons::Ok, TMsgIcon::Information);
        return;
    }
    if (EditFtpAccount(SelectedSlot(), this, m_factory)) {
        // The slot is read again and reselected after the refill, which would otherwise select the
        // first account.
        const int slot = SelectedSlot();
        FillAccountList();  // the label may have changed
        SelectSlot(slot);
    }
}

void TFTPTransferForm::btnDelFTPAccountClick()
{
    if (prompter().MessageBox(QStringLiteral("Are you sure to delete the current FTP Account?"), windowTitle(),
                              TMsgButtons::YesNo, TMsgIcon::Warning)
        != TMsgResult::Yes)
        return;
    // Reached only after the user confirms; with no accounts, nothing is disabled.
    if (m_items.isEmpty()) {
        prompter().MessageBox(QStringLiteral("No FTP Account!"), windowTitle(), TMsgButtons::Ok, TMsgIcon::Information);
        return;
    }
    const int position = cbxFTPAccountList->currentIndex();
    m_store.Disable(SelectedSlot());
    FillAccountList();
    if (!m_items.isEmpty())
        SelectSlot(m_items[std::max(0, position - 1)].Slot);
}

bool TFTPTransferForm::ConnectFtp()
{
    const TFtpAccount a = Fields->Account();
    // The login uses the cleaned host, as the directory label in btnNextClick does.
    const TFtpLogin login{CleanFtpHost(a.HostAddress), FtpPortOf(a.Port), a.UserName, a.Password};
    // The flag is cleared first, so an earlier abort or cancel does not stop this attempt.
    FAborted = false;
    bool connected = false;
    QString error;
    // Cancel stays live: it sets FAborted, which breaks the connection attempt off.
    pnlEntry->setEnabled(false);
    btnNext->setEnabled(false);
    // While m_running is set, reject only records the close request, and btnNextClick ignores
    // further clicks.
    m_running = true;
    RunWhileEventsRun([&] { connected = m_session->Connect(login, &error); });
    m_running = false;
    pnlEntry->setEnabled(true);
    btnNext->setEnabled(true);
    // A Cancel pressed during the connect closes the dialog here, once the attempt has returned.
    if (m_closeWhenDone) {
        m_session->Quit();
        QDialog::reject();
        return false;
    }
    if (!connected) {
        // The session's error text, when there is one, follows after a blank line.
        prompter().MessageBox(kConnectFailed + (error.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + error),
                              windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return false;
    }
    // The security note appears only after a successful connect.
    lblSecurity->setText(FtpSecurityNote(*m_session));
    lblSecurity->show();
    return true;
}

void TFTPTransferForm::btnNextClick()
{
    // The fields are checked before connecting, and the account is saved as used only after the
    // connect succeeds; a click during a run does nothing.
    if (m_running || !Fields->Validate(windowTitle()) || !ConnectFtp())
        return;
    SaveAccountFields();
    const TFtpAccount a = Fields->Account();
    pnlEntry->hide();
    pnlUploading->show();
    Label8->setText(QStringLiteral("Uploading publication, please wait..."));
    lblBookName->setText(FBookTitle);
    const QString host = CleanFtpHost(a.HostAddress);
    lblRmoteDir->setText(QStringLiteral("ftp://") + host
                         + (a.RemoteFolder.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
                         + a.RemoteFolder);
    btnNext->setEnabled(false);
    lblStatus->clear();

    TFtpUploadEvents events;
    events.Status = [this](const QString &text) {
        // The callbacks queue their work on the dialog, so the widgets are changed from the
        // dialog's event loop even if the upload reports from another thread.
        QMetaObject::invokeMethod(this, [this, text] { lblStatus->setText(text); }, Qt::QueuedConnection);
    };
    events.Progress = [this](int done, int total) {
        QMetaObject::invokeMethod(
            this, [this, done, total] {
                // A total of 0 still gives a range of 0 to 1, because a range of 0 to 0 would turn
                // the bar into a busy indicator.
                ProgressBar1->setRange(0, std::max(total, 1));
                ProgressBar1->setValue(done);
            },
            Qt::QueuedConnection);
    };
    TFtpUploadResult result;
    m_running = true;
    RunWhileEventsRun([&] {
        // The upload gets the same FAborted flag that Abort and Cancel set.
        TFtpUpload upload(*m_session, FAborted, events);
        result = upload.Run(FOutputFolder, FBookTitle, a.RemoteFolder);
    });
    QCoreApplication::sendPostedEvents(this);  // the last status and progress
    m_running = false;
    // Kept for the publication address built in ShowFinished.
    FRemoteBookFolder = result.RemoteBookFolder;

    if (result.Outcome == TFtpUploadOutcome::Finished) {
        ShowFinished();
    } else {
        // A failed or aborted upload quits the session, empties the bar and goes back to the entry
        // panel for another try.
        m_session->Quit();
        ProgressBar1->setValue(0);
        ShowAccountEntry();
        // No error box is shown when the dialog is about to close.
        if (!result.ErrorText.isEmpty() && !m_closeWhenDone)
            prompter().MessageBox(result.ErrorText, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    }
    if (m_closeWhenDone)
        QDialog::reject();
}

void TFTPTransferForm::ShowAccountEntry()
{
    pnlUploading->hide();
    pnlFinished->hide();
    pnlEntry->show();
    Label8->setText(kEntryText);
    btnNext->setEnabled(true);
}

void TFTPTransferForm::ShowFinished()
{
    pnlUploading->hide();
    pnlFinished->show();
    Label15->setText(FBookTitle);
    lblFTPDirectory->setText(lblRmoteDir->text());
    Label8->setText(QStringLiteral("Upload finished"));
    // After a finished upload the only way out is Close, since Start Upload stays disabled.
    btnCancel->setText(QStringLiteral("Close"));
    const TFtpAccount a = Fields->Account();
    // An empty address, which the tooltip below ties to a missing HTTP address, turns off View
    // Online and Copy URL.
    m_publicationUrl = MakePublicationPath(a.HttpAddress, a.RemoteFolder, FRemoteBookFolder);
    if (m_publicationUrl.isEmpty()) {
        lblPublicationURL->setText(QStringLiteral("You didn't enter the webstie domain."));
        lblPublicationURL->setStyleSheet(QStringLiteral("color: black;"));
    } else {
        // The link's target is ignored: activating it calls openPublicationUrl, which opens
        // m_publicationUrl. The text is HTML-escaped so the address shows literally.
        lblPublicationURL->setText(QStringLiteral("<a href=\"open\" style=\"color: blue\">%1</a>")
                                       .arg(m_publicationUrl.toHtmlEscaped()));
    }
    for (QPushButton *b : {btnViewOnline, btnCopyURL}) {
        b->setEnabled(!m_publicationUrl.isEmpty());
        b->setToolTip(m_publicationUrl.isEmpty() ? QStringLiteral("No HTTP address was entered for this account.")
                                                 : QString());
    }
}

void TFTPTransferForm::openPublicationUrl()
{
    // Only web addresses: what the user typed must not open a file or another program.
    const QUrl url = QUrl::fromUserInput(m_publicationUrl);
    // fromUserInput turns a bare address such as site/books into an http address; an address with
    // any other scheme, such as a file or mail address, is not opened.
    if (!m_publicationUrl.isEmpty() && (url.scheme() == "http" || url.scheme() == "https"))
        prompter().OpenUrl(url);
}

void TFTPTransferForm::btnAbortClick()
{
    FAborted = true;
    // The flag is read only by the running connect or upload, and the dialog stays open.
    lblStatus->setText(QStringLiteral("Upload aborted by user!"));
}

void TFTPTransferForm::reject()
{
    // Escape and the window's close button also end here. The flag is set even when idle; during a
    // run, the close waits until btnNextClick or ConnectFtp has finished.
    FAborted = true;
    if (m_running) {
        m_closeWhenDone = true;  // the upload stops at its next step
        return;
    }
    QDialog::reject();
}

bool ShowUpload(const QString &OutputFolder, const QString &BookTitle, QWidget *parent)
{
    // The output folder gets a trailing slash before the form sees it; the result is true only
    // when the dialog ends accepted.
    TFTPTransferForm form(IncludeTrailingSlash(OutputFolder), BookTitle, parent);
    return form.exec() == QDialog::Accepted;
}
