/*
 * Keeps the link dialog's values apart from its widgets. The values come from the LinkSettings
 * section or from an existing TLinkInfo, and go back into the record and the settings. A list
 * position maps to a TLinkType, and a message position becomes HoverMessage when MessageOnRollover
 * is set. Per position, LinkLayout picks the visible parts, CheckLinkInput names the first refused
 * field, and AcceptLink brings the media in and then saves the settings.
 */
#include "pages/LinkDialogModel.h"

#include "book/MakerInfo.h"
#include "common/IniFile.h"

#include <array>

namespace {

const QString kSection = QStringLiteral("LinkSettings");

// The input checks of the three destination fields.
bool IsAcceptedWebAddress(const QString &url)
{
    return url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://"));
}
// Both characters may appear anywhere, so "a.b@c" passes.
bool IsAcceptedMailAddress(const QString &address) { return address.contains('@') && address.contains('.'); }
// Any non-empty text passes, digits or not.
bool IsAcceptedPageNumber(const QString &page) { return !page.isEmpty(); }

// The source position the list can show for that link type.
int SourcePositionFor(int linkPosition, int sourcePosition)
{
    // Positions without media (web, page, mail, message) are checked as Audio.
    return ValidSourcePosition(LinkMediaKind(linkPosition).value_or(TBookMediaKind::Audio), sourcePosition);
}

} // namespace

QStringList LinkTypeItems()
{
    // The order follows TLinkPosition, so the list index is the position.
    return {QStringLiteral("Web Link"),           QStringLiteral("Goto Page"),
            QStringLiteral("Email Link"),         QStringLiteral("Play Audio in Window"),
            QStringLiteral("Play Video in Window"), QStringLiteral("Open Image in Window"),
            QStringLiteral("Display Message in Window")};
}

// Index 0 is "_self" and 1 is "_blank", matching TargetPosition.
QStringList LinkTargetItems() { return {QStringLiteral("_self"), QStringLiteral("_blank")}; }

namespace {

// The link type of each list position; the message position stores
// HoverMessage when the rollover box is ticked.
constexpr std::array<TLinkType, LinkPositionCount> kPositionTypes = {
    TLinkType::Web, TLinkType::Page, TLinkType::Mail, TLinkType::Audio,
    TLinkType::Video, TLinkType::Picture, TLinkType::Message};

} // namespace

int LinkPositionOf(TLinkType linkType)
{
    // HoverMessage has no entry of its own in kPositionTypes, so it is mapped to the message
    // position before the search.
    if (linkType == TLinkType::HoverMessage)
        return lpMessage;
    for (int position = 0; position < LinkPositionCount; ++position)
        if (kPositionTypes[position] == linkType)
            return position;
    return -1;
}

TLinkType LinkTypeOf(int position, bool messageOnRollover)
{
    if (position == lpMessage && messageOnRollover)
        return TLinkType::HoverMessage;
    if (position >= 0 && position < LinkPositionCount)
        return kPositionTypes[position];
    // A position outside the list is converted as a raw stored code instead of being refused.
    return FromStoredCode<TLinkType>(position);
}

std::optional<TBookMediaKind> LinkMediaKind(int position)
{
    // Only the three window media positions have a kind. LoadLinkSettings, LoadLinkRecord and
    // CheckLinkInput then fall back to a default kind for the others.
    switch (position) {
    case lpAudio: return TBookMediaKind::Audio;
    case lpVideo: return TBookMediaKind::Video;
    case lpImage: return TBookMediaKind::Image;
    default: break;
    }
    return std::nullopt;
}

TLinkDialogValues LoadLinkSettings(const IniFile &ini)
{
    TLinkDialogValues v;
    const int position = ini.ReadInteger(kSection, QStringLiteral("LinkType"), lpPage);
    // A stored type outside the list, for example 9, falls back to the page link.
    v.LinkPosition = position >= 0 && position < LinkPositionCount ? position : lpPage;
    const int target = ini.ReadInteger(kSection, QStringLiteral("Target"), 1);
    // Any stored value other than 0 shows "_blank".
    v.TargetPosition = target == 0 ? 0 : 1;
    // The maker's home page serves only as the default when the key is missing.
    v.URL = ini.ReadString(kSection, QStringLiteral("URL"), ReadMakerInfo().HomePage);
    v.PageNumber = ini.ReadString(kSection, QStringLiteral("PageNumber"), QStringLiteral("1"));
    v.EmailAddress = ini.ReadString(kSection, QStringLiteral("EmailAddress"), QString());
    v.RolloverOpacity = ini.ReadInteger(kSection, QStringLiteral("RolloverOpacity"), 50);
    v.RolloverColor = ini.ReadInteger(kSection, QStringLiteral("RolloverColor"), 65535);
    v.RolloverText = ini.ReadString(kSection, QStringLiteral("RolloverText"), QStringLiteral("Click for more information"));
    v.RolloutOpacity = ini.ReadInteger(kSection, QStringLiteral("RolloutOpacity"), 30);
    v.RolloutColor = ini.ReadInteger(kSection, QStringLiteral("RolloutColor"), 65535);
    v.WindowColor = ini.ReadInteger(kSection, QStringLiteral("WindowColor"), 8421504);
    v.PopupWidthEdit = ini.ReadInteger(kSection, QStringLiteral("PopupWidth"), 680);
    v.PopupHeightEdit = ini.ReadInteger(kSection, QStringLiteral("PopupHeight"), 500);
    // The stored source type is checked against the media of the loaded link type, so it never
    // shows a source the list lacks.
    v.Source.SourcePosition = SourcePositionFor(v.LinkPosition, ini.ReadInteger(kSection, QStringLiteral("SourceType"), 0));
    v.ClickSound = ini.ReadBool(kSection, QStringLiteral("ClickSound"), false);
    return v;
}

