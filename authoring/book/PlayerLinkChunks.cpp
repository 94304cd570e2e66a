/*
 * Turns a hotlinks document into chunk scripts for the player, split by page. ReadLinkElements
 * walks the document once. It keeps the root's start and end tags and, for each child of the root,
 * its page, its rewritten text, its destination and any attributes too long for the player.
 * LinkChunks sorts these by page and passes them to ChunksByPage, whose callback wraps each
 * chunk's elements in the root tags. WritePlayerLinkChunks reads the book's file, drops and
 * reports links with long attributes, and writes the chunks.
 */
#include "book/PlayerLinkChunks.h"

#include "book/PlayerChunkScripts.h"
#include "book/PlayerDocumentsScript.h"
#include "common/Formats.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

// The element the reader stands on, with everything inside it, as text.
QString CopyElement(QXmlStreamReader &reader)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    int depth = 0;
    // Called on a start element, depth becomes 1 and the loop stops right after the matching end
    // element is written, so the reader is left on that end tag and the caller's next readNext
    // moves past the whole element.
    do {
        if (reader.isStartElement())
            ++depth;
        else if (reader.isEndElement())
            --depth;
        writer.writeCurrentToken(reader);
    } while (depth > 0 && !reader.atEnd() && (reader.readNext(), !reader.hasError()));
    return xml;
}

QString StartTag(const QXmlStreamReader &reader)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(reader.qualifiedName().toString());
    writer.writeAttributes(reader.attributes());
    writer.writeCharacters(QString());  // closes the start tag
    return xml;
}

// name="value" as the writer puts it, the value escaped.
qsizetype WrittenLength(const QXmlStreamAttribute &attribute)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeEmptyElement(QStringLiteral("a"));
    writer.writeAttribute(attribute);
    writer.writeEndDocument();
    // The attribute sits inside "<a", a space and "/>", and subtracting those five characters
    // leaves name="value" with its escaping counted; for example <a x="1234"/> is 13 characters,
    // giving 8 for x="1234".
    return xml.trimmed().size() - qsizetype(sizeof("<a />") - 1);
}

QStringList LongAttributes(const QXmlStreamAttributes &attributes)
{
    QStringList names;
    for (const QXmlStreamAttribute &a : attributes)
        if (WrittenLength(a) > kPlayerAttributeChars)
            names.append(a.qualifiedName().toString());
    return names;
}

// Why the player is not given the link, for the publication's report.
QString LeftOutText(const TLinkElement &link)
{
    constexpr qsizetype shown = 60;
    // Destinations over 60 characters are cut to 60 and end in an ellipsis, so a long address does
    // not swamp the report line.
    const QString to = link.Destination.size() > shown ? link.Destination.left(shown) + QChar(0x2026) : link.Destination;
    return QStringLiteral("the link on page %1 to \"%2\" is left out: its %3 %4 longer than the %5 characters the "
                          "player reads")
        .arg(link.Page)
        .arg(to, link.LongAttributes.join(QStringLiteral(" and ")),
             link.LongAttributes.size() > 1 ? QStringLiteral("are") : QStringLiteral("is"))
        .arg(kPlayerAttributeChars);
}

} // namespace

bool ReadLinkElements(const QByteArray &xml, QString *rootStart, QString *rootEnd, QList<TLinkElement> *links)
{
    links->clear();
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        // Only the root is met at depth 0; every later start element is a direct child, since
        // CopyElement consumes each child whole, so the end element seen below is the root's own.
        if (reader.isStartElement() && depth == 0) {
            *rootStart = StartTag(reader);
            *rootEnd = QStringLiteral("</%1>").arg(reader.qualifiedName());
            depth = 1;
        } else if (reader.isStartElement()) {
            const QXmlStreamAttributes a = reader.attributes();
            const int page = PlayerPageNumber(a.hasAttribute(QLatin1String("page")) ? a.value(QLatin1String("page"))
                                                                                       : a.value(QLatin1String("pageNumber")));
            // A link without a usable page number fails the whole read; links already gathered
            // stay in *links for the caller to clear.
            if (!page)
                return false;
            const QString destination = a.value(QLatin1String("destination")).toString();
            const QStringList longAttributes = LongAttributes(a);
            links->append({page, CopyElement(reader), destination, longAttributes});
        } else if (reader.isEndElement()) {
            depth = 0;
        }
    }
    // A document with no root element leaves rootStart empty and counts as unreadable.
    return !reader.hasError() && !rootStart->isEmpty();
}

QList<TLinkChunk> LinkChunks(const QString &rootStart, const QString &rootEnd, const QList<TLinkElement> &links,
                             qsizetype chunkBytes)
{
    QList<TLinkElement> byPage = links;
    // The sort is stable, so links of one page keep their order from the document.
    std::stable_sort(byPage.begin(), byPage.end(), [](const TLinkElement &a, const TLinkElement &b) { return a.Page < b.Page; });
    QList<QPair<int, QByteArray>> entries;
    for (const TLinkElement &link : byPage)
        entries.append({link.Page, link.Xml.toUtf8()});
    return ChunksByPage(entries, chunkBytes, [&](int index, const QList<QByteArray> &elements) {
        // Each chunk adds to window.bookLinks rather than replacing it, so chunks loaded in any
        // order sit side by side under their index.
        QByteArray script = "window.bookLinks = window.bookLinks || {};\nwindow.bookLinks[" + QByteArray::number(index) + "] = ";
        AppendScriptString(script, rootStart + QString::fromUtf8(elements.join("\n")) + rootEnd);
        return script + ";\n";
    });
}

bool WritePlayerLinkChunks(const QString &bookFolder, QByteArray *declaration, QString *errorText,
                           QStringList *leftOut)
{
    const QDir book(bookFolder);
    const QString file = book.filePath(QStringLiteral("data/hotlinks.xml"));
    bool read = false;
    const QByteArray xml = QFileInfo(file).isFile() ? ReadBytesFile(file, &read) : QByteArray();
    QString rootStart;
    QString rootEnd;
    QList<TLinkElement> links;
    // A missing file, an unreadable file or a failed read leaves no links, and the chunks are then
    // written from an empty list.
    if (!read || !ReadLinkElements(xml, &rootStart, &rootEnd, &links))
        links.clear();
    // The other links of its chunk stay readable without it.
    const qsizetype leftOutLinks = links.removeIf([leftOut](const TLinkElement &link) {
        if (link.LongAttributes.isEmpty())
            return false;
        if (leftOut)
            leftOut->append(LeftOutText(link));
        return true;
    });
    if (!WriteChunkScripts(book.filePath(QStringLiteral("data/links")), LinkChunks(rootStart, rootEnd, links),
                           "bookLinkChunks", declaration, errorText))
        return false;
    // Every link left out: no chunk, and still not the document that holds them.
    if (leftOutLinks > 0 && declaration->isEmpty())
        *declaration = "window.bookLinkChunks = [];\n";
    return true;
}
