/*
 * Maps pages to the spreads that show them and moves between spreads. SpreadForPage is the one
 * rule the others build on: a command takes the page just past the shown spread's outer edge and
 * lets SpreadForPage pair it, and opening a book re-pairs the old left page the same way. The rest
 * formats and parses the page-number box and picks the page a zoom button acts on.
 */
#include "book/SpreadNavigation.h"

#include <algorithm>

std::optional<Spread> SpreadForPage(int page, int pageCount)
{
    if (pageCount <= 0)
        return std::nullopt;
    page = std::clamp(page, 1, pageCount);
    if (page == 1)
        return Spread{0, 1};
    // An even page is on the left; with 6 pages, page 4 gives {4, 5} and page 6 gives {6, 0}.
    if (page % 2 == 0)
        return Spread{page, page < pageCount ? page + 1 : 0};
    // An odd page after the first is on the right: page 5 gives {4, 5}.
    return Spread{page - 1, page};
}

std::optional<Spread> SpreadAfterCommand(NavCommand command, const Spread &shown, int pageCount)
{
    if (pageCount <= 0)
        return std::nullopt;
    switch (command) {
    case NavCommand::First:
        if (shown.Left == 0)
            return std::nullopt;
        return Spread{0, 1};
    case NavCommand::Previous:
        if (shown.Left == 0)
            return std::nullopt;
        // The spread before holds the page just left of the left page.
        return SpreadForPage(shown.Left - 1, pageCount);
    case NavCommand::Next:
        // Right 0 is a lone last even page, and Right equal to pageCount is the last page;
        // otherwise {4, 5} of 6 pages moves to SpreadForPage(6), {6, 0}.
        if (shown.Right == 0 || shown.Right >= pageCount)
            return std::nullopt;
        return SpreadForPage(shown.Right + 1, pageCount);
    case NavCommand::Last:
        if (shown.Left == pageCount || shown.Right == pageCount)
            return std::nullopt;
        return SpreadForPage(pageCount, pageCount);
    }
    return std::nullopt;
}

Spread SpreadToShowBook(const Spread &shown, int pageCount)
{
    if (pageCount <= 0)
        return shown;
    if (shown.Left <= 0)
        return Spread{0, 1};
    // pageCount is positive here, so SpreadForPage has a value; a left page of 8 in a 5-page book
    // becomes page 5, giving {4, 5}.
    return *SpreadForPage(std::min(shown.Left, pageCount), pageCount);
}

QString PageNumberBoxText(const Spread &shown, int pageCount)
{
    if (shown.Left > 0 && shown.Right > 0)
        return QStringLiteral("%1 - %2 / %3").arg(shown.Left).arg(shown.Right).arg(pageCount);
    if (shown.Left > 0)
        return QStringLiteral("%1 / %2").arg(shown.Left).arg(pageCount);
    if (shown.Right > 0)
        return QStringLiteral("%1 / %2").arg(shown.Right).arg(pageCount);
    return QString();
}

std::optional<int> ParsePageNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

PageSide ZoomButtonTarget(PageSide button, const Spread &shown)
{
    const bool hasLeft = shown.Left > 0;
    const bool hasRight = shown.Right > 0;
    if (button == PageSide::Left)
        return hasLeft || !hasRight ? PageSide::Left : PageSide::Right;
    return hasRight || !hasLeft ? PageSide::Right : PageSide::Left;
}
