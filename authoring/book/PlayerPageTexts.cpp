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
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A page number as the player takes it: digits only, from 1.
int PageNumberOf(QStringView value)
{
    const QStringView t = value.trimmed();
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 0x7F)
            return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : 0;
}

QByteArray ChunkEntry(int page, const QString &text)
{
    QByteArray entry;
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
        if (reader.isStartElement() && reader.name() == QLatin1String("page") && !page) {
            page = PageNumberOf(reader.attributes().value(QLatin1String("pageNumber")));
            ownText.clear();
            childText.clear();
            hasTextChild = false;
            if (!page)
                reader.skipCurrentElement();
        } else if (page && reader.isStartElement() && reader.name() == QLatin1String("text") && !hasTextChild) {
            hasTextChild = true;
            childText = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (page && reader.isCharacters()) {
            ownText += reader.text();
        } else if (page && reader.isEndElement() && reader.name() == QLatin1String("page")) {
            const QString text = PlayerLineEnds(hasTextChild ? childText : ownText);
            QString &kept = texts[page];
            kept = kept.isEmpty() ? text : kept + QLatin1Char('\n') + text;
            page = 0;
        }
    }
    if (reader.hasError())
        return false;
    pages->clear();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        pages->append({it.key(), it.value()});
    return true;
}

QList<TPageTextChunk> PageTextChunks(const QList<QPair<int, QString>> &pages, qsizetype chunkBytes)
{
    QList<TPageTextChunk> chunks;
    QList<QByteArray> entries;
    qsizetype bytes = 0;
    int first = 0;
    int last = 0;
    const auto close = [&] {
        if (entries.isEmpty())
            return;
        chunks.append({first, last, ChunkScript(int(chunks.size()), entries)});
        entries.clear();
        bytes = 0;
    };
    for (const auto &[page, text] : pages) {
        QByteArray entry = ChunkEntry(page, text);
        if (!entries.isEmpty() && bytes + entry.size() > chunkBytes)
            close();
        if (entries.isEmpty())
            first = page;
        last = page;
        bytes += entry.size();
        entries.append(std::move(entry));
    }
    close();
    return chunks;
}

bool WritePlayerPageTexts(const QString &bookFolder, QByteArray *declaration, QString *errorText)
{
    declaration->clear();
    const QDir book(bookFolder);
    const QString folder = book.filePath(QStringLiteral("data/pagetext"));
    QDir(folder).removeRecursively();
    const QString searchFile = book.filePath(QStringLiteral("data/search.xml"));
    if (!QFileInfo(searchFile).isFile())
        return true;
    bool read = false;
    const QByteArray xml = ReadBytesFile(searchFile, &read);
    QList<QPair<int, QString>> pages;
    if (!read || !ReadSearchPageTexts(xml, &pages))
        return true;
    if (!QDir().mkpath(folder)) {
        if (errorText)
            *errorText = QStringLiteral("Cannot make the folder %1").arg(folder);
        return false;
    }
    QByteArray ranges;
    const QList<TPageTextChunk> chunks = PageTextChunks(pages);
    for (int i = 0; i < chunks.size(); ++i) {
        const QString file = folder + QStringLiteral("/chunk%1.js").arg(i);
        if (!WriteBytesFile(file, chunks[i].Script, errorText))
            return false;
        ranges += (i ? "," : "") + QByteArray("[") + QByteArray::number(chunks[i].First) + "," +
                  QByteArray::number(chunks[i].Last) + "]";
    }
    *declaration = "window.bookPageTextChunks = [" + ranges + "];\n";
    return true;
}
