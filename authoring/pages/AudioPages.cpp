/*
 * Picks Add Audio's page question from the spread and builds the records for the answer, each a
 * copy of chosen with its page number set.
 */
#include "pages/AudioPages.h"

int AudioPageKind(const SpreadGeometry &view)
{
    if (view.OnePageZoom)
        return view.Left.Visible ? apLeft : apRight;
    // A spread with a left page asks only when it also has a right page; one without a left page
    // answers "right".
    if (view.LeftPage != 0)
        return view.RightPage == 0 ? apLeft : 0;
    return apRight;
}

std::vector<TAudioInfo> AudioRecordsFor(int choice, const TAudioInfo &chosen, int leftPage, int rightPage,
                                        bool converted)
{
    auto on = [&](int page) {
        TAudioInfo a = chosen;
        a.PageNumber = page;
        return a;
    };
    switch (choice) {
    case apLeft: return {on(leftPage)};
    case apRight: return {on(rightPage)};
    case apBoth:
        if (converted)
            return {on(leftPage), on(rightPage)};
        return {on(rightPage), on(leftPage)};
    default: return {};
    }
}

