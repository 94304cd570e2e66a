#include "book/BookmarksXml.h"

#include "book/XmlDocumentFile.h"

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
