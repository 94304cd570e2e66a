/*
 * Reads data/bookmarks.xml with tinyxml2 in two ways: as typed tab entries for the book view and
 * as raw text rows for the editor. Writes the rows back as a line-written file through the shared
 * declaration, escaping and CR LF helpers. Only direct children of the document element become
 * entries or rows; ReadBookmarkRows reports nesting but keeps none of it.
 */
#include "book/BookmarksXml.h"

#include "book/BookXmlLines.h"
#include "book/XmlDocumentFile.h"
#include "common/Formats.h"

#include <QFileInfo>

#include <tinyxml2.h>

bool ReadBookmarkTabs(const QString &fileName, std::vector<BookmarkTabEntry> &entries)
{
    entries.clear();
    tinyxml2::XMLDocument document;
    if (!LoadXmlDocument(document, fileName))
        return false;
    const tinyxml2::XMLElement *root = document.RootElement();
    if (!root)
        return false;

    for (const tinyxml2::XMLElement *child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        BookmarkTabEntry entry;
        const QString page = XmlAttribute(child, "page");
        if (!page.isEmpty()) {
            bool ok = false;
            // The text is trimmed, so " 12 " reads as 12, while "12a" gives PageIsNumber false and
            // Page -1. An empty attribute keeps the defaults, -1 and true, which the tab layout
            // then rejects as below page 1.
            entry.Page = page.trimmed().toInt(&ok, 10);
            entry.PageIsNumber = ok;
            if (!ok)
                entry.Page = -1;
        }
        entry.Color = XmlAttribute(child, "color");
        entry.Content = XmlAttribute(child, "content");
        entries.push_back(entry);
    }
    return true;
}

bool ReadBookmarkRows(const QString &fileName, std::vector<BookmarkRow> &rows, bool *nested, QString *errorText)
{
    rows.clear();
    if (nested)
        *nested = false;
    if (!QFileInfo::exists(fileName))
        return true;
    tinyxml2::XMLDocument document;
    if (!LoadXmlDocument(document, fileName, errorText))
        return false;
    const tinyxml2::XMLElement *root = document.RootElement();
    // Unlike ReadBookmarkTabs, a document without a root element counts as read here, with no
    // rows.
    if (!root)
        return true;
    for (const tinyxml2::XMLElement *child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        rows.push_back({XmlAttribute(child, "page"), XmlAttribute(child, "content"), XmlAttribute(child, "color")});
        if (nested && child->FirstChildElement())
            *nested = true;
    }
    return true;
}

QByteArray BookmarksXmlBytes(const std::vector<BookmarkRow> &rows)
{
    QStringList lines{bookxml::DeclarationLine(), QStringLiteral("<bookmarks>")};
    for (const BookmarkRow &row : rows) {
        QString text = bookxml::XmlText(row.Content);
        // "&" is replaced first so that the entities added after it are not escaped again: "A<B"
        // becomes "A&lt;B", not "A&amp;lt;B". The apostrophe can stay because the attribute is
        // written in double quotes.
        text.replace('&', QStringLiteral("&amp;"));
        text.replace('<', QStringLiteral("&lt;"));
        text.replace('>', QStringLiteral("&gt;"));
        text.replace('"', QStringLiteral("&quot;"));
        lines << QStringLiteral("  <bookmark page=\"%1\" content=\"%2\" color=\"%3\"/>")
                     .arg(bookxml::EscapeText(row.Page), text, bookxml::EscapeText(row.Color));
    }
    lines << QStringLiteral("</bookmarks>");
    return Utf8Bom() + JoinCrLf(lines);
}
