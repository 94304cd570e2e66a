// Layout arithmetic of the page view and the one-page zoom rules.
#include "book/SpreadLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(SpreadLayout, NormalViewTable)
{
    struct Case
    {
        const char *name;
        QSize scrollBox, navigator, picture;
        QSize book;
        QRect left, right;
        QPoint navigatorBar;
    };
    const Case cases[] = {
        // Room to spare: both pages centred, 6 pixels from the top.
        {"wide", {1400, 700}, {300, 40}, {600, 800}, {1396, 655}, {216, 6, 482, 643}, {698, 6, 482, 643}, {550, 656}},
        // Too narrow for the tabs on the right: narrowed by the overflow + 35
        // and centred vertically (643 / 2 truncated).
        {"narrow", {1000, 700}, {300, 40}, {600, 800}, {996, 655}, {35, 28, 463, 643}, {498, 28, 463, 643}, {350, 656}},
        // Landscape picture in a narrow box: the overflow is large.
        {"landscape", {500, 400}, {200, 30}, {800, 400}, {496, 365}, {35, 23, 213, 353}, {248, 23, 213, 353}, {150, 366}},
        // A missing design picture has no size: no width, nothing divided by zero.
        {"no picture", {1000, 700}, {300, 40}, {0, 0}, {996, 655}, {498, 6, 0, 643}, {498, 6, 0, 643}, {350, 656}},
        {"no height", {1000, 700}, {300, 40}, {600, 0}, {996, 655}, {498, 6, 0, 643}, {498, 6, 0, 643}, {350, 656}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SpreadLayoutResult r = LayOutSpread({c.scrollBox, c.navigator, c.picture});
        EXPECT_EQ(r.Book, c.book);
        EXPECT_EQ(r.LeftPage, c.left);
        EXPECT_EQ(r.RightPage, c.right);
        EXPECT_EQ(r.NavigatorBar, c.navigatorBar);
        // The right page always starts where the left one ends.
        EXPECT_EQ(r.RightPage.left(), r.LeftPage.left() + r.LeftPage.width());
    }
}

// Pages of different shapes each take their own picture's shape, so they
// touch; a tool box floating over the view's right keeps the pages clear.
TEST(SpreadLayout, PagesOfTheirOwnShapeKeepClearOfACoveredRight)
{
    struct Case
    {
        const char *name;
        QSize scrollBox, leftPicture, rightPicture;
        int coveredRight;
        QRect left, right;
    };
    const QSize portrait(600, 800), landscape(800, 600);
    const Case cases[] = {
        {"portrait beside landscape", {1400, 700}, portrait, landscape, 0, {28, 6, 482, 643}, {510, 6, 857, 643}},
        {"landscape beside portrait", {1400, 700}, landscape, portrait, 0, {28, 6, 857, 643}, {885, 6, 482, 643}},
        // Narrowed in proportion: both pictures keep about one height.
        {"mixed, too wide", {1000, 700}, portrait, landscape, 0, {35, 28, 332, 643}, {367, 28, 593, 643}},
        {"no left picture", {1400, 700}, {}, landscape, 0, {35, 28, 663, 643}, {698, 28, 663, 643}},
        {"covered right", {1400, 700}, portrait, portrait, 100, {166, 6, 482, 643}, {648, 6, 482, 643}},
        {"covered right, too wide", {1000, 700}, portrait, portrait, 100, {35, 28, 413, 643}, {448, 28, 413, 643}},
        {"covered beyond the view", {1000, 700}, portrait, portrait, 5000, {0, 28, 0, 643}, {0, 28, 0, 643}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SpreadLayoutResult r = LayOutSpread({c.scrollBox, {300, 40}, c.rightPicture, c.leftPicture, c.coveredRight});
        EXPECT_EQ(r.LeftPage, c.left);
        EXPECT_EQ(r.RightPage, c.right);
        EXPECT_EQ(r.RightPage.left(), r.LeftPage.left() + r.LeftPage.width());
    }
}

TEST(SpreadLayout, TinyScrollBoxGivesNoNegativeSizes)
{
    const SpreadLayoutResult r = LayOutSpread({{10, 10}, {300, 40}, {600, 800}});
    EXPECT_GE(r.Book.width(), 0);
    EXPECT_GE(r.Book.height(), 0);
    EXPECT_GE(r.LeftPage.width(), 0);
    EXPECT_GE(r.LeftPage.height(), 0);
}

TEST(SpreadLayout, OnePageZoomFillsTheWidthWithTheAspectRatioKept)
{
    ZoomLayoutResult z = LayOutOnePageZoom(1000, {35, 28, 463, 643}, {600, 800});
    EXPECT_EQ(z.Page, QRect(35, 28, 930, 1240));
    EXPECT_EQ(z.BookHeight, 1248);

    // 1000 - 2 x 111 = 778 wide; 1001 x 778 / 1000 = 778.778 truncates to 778.
    z = LayOutOnePageZoom(1000, {111, 6, 300, 400}, {1000, 1001});
    EXPECT_EQ(z.Page, QRect(111, 6, 778, 778));

    // Without a picture size the height stays.
    z = LayOutOnePageZoom(1000, {35, 28, 463, 643}, {0, 0});
    EXPECT_EQ(z.Page, QRect(35, 28, 930, 643));
    EXPECT_EQ(z.BookHeight, 651);
}

TEST(SpreadLayout, ZoomScrollPositionFollowsTheMouseDownHeight)
{
    struct Case { int y, range, expected; };
    const Case cases[] = {
        {0, 1000, 0}, {249, 1000, 0},          // top quarter: the top
        {250, 1000, 250}, {666, 1000, 666},    // middle: the mouse-down height
        {667, 1000, 1000}, {5000, 1000, 1000}, // bottom third: the end
        {2, 10, 2}, {1, 10, 0}, {0, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZoomScrollPosition(c.y, c.range), c.expected) << c.y << " of " << c.range;
}

TEST(SpreadLayout, SmallRules)
{
    EXPECT_DOUBLE_EQ(ZoomRatio(930, 465), 2.0);
    EXPECT_DOUBLE_EQ(ZoomRatio(930, 0), 1.0);
    EXPECT_EQ(NavigatorBarTop(656, false), 656);
    EXPECT_EQ(NavigatorBarTop(656, true), 640);
}

TEST(SpreadLayout, ThreeLinesPerWheelNotch)
{
    WheelScrollLines wheel;
    EXPECT_EQ(wheel.Add(-120), 3);   // one notch down
    EXPECT_EQ(wheel.Add(120), -3);   // one notch up
    EXPECT_EQ(wheel.Add(-240), 6);   // two notches in one event
    EXPECT_EQ(wheel.Add(0), 0);
    // Parts of a notch gather until a whole one.
    EXPECT_EQ(wheel.Add(-40), 0);
    EXPECT_EQ(wheel.Add(-40), 0);
    EXPECT_EQ(wheel.Add(-50), 3);
    EXPECT_EQ(wheel.Add(-110), 3);   // 10 left over + 110
    // Turning the other way drops the part gathered so far.
    EXPECT_EQ(wheel.Add(-100), 0);
    EXPECT_EQ(wheel.Add(60), 0);
    EXPECT_EQ(wheel.Add(60), -3);
}

} // namespace
