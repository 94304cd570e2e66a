/*
 * Flags a PDF as holding spreads when any later readable page is more than 1.5 times as wide as
 * the first readable one.
 */
#include "pages/PdfSpread.h"

#include "common/Formats.h"

#include <cmath>

int ShownPageWidth(const TPageBox &box)
{
    // Normalises negative turns: -90 gives ((-90 % 360) + 360) % 360 = 270, so the box height is
    // used.
    const int turn = ((box.Rotate % 360) + 360) % 360;
    const double extent = (turn == 0 || turn == 180) ? box.Right - box.Left : box.Top - box.Bottom;
    return int(RoundHalfEven(std::fabs(extent)));
}

bool TestSpread(const std::vector<TPageBox> &pages, float &firstPageWidth)
{
    firstPageWidth = 0;
    bool haveFirst = false;
    for (const TPageBox &box : pages) {
        if (!box.Valid)
            continue;
        const int width = ShownPageWidth(box);
        if (!haveFirst) {
            firstPageWidth = float(width);
            haveFirst = true;
        } else if (double(firstPageWidth) * 1.5 < width) {
            return true;
        }
    }
    return false;
}
