// The spread test of a PDF: whether a page after the first is more than one
// and a half times as wide as the first page.
#pragma once

#include <vector>

struct TPageBox
{
    bool Valid = false;  // false when the box could not be read
    double Left = 0, Top = 0, Right = 0, Bottom = 0;  // points
    int Rotate = 0;      // degrees
};

// Width in whole points as the page is shown: the box height for pages turned
// by 90 or 270 degrees, else the box width. Halves round to even.
int ShownPageWidth(const TPageBox &box);

// Sets firstPageWidth to the first page's shown width (0 when no box can be
// read) and returns True as soon as a later page is wider than 1.5 times it.
// Pages whose box cannot be read are skipped.
bool TestSpread(const std::vector<TPageBox> &pages, float &firstPageWidth);
