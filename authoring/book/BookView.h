// What the spread view shows of the book: the spread and the one-page zoom.
// The view's own state, kept by whoever shows the book (the window, the
// window-less conversion); the book document knows nothing of it.
#pragma once

struct BookView
{
    int FLeftPage = 0;
    int FRightPage = 1;
    bool FOnePageZoom = false;
    double FZoomRatio = 1.0;
};