void SaveLinkSettings(IniFile &ini, const TLinkDialogValues &v)
{
    // BeginUpdate and EndUpdate bracket all the writes so they land as one update of the file.
    ini.BeginUpdate();
    ini.WriteInteger(kSection, QStringLiteral("LinkType"), v.LinkPosition);
    ini.WriteInteger(kSection, QStringLiteral("Target"), v.TargetPosition);
    // A destination its check refuses (typed before another link type was
    // chosen) is not offered to the next link: the remembered one stays.
    if (IsAcceptedWebAddress(v.URL))
        ini.WriteString(kSection, QStringLiteral("URL"), v.URL);
    if (IsAcceptedPageNumber(v.PageNumber))
        ini.WriteString(kSection, QStringLiteral("PageNumber"), v.PageNumber);
    if (IsAcceptedMailAddress(v.EmailAddress))
        ini.WriteString(kSection, QStringLiteral("EmailAddress"), v.EmailAddress);
    ini.WriteInteger(kSection, QStringLiteral("RolloverOpacity"), v.RolloverOpacity);
    ini.WriteInteger(kSection, QStringLiteral("RolloverColor"), v.RolloverColor);
    ini.WriteString(kSection, QStringLiteral("RolloverText"), v.RolloverText);
    ini.WriteInteger(kSection, QStringLiteral("RolloutOpacity"), v.RolloutOpacity);
    ini.WriteInteger(kSection, QStringLiteral("RolloutColor"), v.RolloutColor);
    ini.WriteInteger(kSection, QStringLiteral("WindowColor"), v.WindowColor);
    // Only a message shows the size; other kinds leave the next message's default alone.
    if (v.LinkPosition == lpMessage) {
        ini.WriteInteger(kSection, QStringLiteral("PopupWidth"), v.PopupWidthEdit);
        ini.WriteInteger(kSection, QStringLiteral("PopupHeight"), v.PopupHeightEdit);
    }
    ini.WriteInteger(kSection, QStringLiteral("SourceType"), v.Source.SourcePosition);
    ini.WriteBool(kSection, QStringLiteral("ClickSound"), v.ClickSound);
    ini.EndUpdate();
}

void LoadLinkRecord(TLinkDialogValues &v, const TLinkInfo &link)
{
    // Every link kind keeps its destination in link.URL. The action decides which dialog field
    // receives it, and the other fields keep their settings values.
    switch (ActionOf(link)) {
    case ObjectAction::PageJump: v.PageNumber = link.URL; break;
    case ObjectAction::WebAddress: v.URL = link.URL; break;
    case ObjectAction::Mail: v.EmailAddress = link.URL; break;
    case ObjectAction::Audio:
    case ObjectAction::Video:
    case ObjectAction::Image: v.Source.FileName = link.URL; break;
    case ObjectAction::Message:
    case ObjectAction::HoverMessage: v.Message = link.URL; break;
    default: break;
    }
    v.RolloverText = link.RolloverText;
    // An unknown LinkType (-1) leaves the position that LoadLinkSettings chose.
    if (const int position = LinkPositionOf(link.LinkType); position >= 0)
        v.LinkPosition = position;
    v.MessageOnRollover = link.LinkType == TLinkType::HoverMessage;
    // The record's source type is checked against the media of the position, just as with the
    // settings.
    v.Source.SourcePosition = SourcePositionFor(v.LinkPosition, StoredCode(link.SourceType));
    // Only an exact "_self" selects index 0. Any other target, empty included, shows "_blank".
    v.TargetPosition = link.Target == QLatin1String("_self") ? 0 : 1;
    v.RolloverOpacity = link.RolloverOpacity;
    v.RolloutOpacity = link.RolloutOpacity;
    v.RolloverColor = link.RolloverColor;
    v.RolloutColor = link.RolloutColor;
    v.WindowColor = link.WindowColor;
    // The hidden numbers always take the record's size, so StoreLinkRecord writes it back
    // unchanged unless AcceptLink replaces it.
    v.Source.PopupWidth = link.PopupWidth;
    v.Source.PopupHeight = link.PopupHeight;
    // The spin edits show a message's window; other kinds keep the defaults there.
    if (v.LinkPosition == lpMessage && link.PopupWidth >= 1 && link.PopupHeight >= 1) {
        v.PopupWidthEdit = link.PopupWidth;
        v.PopupHeightEdit = link.PopupHeight;
    }
    v.ClickSound = link.ClickSound;
}

