// The data documents a publication gets from the open book: the page-object
// documents rewritten from the book's records and bookinfo.xml from the
// book settings, written into the publication's data/ folder. The pictures
// the book configuration copies still go into the book folder (context).
#pragma once

#include "book/BookConfig.h"

#include <QString>

class BookState;

// sounds.xml, hotlinks.xml, videos.xml, buttons.xml, then bookinfo.xml, in
// that order; the first failure stops the writers after it. False with the
// reason.
[[nodiscard]] bool WritePublishedDocuments(const BookState &book, const BookConfigContext &context, int pageWidth,
                                           const QString &outputFolder, QString *errorText);
