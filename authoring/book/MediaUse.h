// Which files of the book folder its page objects name, so that a media
// file an edit replaced leaves the book (and its publications) once no
// object uses it any longer.
//
// A file leaves the way the rest of an unsaved edit does: a saved book's
// rollback sets it aside (book/BookRollback.h), so that "No" at the save
// question and the restore after a crash bring it back and a save lets it
// go; the untitled book has no saved state and loses it at once.
#pragma once

#include "book/BookState.h"

#include <QString>
#include <QStringList>

#include <functional>

// Whether a page object names file, by a path relative to the book folder
// or by a full path, in any of its file fields, or as the book's copy of a
// picture from elsewhere (content/images/<name>, the copy an earlier
// version's save made of a picture its gallery named outside the book).
bool BookUsesFile(const BookState &book, const QString &file);

// The files of the book folder that a record may name: its file fields and
// the book's copies of its pictures.
QStringList RecordFiles(const TAudioInfo &audio);
QStringList RecordFiles(const TLinkInfo &link);
QStringList RecordFiles(const TVideoInfo &video);
QStringList RecordFiles(const TButtonInfo &button);
QStringList RecordFiles(const TGalleryInfo &gallery);

// Sets file aside through the book's rollback when it lies in the book's
// content/ or assets/ folder (its real path, links resolved, inside the real
// book folder; a link itself stays) and no page object names it; true when
// it went. errorText says why a file that should go could not.
bool SetAsideUnusedBookFile(const BookState &book, const QString &file, QString *errorText = nullptr);
// The same for each file; true when none failed.
bool SetAsideUnusedBookFiles(const BookState &book, const QStringList &files, QString *errorText = nullptr);

// Runs edit, a step that may bring files into the book folder (a dialog
// that copies or converts on OK), and returns what it returns. A saved book
// first takes its saved state, so that the files the edit brings go again
// with "No" and after a crash; an edit that changed nothing (false) takes
// away what it left and a saved state taken for it alone. False with
// errorText, without running edit, when the saved state cannot be taken.
bool EditBookMedia(const BookState &book, const std::function<bool()> &edit, QString *errorText);
