/*
 * Converts numbers to and from text with "." as the decimal separator, and reads or writes whole
 * files. FloatToStr takes 15 rounded significant digits from roundedDigits and either places the
 * decimal point or adds an "E" exponent; FormatFloatFixed falls back to it when fixed notation
 * does not fit its buffer. WriteBytesFile opens a QSaveFile, hands its handle to
 * WriteToDescriptor, and then either commits or cancels.
 */
#include "common/Formats.h"

#include "common/CopyFileOver.h"

#include <QFile>
#include <QSaveFile>

#include <charconv>
#include <cmath>
#include <string>


// Decimal digits of |value| rounded to `precision` significant digits with
// halves rounded away from zero (the rule of the classic float-to-text
// conversion, which differs from printf's on exact ties like 595.2760009765625).
static std::string roundedDigits(double value, int precision, int *exponent)
{
    char buf[128];
    // Forty digits after the point give the digit at index `precision` to decide on, already
    // correctly rounded by to_chars from the exact binary value.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 40);
    std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    *exponent = std::stoi(sci.substr(ePos + 1));
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    // Example: 595.2760009765625 with precision 15 keeps "595276000976562"; the next digit is '5',
    // so it becomes "595276000976563".
    const bool roundUp = digits[precision] >= '5';
    digits.resize(precision);
    if (roundUp) {
        int i = precision - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        // Every digit was a 9, e.g. "999…9" became "000…0": a leading '1' keeps the length with
        // one more in the exponent.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++*exponent;
        } else {
            ++digits[i];
        }
    }
    // Dropping trailing zeros makes 2.0 come out as "2" rather than "2.00000000000000".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return digits;
}

QString FloatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");

    int exponent = 0;
    const std::string digits = roundedDigits(value, 15, &exponent);
    std::string out = value < 0 ? "-" : "";
    // At 1E15 and above, or below 1E-5, the scientific form is used, as in "1E20".
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        // 0.00123 has exponent -3, giving "0." + "00" + "123".
        out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else {
        std::string intPart = digits.substr(0, std::min(digits.size(), size_t(exponent + 1)));
        // 1.5E10 has digits "15" and exponent 10, padded to "15000000000".
        intPart += std::string(size_t(exponent + 1) - intPart.size(), '0');
        out += intPart;
        if (digits.size() > size_t(exponent + 1))
            out += "." + digits.substr(size_t(exponent + 1));
    }
    return QString::fromStdString(out);
}

QString FormatFloatFixed(double value, int decimals)
{
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // A value too long for the 512-byte buffer fails here.
    if (res.ec != std::errc())
        return FloatToStr(value);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

bool TryStrToFloat(const QString &text, double *value)
{
    std::string s = text.trimmed().toStdString();
    // from_chars rejects a leading '+', so it is stripped first.
    if (!s.empty() && s.front() == '+')
        s.erase(0, 1);
    if (s.empty())
        return false;
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // Trailing characters after the number make the whole text invalid.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        return false;
    *value = v;
    return true;
}

double StrToFloatDef(const QString &text, double defaultValue)
{
    double v;
    return TryStrToFloat(text, &v) ? v : defaultValue;
}

int StrToIntDef(const QString &text, int defaultValue)
{
    bool ok = false;
    int v = text.trimmed().toInt(&ok, 10);
    return ok ? v : defaultValue;
}

int64_t RoundHalfEven(double value)
{
    double floorValue = std::floor(value);
    double diff = value - floorValue;
    if (diff > 0.5)
        return int64_t(floorValue) + 1;
    if (diff < 0.5)
        return int64_t(floorValue);
    int64_t f = int64_t(floorValue);
    // For -2.5, the floor is -3 and the difference is 0.5; -3 is odd, so the result is -2.
    return (f % 2 == 0) ? f : f + 1;
}

QByteArray JoinCrLf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines) {
        out += l.toUtf8();
        out += CrLf();
    }
    return out;
}

bool WriteBytesFile(const QString &fileName, const QByteArray &bytes, QString *errorText)
{
    const auto fail = [&](const QString &reason) {
        if (errorText)
            *errorText = reason;
        return false;
    };
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    // Past Qt's buffer, so that a full disk is told as such.
    QString reason;
    if (!WriteToDescriptor(f.handle(), bytes.constData(), bytes.size(), &reason)) {
        // Cancelling drops the temporary file, so the old content stays.
        f.cancelWriting();
        return fail(reason);
    }
    if (!f.commit())
        return fail(f.errorString());
    return true;
}

QByteArray ReadBytesFile(const QString &fileName, bool *ok)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return f.readAll();
}
