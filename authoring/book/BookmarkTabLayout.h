// Where the bookmark tabs of the shown spread hang. Tabs stack from the top of
// the pages in document order, one column on each side: a tab whose page comes
// after the left page hangs on the right edge of the right page, any other on
// the left edge of the left page. A tab that exists already is reused (first
// tab with the page as its tag) and moves with the pages.
#pragma once

#include "book/BookmarksXml.h"

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

inline constexpr int BookmarkTabWidth = 23;

struct BookmarkTabPlacement
{
    int TabIndex = 0;    // index in the tab list; == the list's size: create a tab and append it
    int Page = 0;        // the tab's tag
    QString Color;
    QString Content;     // caption and hint
    int Left = 0;
    int Top = 0;
    int Height = 0;      // caption width + 25
};

struct BookmarkTabSpread
{
    int LeftPage = 0;    // FLeftPage
    int PageCount = 0;
    QRect LeftPicture;   // imgLeftPage's place in pnlBook
    QRect RightPicture;  // imgRightPage's place in pnlBook
};

// One placement per entry that gets a tab, in document order. existingTags are
// the tags of the tabs there now, in list order. Entries whose page is not a
// number or lies outside the book get no tab.
std::vector<BookmarkTabPlacement> PlaceBookmarkTabs(const std::vector<BookmarkTabEntry> &entries,
                                                    const std::vector<int> &existingTags,
                                                    const BookmarkTabSpread &spread,
                                                    const std::function<int(const QString &)> &captionWidth);
