// pages.xml: the page list of the book for the player and the e-book loader,
// written anew from the page count and the page files that exist.
#pragma once

#include <QString>

class BookState;

// The shadow value ("true"/"false") of the page with the 0-based index, from
// the gutter shadow keys of the Settings section.
QString GutterShadowFor(int pageIndex, bool gutterShadow, bool gutterShadowGrayed, const QString &gutterShadowState);

// Writes fileName (the caller passes book.DataFolder() + "pages.xml"): one
// line per page that has a page file (vector SWF when VectorOutput is 1, else JPEG, else SWF in the
// pages folder), plain ASCII lines ended by CR LF. Settings come from the
// Settings section of settingsFile. Returns the number of pages walked
// (book.PageCount()); errorText, when given, is empty on success and holds the
// reason when the file could not be written. A fileName in the book folder
// behind a link (book/BookFolderWay.h) is not written.
int WritePagesXml(const BookState &book, const QString &settingsFile, const QString &fileName,
                  QString *errorText = nullptr);
