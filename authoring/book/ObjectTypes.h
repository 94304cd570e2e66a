// The stored type codes of links and buttons, and what a click on one does.
// The enumerators carry the numbers kept in project files; a record read
// from a file may hold any other number, which the enums keep as it stands
// (written back unchanged, given no action).
#pragma once

#include <cstdint>

enum class TLinkType : int32_t {
    Page = 0,
    Web = 1,
    Mail = 2,
    Audio = 3,
    Video = 4,
    Picture = 5,
    Message = 6,
    HoverMessage = 7,  // the message shown while the pointer is over the area
};

enum class TButtonType : int32_t {
    PictureViewer = 0,
    Audio = 1,
    Video = 2,
    Link = 3,
    Message = 4,
    Picture = 5,       // a picture on the page: a click does nothing
    HoverMessage = 6,
};

// Where the media of a link or button comes from.
enum class TSourceType : int32_t {
    BookFile = 0,
    WebAddress = 1,
    OnlineVideo = 2,
};

// A link button (TButtonType::Link) keeps its kind of address in the same
// field, with codes of its own.
enum class TButtonLinkSource : int32_t {
    WebAddress = 0,
    Page = 1,
    Mail = 2,
};

// The number a type is stored as, and back.
template <typename E>
constexpr int32_t StoredCode(E value) { return static_cast<int32_t>(value); }
template <typename E>
constexpr E FromStoredCode(int32_t code) { return static_cast<E>(code); }

// What a click on a link or button does in the player; Unknown for a stored
// type (or link-button source) the program does not know.
enum class ObjectAction { PageJump, WebAddress, Mail, Audio, Video, Image, Message, HoverMessage, Nothing, Unknown };

struct TLinkInfo;
struct TButtonInfo;
struct TVideoInfo;

ObjectAction ActionOf(TLinkType type);
ObjectAction ActionOf(TButtonType type, TSourceType source);
ObjectAction ActionOf(const TLinkInfo &link);
ObjectAction ActionOf(const TButtonInfo &button);

// The SourceType a link button stores for its kind of address.
constexpr TSourceType StoredLinkSource(TButtonLinkSource source)
{
    return FromStoredCode<TSourceType>(StoredCode(source));
}

// The text is a message (stored as Base64, shown in a window).
bool IsMessageAction(ObjectAction action);
// Audio, video and picture destinations come from SourceType.
bool IsMediaAction(ObjectAction action);

// The record's destination names a file of the book: a media action whose
// source is a book file. Such paths are stored relative to the book folder.
bool DestinationIsBookFile(const TLinkInfo &link);
bool DestinationIsBookFile(const TButtonInfo &button);
// A video box plays a file (VideoType 0), not an online video.
bool DestinationIsBookFile(const TVideoInfo &video);