void StoreLinkRecord(const TLinkDialogValues &v, TLinkInfo &link)
{
    switch (v.LinkPosition) {
    case lpWeb: link.URL = v.URL; break;
    case lpPage: link.URL = v.PageNumber; break;
    case lpEmail: link.URL = v.EmailAddress; break;
    case lpMessage: link.URL = v.Message; break;
    // Audio, video and image positions all store the chosen file name.
    default: link.URL = v.Source.FileName; break;
    }
    // A TargetPosition outside the two items stores "_blank".
    link.Target = LinkTargetItems().value(v.TargetPosition, QStringLiteral("_blank"));
    link.RolloverText = v.RolloverText;
    link.LinkType = LinkTypeOf(v.LinkPosition, v.MessageOnRollover);
    link.SourceType = FromStoredCode<TSourceType>(v.Source.SourcePosition);
    link.RolloverOpacity = v.RolloverOpacity;
    link.RolloutOpacity = v.RolloutOpacity;
    link.RolloverColor = v.RolloverColor;
    link.RolloutColor = v.RolloutColor;
    link.WindowColor = v.WindowColor;
    // The size comes from the hidden Source numbers, not from the spin edits.
    link.PopupWidth = v.Source.PopupWidth;
    link.PopupHeight = v.Source.PopupHeight;
    link.ClickSound = v.ClickSound;
}

TLinkLayout LinkLayout(int position)
{
    TLinkLayout l;
    switch (position) {
    case lpWeb:
        l.DestinationLabel = QStringLiteral("Link:");
        l.Url = l.Target = true;
        break;
    case lpPage:
        l.DestinationLabel = QStringLiteral("Page Number:");
        l.PageNumber = true;
        break;
    case lpEmail:
        l.DestinationLabel = QStringLiteral("Email Address:");
        l.EmailAddress = true;
        break;
    default:
        // Media and message positions, and any position outside the list, get the taller upper
        // panel. The three destination fields keep the default height of 80.
        l.UpperHeight = 223;
        l.SourcePanel = true;
        // Audio, video and image show the source group. Only the message shows the memo. Image and
        // message show the window colour.
        l.SourceGroup = position != lpMessage;
        l.Message = position == lpMessage;
        l.WindowColor = position == lpImage || position == lpMessage;
        break;
    }
    return l;
}

std::optional<TInputProblem> CheckLinkInput(const TLinkDialogValues &v, const QString &applicationTitle)
{
    switch (v.LinkPosition) {
    case lpWeb:
        if (!IsAcceptedWebAddress(v.URL))
            return TInputProblem{TDialogField::URL, QStringLiteral("Please input a valid URL. don't forget the http://."), {}};
        break;
    case lpPage:
        if (!IsAcceptedPageNumber(v.PageNumber))
            return TInputProblem{TDialogField::PageNumber, QStringLiteral("Please input a valid page number!"), {}};
        break;
    case lpEmail:
        if (!IsAcceptedMailAddress(v.EmailAddress))
            return TInputProblem{TDialogField::EmailAddress, QStringLiteral("Please input a valid email address!"), {}};
        break;
    case lpMessage:
        if (v.Message.isEmpty())
            return TInputProblem{TDialogField::Message, QStringLiteral("Please type in message."), applicationTitle};
        break;
    default:
        // Audio, video, image and out-of-range positions are all checked here. A position without
        // media kind is checked as Image.
        if (const QString problem = CheckSourceInput(v.Source.SourcePosition, v.Source.FileName, false,
                                                 LinkMediaKind(v.LinkPosition).value_or(TBookMediaKind::Image)); !problem.isEmpty())
            return TInputProblem{TDialogField::FileName, problem, applicationTitle};
        break;
    }
    return std::nullopt;
}

bool AcceptLink(TLinkDialogValues &v, const TMediaStepContext &context, IniFile &programIni)
{
    // The message position passes no media kind, and the spin edit size goes with it for a
    // message's pop-up.
    const bool close = AcceptActionSource(LinkMediaKind(v.LinkPosition), v.LinkPosition == lpMessage,
                                          QSize(v.PopupWidthEdit, v.PopupHeightEdit), v.Source, context);
    // The settings are written even when AcceptActionSource keeps the dialog open, so the typed
    // values are remembered either way.
    SaveLinkSettings(programIni, v);
    return close;
}
