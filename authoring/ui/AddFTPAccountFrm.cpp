/*
 * Adds or edits one stored FTP account. The constructor puts a Label row at the top of the shared
 * account fields' grid and, in edit mode, loads that slot's account. OK validates, saves to the
 * ini file and closes the dialog only when the save succeeds. AddFtpAccount and EditFtpAccount
 * wrap the dialog for the program's ini file.
 */
#include "ui/AddFTPAccountFrm.h"

#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "publishing/FtpAccounts.h"
#include "ui/FtpAccountFields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAddFTPAccountForm::TAddFTPAccountForm(bool addMode, int slot, const QString &iniFile, QWidget *parent)
    : QDialog(parent), FAddMode(addMode), FSlot(slot), m_iniFile(iniFile)
{
    setWindowTitle(addMode ? QStringLiteral("Add FTP Account") : QStringLiteral("Edit FTP Account"));
    Fields = new TFtpAccountFields(QStringLiteral("&FTP Host Address: "), QStringLiteral("&HTTP Address: "), this);
    edtLabel = new QLineEdit(this);
    auto *label = new QLabel(QStringLiteral("&Label:"), this);
    label->setBuddy(edtLabel);
    // Row 0, columns 0 and 1 of the fields' grid; the tab order then runs from the label's edit to
    // the host address.
    Fields->Grid()->addWidget(label, 0, 0);
    Fields->Grid()->addWidget(edtLabel, 0, 1);
    setTabOrder(edtLabel, Fields->edtHostAddress);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Fields);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &TAddFTPAccountForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // An add starts blank; only an edit reads the slot.
    if (!addMode)
        LoadFtpAccount();
}

void TAddFTPAccountForm::LoadFtpAccount()
{
    const TFtpAccount a = TFtpAccountStore(m_iniFile).Load(FSlot);
    edtLabel->setText(a.Label);
    Fields->SetAccount(a);
}

int TAddFTPAccountForm::SaveFtpAccount()
{
    TFtpAccount a = Fields->Account();
    a.Label = edtLabel->text();
    TFtpAccountStore store(m_iniFile);
    if (FAddMode) {
        // The slot from the store is kept in FSlot so that Slot() reports it after exec.
        FSlot = store.Add(a);
        return FSlot;
    }
    // -1 marks a failed edit save. btnOKClick treats any negative value as a failure, which also
    // covers whatever store.Add returns in add mode.
    return store.Save(FSlot, a) ? FSlot : -1;
}

bool TAddFTPAccountForm::ValidateFtpAccount()
{
    return Fields->Validate(windowTitle());
}

void TAddFTPAccountForm::btnOKClick()
{
    if (!ValidateFtpAccount())
        return;
    // The dialog stays open after a failed save, so the user's entries are kept.
    if (SaveFtpAccount() < 0) {
        prompter().MessageBox(QStringLiteral("The account could not be saved in %1.").arg(m_iniFile), windowTitle(),
                              TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    accept();
}

int AddFtpAccount(QWidget *parent, const FtpSessionFactory &factory)
{
    // Slot -1 because add mode gets its slot from the store when it saves.
    TAddFTPAccountForm form(true, -1, ProgramIniPath(), parent);
    form.Fields->Factory = factory;
    // -1 when the dialog is cancelled.
    return form.exec() == QDialog::Accepted ? form.Slot() : -1;
}

bool EditFtpAccount(int Slot, QWidget *parent, const FtpSessionFactory &factory)
{
    TAddFTPAccountForm form(false, Slot, ProgramIniPath(), parent);
    form.Fields->Factory = factory;
    return form.exec() == QDialog::Accepted;
}
