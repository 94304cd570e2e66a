// Copying one file over another without ever losing the target: the copy is
// written under a temporary name in the target's folder and renamed into
// place, so a copy that fails leaves an existing target as it was.
#pragma once

#include <QString>

// Copies source to target, replacing an existing target (a link at target is
// replaced, not followed). The copy gets the mode of a new file
// (NewFileMode), executable when the source is: never the source's own mode,
// which may be a private file's. A target that already is the source (the same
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

// The mode open(2) gives a new file under this process's umask: 0666 less the
// umask, 0777 less it for a program.
unsigned NewFileMode(bool executable = false);

// Gives a file that a temporary-file writer made private (QTemporaryFile and
// mkstemp make 0600) the mode of a new file, so that the files of a book and
// of its publications can be read as the user's other files can (a web
// server that runs as another user).
bool GiveNewFileMode(int fd, bool executable = false);
bool GiveNewFileMode(const QString &file, bool executable = false);
