/*
 * Hides stored passwords by adding a repeating key to their bytes and takes it away again through
 * the same walk, so the two directions stay exact inverses. Also makes a book key from two page
 * dimensions and reads the FTP key from the program settings, with a fallback.
 */
#include "common/Scrambler.h"

#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <cstdint>

namespace {

QByteArray walk(const QByteArray &text, const QByteArray &key, int sign)
{
    QByteArray result = text;
    if (key.isEmpty())
        return result;
    // 1-based key position as the stored passwords were made with it.
    int k = 1;
    // The condition i + 1 < size leaves the last byte untouched.
    for (int i = 0; i + 1 < result.size(); ++i) {
        const int value = static_cast<unsigned char>(result[i]) + sign * static_cast<unsigned char>(key[k - 1]);
        result[i] = static_cast<char>(value & 0xFF);
        ++k;
        // With the key "abc", k runs 1, 2, 1, 2, so only 'a' and 'b' are used; with a one-byte
        // key, k stays 1.
        if (k > key.size() - 1)
            k = 1;
    }
    return result;
}

} // namespace

QByteArray ScrambleText(const QByteArray &Text, const QByteArray &Key)
{
    return walk(Text, Key, +1);
}

QByteArray UnscrambleText(const QByteArray &Text, const QByteArray &Key)
{
    return walk(Text, Key, -1);
}

QString MakeScrambleKey(int A, int B)
{
    // 32-bit product that wraps around, as the key has always been made.
    const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(A) * static_cast<uint32_t>(B));
    const QString d = QString::number(product);
    // Example: 100 × 50 gives "5000", so t is "000" + "50" = "00050". Each character's code is
    // halved: '0' (48) becomes 18 hex and '5' (53) becomes 1A hex, giving "1818181A18".
    const QString t = d.right(3) + d.left(2);
    QString key;
    for (QChar c : t)
        key += QStringLiteral("%1").arg((c.unicode() >> 1) & 0x7F, 2, 16, QLatin1Char('0')).toUpper();
    return key;
}

QByteArray FtpScrambleKey()
{
    const QString key = IniFile(ProgramIniPath()).ReadString(QStringLiteral("Security"), QStringLiteral("FtpScrambleKey"),
                                                             QStringLiteral("KestrelBay"));
    // A setting that is present but empty also falls back to the default key.
    return key.isEmpty() ? QByteArrayLiteral("KestrelBay") : key.toUtf8();
}
