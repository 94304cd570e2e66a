// Spread pairing and the navigation commands over books of 0, 1, 5, 6 and 10 pages.
#include "book/SpreadNavigation.h"

#include <gtest/gtest.h>

#include <vector>

// googletest calls this overload to print a Spread as Left-Right in failure messages.
void PrintTo(const Spread &s, std::ostream *os) { *os << s.Left << "-" << s.Right; }

namespace {

// Shorthand for a command or page that yields no spread.
constexpr std::optional<Spread> None = std::nullopt;

// One navigation case: page count, the spread on screen, the command, and the spread expected or
// None.
struct CommandCase
{
    int pageCount;
    Spread shown;
    NavCommand command;
    std::optional<Spread> expected;
};

// Names the command for the trace message.
const char *CommandName(NavCommand c)
{
    switch (c) {
    case NavCommand::First: return "First";
    case NavCommand::Previous: return "Previous";
    case NavCommand::Next: return "Next";
    case NavCommand::Last: return "Last";
    }
    // Reached only for a value outside the four named commands.
    return "?";
}

// Pairing: page 1 stands alone on the right as (0,1), then the pages go in pairs (2,3), (4,5) and
// so on. An even count leaves its last page alone on the left, as (6,0) for six pages. Commands
// that would stay put or leave the book give None.
TEST(SpreadNavigation, EveryCommandFromTheSpreadsThatMatter)
{
    using C = NavCommand;
    const std::vector<CommandCase> cases = {
        // An empty book has nowhere to go.
        {0, {0, 1}, C::First, None}, {0, {0, 1}, C::Previous, None},
        {0, {0, 1}, C::Next, None}, {0, {0, 1}, C::Last, None},
        // One page: page 1 alone on the right, nothing moves.
        {1, {0, 1}, C::First, None}, {1, {0, 1}, C::Previous, None},
        {1, {0, 1}, C::Next, None}, {1, {0, 1}, C::Last, None},
        // Five pages: (0,1) (2,3) (4,5).
        {5, {0, 1}, C::First, None}, {5, {0, 1}, C::Previous, None},
        {5, {0, 1}, C::Next, Spread{2, 3}}, {5, {0, 1}, C::Last, Spread{4, 5}},
        {5, {2, 3}, C::First, Spread{0, 1}}, {5, {2, 3}, C::Previous, Spread{0, 1}},
        {5, {2, 3}, C::Next, Spread{4, 5}}, {5, {2, 3}, C::Last, Spread{4, 5}},
        {5, {4, 5}, C::First, Spread{0, 1}}, {5, {4, 5}, C::Previous, Spread{2, 3}},
        {5, {4, 5}, C::Next, None}, {5, {4, 5}, C::Last, None},
        // Six pages: the last page stands alone on the left.
        {6, {0, 1}, C::Last, Spread{6, 0}}, {6, {4, 5}, C::Next, Spread{6, 0}},
        {6, {4, 5}, C::Last, Spread{6, 0}}, {6, {6, 0}, C::Next, None},
        {6, {6, 0}, C::Last, None}, {6, {6, 0}, C::Previous, Spread{4, 5}},
        {6, {6, 0}, C::First, Spread{0, 1}},
        // Ten pages.
        {10, {0, 1}, C::Next, Spread{2, 3}}, {10, {0, 1}, C::Last, Spread{10, 0}},
        {10, {8, 9}, C::Next, Spread{10, 0}}, {10, {8, 9}, C::Previous, Spread{6, 7}},
        {10, {10, 0}, C::Previous, Spread{8, 9}}, {10, {10, 0}, C::Next, None},
        {10, {2, 3}, C::Previous, Spread{0, 1}},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pageCount << " pages, shown " << c.shown.Left << "-"
                                        << c.shown.Right << ", " << CommandName(c.command));
        const auto result = SpreadAfterCommand(c.command, c.shown, c.pageCount);
        // Asserting first stops a missing result from being read through expected.
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (result) {
            EXPECT_EQ(result->Left, c.expected->Left);
            EXPECT_EQ(result->Right, c.expected->Right);
        }
    }
}

// Next from the first spread visits every page once, in order, and Previous
// walks back the same way.
TEST(SpreadNavigation, NextAndPreviousWalkEveryPageOfTheBook)
{
    for (int count : {1, 5, 6, 10}) {
        SCOPED_TRACE(count);
        std::vector<Spread> forward{{0, 1}};
        // Stops at the first Next that yields None, that is, at the last spread.
        while (auto next = SpreadAfterCommand(NavCommand::Next, forward.back(), count))
            forward.push_back(*next);

        std::vector<int> pages;
        // Zero marks an empty side, so only positive page numbers are collected.
        for (const Spread &s : forward) {
            for (int page : {s.Left, s.Right})
                if (page > 0)
                    pages.push_back(page);
            // Every spread keeps the pairing: even left, right = left + 1 or empty.
            if (s.Left > 0) {
                EXPECT_EQ(s.Left % 2, 0);
                // The only spread with an empty right side is the one whose left page is the last
                // page, as in (10,0) for ten pages.
                EXPECT_TRUE(s.Right == s.Left + 1 || (s.Right == 0 && s.Left == count));
            }
        }
        std::vector<int> expectedPages;
        for (int p = 1; p <= count; ++p)
            expectedPages.push_back(p);
        EXPECT_EQ(pages, expectedPages);
        // With one page, Last from (0,1) yields None rather than (0,1), so it is skipped.
        if (count > 1) {
            EXPECT_EQ(SpreadAfterCommand(NavCommand::Last, Spread{0, 1}, count), forward.back());
        }

        std::vector<Spread> backward{forward.back()};
        while (auto previous = SpreadAfterCommand(NavCommand::Previous, backward.back(), count))
            backward.push_back(*previous);
        // Walking back with Previous must retrace the forward walk exactly.
        EXPECT_EQ(std::vector<Spread>(forward.rbegin(), forward.rend()), backward);
    }
}

