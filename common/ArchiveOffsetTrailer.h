// The offline package: a copy of the player program with the book's ZIP
// archive appended, closed by a trailer of 10 ASCII decimal digits (zero
// padded) that give the offset where the archive starts, which is the size of
// the player program. The authoring program writes packages with these
// routines and the offline player reads its own file with them.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

inline constexpr int kArchiveOffsetTrailerSize = 10;

// The custom icon inside the offline archive, at the book's top: program
// files carry no icon on Linux, so the offline player shows this one.
inline constexpr const char *kOfflineIconName = "offlineicon.ico";

// "0000696832" for 696832; empty for an offset that does not fit ten digits.
QByteArray ArchiveOffsetTrailer(int64_t offset);

// The offset a trailer gives: its text trimmed of blanks and control
// characters, read as a decimal number. 0 when the text is no positive number.
int64_t ReadArchiveOffsetTrailer(const QByteArray &trailer);

// Where the archive of a package lies: offset and length. False (with the
// reason) when the file cannot be read, has no trailer or the offset points
// outside the file.
struct TPackageArchive
{
    int64_t Offset = 0;
    int64_t Length = 0;
};
[[nodiscard]] bool FindPackageArchive(const QString &packageFile, TPackageArchive *archive, QString *errorText = nullptr);
