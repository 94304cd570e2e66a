#include "common/ConvertPublic.h"

#include "common/BidiControls.h"
#include "common/Formats.h"

#include <QFile>
#include <QTextBoundaryFinder>

namespace {

constexpr int kMaxFileNameLength = 90;

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

// Control characters, the Unicode line and paragraph separators and the
// bidirectional controls.
bool isFileNameBreaker(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph || IsBidiControl(c.unicode());
}

QString trimBlanksAndControls(const QString &s)
{
    int begin = 0;
    int end = s.size();
    while (begin < end && isBlankOrControl(s.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(s.at(end - 1)))
        --end;
    return s.mid(begin, end - begin);
}

QString convertMarker(QString marker)
{
    marker.replace(QLatin1String("#13"), QLatin1String("\r"));
    marker.replace(QLatin1String("#10"), QLatin1String("\n"));
    return marker;
}

int hexPair(const QString &s, int from)
{
    const QString pair = s.mid(from, 2);
    if (pair.isEmpty())
        return 0;
    int value = 0;
    for (QChar c : pair) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            return 0;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

QString MakeValidFileName(const QString &Text)
{
    static const struct { QChar from; const char *to; } steps[] = {
        {':', ""}, {' ', "_"}, {'\\', ""}, {'/', ""}, {'*', ""}, {'?', "_"},
        {'"', ""}, {'<', "_"}, {'>', ""}, {'|', "_"}, {',', ""},
    };
    QString result = Text;
    for (const auto &step : steps)
        result.replace(step.from, QLatin1String(step.to));
    // A line break or other control character in a file name breaks every
    // list of names (bookinfo.xml's download address, a shell's ls).
    for (QChar &c : result)
        if (isFileNameBreaker(c))
            c = QLatin1Char('_');
    // A leading dot hides the file, and "." or ".." name another folder.
    for (int i = 0; i < result.size() && result.at(i) == QLatin1Char('.'); ++i)
        result[i] = QLatin1Char('_');
    if (result.size() > kMaxFileNameLength) {
        int cut = kMaxFileNameLength;
        if (result.at(cut - 1).isHighSurrogate())
            --cut;  // never split a character in two
        result.truncate(cut);
    }
    // Titles in other scripts take two to four bytes a character: cut at
    // the last whole character (a letter with its marks) that fits.
    if (result.toUtf8().size() > kMaxFileNameBytes) {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, result);
        qsizetype cut = 0;
        for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
            if (QStringView(result).left(at).toUtf8().size() > kMaxFileNameBytes)
                break;
            cut = at;
        }
        result.truncate(cut);
    }
    // A title of removed characters only, or whose first character alone
    // (a letter with many marks) takes more bytes than a name may.
    if (result.isEmpty() && !Text.isEmpty())
        result = QStringLiteral("_");
    return result;
}

QString ColorToHtml(TColor Color)
{
    const unsigned red = Color & 0xFF;
    const unsigned green = (Color >> 8) & 0xFF;
    const unsigned blue = (Color >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3 ")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

TColor HtmlToColor(const QString &Text)
{
    QString s = Text;
    s.remove(QLatin1Char('#'));
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('"'));
    const TColor red = TColor(hexPair(s, 0));
    const TColor green = TColor(hexPair(s, 2));
    const TColor blue = TColor(hexPair(s, 4));
    return red | green << 8 | blue << 16;
}

QString ExtractBetween(const QString &Text, const QString &StartMarker, const QString &EndMarker)
{
    const QString startMarker = convertMarker(StartMarker);
    const QString endMarker = convertMarker(EndMarker);
    int p = 0;
    if (!startMarker.isEmpty()) {
        p = Text.indexOf(startMarker);
        if (p < 0)
            return QString();
    }
    const int s = p + startMarker.size();
    const int e = endMarker.isEmpty() ? s : Text.indexOf(endMarker, s);
    if (e >= 0)
        return trimBlanksAndControls(Text.mid(s, e - s));
    if (EndMarker == QLatin1String("#13#10"))
        return trimBlanksAndControls(Text.mid(s));
    return QString();
}

QString LoadTextFile(const QString &FileName, bool *ok, QString *errorText)
{
    if (ok)
        *ok = false;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = file.errorString();
        return QString();
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (errorText)
            *errorText = file.errorString();
        return QString();
    }
    if (bytes.startsWith(Utf8Bom()))
        bytes.remove(0, Utf8Bom().size());
    QString text = QString::fromUtf8(bytes);
    // Lines end at CR LF, LF or CR; the last line needs no line end.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    if (ok)
        *ok = true;
    return text;
}

bool SaveTextUtf8(const QString &FileName, const QString &Text, bool WithBom, QString *errorText)
{
    if (Text.isEmpty())
        return true;
    QByteArray bytes;
    if (WithBom)
        bytes = Utf8Bom();
    bytes += Text.toUtf8();
    return WriteBytesFile(FileName, bytes, errorText);
}
