/*
 * Applies a PageOrder to everything that names a page. Page texts are rebuilt in the new order,
 * contents entries and bookmarks get new page numbers, and records are renumbered or erased. Each
 * step rests on NewPosition, a linear search of order for the old page; contents entries of a page
 * that is gone fall back to placeOfGonePage.
 */
#include "book/PageRemap.h"

#include "book/BookState.h"
#include "book/RecordLists.h"

#include <algorithm>

namespace {

// A whole decimal number (a page) or nothing (a URL and other texts).
bool pageNumberOf(const QString &text, int *page)
{
    // The text is trimmed, so " 12 " reads as 12. A sign, a non-ASCII digit or a number too large
    // for int (toInt fails) gives false.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    bool ok = false;
    *page = t.toInt(&ok, 10);
    return ok;
}

// Where an entry of a page that is gone points now: the first later page that
// stays, else the last page of the book.
int placeOfGonePage(const PageOrder &order, int oldPage)
{
    // best holds the 1-based new position of the smallest surviving old page above oldPage found
    // so far. With order {1,2,4,5} and oldPage 3, old page 4 at position 3 wins over old page 5;
    // an empty order gives 0.
    int best = 0;
    for (size_t k = 0; k < order.size(); ++k)
        if (order[k] > oldPage && (best == 0 || order[k] < order[size_t(best) - 1]))
            best = int(k) + 1;
    return best > 0 ? best : int(order.size());
}

template <typename T>
void remapList(RecordList<T> &list, const PageOrder &order)
{
    // Walking from the end lets erase return the next record, which was already visited, and the
    // next step back goes on from there without skipping a record.
    for (auto it = list.end(); it != list.begin();) {
        --it;
        const int page = NewPosition(order, (*it)->PageNumber);
        if (page > 0)
            (*it)->PageNumber = page;
        else
            it = list.erase(it);
    }
}

} // namespace

PageOrder IdentityOrder(int pageCount)
{
    PageOrder order;
    for (int p = 1; p <= pageCount; ++p)
        order.push_back(p);
    return order;
}

PageOrder OrderWithoutPage(int pageCount, int page)
{
    PageOrder order;
    for (int p = 1; p <= pageCount; ++p)
        if (p != page)
            order.push_back(p);
    return order;
}

int NewPosition(const PageOrder &order, int oldPage)
{
    const auto it = std::find(order.begin(), order.end(), oldPage);
    return it == order.end() ? 0 : int(it - order.begin()) + 1;
}

QStringList RemapSearchTexts(const QStringList &oldTexts, const PageOrder &order)
{
    QStringList texts;
    for (const int old : order)
        texts << (old >= 1 && old <= oldTexts.size() ? oldTexts[old - 1] : QString());
    return texts;
}

void RemapContents(std::vector<ContentsEntry> &entries, const PageOrder &order, int oldPageCount)
{
    for (ContentsEntry &entry : entries) {
        int page = 0;
        // Only entries that name an old page are touched. The text is rewritten only when the
        // number changes, so an unchanged entry keeps its spelling.
        if (pageNumberOf(entry.Page, &page) && page > 0 && page <= oldPageCount) {
            int now = NewPosition(order, page);
            if (now == 0)
                now = placeOfGonePage(order, page);
            if (now > 0 && now != page)
                entry.Page = QString::number(now);
        }
        RemapContents(entry.Children, order, oldPageCount);
    }
}

void RemapBookmarks(std::vector<BookmarkRow> &rows, const PageOrder &order)
{
    for (auto it = rows.begin(); it != rows.end();) {
        int page = 0;
        if (!pageNumberOf(it->Page, &page)) {
            ++it;
            continue;
        }
        const int now = NewPosition(order, page);
        if (now == 0) {
            it = rows.erase(it);
            continue;
        }
        it->Page = QString::number(now);
        ++it;
    }
}

void RemapPageObjects(PageObjectRecords &records, const PageOrder &order)
{
    ForEachRecordList(records, [&](auto &list) { remapList(list, order); });
}
