// A gallery's pictures are the book's own copies in content/images/: the
// gallery dialog's OK copies each picture in once, under a free name when
// another file has its name, and the record names the copy, so a picture
// changed or removed outside the book changes nothing in it and no other
// object's picture of the same name is replaced.
//
// Books of an earlier version name the pictures they copied from; their
// copy in content/images/<name> stands for such a picture (RecordKeys.cpp
// reads it so), and a save copies in once a picture that has none yet.
#pragma once

#include "book/PageObjects.h"

#include <QString>

class BookDocument;

// Whether picture is a file directly in the book's content/images/.
bool IsBookPicture(const QString &projectFolder, const QString &picture);

// The copy an earlier version's save made of a picture from elsewhere:
// content/images/ and the picture's file name.
QString EarlierBookCopy(const QString &projectFolder, const QString &picture);

// Copies each picture of the gallery that is not yet the book's, and whose
// file is there, into content/images/ (CopyIntoBook) and names the copy in
// the record. A picture whose file is gone stays as it is (the slide show
// leaves it out). False with the reason when the folder cannot be made or a
// copy not written; the pictures before it are the book's then.
[[nodiscard]] bool CopyGalleryPicturesIntoBook(const QString &projectFolder, TGalleryInfo &gallery,
                                               QString *errorText);

// The save's step: the pictures that the book's galleries still name outside
// it come in as above, the book's rollback keeping the saved state first,
// so that a save that fails later leaves the folder as it was saved.
[[nodiscard]] bool CopyGalleryPicturesAtSave(BookDocument &book, QString *errorText);
