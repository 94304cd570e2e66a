#include "book/ObjectKinds.h"

namespace {

constexpr NewObjectSteps kLinkSteps{20, 50, 30};
constexpr NewObjectSteps kObjectSteps{120, 150, 150};

// Indexed by ObjectKind.
const std::array<ObjectKindDescription, 5> kKinds = {{
    {ObjectKind::Audio, "AudioInfo", "sounds.xml", "sounds", "sound", "AudioID=", {}, {}, {}, 0, "images/music32.ico"},
    {ObjectKind::Link, "LinkInfo", "hotlinks.xml", "hotlinks", "hotlink", "LinkID=", {QSize(500, 50)}, kLinkSteps, FirstLinkPlace, 30,
     ""},
    {ObjectKind::Video, "VideoInfo", "videos.xml", "videos", "video", "VideoID=", {QSize(640, 480)}, kObjectSteps, FirstObjectPlace, 50,
     ""},
    {ObjectKind::Button, "ButtonInfo", "buttons.xml", "buttons", "button", "ButtonID=", {QSize(172, 131)},
     kObjectSteps, FirstObjectPlace, 50, ""},
    {ObjectKind::Gallery, "GalleryInfo", "slideshow.xml", "slideshows", "slideshow", "GalleryID=",
     {QSize(), 1.6, 2 / 3.0}, kObjectSteps, FirstObjectPlace, 50, ""},
}};

} // namespace

const ObjectKindDescription &KindDescription(ObjectKind kind)
{
    return kKinds[static_cast<size_t>(kind)];
}
