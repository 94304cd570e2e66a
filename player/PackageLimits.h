// What an offline package may ask of the machine before the player unpacks
// it: checked from the archive's directory alone, so a package that would
// fill the disk or take minutes to unpack is refused before one entry is
// written.
#pragma once

#include <QString>

#include <cstdint>

// A book of 10,000 pages publishes about five files a page (page, phone and
// vector pictures, thumbnail, search page) besides the player's own few
// hundred; a package with more entries holds no book.
inline constexpr int64_t kMaxPackageEntries = 60'000;
// Page pictures are JPEG files, which deflate barely shrinks: a book's
// archive unpacks to little more than its own size (its scripts and
// documents compress about fourfold). An archive that would unpack to more
// than this many times its size holds something else.
inline constexpr int64_t kMaxPackageInflation = 20;
// Below this the inflation is not asked about: a tiny book of text files may
// compress better than its pictures would.
inline constexpr int64_t kInflationFreeBytes = int64_t(64) << 20;
// Room the file system needs per entry beyond its bytes (a block at least).
inline constexpr int64_t kEntryOverheadBytes = 4096;

struct TPackageTotals
{
    int64_t Entries = 0;
    int64_t UnpackedBytes = 0;  // the sum the archive's directory states
    int64_t ArchiveBytes = 0;   // the archive's own size
};

// Why the package may not be unpacked into a folder with freeBytes free
// (negative: unknown, not asked); empty when it may.
QString PackageRefusal(const TPackageTotals &totals, int64_t freeBytes);

// The bytes an unprivileged process may still write into folder's file
// system; -1 when that cannot be told.
int64_t FreeBytesIn(const QString &folder);
