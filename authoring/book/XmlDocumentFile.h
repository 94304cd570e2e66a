// Loading and saving the book's tree-written XML documents (hotlinks.xml,
// videos.xml, buttons.xml, slideshow.xml, sounds.xml) with tinyxml2.
#pragma once

#include <QString>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

// Parses the whole file into doc; false with the reason when the file cannot
// be read or is not well-formed.
[[nodiscard]] bool LoadXmlDocument(tinyxml2::XMLDocument &doc, const QString &fileName, QString *errorText = nullptr);

// Writes the document, indented, in UTF-8 as the whole new content of the
// file (through a temporary file, so a failed write leaves the old one).
[[nodiscard]] bool SaveXmlDocument(const tinyxml2::XMLDocument &doc, const QString &fileName, QString *errorText = nullptr);

// A new document holding only the declaration and an empty root element.
tinyxml2::XMLElement *StartXmlDocument(tinyxml2::XMLDocument &doc, const char *rootName);

// Appends text to the element as CDATA. A "]]>" inside the text would end
// the section early, so the text is split there over two sections
// ("]]" ends one, ">" starts the next); a reader joins them again.
void AppendCdata(tinyxml2::XMLElement *element, const QString &text);

// Attribute from a Qt text (UTF-8); an existing attribute keeps its place.
void SetXmlAttribute(tinyxml2::XMLElement *element, const char *name, const QString &value);
// Attribute as Qt text; *present false when the element does not have it.
QString XmlAttribute(const tinyxml2::XMLElement *element, const char *name, bool *present = nullptr);
