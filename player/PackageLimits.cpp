/*
 * Decides from an archive's totals whether a book may be unpacked. It tests the entry count, then
 * the inflation, then the room on disk, and returns the first refusal as text.
 */
#include "player/PackageLimits.h"

#include <QFile>

#include <algorithm>

#include <sys/statvfs.h>

namespace {

QString Megabytes(int64_t bytes)
{
    // Rounds up to whole megabytes: 1 byte gives "1 MB" and 1048577 bytes give "2 MB".
    return QString::number((bytes + (1 << 20) - 1) >> 20) + " MB";
}

} // namespace

QString PackageRefusal(const TPackageTotals &totals, int64_t freeBytes)
{
    if (totals.Entries > kMaxPackageEntries)
        return QStringLiteral("The book holds %1 entries, more than a book can (%2).")
            .arg(totals.Entries)
            .arg(kMaxPackageEntries);
    // A negative archive size counts as 0, so when the archive size is negative, any unpacked size
    // above 64 MB is refused.
    if (totals.UnpackedBytes > kInflationFreeBytes &&
        totals.UnpackedBytes > std::max<int64_t>(totals.ArchiveBytes, 0) * kMaxPackageInflation)
        return QStringLiteral("The book would unpack to %1 from an archive of %2, more than %3 times its size: "
                              "page pictures barely compress.")
            .arg(Megabytes(totals.UnpackedBytes), Megabytes(totals.ArchiveBytes))
            .arg(kMaxPackageInflation);
    // Example: 1000 entries of 100 MB in all need 100 MB plus 4,096,000 bytes.
    const int64_t needed = totals.UnpackedBytes + totals.Entries * kEntryOverheadBytes;
    if (freeBytes >= 0 && needed > freeBytes)
        return QStringLiteral("The book needs %1 unpacked, but only %2 are free in the temporary folder.")
            .arg(Megabytes(needed), Megabytes(freeBytes));
    return QString();
}

int64_t FreeBytesIn(const QString &folder)
{
    struct statvfs fs;
    if (statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return -1;
    return int64_t(fs.f_bavail) * int64_t(fs.f_frsize);
}
