// The searchable page texts of a book, data/search.xml, as a list: text k-1
// belongs to page k. Written through the shared search line writers.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The texts of pages 1 to pageCount found in the file's whole text (a page
// that is not there gets an empty text).
QStringList SearchTextsOf(const QString &fileText, int pageCount);

// Reads the file: true with the texts; a missing file gives pageCount empty
// texts; false with the reason when it exists but cannot be read.
[[nodiscard]] bool ReadSearchTexts(const QString &fileName, int pageCount, QStringList &texts,
                                   QString *errorText = nullptr);

// The whole file: byte order mark, declaration, "<eBook>", the three lines of
// each page numbered from 1 in list order, "</eBook>", CR LF after each line.
QByteArray SearchXmlBytes(const QStringList &texts);
