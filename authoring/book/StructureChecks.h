// The input checks of the contents and bookmark editors' OK, as pure
// functions: the first problem found, with the row and column to focus.
#pragma once

#include "book/BookmarksXml.h"
#include "book/ContentsXml.h"
#include "book/TreeRowProblem.h"

// Every row at every depth, depth first, columns in order: an empty title
// ("Please input Title!") or an empty page or URL ("Please input Page/URL!").
TreeRowProblem ValidateContents(const std::vector<ContentsEntry> &entries);

// First any two rows on one page: the later row, "Page %d already has a
// Bookmark!"; then a page outside 1 to pageCount on the first such row; then
// the first row without text ("Please input Bookmark!"). Rows without a
// page number pass the page checks.
TreeRowProblem ValidateBookmarks(const std::vector<BookmarkRow> &rows, int pageCount);
