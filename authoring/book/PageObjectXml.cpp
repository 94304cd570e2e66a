#include "book/PageObjectXml.h"

#include "book/BookState.h"
#include "book/RecordLists.h"
#include "book/XmlDocumentFile.h"
#include "common/ConvertPublic.h"
#include "common/CopyFileOver.h"
#include "common/Formats.h"

#include <tinyxml2.h>

#include <QDir>
#include <QFileInfo>


using tinyxml2::XMLElement;

namespace {

QString fileNamePart(const QString &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The name with its extension (from the last ".") replaced.
QString changeExtension(const QString &name, const QString &extension)
{
    const int dot = name.lastIndexOf('.');
    return (dot >= 0 ? name.left(dot) : name) + extension;
}

QString extensionOf(const QString &name)
{
    const int dot = name.lastIndexOf('.');
    return dot >= 0 ? name.mid(dot).toLower() : QString();
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString colorText(TColorValue color)
{
    return ColorToHtml(TColor(uint32_t(color))).trimmed();
}

QString opacityText(int percent)
{
    return FloatToStr(percent / 100.0);
}

void setInt(XMLElement *e, const char *name, int value)
{
    SetXmlAttribute(e, name, QString::number(value));
}

void setBox(XMLElement *e, int left, int top, int width, int height)
{
    setInt(e, "x", left);
    setInt(e, "y", top);
    setInt(e, "width", width);
    setInt(e, "height", height);
}

bool validPopupSize(int size)
{
    return size > 0 && size < 8000;
}

// A sound or picture destination: a book file (source type 0) by its player
// address, anything else as it stands.
void setMediaDestination(XMLElement *e, const QString &type, int sourceType, const QString &value,
                         QString (*bookUrl)(const QString &))
{
    SetXmlAttribute(e, "type", type);
    SetXmlAttribute(e, "destination", sourceType == 0 ? bookUrl(value) : value);
}

// A video destination: a book file, a web address or an online video's identifier.
void setVideoDestination(XMLElement *e, int sourceType, const QString &value)
{
    SetXmlAttribute(e, "type", QStringLiteral("video"));
    if (sourceType == 0)
        SetXmlAttribute(e, "destination", BookVideoUrl(value));
    else if (sourceType == 1)
        SetXmlAttribute(e, "destination", value);
    else if (sourceType == 2)
        SetXmlAttribute(e, "youtubeId", value);
}

void setMessage(XMLElement *e, bool onHover, const QString &text)
{
    SetXmlAttribute(e, "type", onHover ? QStringLiteral("message-hover") : QStringLiteral("message"));
    AppendCdata(e, text);
}

bool readInt(const XMLElement *e, const char *name, int *value)
{
    bool present = false;
    const QString text = XmlAttribute(e, name, &present);
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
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

} // namespace

QString BookAudioUrl(const QString &fileName)
{
    const QString name = fileNamePart(fileName);
    return QStringLiteral("content/audios/") +
           (extensionOf(name) == QLatin1String(".mp3") ? name : changeExtension(name, QStringLiteral(".mp3")));
}

QString BookVideoUrl(const QString &fileName)
{
    const QString name = fileNamePart(fileName);
    return QStringLiteral("content/videos/") +
           (extensionOf(name) == QLatin1String(".swf") ? name : changeExtension(name, QStringLiteral(".mp4")));
}

QString BookImageUrl(const QString &fileName)
{
    return QStringLiteral("content/images/") + fileNamePart(fileName);
}

bool WriteSoundsXml(const BookState &book, const QString &fileName, QString *errorText)
{
    if (!QFileInfo(fileName).isFile())
        return true;
    tinyxml2::XMLDocument doc;
    if (!LoadXmlDocument(doc, fileName, errorText))
        return false;
    XMLElement *root = doc.RootElement();
    if (!root || QByteArray(root->Name()) != "sounds") {
        if (errorText)
            *errorText = QStringLiteral("%1 has no sounds element").arg(fileName);
        return false;
    }
    if (XMLElement *old = root->FirstChildElement("pages"))
        root->DeleteChild(old);
    if (!book.FAudioInfos.empty()) {
        XMLElement *pages = root->InsertNewChildElement("pages");
        for (const auto &audio : book.FAudioInfos) {
            XMLElement *sound = pages->InsertNewChildElement("sound");
            setInt(sound, "pageNumber", audio->PageNumber);
            SetXmlAttribute(sound, "repeat", boolText(audio->AutoRepeat));
            SetXmlAttribute(sound, "controlBar", boolText(audio->ShowControl));
            SetXmlAttribute(sound, "url", BookAudioUrl(audio->FileName));
        }
    }
    return SaveXmlDocument(doc, fileName, errorText);
}

bool WriteHotlinksXml(const BookState &book, const QString &fileName, int pageWidth, QString *errorText)
{
    tinyxml2::XMLDocument doc;
    XMLElement *root = StartXmlDocument(doc, "hotlinks");
    for (const auto &link : book.FLinkInfos) {
        XMLElement *e = root->InsertNewChildElement("hotlink");
        setInt(e, "page", link->PageNumber);
        SetXmlAttribute(e, "target", link->Target);
        setInt(e, "pagewidth", pageWidth);
        setBox(e, link->Left, link->Top, link->Width, link->Height);
        if (validPopupSize(link->PopupWidth))
            setInt(e, "popupWidth", link->PopupWidth);
        if (validPopupSize(link->PopupHeight))
            setInt(e, "popupHeight", link->PopupHeight);
        SetXmlAttribute(e, "color", colorText(link->RolloutColor));
        SetXmlAttribute(e, "windowColor", colorText(link->WindowColor));
        SetXmlAttribute(e, "fontColor", QStringLiteral("0x000000"));
        SetXmlAttribute(e, "fontSize", QStringLiteral("12"));
        SetXmlAttribute(e, "opacity", opacityText(link->RolloutOpacity));
        SetXmlAttribute(e, "rolloverOpacity", opacityText(link->RolloverOpacity));
        SetXmlAttribute(e, "rolloverText", link->RolloverText);
        SetXmlAttribute(e, "rolloverColor", colorText(link->RolloverColor));
        SetXmlAttribute(e, "clickSound", boolText(link->ClickSound));

        switch (link->LinkType) {
        case 0:
            SetXmlAttribute(e, "destination", QStringLiteral("page:") + link->URL);
            break;
        case 1:
            SetXmlAttribute(e, "destination", link->URL);
            break;
        case 2:
            SetXmlAttribute(e, "destination", QStringLiteral("mailto:") + link->URL);
            break;
        case 3:
            setMediaDestination(e, QStringLiteral("audio"), link->SourceType, link->URL, BookAudioUrl);
            break;
        case 4:
            setVideoDestination(e, link->SourceType, link->URL);
            break;
        case 5:
            setMediaDestination(e, QStringLiteral("image"), link->SourceType, link->URL, BookImageUrl);
            break;
        case 6:
        case 7:
            setMessage(e, link->LinkType == 7, link->URL);
            break;
        default:
            break;
        }
    }
    return SaveXmlDocument(doc, fileName, errorText);
}

bool WriteVideosXml(const BookState &book, const QString &fileName, int pageWidth, QString *errorText)
{
    tinyxml2::XMLDocument doc;
    XMLElement *root = StartXmlDocument(doc, "videos");
    for (const auto &video : book.FVideoInfos) {
        XMLElement *e = root->InsertNewChildElement("video");
        setInt(e, "page", video->PageNumber);
        setInt(e, "pagewidth", pageWidth);
        setBox(e, video->Left, video->Top, video->Width, video->Height);
        if (video->VideoType != 0)
            SetXmlAttribute(e, "youtubeId", video->FileName);
        else
            SetXmlAttribute(e, "url", video->URL);
        SetXmlAttribute(e, "autoPlay", boolText(video->AutoPlay));
        SetXmlAttribute(e, "autoRepeat", boolText(video->AutoRepeat));
        SetXmlAttribute(e, "showControl", boolText(video->ShowControl));
        SetXmlAttribute(e, "stopWhenFlip", boolText(!video->PauseWhenFlip));
    }
    return SaveXmlDocument(doc, fileName, errorText);
}

bool WriteButtonsXml(const BookState &book, const QString &fileName, int pageWidth, QString *errorText)
{
    tinyxml2::XMLDocument doc;
    XMLElement *root = StartXmlDocument(doc, "buttons");
    for (const auto &button : book.FButtonInfos) {
        XMLElement *e = root->InsertNewChildElement("button");
        setInt(e, "page", button->PageNumber);
        SetXmlAttribute(e, "target", button->Target);
        static const char *const rollovers[] = {"none", "zoom", "light"};
        if (button->WhenRollover >= 0 && button->WhenRollover <= 2)
            SetXmlAttribute(e, "rollover", QString::fromLatin1(rollovers[button->WhenRollover]));
        setInt(e, "pagewidth", pageWidth);
        setBox(e, button->Left, button->Top, button->Width, button->Height);
        if (button->ButtonType == 4) {
            // A message window always has a size.
            setInt(e, "popupWidth", validPopupSize(button->PopupWidth) ? button->PopupWidth : 680);
            setInt(e, "popupHeight", validPopupSize(button->PopupHeight) ? button->PopupHeight : 500);
        } else {
            if (validPopupSize(button->PopupWidth))
                setInt(e, "popupWidth", button->PopupWidth);
            if (validPopupSize(button->PopupHeight))
                setInt(e, "popupHeight", button->PopupHeight);
        }
        SetXmlAttribute(e, "image", BookImageUrl(button->IconFileName));
        SetXmlAttribute(e, "rolloverText", button->RolloverText);
        SetXmlAttribute(e, "windowColor", colorText(button->WindowColor));

        switch (button->ButtonType) {
        case 0:
            setMediaDestination(e, QStringLiteral("image"), button->SourceType, button->FileName, BookImageUrl);
            break;
        case 1:
            setMediaDestination(e, QStringLiteral("audio"), button->SourceType, button->FileName, BookAudioUrl);
            break;
        case 2:
            setVideoDestination(e, button->SourceType, button->FileName);
            break;
        case 3:
            // The link codes: 0 web address, 1 page, 2 mail.
            if (button->SourceType == 0)
                SetXmlAttribute(e, "destination", button->FileName);
            else if (button->SourceType == 1)
                SetXmlAttribute(e, "destination", QStringLiteral("page:") + button->FileName);
            else if (button->SourceType == 2)
                SetXmlAttribute(e, "destination", QStringLiteral("mailto:") + button->FileName);
            break;
        case 4:
        case 6:
            setMessage(e, button->ButtonType == 6, button->FileName);
            break;
        case 5:
            SetXmlAttribute(e, "type", QStringLiteral("none"));
            break;
        default:
            break;
        }
    }
    return SaveXmlDocument(doc, fileName, errorText);
}

bool WriteSlideshowXml(const BookState &book, const QString &fileName, QString *errorText)
{
    tinyxml2::XMLDocument doc;
    XMLElement *root = StartXmlDocument(doc, "slideshows");
    const QString imagesFolder = book.FProjectFolder + QStringLiteral("content/images/");
    if (!book.FGalleryInfos.empty())
        QDir().mkpath(imagesFolder);
    for (const auto &gallery : book.FGalleryInfos) {
        XMLElement *e = root->InsertNewChildElement("slideshow");
        setInt(e, "page", gallery->PageNumber);
        setBox(e, gallery->Left, gallery->Top, gallery->Width, gallery->Height);
        setInt(e, "time", gallery->Duration);
        SetXmlAttribute(e, "transition", QStringLiteral("fade"));
        SetXmlAttribute(e, "ctrlBarAlpha", QStringLiteral("0.3"));
        SetXmlAttribute(e, "bgColor", gallery->ShowBackground ? ColorToHtml(TColor(uint32_t(gallery->BackgroundColor))) : QString());
        for (int i = 0; i < gallery->ImageFileName.size(); ++i) {
            const QString picture = gallery->ImageFileName.at(i);
            if (!CopyFileOver(picture, imagesFolder + fileNamePart(picture), nullptr))
                continue;
            XMLElement *pic = e->InsertNewChildElement("pic");
            SetXmlAttribute(pic, "url", BookImageUrl(picture));
            SetXmlAttribute(pic, "href", i < gallery->ImageURL.size() ? gallery->ImageURL.at(i) : QString());
        }
    }
    return SaveXmlDocument(doc, fileName, errorText);
}

namespace {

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
    if (!readInt(e, "page", &link->PageNumber) || !readFloat(e, "pagewidth", &pageWidthRead) ||
        !readFloat(e, "x", &x) || !readFloat(e, "y", &y) || !readFloat(e, "width", &width) ||
        !readFloat(e, "height", &height) || !readFloat(e, "opacity", &opacity) ||
        !readFloat(e, "rolloverOpacity", &rolloverOpacity))
        return nullptr;
    const int64_t documentWidth = RoundHalfEven(pageWidthRead);
    if (documentWidth == 0)
        return nullptr;
    const double factor = double(RoundHalfEven(double(pageWidth) / double(documentWidth) * 10000));
    link->Left = int(RoundHalfEven(x * factor / 10000));
    link->Top = int(RoundHalfEven(y * factor / 10000));
    link->Width = int(RoundHalfEven(width * factor / 10000));
    link->Height = int(RoundHalfEven(height * factor / 10000));

    link->Target = XmlAttribute(e, "target");
    link->RolloutColor = TColorValue(HtmlToColor(XmlAttribute(e, "color")));
    link->WindowColor = TColorValue(HtmlToColor(XmlAttribute(e, "windowColor")));
    link->RolloverColor = TColorValue(HtmlToColor(XmlAttribute(e, "rolloverColor")));
    link->RolloutOpacity = int(RoundHalfEven(opacity * 100));
    link->RolloverOpacity = int(RoundHalfEven(rolloverOpacity * 100));
    link->RolloverText = XmlAttribute(e, "rolloverText");

    const QString destination = XmlAttribute(e, "destination");
    if (destination.startsWith(QLatin1String("page:"))) {
        link->LinkType = 0;
        link->URL = destination.mid(5);
    } else if (destination.startsWith(QLatin1String("mailto:"))) {
        link->LinkType = 2;
        link->URL = destination.mid(7);
    } else {
        link->LinkType = 1;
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
    if (!root || QByteArray(root->Name()) != "hotlinks")
        return elements;
    for (const XMLElement *e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        elements.push_back(e);
    return elements;
}

} // namespace

void ReadHotlinksXml(BookState &book, int pageWidth)
{
    const QString fileName = book.FProjectFolder + QStringLiteral("data/hotlinks.xml");
    if (!QFileInfo(fileName).isFile())
        return;
    book.FLinkInfos.clear();
    tinyxml2::XMLDocument doc;
    if (!LoadXmlDocument(doc, fileName))
        return;
    int index = 0;
    for (const XMLElement *e : hotlinkElements(doc)) {
        std::unique_ptr<TLinkInfo> link = readHotlink(e, pageWidth, index++);
        if (!link)
            return;
        book.FLinkInfos.push_back(std::move(link));
    }
}

int AppendHotlinksFromXml(BookState &book, const QString &fileName, int count, int pageWidth)
{
    tinyxml2::XMLDocument doc;
    if (count <= 0 || !QFileInfo(fileName).isFile() || !LoadXmlDocument(doc, fileName))
        return 0;
    const std::vector<const XMLElement *> elements = hotlinkElements(doc);
    const size_t first = elements.size() > size_t(count) ? elements.size() - size_t(count) : 0;
    int appended = 0;
    int nextId = MaxRecordId(book.FLinkInfos) + 1;
    for (size_t i = first; i < elements.size(); ++i) {
        std::unique_ptr<TLinkInfo> link = readHotlink(elements[i], pageWidth, nextId);
        if (!link)
            continue;
        book.FLinkInfos.push_back(std::move(link));
        ++nextId;
        ++appended;
    }
    return appended;
}

bool WritePageObjectDocuments(const BookState &book, const QString &dataFolder, int pageWidth, QString *errorText)
{
    bool allWritten = true;
    QString first;
    QString error;
    const auto keep = [&](bool written, const QString &fileName) {
        if (!written && allWritten)
            first = QStringLiteral("\"%1\" could not be written.").arg(fileName) +
                    (error.isEmpty() ? QString() : QStringLiteral("\r\n") + error);
        allWritten = allWritten && written;
        error.clear();
    };
    keep(WriteSoundsXml(book, dataFolder + "sounds.xml", &error), dataFolder + "sounds.xml");
    keep(WriteHotlinksXml(book, dataFolder + "hotlinks.xml", pageWidth, &error), dataFolder + "hotlinks.xml");
    keep(WriteVideosXml(book, dataFolder + "videos.xml", pageWidth, &error), dataFolder + "videos.xml");
    keep(WriteButtonsXml(book, dataFolder + "buttons.xml", pageWidth, &error), dataFolder + "buttons.xml");
    keep(WriteSlideshowXml(book, dataFolder + "slideshow.xml", &error), dataFolder + "slideshow.xml");
    if (!allWritten && errorText)
        *errorText = first;
    return allWritten;
}
