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
    int pageWidth = ScaledWidth(input.Picture, pageHeight);
    int left = (bookWidth - 2 * pageWidth) / 2;
    int top = 6;

    const int rightEdge = left + 2 * pageWidth;
    if (rightEdge + 23 > bookWidth) {
        // Too wide: narrow both pages so the tabs on the right still fit.
        pageWidth = std::max(0, pageWidth - ((rightEdge - bookWidth) + 35));
        left = (bookWidth - 2 * pageWidth) / 2;
        top = (scrollHeight - pageHeight) / 2;
    }
    out.LeftPage = QRect(left, top, pageWidth, pageHeight);
    out.RightPage = QRect(left + pageWidth, top, pageWidth, pageHeight);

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
