// The keyed byte scrambler that hides stored passwords (not encryption:
// anyone with the key reads them back), and the key made from a page size.
#pragma once

#include <QByteArray>
#include <QString>

// Adds the key's bytes to the text's bytes modulo 256. Key bytes 1 to
// length - 1 (0-based: 0 to length - 2) are used in turn; a one-byte key uses
// its byte throughout. The last byte of the text stays unchanged. An empty
// key gives the text back unchanged.
QByteArray ScrambleText(const QByteArray &Text, const QByteArray &Key);

// The inverse walk: subtracts instead of adding.
QByteArray UnscrambleText(const QByteArray &Text, const QByteArray &Key);

// The key for a book password, made from the page picture width A and height
// B: ten upper-case hexadecimal digits for any product of three or more digits.
QString MakeScrambleKey(int A, int B);

// The key that scrambles stored FTP passwords: [Security] FtpScrambleKey of
// the program settings file, "KestrelBay" when it is not set.
QByteArray FtpScrambleKey();
