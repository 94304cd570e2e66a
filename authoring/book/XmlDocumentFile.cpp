/*
 * Connects tinyxml2 documents to Qt strings and files: loading from file bytes, saving printed
 * text, starting an empty document, appending CDATA, and reading and setting attributes as UTF-8
 * Qt text.
 */
#include "book/XmlDocumentFile.h"

#include "common/Formats.h"

#include <tinyxml2.h>

bool LoadXmlDocument(tinyxml2::XMLDocument &doc, const QString &fileName, QString *errorText)
{
    bool ok = false;
    // A read failure gives a fixed message naming the file.
    const QByteArray bytes = ReadBytesFile(fileName, &ok);
    if (!ok) {
        if (errorText)
            *errorText = QStringLiteral("Cannot read %1").arg(fileName);
        return false;
    }
    // Parses with an explicit length, so the bytes need no terminating zero. A parse error carries
    // tinyxml2's own message after the file name.
    if (doc.Parse(bytes.constData(), size_t(bytes.size())) != tinyxml2::XML_SUCCESS) {
        if (errorText)
            *errorText = QStringLiteral("%1: %2").arg(fileName, QString::fromUtf8(doc.ErrorStr()));
        return false;
    }
    return true;
}

bool SaveXmlDocument(const tinyxml2::XMLDocument &doc, const QString &fileName, QString *errorText)
{
    // Prints into memory; false means not compact, so the output is indented.
    tinyxml2::XMLPrinter printer(nullptr, false);
    doc.Print(&printer);
    // CStrSize counts the terminating zero, which is dropped so the file does not end in a NUL
    // byte.
    const QByteArray bytes(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
    QString error;
    if (WriteBytesFile(fileName, bytes, &error))
        return true;
    if (errorText)
        *errorText = error.isEmpty() ? QStringLiteral("Cannot write %1").arg(fileName) : error;
    return false;
}

tinyxml2::XMLElement *StartXmlDocument(tinyxml2::XMLDocument &doc, const char *rootName)
{
    // Clear drops any earlier content, so the result holds only the declaration and the new root.
    doc.Clear();
    doc.InsertEndChild(doc.NewDeclaration());
    return doc.InsertEndChild(doc.NewElement(rootName))->ToElement();
}

void AppendCdata(tinyxml2::XMLElement *element, const QString &text)
{
    tinyxml2::XMLDocument *doc = element->GetDocument();
    const QString marker = QStringLiteral("]]>");
    int from = 0;
    // Each piece ends after "]]" of a marker; the next starts with its ">".
    for (int at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
        tinyxml2::XMLText *piece = doc->NewText(text.mid(from, at + 2 - from).toUtf8().constData());
        piece->SetCData(true);
        element->InsertEndChild(piece);
        from = at + 2;
    }
    // Always appended, so empty text still yields one empty CDATA section.
    tinyxml2::XMLText *last = doc->NewText(text.mid(from).toUtf8().constData());
    last->SetCData(true);
    element->InsertEndChild(last);
}

void SetXmlAttribute(tinyxml2::XMLElement *element, const char *name, const QString &value)
{
    element->SetAttribute(name, value.toUtf8().constData());
}

QString XmlAttribute(const tinyxml2::XMLElement *element, const char *name, bool *present)
{
    const char *value = element->Attribute(name);
    if (present)
        *present = value != nullptr;
    return value ? QString::fromUtf8(value) : QString();
}
