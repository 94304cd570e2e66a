// The text of the status bar's first panel, which follows the book: how to
// begin while the book has no pages (or that pages are coming while an
// import runs), then how many it has.
#pragma once

#include <QString>

QString BookStatusText(int pageCount, bool importing = false);
