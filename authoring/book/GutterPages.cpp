/*
 * Per-page gutter shadow helpers: pairing rows of facing pages, turning the rows that are on into
 * a comma list of indices and back, classifying the whole list, and taking page texts from
 * search.xml.
 */
#include "book/GutterPages.h"

#include "book/BookXmlLines.h"

#include <QFile>

int GutterPartnerRow(int row, int rowCount)
{
    if (row <= 0 || row >= rowCount)
        return -1;
    // For example, row 2 pairs with 1 and row 3 with 4. With rowCount 4, row 3's partner 4 is out
    // of range, so the result is -1.
    const int partner = row % 2 == 0 ? row - 1 : row + 1;
    return partner < rowCount ? partner : -1;
}

QString GutterShadowStateText(const QList<bool> &rows)
{
    QStringList on;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i])
            on << QString::number(i);
    return on.join(',');
}

QList<bool> ParseGutterShadowState(const QString &state, int pageCount)
{
    // A negative pageCount gives an empty list. With 3 pages, "0,9" turns on only row 0. An empty
    // state gives one empty piece, which fails toInt and is skipped.
    QList<bool> rows(std::max(0, pageCount), false);
    for (const QString &piece : state.split(',')) {
        bool ok = false;
        const int index = piece.toInt(&ok, 10);
        if (ok && index >= 0 && index < rows.size())
            rows[index] = true;
    }
    return rows;
}

GutterCoverage GutterCoverageOf(const QList<bool> &rows)
{
    const qsizetype on = rows.count(true);
    if (on == 0)
        return GutterCoverage::None;
    return on == rows.size() ? GutterCoverage::All : GutterCoverage::Some;
}

QString ReadPageText(const QString &searchText, int page)
{
    return bookxml::SearchPageText(searchText, page).trimmed();
}

QStringList ReadPageTexts(const QString &searchFile, int pageCount)
{
    QString text;
    QFile file(searchFile);
    // When the file cannot be opened the text stays empty, yet pageCount empty texts are still
    // returned.
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    QStringList pages;
    for (int p = 1; p <= pageCount; ++p)
        pages << ReadPageText(text, p);
    return pages;
}
