// Lists that show their columns whole.
#pragma once

class QTreeView;

// Every shown column at least as wide as its caption, and the list at least
// as wide as its columns (up to maxWidth, beyond which it scrolls sideways):
// no caption is cut and no column starts out of sight.
void FitListToColumns(QTreeView *list, int maxWidth = 800);
