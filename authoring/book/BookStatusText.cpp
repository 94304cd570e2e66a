/*
 * Chooses the status text: the import notice or a hint when the count is zero or below, "1 page",
 * or "N pages".
 */
#include "book/BookStatusText.h"

QString BookStatusText(int pageCount, bool importing)
{
    if (pageCount <= 0 && importing)
        return QStringLiteral("Importing pages, please wait...");
    if (pageCount <= 0)
        return QStringLiteral("Please click \"Add PDF\" button to load PDF or images first.");
    if (pageCount == 1)
        return QStringLiteral("1 page");
    return QStringLiteral("%1 pages").arg(pageCount);
}
