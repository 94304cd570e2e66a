/*
 * Places one tab for each entry whose page is a number from 1 to PageCount, walking the entries in
 * order and stacking each tab below the previous tab in its own column. Tab indices come from a
 * working copy of the existing tags, which grows as pages without a tab are met.
 */
#include "book/BookmarkTabLayout.h"

#include <algorithm>

std::vector<BookmarkTabPlacement> PlaceBookmarkTabs(const std::vector<BookmarkTabEntry> &entries,
                                                    const std::vector<int> &existingTags,
                                                    const BookmarkTabSpread &spread,
                                                    const std::function<int(const QString &)> &captionWidth)
{
    std::vector<BookmarkTabPlacement> placements;
    // Each page pushed here gets the index that marks a new tab, so a later entry with the same
    // page gets that same index instead of another new tab.
    std::vector<int> tags = existingTags;
    int leftTop = spread.LeftPicture.top();
    int rightTop = spread.RightPicture.top();

    for (const BookmarkTabEntry &entry : entries) {
        if (!entry.PageIsNumber || entry.Page < 1 || entry.Page > spread.PageCount)
            continue;

        BookmarkTabPlacement placement;
        const auto found = std::find(tags.begin(), tags.end(), entry.Page);
        placement.TabIndex = static_cast<int>(found - tags.begin());
        if (found == tags.end())
            tags.push_back(entry.Page);
        placement.Page = entry.Page;
        placement.Color = entry.Color;
        placement.Content = entry.Content;
        // For example, a caption 60 pixels wide gives a tab 85 high.
        placement.Height = captionWidth(entry.Content) + 25;

        // For example, with LeftPage 4, a tab for page 5 hangs on the right, while tabs for pages
        // 4 and 2 hang on the left.
        const bool onRight = spread.LeftPage < entry.Page;
        // Each column keeps its own running top, so tabs on one side never push down the tabs on
        // the other.
        int &runningTop = onRight ? rightTop : leftTop;
        placement.Left = onRight ? spread.RightPicture.left() + spread.RightPicture.width()
                                 : spread.LeftPicture.left() - BookmarkTabWidth;
        placement.Top = runningTop;
        runningTop += placement.Height;
        placements.push_back(placement);
    }
    return placements;
}
