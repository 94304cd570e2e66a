// Number and text formats shared by every writer: "." as the decimal
// separator whatever the locale, rounding halves to the even neighbour, the
// general float format that the book files use, and byte-exact file writing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// General format with 15 significant digits, as the book files write floats:
// 595.276 held in a float is written "595.276000976563"; 2.0 is "2", 0.5 is "0.5";
// very large or small values use "1E20" / "1E-10".
QString FloatToStr(double value);

// Single-precision values go through FloatToStr after widening.
inline QString SingleToStr(float value) { return FloatToStr(static_cast<double>(value)); }

// Fixed notation with the given number of decimals: FormatFloatFixed(2.5, 2) == "2.50".
QString FormatFloatFixed(double value, int decimals);

// Parses a float written with "." (blanks around it allowed); the default on failure.
double StrToFloatDef(const QString &text, double defaultValue);
bool TryStrToFloat(const QString &text, double *value);

// Integer text to int, the default when it is not a whole number.
int StrToIntDef(const QString &text, int defaultValue);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int64_t RoundHalfEven(double value);

// Bytes of a UTF-8 byte order mark and of a Windows line end.
inline const QByteArray &Utf8Bom() { static const QByteArray b("\xEF\xBB\xBF", 3); return b; }
inline const QByteArray &CrLf() { static const QByteArray b("\r\n", 2); return b; }

// Lines as UTF-8, each followed by CR LF (the last one too).
QByteArray JoinCrLf(const QStringList &lines);

// Writes the bytes as the whole new content of the file, through a temporary
// file renamed over it, so a failed write never leaves a half-written file.
// errorText: the system's reason ("No space left on device" on a full disk).
[[nodiscard]] bool WriteBytesFile(const QString &fileName, const QByteArray &bytes, QString *errorText = nullptr);

// The whole file, empty when it cannot be read.
QByteArray ReadBytesFile(const QString &fileName, bool *ok = nullptr);
