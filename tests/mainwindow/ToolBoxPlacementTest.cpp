// Where the Insert tool box opens: the stored place or the first place,
// brought onto the screen it is on, or onto the primary screen when that
// screen is gone.
#include "book/ToolBoxPlacement.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using toolbox::TStoredPosition;

constexpr QSize kBox(72, 430);
const QRect kPrimary(0, 0, 1920, 1040);  // a 1920 x 1080 screen less its panel
const QRect kRightScreen(1920, 0, 1280, 1024);
const QMargins kFrame(1, 21, 1, 1);

struct PlaceCase
{
    const char *name;
    TStoredPosition stored;
    QList<QRect> screens;
    QPoint expected;     // the inside's top-left
    QMargins frame = {}; // the desktop's frame around the box
};

class ToolBoxPlaceTest : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P(ToolBoxPlaceTest, LandsOnAScreen)
{
    const PlaceCase &c = GetParam();
    EXPECT_EQ(toolbox::ToolBoxPlace(c.stored, kBox, c.frame, c.screens), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolBoxPlaceTest,
    ::testing::Values(
        // Nothing stored: 1920 - 72 - 15 from the left, 120 down.
        PlaceCase{"first_show", {}, {kPrimary}, {1833, 120}},
        PlaceCase{"only_top_stored", {std::nullopt, 300}, {kPrimary}, {1833, 300}},
        PlaceCase{"stored_kept", {300, 300}, {kPrimary}, {300, 300}},
        PlaceCase{"top_raised", {500, 40}, {kPrimary}, {500, 120}},
        // Left too far: the box ends at the right edge.
        PlaceCase{"left_too_far", {1900, 200}, {kPrimary}, {1848, 200}},
        PlaceCase{"below_the_screen", {300, 1500}, {kPrimary}, {300, 1040 - 430}},
        // Its monitor unplugged: on the primary screen, at the nearest edge.
        PlaceCase{"screen_gone_right", {2500, 300}, {kPrimary}, {1848, 300}},
        PlaceCase{"screen_gone_left", {-1500, 300}, {kPrimary}, {0, 300}},
        // A second screen that is there keeps the box.
        PlaceCase{"second_screen", {2500, 300}, {kPrimary, kRightScreen}, {2500, 300}},
        PlaceCase{"second_screen_edge", {3190, 300}, {kPrimary, kRightScreen}, {3200 - 72, 300}},
        // Across both screens: the one it overlaps most.
        PlaceCase{"straddling", {1900, 300}, {kPrimary, kRightScreen}, {1920, 300}},
        // A primary screen that does not start at 0 (a panel on top or left).
        PlaceCase{"offset_primary", {}, {QRect(60, 30, 1860, 1050)}, {1833, 150}},
        PlaceCase{"no_screens", {}, {}, {1024 - 72 - 15, 120}},
        // With a frame (a border of 1, a caption of 21): the stored place is
        // the inside's and comes back as it is, start after start; the
        // framed box keeps to the screen's edges and below kDefaultTop.
        PlaceCase{"framed_first_show", {}, {kPrimary}, {1920 - 74 - 15 + 1, 120 + 21}, kFrame},
        PlaceCase{"framed_stored_kept", {1502, 300}, {kPrimary}, {1502, 300}, kFrame},
        PlaceCase{"framed_at_the_top", {500, 141}, {kPrimary}, {500, 141}, kFrame},
        PlaceCase{"framed_top_raised", {500, 140}, {kPrimary}, {500, 141}, kFrame},
        PlaceCase{"framed_at_the_right", {1847, 200}, {kPrimary}, {1847, 200}, kFrame},
        PlaceCase{"framed_left_too_far", {1848, 200}, {kPrimary}, {1847, 200}, kFrame},
        PlaceCase{"framed_at_the_left", {1, 200}, {kPrimary}, {1, 200}, kFrame},
        PlaceCase{"framed_left_of_the_screen", {0, 200}, {kPrimary, kRightScreen}, {1, 200}, kFrame},
        PlaceCase{"framed_below_the_screen", {300, 1500}, {kPrimary}, {300, 1040 - 430 - 1}, kFrame}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ToolBoxPosition, StoredInToolBoxOptions)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("p.ini"));
    const TStoredPosition none = toolbox::ReadToolBoxPosition(ini);
    EXPECT_FALSE(none.Left.has_value());
    EXPECT_FALSE(none.Top.has_value());

    toolbox::WriteToolBoxPosition(ini, QPoint(-40, 1500));
    EXPECT_EQ(ini.ReadInteger("ToolBoxOptions", "Left", 0), -40);
    EXPECT_EQ(ini.ReadInteger("ToolBoxOptions", "Top", 0), 1500);
    const TStoredPosition back = toolbox::ReadToolBoxPosition(ini);
    EXPECT_EQ(back.Left, -40);
    EXPECT_EQ(back.Top, 1500);
}

} // namespace
