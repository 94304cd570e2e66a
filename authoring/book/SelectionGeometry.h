// The arithmetic of the selection frame: where the eight grab handles sit,
// the outline bars, the rectangle a handle drag gives, and the cursors.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <array>

// Hit-test codes of the grab handles (the values the window system uses).
enum THitCode : int {
    HTLEFT = 10, HTRIGHT = 11, HTTOP = 12, HTTOPLEFT = 13, HTTOPRIGHT = 14,
    HTBOTTOM = 15, HTBOTTOMLEFT = 16, HTBOTTOMRIGHT = 17
};

// The eight handles in their order of creation.
constexpr std::array<int, 8> HandleHitCodes = {HTTOPLEFT, HTTOP, HTTOPRIGHT, HTLEFT,
                                               HTRIGHT, HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT};

constexpr int GrabHandleSize = 5;
constexpr int OutlineThickness = 2;
// Smallest width and height a handle drag leaves: a control dragged down to
// nothing could never be pressed, selected or resized again.
constexpr int MinGrabSize = 8;

bool IsHandleHitCode(int hitCode);

// Top-left corner of the 5 x 5 handle with that code around the selection
// rectangle (right and bottom exclusive; halves cut towards zero).
QPoint HandlePosition(int hitCode, const QRect &selection);

// The four 2-pixel bars framing r: top, left, right, bottom.
std::array<QRect, 4> OutlineBars(const QRect &r);

// Union of the controls' rectangles; empty ones add nothing.
QRect SelectionRect(const QList<QRect> &controls);

// The bounds a drag of the handle gives: the moved corner or edges at mouse
// (panel coordinates), the opposite ones where start has them, normalised
// (a handle may cross the opposite edge) and at least MinGrabSize each way.
// An unknown code gives start.
QRect ResizedRect(int hitCode, const QRect &start, QPoint mouse);

// The pointer shape over a handle: sizing arrows along its axis while
// resizing is possible (black handle), else the arrow.
Qt::CursorShape HandleCursor(int hitCode, bool canResize);
