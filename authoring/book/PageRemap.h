// One remap of the book's pages, shared by the page order editor and page
// deletion: a PageOrder lists, for each new page k (from 1), the old number
// of the page that becomes page k. A reorder lists every old page once; a
// deletion leaves the deleted page out. What points to a page follows it:
// page texts, contents entries, bookmarks and the records of every kind.
#pragma once

#include "book/BookmarksXml.h"
#include "book/ContentsXml.h"

#include <QStringList>

#include <vector>

struct PageObjectRecords;

using PageOrder = std::vector<int>;

// 1, 2, ..., pageCount.
PageOrder IdentityOrder(int pageCount);
// Every page of the book but the given one, in order.
PageOrder OrderWithoutPage(int pageCount, int page);

// The new number (from 1) of the old page; 0 when no new page comes from it.
int NewPosition(const PageOrder &order, int oldPage);

// The page texts in the new order (texts: old page n at n-1).
QStringList RemapSearchTexts(const QStringList &oldTexts, const PageOrder &order);

// Contents entries, at any depth, whose page is a whole number of a page that
// stays get its new number; a URL stays. An entry on a page that is gone keeps
// the place of that page: the page that now stands there, or the last page
// when it was at the end (never a page above the new count, never 0). A page
// that was not in the book (above oldPageCount) stays as written.
void RemapContents(std::vector<ContentsEntry> &entries, const PageOrder &order, int oldPageCount);

// Bookmarks follow their pages; a bookmark of a page that is gone is dropped
// (a tab cannot stand on a page that another bookmark may hold). Rows without
// a page number stay as they are.
void RemapBookmarks(std::vector<BookmarkRow> &rows, const PageOrder &order);

// Records of every kind (audio, video, link, button, gallery) follow their
// pages; the records of a page that is gone are removed.
void RemapPageObjects(PageObjectRecords &records, const PageOrder &order);
