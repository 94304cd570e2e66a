// The FTP accounts kept in the program settings file: [FTPAccount] holds the
// number of slots ever made (Count), the slot used last and the values of
// the last upload; [FTPAccount<n>] holds account n. Slots are never reused: a
// deleted account keeps its slot with Disable=1. Passwords are stored
// scrambled (not encrypted: the key is a setting) and Base64-encoded, so any
// byte survives the INI line; the older raw form is still read.
#pragma once

#include "common/IniFile.h"

#include <QList>
#include <QString>

struct TFtpAccount
{
    QString Label;
    QString HostAddress;
    QString Port = QStringLiteral("21");
    QString HttpAddress;
    QString UserName;
    QString Password;
    QString RemoteFolder;
};

struct TFtpAccountItem
{
    int Slot = 0;
    QString Label;
};

// The stored text of a password and back.
QString EncodeFtpPassword(const QString &password);
QString DecodeFtpPassword(const QString &stored);

class TFtpAccountStore
{
public:
    explicit TFtpAccountStore(const QString &iniFile);

    // The accounts not deleted, by slot.
    QList<TFtpAccountItem> Accounts() const;
    TFtpAccount Load(int slot) const;
    // The values of the last upload ([FTPAccount] itself; no label).
    TFtpAccount LoadLastUsed() const;
    // A new slot (Count grows by one); -1 when the file cannot be written.
    int Add(const TFtpAccount &account);
    // Writes every value of the slot and clears its Disable.
    bool Save(int slot, const TFtpAccount &account);
    // After a connection: the values (no label) go to the slot when one is
    // chosen (slot >= 0) and to [FTPAccount] as the last used ones, with the
    // slot as the last used. The password is kept once: in the slot, or in
    // [FTPAccount] when no slot was chosen.
    bool SaveUsed(int slot, const TFtpAccount &account);
    bool Disable(int slot);
    // Position in accounts of the account used last: the stored slot, else
    // the position that older files keep in LastIndex; -1 when none fits.
    int LastUsedPosition(const QList<TFtpAccountItem> &accounts) const;

private:
    TFtpAccount read(const QString &section) const;
    void writeValues(IniFile &ini, const QString &section, const TFtpAccount &account, bool withPassword) const;

    QString m_file;
};
