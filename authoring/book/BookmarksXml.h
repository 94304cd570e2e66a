// Reading the bookmark tabs of a book from data/bookmarks.xml: one entry per
// child element of the document element, in document order.
#pragma once

#include <QString>

#include <vector>

struct BookmarkTabEntry
{
    int Page = -1;            // -1 when the page attribute is empty
    bool PageIsNumber = true; // false when the page attribute is not a number
    QString Color;            // "#RRGGBB" as written
    QString Content;          // the tab text
};

// False when the file is missing or is not well-formed XML (entries empty then).
bool ReadBookmarkTabs(const QString &fileName, std::vector<BookmarkTabEntry> &entries);