// Page numbers are clamped into 1..count before pairing, so with ten pages 11 gives (10,0) and -7
// gives (0,1). An empty book gives None.
TEST(SpreadNavigation, GoToPageShowsTheSpreadThatHoldsThePage)
{
    struct Case { int count; int page; std::optional<Spread> expected; };
    const std::vector<Case> cases = {
        {0, 1, None},
        {1, 1, Spread{0, 1}},
        {5, 5, Spread{4, 5}}, {5, 4, Spread{4, 5}}, {5, 2, Spread{2, 3}},
        {6, 6, Spread{6, 0}}, {6, 5, Spread{4, 5}},
        {10, 4, Spread{4, 5}}, {10, 3, Spread{2, 3}}, {10, 1, Spread{0, 1}}, {10, 10, Spread{10, 0}},
        // Numbers outside the book are brought into it.
        {10, 0, Spread{0, 1}}, {10, -7, Spread{0, 1}}, {10, 11, Spread{10, 0}}, {5, 99999, Spread{4, 5}},
        {1, 2, Spread{0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " pages, page " << c.page);
        EXPECT_EQ(SpreadForPage(c.page, c.count), c.expected);
    }
}

// A remembered spread is re-paired against the current count. (6,0) with nine pages becomes (6,7);
// (8,9) with five becomes the last spread (4,5); with zero pages it is returned unchanged.
TEST(SpreadNavigation, ShowingABookPairsTheRightPageWithTheLeftPage)
{
    struct Case { Spread shown; int count; Spread expected; };
    const std::vector<Case> cases = {
        {{0, 1}, 5, {0, 1}},
        {{0, 0}, 3, {0, 1}},
        {{4, 5}, 10, {4, 5}},
        {{6, 0}, 6, {6, 0}},
        // Pages were added after the last page stood alone on the left.
        {{6, 0}, 9, {6, 7}},
        // The book lost pages: the last spread.
        {{8, 9}, 5, {4, 5}},
        {{8, 9}, 0, {8, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown.Left << "-" << c.shown.Right << " of " << c.count);
        EXPECT_EQ(SpreadToShowBook(c.shown, c.count), c.expected);
    }
}

TEST(SpreadNavigation, PageNumberBoxTexts)
{
    // The text is "page / count" for a single visible page and "left - right / count" for a pair.
    EXPECT_EQ(PageNumberBoxText({0, 1}, 1), "1 / 1");
    EXPECT_EQ(PageNumberBoxText({2, 3}, 5), "2 - 3 / 5");
    EXPECT_EQ(PageNumberBoxText({6, 0}, 6), "6 / 6");
    EXPECT_EQ(PageNumberBoxText({0, 1}, 10), "1 / 10");
    // An empty book shows no text.
    EXPECT_EQ(PageNumberBoxText({0, 0}, 0), "");
}

// Surrounding spaces are trimmed and negatives are accepted. Trailing text and values too large
// for int give nullopt.
TEST(SpreadNavigation, TypedPageNumbers)
{
    EXPECT_EQ(ParsePageNumber("5"), 5);
    EXPECT_EQ(ParsePageNumber(" 12 "), 12);
    EXPECT_EQ(ParsePageNumber("-3"), -3);
    EXPECT_EQ(ParsePageNumber(""), std::nullopt);
    EXPECT_EQ(ParsePageNumber("abc"), std::nullopt);
    EXPECT_EQ(ParsePageNumber("4x"), std::nullopt);
    EXPECT_EQ(ParsePageNumber("2 - 3 / 5"), std::nullopt);
    EXPECT_EQ(ParsePageNumber("99999999999"), std::nullopt);
}

// A side whose page number is 0 falls back to the other side: the first spread always zooms right,
// and (6,0) always zooms left.
TEST(SpreadNavigation, ZoomButtonsFallBackToTheOtherSide)
{
    EXPECT_EQ(ZoomButtonTarget(PageSide::Left, {2, 3}), PageSide::Left);
    EXPECT_EQ(ZoomButtonTarget(PageSide::Right, {2, 3}), PageSide::Right);
    EXPECT_EQ(ZoomButtonTarget(PageSide::Left, {0, 1}), PageSide::Right);
    EXPECT_EQ(ZoomButtonTarget(PageSide::Right, {0, 1}), PageSide::Right);
    EXPECT_EQ(ZoomButtonTarget(PageSide::Left, {6, 0}), PageSide::Left);
    EXPECT_EQ(ZoomButtonTarget(PageSide::Right, {6, 0}), PageSide::Left);
}

} // namespace
