/*
 * Widens any visible column narrower than its size hint, then sets the list's minimum width to the
 * columns' sum plus frame and scroll bar, capped at maxWidth.
 */
#include "ui/ListColumns.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

void FitListToColumns(QTreeView *list, int maxWidth)
{
    QHeaderView *header = list->header();
    int last = -1;
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i))
            last = i;
    int total = 0;
    for (int i = 0; i <= last; ++i) {
        if (header->isSectionHidden(i))
            continue;
        const int least = header->sectionSizeHint(i);
        const bool stretched = header->sectionResizeMode(i) == QHeaderView::Stretch ||
                               (i == last && header->stretchLastSection());
        if (!stretched && header->sectionSize(i) < least)
            header->resizeSection(i, least);
        // A stretched column counts its hint, since its current size follows the list's width.
        // Columns 100 and 150 wide, a frame of 1 and a scroll bar of 16 give 268.
        total += stretched ? least : header->sectionSize(i);
    }
    const int width = total + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(std::min(width, maxWidth));
}
