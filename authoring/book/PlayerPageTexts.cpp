/*
 * Turns a search document into chunk scripts of page texts for the player. ReadSearchPageTexts
 * gathers each numbered page's text into a map keyed by page, so pages come out in ascending
 * order. PageTextChunks makes each page a script entry and hands the entries to ChunksByPage,
 * where ChunkScript writes one chunk as an object assigned into window.bookPageTexts.
 * WritePlayerPageTexts reads the book's file and writes the chunks.
 */
#include "book/PlayerPageTexts.h"

#include "book/PlayerDocumentsScript.h"
#include "common/Formats.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QXmlStreamReader>

namespace {

QString PlayerLineEnds(QString text)
{
    // CRLF is replaced first, because replacing lone CR first would turn each CRLF into two line
    // ends; for example "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QByteArray ChunkEntry(int page, const QString &text)
{
    QByteArray entry;
    // The page number is written as a quoted key, giving entries such as "12": "text".
    AppendScriptString(entry, QString::number(page));
    entry += ": ";
    AppendScriptString(entry, text);
    return entry;
}

QByteArray ChunkScript(int index, const QList<QByteArray> &entries)
{
    QByteArray script = "window.bookPageTexts = window.bookPageTexts || {};\nwindow.bookPageTexts[" +
                        QByteArray::number(index) + "] = {\n";
    script += entries.join(",\n");
    script += "\n};\n";
    return script;
}

} // namespace

bool ReadSearchPageTexts(const QByteArray &xml, QList<QPair<int, QString>> *pages)
{
    QMap<int, QString> texts;
    QXmlStreamReader reader(xml);
    int page = 0;          // inside a page element with a usable number
    QString ownText;       // the page's text outside a text element
    QString childText;
    bool hasTextChild = false;
    while (!reader.atEnd()) {
        reader.readNext();
        // A page element met inside another page does not start a new page, and a page with no
        // usable number is skipped whole.
        if (reader.isStartElement() && reader.name() == QLatin1String("page") && !page) {
            page = PlayerPageNumber(reader.attributes().value(QLatin1String("pageNumber")));
            ownText.clear();
            childText.clear();
            hasTextChild = false;
            if (!page)
                reader.skipCurrentElement();
        } else if (page && reader.isStartElement() && reader.name() == QLatin1String("text") && !hasTextChild) {
            hasTextChild = true;
            // Only the first text element counts; reading it with its children consumes it up to
            // its end tag, so its characters never reach ownText.
            childText = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (page && reader.isCharacters()) {
            ownText += reader.text();
        } else if (page && reader.isEndElement() && reader.name() == QLatin1String("page")) {
            const QString text = PlayerLineEnds(hasTextChild ? childText : ownText);
            QString &kept = texts[page];
            // A page number seen twice gets both texts joined by a line end, in document order.
            kept = kept.isEmpty() ? text : kept + QLatin1Char('\n') + text;
            page = 0;
        }
    }
    // On a malformed document, pages is left untouched and the caller clears it.
    if (reader.hasError())
        return false;
    pages->clear();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        pages->append({it.key(), it.value()});
    return true;
}

QList<TPageTextChunk> PageTextChunks(const QList<QPair<int, QString>> &pages, qsizetype chunkBytes)
{
    QList<QPair<int, QByteArray>> entries;
    for (const auto &[page, text] : pages)
        entries.append({page, ChunkEntry(page, text)});
    return ChunksByPage(entries, chunkBytes, ChunkScript);
}

bool WritePlayerPageTexts(const QString &bookFolder, QByteArray *declaration, QString *errorText)
{
    const QDir book(bookFolder);
    const QString searchFile = book.filePath(QStringLiteral("data/search.xml"));
    bool read = false;
    const QByteArray xml = QFileInfo(searchFile).isFile() ? ReadBytesFile(searchFile, &read) : QByteArray();
    QList<QPair<int, QString>> pages;
    if (!read || !ReadSearchPageTexts(xml, &pages))
        pages.clear();
    return WriteChunkScripts(book.filePath(QStringLiteral("data/pagetext")), PageTextChunks(pages),
                             "bookPageTextChunks", declaration, errorText);
}
