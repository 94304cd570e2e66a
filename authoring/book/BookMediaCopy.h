// Copying a sound, video or picture of the user's computer into the book
// folder: sounds go to content/audios/, videos to content/videos/, pictures
// to content/images/.
//
// Names in the book: a file keeps its name unless another file of that name
// is already there; then it gets the first free "name-1.ext", "name-2.ext",
// ... and the caller records that name. A file that already is the one in
// the book (picked from inside the book folder, or the same bytes copied
// before) is done without copying: a copy onto itself would empty it.
#pragma once

#include <QString>

enum class TBookMediaKind { Audio, Video, Image };

struct TBookMediaResult
{
    bool Ok = false;
    QString File;        // full path of the file in the book (when Ok)
    bool Renamed = false;  // File's name is not the one the source asked for
    // Why it failed, for a message box: "Create directory error!..." or the
    // copy's error. Empty after a failed conversion (the converter told it).
    QString ErrorText;
};

// The book's folder for the kind: projectFolder + "content/audios/" and so on.
QString BookMediaFolder(const QString &projectFolder, TBookMediaKind kind);

// The name a file for folder gets when it asks for wantedName (see above):
// wantedName when no file of that name is there or when that file is source
// itself or holds the same bytes; else the first free "base-N.ext".
QString FreeBookMediaName(const QString &folder, const QString &wantedName, const QString &source);

// The first of wantedName, "base-1.ext", ... that names no file in folder:
// the name for a file made anew (a conversion), which no file there can be.
QString UnusedBookMediaName(const QString &folder, const QString &wantedName);

// Makes folder when it is missing; false with "Create directory error!..."
// in result.ErrorText when it cannot be made.
bool MakeBookMediaFolder(const QString &folder, TBookMediaResult &result);

// The result for a file that is now in the book, asked for as wantedName.
TBookMediaResult BookMediaPlaced(const QString &file, const QString &wantedName);

// Copies source into the kind's folder (made when missing) under its own name
// or a free one.
TBookMediaResult CopyIntoBook(const QString &projectFolder, TBookMediaKind kind, const QString &source);
