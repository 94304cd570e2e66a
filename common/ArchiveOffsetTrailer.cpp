/*
 * Writes and reads the ten-digit trailer that closes an offline package, and uses it to find the
 * appended archive. FindPackageArchive reads the last ten bytes, parses them with
 * ReadArchiveOffsetTrailer, and takes the archive to run from that offset up to the trailer.
 */
#include "common/ArchiveOffsetTrailer.h"

#include <QFile>

QByteArray ArchiveOffsetTrailer(int64_t offset)
{
    // 9999999999 is the largest value ten digits hold; 696832 gives "0000696832".
    if (offset < 0 || offset > 9999999999LL)
        return {};
    return QByteArray::number(qlonglong(offset)).rightJustified(kArchiveOffsetTrailerSize, '0');
}

int64_t ReadArchiveOffsetTrailer(const QByteArray &trailer)
{
    // Blanks and every control character go at both ends, not only white space.
    qsizetype from = 0, to = trailer.size();
    // Bytes are compared as unsigned, so bytes above 127 are kept and then refuse the trailer in
    // the digit check.
    while (from < to && uchar(trailer[from]) <= ' ')
        ++from;
    while (to > from && uchar(trailer[to - 1]) <= ' ')
        --to;
    const QByteArray digits = trailer.mid(from, to - from);
    if (digits.isEmpty())
        return 0;
    // A sign, decimal point or inner blank makes the trailer invalid, so the result is 0 before
    // any conversion is tried.
    for (char c : digits)
        if (c < '0' || c > '9')
            return 0;
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    // Zero is refused like any malformed text, since an archive cannot start at the file's first
    // byte.
    return ok && value > 0 ? value : 0;
}

bool FindPackageArchive(const QString &packageFile, TPackageArchive *archive, QString *errorText)
{
    QFile file(packageFile);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = "Cannot read " + packageFile + ": " + file.errorString();
        return false;
    }
    const int64_t size = file.size();
    if (size < kArchiveOffsetTrailerSize || !file.seek(size - kArchiveOffsetTrailerSize)) {
        if (errorText)
            *errorText = packageFile + " holds no archive";
        return false;
    }
    const int64_t offset = ReadArchiveOffsetTrailer(file.read(kArchiveOffsetTrailerSize));
    // The archive must start before the trailer: a 700000-byte file with offset 696832 gives
    // length 700000 - 10 - 696832 = 3158.
    if (offset <= 0 || offset > size - kArchiveOffsetTrailerSize) {
        if (errorText)
            *errorText = packageFile + " holds no archive";
        return false;
    }
    archive->Offset = offset;
    archive->Length = size - kArchiveOffsetTrailerSize - offset;
    return true;
}
