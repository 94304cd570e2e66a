// The reader that turns a hotlinks.xml of the player back into link
// records of the book (declared in book/PageObjectXml.h).
#include "book/PageObjectXml.h"

#include "book/BookDocument.h"
#include "book/ObjectKinds.h"
#include "book/RecordLists.h"
#include "book/XmlDocumentFile.h"
#include "common/ConvertPublic.h"
#include "common/Formats.h"

#include <tinyxml2.h>

#include <QFileInfo>

using tinyxml2::XMLElement;

namespace {

bool readInt(const XMLElement *e, const char *name, int *value)
{
    bool present = false;
    const QString text = XmlAttribute(e, name, &present);
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    // Leading and trailing blanks are allowed; a missing attribute or one that is not a whole
    // decimal number fails.
    if (!present || !ok)
        return false;
    *value = v;
    return true;
}

bool readFloat(const XMLElement *e, const char *name, double *value)
{
    bool present = false;
    const QString text = XmlAttribute(e, name, &present);
    return present && TryStrToFloat(text, value);
}

// One hotlink element as a link record, scaled from the element's pagewidth
// to pageWidth; null when a value it needs cannot be read.
std::unique_ptr<TLinkInfo> readHotlink(const XMLElement *e, int pageWidth, int id)
{
    // A record read from the document starts with every field cleared.
    auto link = std::make_unique<TLinkInfo>();
    link->Target.clear();
    link->RolloverOpacity = link->RolloutOpacity = 0;
    link->Width = link->Height = link->Left = link->Top = 0;
    link->WindowColor = link->RolloverColor = link->RolloutColor = 0;
    link->Id = id;

    double pageWidthRead = 0, x = 0, y = 0, width = 0, height = 0, opacity = 0, rolloverOpacity = 0;
    // Every one of these eight attributes must be present and readable, otherwise there is no
    // record.
    if (!readInt(e, "page", &link->PageNumber) || !readFloat(e, "pagewidth", &pageWidthRead) ||
        !readFloat(e, "x", &x) || !readFloat(e, "y", &y) || !readFloat(e, "width", &width) ||
        !readFloat(e, "height", &height) || !readFloat(e, "opacity", &opacity) ||
        !readFloat(e, "rolloverOpacity", &rolloverOpacity))
        return nullptr;
    const int64_t documentWidth = RoundHalfEven(pageWidthRead);
    // A width of zero would make the division below divide by zero.
    if (documentWidth == 0)
        return nullptr;
    // The scale is kept in ten-thousandths: a pageWidth of 800 against a document width of 1000
    // gives 8000, so x 125 becomes 100 and width 333 becomes 266.
    const double factor = double(RoundHalfEven(double(pageWidth) / double(documentWidth) * 10000));
    link->Left = int(RoundHalfEven(x * factor / 10000));
    link->Top = int(RoundHalfEven(y * factor / 10000));
    link->Width = int(RoundHalfEven(width * factor / 10000));
    link->Height = int(RoundHalfEven(height * factor / 10000));

    link->Target = XmlAttribute(e, "target");
    link->RolloutColor = TColorValue(HtmlToColor(XmlAttribute(e, "color")));
    link->WindowColor = TColorValue(HtmlToColor(XmlAttribute(e, "windowColor")));
    link->RolloverColor = TColorValue(HtmlToColor(XmlAttribute(e, "rolloverColor")));
    // Opacities are read as fractions and stored as percentages: 0.35 becomes 35.
    link->RolloutOpacity = int(RoundHalfEven(opacity * 100));
    link->RolloverOpacity = int(RoundHalfEven(rolloverOpacity * 100));
    link->RolloverText = XmlAttribute(e, "rolloverText");

    const QString destination = XmlAttribute(e, "destination");
    // A page or mail destination loses its prefix; anything else is a web link kept whole.
    if (destination.startsWith(kPageDestinationPrefix)) {
        link->LinkType = TLinkType::Page;
        link->URL = destination.mid(kPageDestinationPrefix.size());
    } else if (destination.startsWith(kMailDestinationPrefix)) {
        link->LinkType = TLinkType::Mail;
        link->URL = destination.mid(kMailDestinationPrefix.size());
    } else {
        link->LinkType = TLinkType::Web;
        link->URL = destination;
    }
    return link;
}

// The hotlink elements of a loaded hotlinks.xml, in document order; none
// when its root is not hotlinks.
std::vector<const XMLElement *> hotlinkElements(const tinyxml2::XMLDocument &doc)
{
    std::vector<const XMLElement *> elements;
    const XMLElement *root = doc.RootElement();
    // Only a root named like the link kind's document root yields elements.
    if (!root || QByteArray(root->Name()) != KindDescription(ObjectKind::Link).DocumentRoot)
        return elements;
    for (const XMLElement *e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        elements.push_back(e);
    return elements;
}

} // namespace

void ReadHotlinksXml(BookDocument &book, int pageWidth)
{
    const QString fileName =
        book.ProjectFolder() + QStringLiteral("data/") + QLatin1String(KindDescription(ObjectKind::Link).DataDocument);
    if (!QFileInfo(fileName).isFile())
        return;
    RecordList<TLinkInfo> &links = book.EditObjects().FLinkInfos;
    // The list is emptied before loading, so a file that is present but fails to load leaves the
    // book with no links.
    links.clear();
    tinyxml2::XMLDocument doc;
    if (!LoadXmlDocument(doc, fileName))
        return;
    // Ids run from 0 in document order.
    int index = 0;
    for (const XMLElement *e : hotlinkElements(doc)) {
        std::unique_ptr<TLinkInfo> link = readHotlink(e, pageWidth, index++);
        // The first unreadable element ends the reading; the links read before it stay.
        if (!link)
            return;
        links.push_back(std::move(link));
    }
}

int AppendHotlinksFromXml(BookDocument &book, const QString &fileName, int count, int pageWidth)
{
    tinyxml2::XMLDocument doc;
    if (count <= 0 || !QFileInfo(fileName).isFile() || !LoadXmlDocument(doc, fileName))
        return 0;
    const std::vector<const XMLElement *> elements = hotlinkElements(doc);
    // Only the last count elements are taken: with 10 elements and count 3, reading starts at
    // index 7. A count larger than the list starts at 0.
    const size_t first = elements.size() > size_t(count) ? elements.size() - size_t(count) : 0;
    int appended = 0;
    RecordList<TLinkInfo> &links = book.EditObjects().FLinkInfos;
    // New ids continue after the highest id already in the list. A skipped element uses up no id.
    int nextId = MaxRecordId(links) + 1;
    for (size_t i = first; i < elements.size(); ++i) {
        std::unique_ptr<TLinkInfo> link = readHotlink(elements[i], pageWidth, nextId);
        if (!link)
            continue;
        links.push_back(std::move(link));
        ++nextId;
        ++appended;
    }
    return appended;
}
