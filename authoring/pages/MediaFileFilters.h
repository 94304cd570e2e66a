// The open-dialog filters of the media dialogs, in the two-part form
// "Description|*.a;*.b|..." the dialogs are described with, and what they
// accept: a file passes when its whole extension (any case) is one the
// filter names, so ".jp" or "x.s" never passes for ".jpg" or ".swf".
#pragma once

#include <QString>
#include <QStringList>

// Sounds of the page-sound dialogs.
QString MusicFilter();
// Pictures and SWF animations of the picture dialogs.
QString ImageFilter();
// ImageFilter without SWF: the pictures a gallery shows.
QString GalleryImageFilter();
// Video files of the video dialog.
QString VideoFilter();

// The filter in the form a file dialog takes: "Description (*.a *.b);;...".
QString QtFileFilter(const QString &filter);

// The extensions the filter names, lower case with the dot (".mp3"); "*.*" names none.
QStringList FilterExtensions(const QString &filter);

// Whether the file's extension is one of the filter's; a name without an
// extension never is.
bool HasFilterExtension(const QString &file, const QString &filter);
