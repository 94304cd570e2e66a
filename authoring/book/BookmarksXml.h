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

// One bookmark as the bookmark editor holds it: the texts as written.
struct BookmarkRow
{
    QString Page;     // decimal page number, possibly empty
    QString Content;
    QString Color;    // "#RRGGBB"

    friend bool operator==(const BookmarkRow &, const BookmarkRow &) = default;
};

// The children of the document element as rows. A missing file gives no rows
// and true; false with the reason when it cannot be read or is not
// well-formed. *nested is set when a bookmark holds bookmarks of its own,
// which the flat list of tabs cannot keep.
[[nodiscard]] bool ReadBookmarkRows(const QString &fileName, std::vector<BookmarkRow> &rows, bool *nested,
                                    QString *errorText = nullptr);

// The whole file: byte order mark, declaration, "<bookmarks>", one line per
// row, "</bookmarks>", CR LF after every line. The text escapes "&", "<", ">"
// and the double quote (an apostrophe stays); page and colour go as they are.
QByteArray BookmarksXmlBytes(const std::vector<BookmarkRow> &rows);
