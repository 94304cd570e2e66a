// Why a file named for an import cannot be read, told before any importer
// tries it: a file the program cannot read is no fault of its content.
#pragma once

#include <QString>

// "" when the file is a regular file that opens for reading; otherwise why
// not, as a short sentence part: it does not exist, is a folder or no
// regular file, its link leads nowhere or round in a loop, a folder on its
// path cannot be entered, or the system refuses to open it.
QString SourceFileProblem(const QString &fileName);

// The box for a source file that cannot be read: the file, then why.
QString CannotReadSourceText(const QString &fileName, const QString &problem);
