// Which files of the book folder its page objects name, so that a media
// file an edit replaced leaves the book (and its publications) once no
// object uses it any longer.
#pragma once

#include "book/BookState.h"

#include <QString>

// Whether a page object names file, by a path relative to the book folder
// or by a full path, in any of its file fields.
bool BookUsesFile(const BookState &book, const QString &file);

// Deletes file when it lies in the book's content/ or assets/ folder and no
// page object names it; true when it went.
bool RemoveUnusedBookFile(const BookState &book, const QString &file);
