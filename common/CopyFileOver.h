// Copying one file over another without ever losing the target: the copy is
// written under a temporary name in the target's folder and renamed into
// place, so a copy that fails leaves an existing target as it was.
#pragma once

#include <QString>

// Copies source to target, replacing an existing target (a link at target is
// replaced, not followed). A target that already is the source (the same
// path, another path to it, a hard link) is left untouched and counts as
// copied: a copy onto itself would empty the file. False, with errorText set
// when given, when source is no readable file or target cannot be written.
[[nodiscard]] bool CopyFileOver(const QString &source, const QString &target, QString *errorText);

// Whether both paths name one existing file (the same path, another path to
// it, a hard link).
bool IsSameFile(const QString &a, const QString &b);

// The system's text for an errno value ("No space left on device").
QString SystemErrorText(int errorNumber);

// Writes size bytes to the descriptor at its position, with no buffer in
// between: a short write on a full disk then tells its reason, which a
// buffered Qt device reports as an unknown error. False with the system's
// reason when the disk takes fewer.
[[nodiscard]] bool WriteToDescriptor(int fd, const char *data, qint64 size, QString *reason);
