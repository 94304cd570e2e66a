// The book documents an import takes from a PDF besides the page pictures:
// the bookmarks become contents.xml, the link annotations hotlinks.xml and
// the page text search.xml. Each step appends to a file that is already
// there (a second PDF added to the book), and writes nothing when it is
// cancelled or fails, so an existing file then stays as it was.
//
// The document is opened (and unlocked) by the caller; the steps only read it.
#pragma once

#include "book/ImportSettings.h"
#include "book/PageObjects.h"
#include "pages/PdfBookPages.h"
#include "pages/PdfPageSource.h"

#include <QString>

namespace Poppler {
class Document;
class Page;
}
class IProgress;

// Bookmarks -> fileName (contents.xml). True when the bookmark tree was
// walked and the file written (a PDF without bookmarks adds nothing); false
// when cancelled or when the file cannot be read or written.
bool ExtractPdfContents(const Poppler::Document &doc, const QString &fileName, const PdfPageNumbering &numbering,
                        IProgress *progress = nullptr);

// Link annotations -> fileName (hotlinks.xml). Only links to a page of this
// PDF and web and mail addresses (http, https, mailto) are taken. Returns the
// number of links written; 0 and the file untouched when cancelled, when an
// existing file cannot be loaded, or when writing fails.
int ExtractPdfLinks(PdfPageSource source, const QString &fileName, const PdfLinkStyle &style,
                    const PdfPageNumbering &numbering, IProgress *progress = nullptr);

// Page text -> fileName (search.xml), in reading order, one entry per PDF
// page under the book page it becomes; rightToLeft reads every line as text
// of a right-to-left script (PdfPageTextRightToLeft). True when the file was
// written.
bool ExtractPdfText(PdfPageSource source, const QString &fileName, const PdfPageNumbering &numbering,
                    IProgress *progress = nullptr, bool rightToLeft = false);

// The text of one page in reading order: words of a line joined by blanks,
// lines by line breaks.
QString PdfPageText(const Poppler::Page &page);

// The same for a page of a right-to-left script: each line read from its
// right end, numbers and Latin words in it kept in their own order.
QString PdfPageTextRightToLeft(const Poppler::Page &page);

// The characters of a line, given as they stand from left to right, in the
// order a reader of a right-to-left script takes them.
QString RightToLeftReadingOrder(const QString &visual);

// A link target as the book carries it: an http, https or mailto address as
// a browser reads it (BrowserReadAddress); empty for any other.
QString BookLinkAddress(const QString &uri);
