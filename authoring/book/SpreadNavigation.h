// Which pages a spread shows and how the navigation commands move between
// spreads. Page 1 stands alone on the right; then every spread pairs an even
// page N on the left with N + 1 on the right; with an even page count the last
// page stands alone on the left. 0 means an empty side.
#pragma once

#include "book/BookView.h"

#include <QString>

#include <optional>

struct Spread
{
    int Left = 0;
    int Right = 1;

    friend bool operator==(const Spread &, const Spread &) = default;
};

enum class NavCommand { First, Previous, Next, Last };

// The spread that holds the page. A page below 1 or above the page count is
// clamped into the book; nothing for a book without pages.
std::optional<Spread> SpreadForPage(int page, int pageCount);

// The spread a navigation command moves to; nothing when the command has
// nothing to do (already on the first or last spread, an empty book).
std::optional<Spread> SpreadAfterCommand(NavCommand command, const Spread &shown, int pageCount);

// The spread a book is shown with after opening or an import: the left page
// stays and the right page is paired with it. A left page that is no longer in
// the book gives the last spread.
Spread SpreadToShowBook(const Spread &shown, int pageCount);

// The text of the page-number box: "L - R / N", "L / N" or "R / N";
// empty when neither side has a page.
QString PageNumberBoxText(const Spread &shown, int pageCount);

// A page number typed into the page-number box (blanks around it allowed).
std::optional<int> ParsePageNumber(const QString &text);

enum class PageSide { Left, Right };

// The page a zoom button enlarges: its own side when that side has a page,
// else the other side.
PageSide ZoomButtonTarget(PageSide button, const Spread &shown);

inline Spread ShownSpread(const BookView &view) { return {view.FLeftPage, view.FRightPage}; }
inline void SetShownSpread(BookView &view, const Spread &spread)
{
    view.FLeftPage = spread.Left;
    view.FRightPage = spread.Right;
}
