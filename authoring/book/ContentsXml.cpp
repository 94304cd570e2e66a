/*
 * Reads data/contents.xml into a tree by recursing over child elements with tinyxml2, and writes a
 * tree back depth first as content lines. A leaf gets one self-closing line, while an entry with
 * children gets an opening line, its children's lines and a closing line. KeepBrokenDocument
 * copies an unreadable file aside.
 */
#include "book/ContentsXml.h"

#include "book/BookXmlLines.h"
#include "book/XmlDocumentFile.h"
#include "common/CopyFileOver.h"
#include "common/Formats.h"

#include <QFileInfo>

#include <tinyxml2.h>

namespace {

void readChildren(const tinyxml2::XMLElement *parent, std::vector<ContentsEntry> &entries)
{
    for (const tinyxml2::XMLElement *e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
        ContentsEntry entry;
        entry.Title = XmlAttribute(e, "title");
        entry.Page = XmlAttribute(e, "page");
        // The recursion goes as deep as the elements in the file are nested.
        readChildren(e, entry.Children);
        entries.push_back(std::move(entry));
    }
}

void writeEntries(const std::vector<ContentsEntry> &entries, QStringList &lines)
{
    for (const ContentsEntry &entry : entries) {
        const QString title = bookxml::EscapeText(entry.Title);
        const QString page = bookxml::EscapeText(entry.Page);
        // For example, entry "A" with child "A.1" gives the opening line of A, the leaf line of
        // A.1 and one closing line.
        if (entry.Children.empty()) {
            lines << bookxml::ContentLeafLine(title, page);
            continue;
        }
        lines << bookxml::ContentOpenLine(title, page);
        writeEntries(entry.Children, lines);
        lines << bookxml::ContentCloseLine();
    }
}

} // namespace

bool ReadContentsTree(const QString &fileName, std::vector<ContentsEntry> &entries, QString *errorText)
{
    entries.clear();
    if (!QFileInfo::exists(fileName))
        return true;
    tinyxml2::XMLDocument document;
    if (!LoadXmlDocument(document, fileName, errorText))
        return false;
    if (const tinyxml2::XMLElement *root = document.RootElement())
        readChildren(root, entries);
    return true;
}

QByteArray ContentsXmlBytes(const std::vector<ContentsEntry> &entries)
{
    QStringList lines{bookxml::DeclarationLine(), QStringLiteral("<contents>")};
    writeEntries(entries, lines);
    lines << QStringLiteral("</contents>");
    return Utf8Bom() + JoinCrLf(lines);
}

QString KeepBrokenDocument(const QString &fileName)
{
    const QString copy = fileName + QStringLiteral(".broken");
    QString error;
    // The copy's error text is dropped; an empty path is the only sign of failure the caller gets.
    return CopyFileOver(fileName, copy, &error) ? copy : QString();
}
