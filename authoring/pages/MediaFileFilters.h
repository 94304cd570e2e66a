// What the media dialogs' open-dialog filters accept: a file passes when
// its whole extension (any case) is one the filter names, so ".jp" or "x.s"
// never passes for ".jpg" or ".swf". The filters themselves are those of
// MediaSourceFields.h, in the two-part form "Description|*.a;*.b|...".
#pragma once

#include "pages/MediaSourceFields.h"

#include <QString>
#include <QStringList>

// ImageDialogFilter without SWF: the pictures a gallery shows.
QString GalleryImageFilter();

// The extensions the filter names, lower case with the dot (".mp3"); "*.*" names none.
QStringList FilterExtensions(const QString &filter);

// Whether the file's extension is one of the filter's; a name without an
// extension never is.
bool HasFilterExtension(const QString &file, const QString &filter);
