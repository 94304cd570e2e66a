// The per-page gutter shadow choice without the dialog: which rows pair up
// as facing pages, the stored GutterShadowState text, the three states of
// the "Gutter Shadow" check box, and the page texts the dialog lists.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The row (0-based) that must carry the same value as row: page 1 stands
// alone, then pages 2 and 3, 4 and 5, ... -1 when there is none.
int GutterPartnerRow(int row, int rowCount);

// "0,3,4": the indices of the rows that are on, ascending, no blanks.
QString GutterShadowStateText(const QList<bool> &rows);

// pageCount rows; each piece of state that is a decimal index of a row turns
// it on, other pieces are skipped.
QList<bool> ParseGutterShadowState(const QString &state, int pageCount);

enum class GutterCoverage { All, None, Some };
// An empty list counts as no page.
GutterCoverage GutterCoverageOf(const QList<bool> &rows);

// The text of page p (1-based) in the text of a search document, trimmed;
// empty when the page or its text is missing.
QString ReadPageText(const QString &searchText, int page);

// The texts of pages 1 .. pageCount from the search file, read once as
// UTF-8; empty texts when the file is missing or unreadable.
QStringList ReadPageTexts(const QString &searchFile, int pageCount);
