/*
 * Rectangle arithmetic for the selection frame, all taken from QRect x, y, width and height, so
 * right and bottom are one past the last pixel. It covers the handle positions, the outline bars,
 * the union of the selected controls, the rectangle a handle drag gives and the cursor over a
 * handle.
 */
#include "book/SelectionGeometry.h"

#include <algorithm>
#include <cstdlib>

bool IsHandleHitCode(int hitCode)
{
    return std::find(HandleHitCodes.begin(), HandleHitCodes.end(), hitCode) != HandleHitCodes.end();
}

QPoint HandlePosition(int hitCode, const QRect &selection)
{
    const int L = selection.x(), T = selection.y();
    const int R = selection.x() + selection.width(), B = selection.y() + selection.height();
    // Each 5-pixel handle starts 2 before the pixel it marks, so it sits centred on it. Right and
    // bottom subtract 3 because R and B are one past the last pixel. Example: selection
    // (10,20,100,50) gives R=110 and B=70, so HTBOTTOMRIGHT is at (107,67) and HTTOP at
    // ((10+110)/2-2, 18) = (58,18).
    const int midX = (L + R) / 2 - 2, midY = (T + B) / 2 - 2;
    switch (hitCode) {
    case HTTOPLEFT: return {L - 2, T - 2};
    case HTTOP: return {midX, T - 2};
    case HTTOPRIGHT: return {R - 3, T - 2};
    case HTLEFT: return {L - 2, midY};
    case HTRIGHT: return {R - 3, midY};
    case HTBOTTOMLEFT: return {L - 2, B - 3};
    case HTBOTTOM: return {midX, B - 3};
    case HTBOTTOMRIGHT: return {R - 3, B - 3};
    default: return {};
    }
}

std::array<QRect, 4> OutlineBars(const QRect &r)
{
    const int t = OutlineThickness;
    return {QRect(r.x(), r.y(), r.width(), t), QRect(r.x(), r.y(), t, r.height()),
            QRect(r.x() + r.width() - t, r.y(), t, r.height()), QRect(r.x(), r.y() + r.height() - t, r.width(), t)};
}

QRect SelectionRect(const QList<QRect> &controls)
{
    // The union starts from a null QRect, which QRect::united ignores, so an empty list gives a
    // null rectangle.
    QRect united;
    for (const QRect &r : controls)
        united = united.united(r);
    return united;
}

QRect ResizedRect(int hitCode, const QRect &start, QPoint mouse)
{
    const int X1 = start.x(), Y1 = start.y();
    const int X2 = start.x() + start.width(), Y2 = start.y() + start.height();
    const int MX = mouse.x(), MY = mouse.y();
    int ax, ay, bx, by;
    switch (hitCode) {
    case HTTOPLEFT: ax = MX; ay = MY; bx = X2; by = Y2; break;
    case HTTOP: ax = X1; ay = MY; bx = X2; by = Y2; break;
    case HTTOPRIGHT: ax = X1; ay = MY; bx = MX; by = Y2; break;
    case HTLEFT: ax = MX; ay = Y1; bx = X2; by = Y2; break;
    case HTRIGHT: ax = X1; ay = Y1; bx = MX; by = Y2; break;
    case HTBOTTOMLEFT: ax = MX; ay = Y1; bx = X2; by = MY; break;
    case HTBOTTOM: ax = X1; ay = Y1; bx = X2; by = MY; break;
    case HTBOTTOMRIGHT: ax = X1; ay = Y1; bx = MX; by = MY; break;
    default: return start;
    }
    // ax/ay and bx/by are the two corners after the drag, and min and abs put them back in order
    // when a handle crosses the far edge. Example: HTRIGHT on (10,20,100,50) with the mouse at x 4
    // gives x 4 and width 6, raised to 8, with the height kept at 50.
    return QRect(std::min(ax, bx), std::min(ay, by), std::max(std::abs(bx - ax), MinGrabSize),
                 std::max(std::abs(by - ay), MinGrabSize));
}

Qt::CursorShape HandleCursor(int hitCode, bool canResize)
{
    if (!canResize)
        return Qt::ArrowCursor;
    switch (hitCode) {
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return Qt::SizeBDiagCursor;
    case HTTOP:
    case HTBOTTOM: return Qt::SizeVerCursor;
    case HTLEFT:
    case HTRIGHT: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
    }
}
