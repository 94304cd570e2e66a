#include "SpreadLayout.h"

#include <algorithm>

namespace {

// Width of a page picture of the given height with the picture's aspect
// ratio; 0 while the picture has no size.
int ScaledWidth(QSize picture, int height)
{
    if (picture.width() <= 0 || picture.height() <= 0 || height <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(picture.width()) * height / picture.height());
}

} // namespace

SpreadLayoutResult LayOutSpread(const SpreadLayoutInput &input)
{
    SpreadLayoutResult out;
    const int scrollWidth = input.ScrollBox.width();
    const int scrollHeight = input.ScrollBox.height();
    const int bookHeight = std::max(0, scrollHeight - input.NavigatorBar.height() - 5);
    const int bookWidth = std::max(0, scrollWidth - 4);
    out.Book = QSize(bookWidth, bookHeight);

    const int pageHeight = std::max(0, bookHeight - 12);
    int rightWidth = ScaledWidth(input.Picture, pageHeight);
    int leftWidth = ScaledWidth(input.LeftPicture, pageHeight);
    if (leftWidth == 0)
        leftWidth = rightWidth;
    if (rightWidth == 0)
        rightWidth = leftWidth;
    // The tool box floats over the right of the view: the pages keep clear of it.
    const int roomWidth = std::max(0, bookWidth - std::clamp(input.CoveredRight, 0, bookWidth));
    int left = (roomWidth - leftWidth - rightWidth) / 2;
    int top = 6;

    const int rightEdge = left + leftWidth + rightWidth;
    if (rightEdge + 23 > roomWidth && leftWidth + rightWidth > 0) {
        // Too wide: narrow the pages by twice the overflow + 35 so the tabs on
        // the right still fit, each in proportion to its width so both
        // pictures keep one height.
        const long long total = leftWidth + rightWidth;
        const int narrowed = std::max(0, leftWidth + rightWidth - 2 * ((rightEdge - roomWidth) + 35));
        leftWidth = static_cast<int>(leftWidth * narrowed / total);
        rightWidth = narrowed - leftWidth;
        left = (roomWidth - narrowed) / 2;
        top = (scrollHeight - pageHeight) / 2;
    }
    out.LeftPage = QRect(left, top, leftWidth, pageHeight);
    out.RightPage = QRect(left + leftWidth, top, rightWidth, pageHeight);

    out.NavigatorBar = NavigatorBarPlace(input.ScrollBox, input.NavigatorBar);
    return out;
}

QPoint NavigatorBarPlace(QSize scrollBox, QSize navigatorBar)
{
    return QPoint((scrollBox.width() - navigatorBar.width()) / 2, scrollBox.height() - navigatorBar.height() - 4);
}

ZoomLayoutResult LayOutOnePageZoom(int scrollBoxWidth, const QRect &page, QSize picture)
{
    const int width = std::max(0, scrollBoxWidth - 2 * page.left());
    int height = page.height();
    if (picture.width() > 0 && picture.height() > 0)
        height = static_cast<int>(static_cast<long long>(picture.height()) * width / picture.width());
    return {QRect(page.left(), page.top(), width, height), height + 8};
}

int ZoomScrollPosition(int mouseDownY, int scrollRange)
{
    if (mouseDownY < scrollRange / 4)
        return 0;
    if (mouseDownY <= scrollRange * 2 / 3)
        return mouseDownY;
    return scrollRange;
}

double ZoomRatio(int zoomedWidth, int normalWidth)
{
    if (normalWidth <= 0)
        return 1.0;
    return static_cast<double>(zoomedWidth) / normalWidth;
}

int NavigatorBarTop(int navigatorTop, bool horizontalScrollBarShown)
{
    return horizontalScrollBarShown ? navigatorTop - 16 : navigatorTop;
}

int WheelScrollLines::Add(int wheelDelta)
{
    if ((m_pending < 0 && wheelDelta > 0) || (m_pending > 0 && wheelDelta < 0))
        m_pending = 0;  // turned the other way: the part notch is dropped
    m_pending += wheelDelta;
    const int notches = m_pending / 120;
    m_pending -= notches * 120;
    return -3 * notches;
}
