/*
 * Maps the stored type codes of links and buttons to the action a click performs, and from that
 * action decides whether the destination names a book file. Each switch falls to Unknown for a
 * number outside its enumerators, since a record read from a file may hold any code.
 */
#include "book/ObjectTypes.h"

#include "book/PageObjects.h"

ObjectAction ActionOf(TLinkType type)
{
    switch (type) {
    case TLinkType::Page: return ObjectAction::PageJump;
    case TLinkType::Web: return ObjectAction::WebAddress;
    case TLinkType::Mail: return ObjectAction::Mail;
    case TLinkType::Audio: return ObjectAction::Audio;
    case TLinkType::Video: return ObjectAction::Video;
    case TLinkType::Picture: return ObjectAction::Image;
    case TLinkType::Message: return ObjectAction::Message;
    case TLinkType::HoverMessage: return ObjectAction::HoverMessage;
    }
    return ObjectAction::Unknown;
}

ObjectAction ActionOf(TButtonType type, TSourceType source)
{
    switch (type) {
    case TButtonType::PictureViewer: return ObjectAction::Image;
    case TButtonType::Audio: return ObjectAction::Audio;
    case TButtonType::Video: return ObjectAction::Video;
    case TButtonType::Message: return ObjectAction::Message;
    // A picture button has a defined action, Nothing, which is kept apart from Unknown.
    case TButtonType::Picture: return ObjectAction::Nothing;
    case TButtonType::HoverMessage: return ObjectAction::HoverMessage;
    case TButtonType::Link:
        // A link button reuses SourceType with codes of its own, so the stored number is read
        // again as a TButtonLinkSource: a stored 1 means Page here, not WebAddress.
        switch (FromStoredCode<TButtonLinkSource>(StoredCode(source))) {
        case TButtonLinkSource::WebAddress: return ObjectAction::WebAddress;
        case TButtonLinkSource::Page: return ObjectAction::PageJump;
        case TButtonLinkSource::Mail: return ObjectAction::Mail;
        }
        // An unknown link source breaks out to Unknown.
        break;
    }
    return ObjectAction::Unknown;
}

ObjectAction ActionOf(const TLinkInfo &link) { return ActionOf(link.LinkType); }

ObjectAction ActionOf(const TButtonInfo &button) { return ActionOf(button.ButtonType, button.SourceType); }

bool IsMessageAction(ObjectAction action)
{
    return action == ObjectAction::Message || action == ObjectAction::HoverMessage;
}

bool IsMediaAction(ObjectAction action)
{
    return action == ObjectAction::Audio || action == ObjectAction::Video || action == ObjectAction::Image;
}

bool DestinationIsBookFile(const TLinkInfo &link)
{
    // Both tests are needed: a page-jump or message link may hold SourceType 0 without naming any
    // file.
    return IsMediaAction(ActionOf(link)) && link.SourceType == TSourceType::BookFile;
}

bool DestinationIsBookFile(const TButtonInfo &button)
{
    return IsMediaAction(ActionOf(button)) && button.SourceType == TSourceType::BookFile;
}

// Only VideoType 0 counts as a file; any other value, known or not, does not.
bool DestinationIsBookFile(const TVideoInfo &video) { return video.VideoType == 0; }
