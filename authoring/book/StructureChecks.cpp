/*
 * Finds the first input problem of the contents tree or the bookmark list, as a row path and a
 * column. checkContents shares one path vector across its recursion: it pushes a row's index on
 * entry and pops it only when that row and all its children pass, so a returned problem carries
 * the full index path from the top row to the failing one.
 */
#include "book/StructureChecks.h"

#include <algorithm>

namespace {

TreeRowProblem checkContents(const std::vector<ContentsEntry> &entries, std::vector<int> &path)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        path.push_back(int(i));
        if (entries[i].Title.isEmpty())
            return {path, 0, QStringLiteral("Please input Title!")};
        if (entries[i].Page.isEmpty())
            return {path, 1, QStringLiteral("Please input Page/URL!")};
        const TreeRowProblem inner = checkContents(entries[i].Children, path);
        if (inner.Found())
            return inner;
        path.pop_back();
    }
    return {};
}

// Text that is not a number gives 0, so two such rows count as one page, and the range check
// reports them.
int pageOf(const BookmarkRow &row)
{
    bool ok = false;
    const int page = row.Page.trimmed().toInt(&ok, 10);
    return ok ? page : 0;
}

} // namespace

TreeRowProblem ValidateContents(const std::vector<ContentsEntry> &entries)
{
    std::vector<int> path;
    return checkContents(entries, path);
}

TreeRowProblem ValidateBookmarks(const std::vector<BookmarkRow> &rows, int pageCount)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Page.trimmed().isEmpty())
            continue;
        // Reports the later row of the pair: rows 2 and 5 on one page are found at i = 2, j = 5
        // and give row 5.
        for (size_t j = 0; j < rows.size(); ++j)
            if (j != i && !rows[j].Page.trimmed().isEmpty() && pageOf(rows[j]) == pageOf(rows[i]))
                return {{int(std::max(i, j))}, 0,
                        QStringLiteral("Page %1 already has a Bookmark!").arg(pageOf(rows[i]))};
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const int page = pageOf(rows[i]);
        if (!rows[i].Page.trimmed().isEmpty() && (page < 1 || page > pageCount))
            return {{int(i)}, 0, QStringLiteral("Page %1 is not in the book (1 to %2)!").arg(rows[i].Page.trimmed())
                                     .arg(pageCount)};
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Content.isEmpty())
            return {{int(i)}, 1, QStringLiteral("Please input Bookmark!")};
    return {};
}
