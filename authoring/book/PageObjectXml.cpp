/*
 * Writes the book's page-object records into the XML documents the player reads: sounds, hotlinks,
 * videos, buttons and slideshow, one file per kind in the data folder. Each writer builds a
 * tinyxml2 document with one element per record and saves it. Only the sounds writer edits a file
 * that already exists, replacing its pages element; the others write fresh documents. The Book*Url
 * helpers turn a file path into the player's address under content/, and setAction encodes the
 * click behaviour shared by links and buttons.
 */
#include "book/PageObjectXml.h"

#include "book/BookFolderWay.h"
#include "book/BookState.h"
#include "book/GalleryPictures.h"
#include "book/ObjectKinds.h"
#include "book/XmlDocumentFile.h"
#include "common/ConvertPublic.h"
#include "common/Formats.h"

#include <tinyxml2.h>

#include <QFileInfo>


using tinyxml2::XMLElement;

namespace {

QString fileNamePart(const QString &path)
{
    // Only '/' is a separator here; with none, -1 + 1 keeps the whole name.
    return path.mid(path.lastIndexOf('/') + 1);
}

// The name with its extension (from the last ".") replaced.
QString changeExtension(const QString &name, const QString &extension)
{
    const int dot = name.lastIndexOf('.');
    // "a.b.wav" with ".mp3" gives "a.b.mp3"; "song" without a dot gives "song.mp3".
    return (dot >= 0 ? name.left(dot) : name) + extension;
}

QString extensionOf(const QString &name)
{
    const int dot = name.lastIndexOf('.');
    // The dot is included and the text lowercased, so "X.MP3" gives ".mp3" and the comparisons
    // that use it ignore case.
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
    // A percentage becomes a fraction: 75 gives 0.75.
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
    // Sizes 1 to 7999 count as set; 0, negative or larger values leave the popup attribute out.
    return size > 0 && size < 8000;
}

// The player's name of a media or message action in the "type" attribute.
QString playerTypeOf(ObjectAction action)
{
    switch (action) {
    case ObjectAction::Audio: return QStringLiteral("audio");
    case ObjectAction::Video: return QStringLiteral("video");
    case ObjectAction::Image: return QStringLiteral("image");
    case ObjectAction::Message: return QStringLiteral("message");
    case ObjectAction::HoverMessage: return QStringLiteral("message-hover");
    case ObjectAction::Nothing: return QStringLiteral("none");
    // Page jumps, web addresses, mail and unknown actions get no "type" attribute; their
    // destination alone describes them.
    default: return QString();
    }
}

// What a click does, as "type" with "destination", "youtubeId" or the
// message as CDATA. value: the record's destination or message text.
// Sounds and pictures of the book are named by their player address, other
// sources as they stand; a video is a book file, an address or an online
// video's identifier (no destination for another source).
void setAction(XMLElement *e, ObjectAction action, TSourceType source, const QString &value)
{
    const QString type = playerTypeOf(action);
    if (!type.isEmpty())
        SetXmlAttribute(e, "type", type);
    switch (action) {
    // Page jumps and mail get their fixed prefixes put before the record's value.
    case ObjectAction::PageJump: SetXmlAttribute(e, "destination", kPageDestinationPrefix + value); break;
    case ObjectAction::WebAddress: SetXmlAttribute(e, "destination", value); break;
    case ObjectAction::Mail: SetXmlAttribute(e, "destination", kMailDestinationPrefix + value); break;
    case ObjectAction::Audio:
        // A book sound is named by its player address: "C:/x/song.wav" gives
        // "content/audios/song.mp3".
        SetXmlAttribute(e, "destination", source == TSourceType::BookFile ? BookAudioUrl(value) : value);
        break;
    case ObjectAction::Image:
        SetXmlAttribute(e, "destination", source == TSourceType::BookFile ? BookImageUrl(value) : value);
        break;
    case ObjectAction::Video:
        // Any other video source writes neither destination nor identifier.
        if (source == TSourceType::BookFile)
            SetXmlAttribute(e, "destination", BookVideoUrl(value));
        else if (source == TSourceType::WebAddress)
            SetXmlAttribute(e, "destination", value);
        else if (source == TSourceType::OnlineVideo)
            SetXmlAttribute(e, "youtubeId", value);
        break;
    case ObjectAction::Message:
    // Message text goes into a CDATA child rather than an attribute.
    case ObjectAction::HoverMessage: AppendCdata(e, value); break;
    case ObjectAction::Nothing:
    case ObjectAction::Unknown: break;
    }
}

// The kind's document with its root element.
XMLElement *startKindDocument(tinyxml2::XMLDocument &doc, ObjectKind kind)
{
    return StartXmlDocument(doc, KindDescription(kind).DocumentRoot);
}

XMLElement *newKindElement(XMLElement *root, ObjectKind kind)
{
    return root->InsertNewChildElement(KindDescription(kind).Element);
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
    // Only .swf is kept; anything else becomes .mp4: "film.avi" gives "content/videos/film.mp4",
    // and "intro.SWF" keeps its name as written.
    return QStringLiteral("content/videos/") +
           (extensionOf(name) == QLatin1String(".swf") ? name : changeExtension(name, QStringLiteral(".mp4")));
}

QString BookImageUrl(const QString &fileName)
{
    return QStringLiteral("content/images/") + fileNamePart(fileName);
}

bool WriteSoundsXml(const BookState &book, const QString &fileName, QString *errorText)
{
    // With no sounds document on disk nothing is written and the call succeeds; this writer only
    // updates an existing file.
    if (!QFileInfo(fileName).isFile())
        return true;
    tinyxml2::XMLDocument doc;
    if (!LoadXmlDocument(doc, fileName, errorText))
        return false;
    XMLElement *root = doc.RootElement();
    // A document with another root is refused rather than overwritten.
    if (!root || QByteArray(root->Name()) != KindDescription(ObjectKind::Audio).DocumentRoot) {
        if (errorText)
            *errorText = QStringLiteral("%1 has no sounds element").arg(fileName);
        return false;
    }
    // The old pages element goes first so records are not listed twice; with no sounds it stays
    // absent.
    if (XMLElement *old = root->FirstChildElement("pages"))
        root->DeleteChild(old);
    if (!book.AudioInfos().empty()) {
        XMLElement *pages = root->InsertNewChildElement("pages");
        for (const auto &audio : book.AudioInfos()) {
            XMLElement *sound = newKindElement(pages, ObjectKind::Audio);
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
    XMLElement *root = startKindDocument(doc, ObjectKind::Link);
    for (const auto &link : book.LinkInfos()) {
        XMLElement *e = newKindElement(root, ObjectKind::Link);
        setInt(e, "page", link->PageNumber);
        SetXmlAttribute(e, "target", link->Target);
        // The same pageWidth is written on every element.
        setInt(e, "pagewidth", pageWidth);
        setBox(e, link->Left, link->Top, link->Width, link->Height);
        if (validPopupSize(link->PopupWidth))
            setInt(e, "popupWidth", link->PopupWidth);
        if (validPopupSize(link->PopupHeight))
            setInt(e, "popupHeight", link->PopupHeight);
        SetXmlAttribute(e, "color", colorText(link->RolloutColor));
        SetXmlAttribute(e, "windowColor", colorText(link->WindowColor));
        // Font colour and size are fixed for every link.
        SetXmlAttribute(e, "fontColor", QStringLiteral("0x000000"));
        SetXmlAttribute(e, "fontSize", QStringLiteral("12"));
        SetXmlAttribute(e, "opacity", opacityText(link->RolloutOpacity));
        SetXmlAttribute(e, "rolloverOpacity", opacityText(link->RolloverOpacity));
        SetXmlAttribute(e, "rolloverText", link->RolloverText);
        SetXmlAttribute(e, "rolloverColor", colorText(link->RolloverColor));
        SetXmlAttribute(e, "clickSound", boolText(link->ClickSound));

        setAction(e, ActionOf(*link), link->SourceType, link->URL);
    }
    return SaveXmlDocument(doc, fileName, errorText);
}

bool WriteVideosXml(const BookState &book, const QString &fileName, int pageWidth, QString *errorText)
{
    tinyxml2::XMLDocument doc;
    XMLElement *root = startKindDocument(doc, ObjectKind::Video);
    for (const auto &video : book.VideoInfos()) {
        XMLElement *e = newKindElement(root, ObjectKind::Video);
        setInt(e, "page", video->PageNumber);
        setInt(e, "pagewidth", pageWidth);
        setBox(e, video->Left, video->Top, video->Width, video->Height);
        // Book-file videos give their URL; any other source writes its FileName as the online
        // identifier.
        if (DestinationIsBookFile(*video))
            SetXmlAttribute(e, "url", video->URL);
        else
            SetXmlAttribute(e, "youtubeId", video->FileName);
        SetXmlAttribute(e, "autoPlay", boolText(video->AutoPlay));
        SetXmlAttribute(e, "autoRepeat", boolText(video->AutoRepeat));
        SetXmlAttribute(e, "showControl", boolText(video->ShowControl));
        SetXmlAttribute(e, "stopWhenFlip", boolText(!video->PauseWhenFlip));  // "false": pause on a turn
    }
    return SaveXmlDocument(doc, fileName, errorText);
}

bool WriteButtonsXml(const BookState &book, const QString &fileName, int pageWidth, QString *errorText)
{
    tinyxml2::XMLDocument doc;
    XMLElement *root = startKindDocument(doc, ObjectKind::Button);
    for (const auto &button : book.ButtonInfos()) {
        XMLElement *e = newKindElement(root, ObjectKind::Button);
        setInt(e, "page", button->PageNumber);
        SetXmlAttribute(e, "target", button->Target);
        // WhenRollover 0, 1, 2 maps to none, zoom, light; any other value writes no rollover
        // attribute.
        static const char *const rollovers[] = {"none", "zoom", "light"};
        if (button->WhenRollover >= 0 && button->WhenRollover <= 2)
            SetXmlAttribute(e, "rollover", QString::fromLatin1(rollovers[button->WhenRollover]));
        setInt(e, "pagewidth", pageWidth);
        setBox(e, button->Left, button->Top, button->Width, button->Height);
        if (button->ButtonType == TButtonType::Message) {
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

        setAction(e, ActionOf(*button), button->SourceType, button->FileName);
    }
    return SaveXmlDocument(doc, fileName, errorText);
}

bool WriteSlideshowXml(const BookState &book, const QString &fileName, QString *errorText)
{
    tinyxml2::XMLDocument doc;
    XMLElement *root = startKindDocument(doc, ObjectKind::Gallery);
    for (const auto &gallery : book.GalleryInfos()) {
        XMLElement *e = newKindElement(root, ObjectKind::Gallery);
        setInt(e, "page", gallery->PageNumber);
        setBox(e, gallery->Left, gallery->Top, gallery->Width, gallery->Height);
        setInt(e, "time", gallery->Duration);
        SetXmlAttribute(e, "transition", QStringLiteral("fade"));
        SetXmlAttribute(e, "ctrlBarAlpha", QStringLiteral("0.3"));
        // An empty bgColor is written when the background is off.
        SetXmlAttribute(e, "bgColor", gallery->ShowBackground ? ColorToHtml(TColor(uint32_t(gallery->BackgroundColor))) : QString());
        for (int i = 0; i < gallery->ImageFileName.size(); ++i) {
            // The book's own copy; a picture the book does not hold is left out.
            const QString picture = gallery->ImageFileName.at(i);
            if (!IsBookPicture(book.ProjectFolder(), picture) || !QFileInfo(picture).isFile())
                continue;
            XMLElement *pic = e->InsertNewChildElement("pic");
            SetXmlAttribute(pic, "url", BookImageUrl(picture));
            // href uses the picture's own index, so a skipped picture does not shift the links; a
            // shorter ImageURL list gives an empty href.
            SetXmlAttribute(pic, "href", i < gallery->ImageURL.size() ? gallery->ImageURL.at(i) : QString());
        }
    }
    return SaveXmlDocument(doc, fileName, errorText);
}

bool WritePageObjectDocuments(const BookState &book, const QString &dataFolder, int pageWidth, QString *errorText)
{
    // Any non-empty text from LinkedWayText means the data folder or a gallery picture lies behind
    // a link; nothing is written then.
    const QString linked =
        LinkedWayText(book, QStringList{dataFolder} + GalleryPicturePaths(book, book.ProjectFolder()));
    if (!linked.isEmpty()) {
        if (errorText)
            *errorText = linked;
        return false;
    }
    bool allWritten = true;
    QString first;
    QString error;
    // Keeps only the first failure's message, with that writer's own error text, and clears error
    // so the next writer starts empty.
    const auto keep = [&](bool written, const QString &fileName) {
        if (!written && allWritten)
            first = QStringLiteral("\"%1\" could not be written.").arg(fileName) +
                    (error.isEmpty() ? QString() : QStringLiteral("\r\n") + error);
        allWritten = allWritten && written;
        error.clear();
    };
    // dataFolder is joined without adding a separator.
    const auto path = [&](ObjectKind kind) { return dataFolder + KindDescription(kind).DataDocument; };
    // All five writers run even after one fails, so the other documents are still written while
    // the result reports the first failure.
    keep(WriteSoundsXml(book, path(ObjectKind::Audio), &error), path(ObjectKind::Audio));
    keep(WriteHotlinksXml(book, path(ObjectKind::Link), pageWidth, &error), path(ObjectKind::Link));
    keep(WriteVideosXml(book, path(ObjectKind::Video), pageWidth, &error), path(ObjectKind::Video));
    keep(WriteButtonsXml(book, path(ObjectKind::Button), pageWidth, &error), path(ObjectKind::Button));
    keep(WriteSlideshowXml(book, path(ObjectKind::Gallery), &error), path(ObjectKind::Gallery));
    if (!allWritten && errorText)
        *errorText = first;
    return allWritten;
}
