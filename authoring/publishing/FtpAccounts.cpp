/*
 * Reads and writes FTP accounts in an INI file through IniFile, which is opened afresh in each
 * call, so the path is the only state held. Accounts lists the live slots, Load, Save, Add and
 * Disable work on one slot section, and SaveUsed and LoadLastUsed keep the last upload in the main
 * section. LastUsedPosition turns the stored slot into a position in the list Accounts gave.
 */
#include "publishing/FtpAccounts.h"

#include "common/Scrambler.h"

namespace {

const QString kMain = QStringLiteral("FTPAccount");
// Marks the Base64 form; the raw form older files hold never starts so.
const QString kBase64Mark = QStringLiteral("base64:");

QString slotSection(int slot)
{
    return kMain + QString::number(slot);
}

} // namespace

QString EncodeFtpPassword(const QString &password)
{
    // Base64 output is plain ASCII, so fromLatin1 holds it exactly and the stored text carries no
    // byte an INI line would break on.
    return kBase64Mark + QString::fromLatin1(ScrambleText(password.toUtf8(), FtpScrambleKey()).toBase64());
}

QString DecodeFtpPassword(const QString &stored)
{
    // The marked form is Base64-decoded before unscrambling; any other text is taken as the raw
    // form, and its UTF-8 bytes are unscrambled directly.
    if (stored.startsWith(kBase64Mark))
        return QString::fromUtf8(
            UnscrambleText(QByteArray::fromBase64(stored.mid(kBase64Mark.size()).toLatin1()), FtpScrambleKey()));
    return QString::fromUtf8(UnscrambleText(stored.toUtf8(), FtpScrambleKey()));
}

TFtpAccountStore::TFtpAccountStore(const QString &iniFile) : m_file(iniFile) {}

QList<TFtpAccountItem> TFtpAccountStore::Accounts() const
{
    const IniFile ini(m_file);
    QList<TFtpAccountItem> items;
    const int count = ini.ReadInteger(kMain, QStringLiteral("Count"), 0);
    // Slots run from 0 to Count-1 and disabled ones are skipped, so slots and positions part ways:
    // with Count 3 and slot 1 disabled, the list holds slots 0 and 2 at positions 0 and 1.
    for (int slot = 0; slot < count; ++slot)
        if (!ini.ReadBool(slotSection(slot), QStringLiteral("Disable"), false))
            items.append({slot, ini.ReadString(slotSection(slot), QStringLiteral("Label"), QString())});
    return items;
}

TFtpAccount TFtpAccountStore::read(const QString &section) const
{
    const IniFile ini(m_file);
    TFtpAccount a;
    a.Label = ini.ReadString(section, QStringLiteral("Label"), QString());
    a.HostAddress = ini.ReadString(section, QStringLiteral("HostAddress"), QString());
    a.Port = ini.ReadString(section, QStringLiteral("Port"), QStringLiteral("21"));
    a.HttpAddress = ini.ReadString(section, QStringLiteral("HttpAddress"), QString());
    a.UserName = ini.ReadString(section, QStringLiteral("UserName"), QString());
    a.Password = DecodeFtpPassword(ini.ReadLongString(section, QStringLiteral("Password"), QString()));
    a.RemoteFolder = ini.ReadString(section, QStringLiteral("RemoteFolder"), QString());
    return a;
}

TFtpAccount TFtpAccountStore::Load(int slot) const
{
    return read(slotSection(slot));
}

TFtpAccount TFtpAccountStore::LoadLastUsed() const
{
    TFtpAccount a = read(kMain);
    a.Label.clear();
    return a;
}

void TFtpAccountStore::writeValues(IniFile &ini, const QString &section, const TFtpAccount &a, bool withPassword) const
{
    ini.WriteString(section, QStringLiteral("HostAddress"), a.HostAddress);
    ini.WriteString(section, QStringLiteral("Port"), a.Port);
    ini.WriteString(section, QStringLiteral("HttpAddress"), a.HttpAddress);
    ini.WriteString(section, QStringLiteral("UserName"), a.UserName);
    if (withPassword)
        ini.WriteString(section, QStringLiteral("Password"), EncodeFtpPassword(a.Password));
    else
        ini.DeleteKey(section, QStringLiteral("Password"));
    ini.WriteString(section, QStringLiteral("RemoteFolder"), a.RemoteFolder);
}

int TFtpAccountStore::Add(const TFtpAccount &account)
{
    IniFile ini(m_file);
    // Count is written before the slot's values, so the new slot number is taken before Save runs;
    // if either write fails, the result is -1.
    const int slot = ini.ReadInteger(kMain, QStringLiteral("Count"), 0);
    if (!ini.WriteInteger(kMain, QStringLiteral("Count"), slot + 1))
        return -1;
    return Save(slot, account) ? slot : -1;
}

bool TFtpAccountStore::Save(int slot, const TFtpAccount &account)
{
    IniFile ini(m_file);
    ini.BeginUpdate();
    const QString section = slotSection(slot);
    ini.WriteBool(section, QStringLiteral("Disable"), false);
    ini.WriteString(section, QStringLiteral("Label"), account.Label);
    writeValues(ini, section, account, true);
    return ini.EndUpdate();
}

bool TFtpAccountStore::SaveUsed(int slot, const TFtpAccount &account)
{
    IniFile ini(m_file);
    ini.BeginUpdate();
    // With a slot chosen, its values and password are updated, its label is left as it is, and
    // LastSlot points at it; with slot -1, LastSlot keeps whatever it held.
    if (slot >= 0) {
        writeValues(ini, slotSection(slot), account, true);
        ini.WriteInteger(kMain, QStringLiteral("LastSlot"), slot);
    }
    // The main section gets the password only when no slot holds it; otherwise its Password key is
    // deleted.
    writeValues(ini, kMain, account, slot < 0);
    return ini.EndUpdate();
}

bool TFtpAccountStore::Disable(int slot)
{
    return IniFile(m_file).WriteBool(slotSection(slot), QStringLiteral("Disable"), true);
}

int TFtpAccountStore::LastUsedPosition(const QList<TFtpAccountItem> &accounts) const
{
    const IniFile ini(m_file);
    // LastSlot wins when present, and a slot missing from accounts, for example a disabled one,
    // gives -1. Files without LastSlot fall back to LastIndex, read as a position with 0 as the
    // default.
    if (ini.ValueExists(kMain, QStringLiteral("LastSlot"))) {
        const int slot = ini.ReadInteger(kMain, QStringLiteral("LastSlot"), -1);
        for (int i = 0; i < accounts.size(); ++i)
            if (accounts[i].Slot == slot)
                return i;
        return -1;
    }
    const int position = ini.ReadInteger(kMain, QStringLiteral("LastIndex"), 0);
    return position >= 0 && position < accounts.size() ? position : -1;
}
