// Layout arithmetic of the page view: where the two page pictures, the book
// panel and the navigator bar go for a given scroll box, and the sizes and
// scroll position of one-page zoom. Integer division truncates towards zero;
// a picture without a size (missing or unreadable file) never divides.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

struct SpreadLayoutInput
{
    QSize ScrollBox;     // client size of the scroll box
    QSize NavigatorBar;  // size of the navigator bar
    QSize Picture;       // natural size of the right page's picture
    QSize LeftPicture;   // natural size of the left page's picture
    int CoveredRight = 0;  // scroll box width hidden on its right by a window above it
};

struct SpreadLayoutResult
{
    QSize Book;            // pnlBook
    QRect LeftPage;        // imgLeftPage, in pnlBook
    QRect RightPage;       // imgRightPage, in pnlBook
    QPoint NavigatorBar;   // top-left of the navigator bar in the scroll box
};

// The normal two-page layout. Each page takes its own picture's shape at the
// common page height, so a landscape page beside a portrait one leaves no
// gap; a side without a picture size takes the other side's shape. The pages
// are centred in the part of the book panel that nothing covers.
SpreadLayoutResult LayOutSpread(const SpreadLayoutInput &input);

// The navigator bar's top-left in the visible part of the scroll box:
// centred, 4 pixels above the bottom. The bar stays there while a zoomed
// page scrolls under it.
QPoint NavigatorBarPlace(QSize scrollBox, QSize navigatorBar);

struct ZoomLayoutResult
{
    QRect Page;       // the one visible page picture, in pnlBook
    int BookHeight;   // pnlBook height
};

// One page enlarged to the scroll box width: the picture keeps its left edge
// (and top) and its natural aspect ratio. A picture without a size keeps the
// height it has.
ZoomLayoutResult LayOutOnePageZoom(int scrollBoxWidth, const QRect &page, QSize picture);

// The vertical scroll position on entering one-page zoom, from the last
// mouse-down height on the page and the scroll range before the zoom.
int ZoomScrollPosition(int mouseDownY, int scrollRange);

// Enlarged width / normal width; 1.0 when the normal width is not positive.
double ZoomRatio(int zoomedWidth, int normalWidth);

// The navigator bar's top: lifted by 16 while the horizontal scroll bar shows.
int NavigatorBarTop(int navigatorTop, bool horizontalScrollBarShown);

// Three line scrolls per wheel notch (120 units of delta): down for a
// negative delta, up for a positive one. Fine-grained wheels send parts of a
// notch, which are gathered until a whole notch is reached.
class WheelScrollLines
{
public:
    // Lines to scroll for one wheel event: positive down, negative up.
    int Add(int wheelDelta);

private:
    int m_pending = 0;
};
