/*
 * Reads an XML file and turns each child element of its root into one BookmarkTabEntry, taking the
 * page, color and content attributes as text. The output vector is cleared first. False means the
 * file could not be opened, could not be parsed, or has no root element; in that case the vector
 * is left empty.
 */
#include "BookmarksXml.h"

#include <QFile>

#include <tinyxml2.h>

namespace {

QString Attribute(const tinyxml2::XMLElement *element, const char *name)
{
    const char *value = element->Attribute(name);
    // A missing attribute gives a null QString, so callers cannot tell an absent attribute from an
    // empty one through isEmpty().
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

bool ReadBookmarkTabs(const QString &fileName, std::vector<BookmarkTabEntry> &entries)
{
    entries.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();

    tinyxml2::XMLDocument document;
    if (document.Parse(bytes.constData(), static_cast<size_t>(bytes.size())) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement *root = document.RootElement();
    if (!root)
        return false;

    for (const tinyxml2::XMLElement *child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        BookmarkTabEntry entry;
        const QString page = Attribute(child, "page");
        if (!page.isEmpty()) {
            bool ok = false;
            // Spaces are trimmed before the decimal parse, so " 12 " gives 12 while "12a" fails
            // and becomes -1 with PageIsNumber false; with no page attribute, both fields keep
            // their defaults.
            entry.Page = page.trimmed().toInt(&ok, 10);
            entry.PageIsNumber = ok;
            if (!ok)
                entry.Page = -1;
        }
        entry.Color = Attribute(child, "color");
        entry.Content = Attribute(child, "content");
        entries.push_back(entry);
    }
    return true;
}
