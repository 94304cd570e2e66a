/*
 * Holds the per-kind facts in one five-row table and hands out a row by kind. KindDescription
 * indexes the array by the enum's integer value, so the row order must match the ObjectKind
 * enumerators. Audio has neither shape nor steps.
 */
#include "book/ObjectKinds.h"

namespace {

// A new link steps 20 right and 50 down from the previous one, or 30 in the zoom. Videos, buttons
// and galleries share the larger 120/150/150 steps.
constexpr NewObjectSteps kLinkSteps{20, 50, 30};
// Galleries below are sized from the design picture. A 1600-wide design gives a new gallery
// 1600/1.6 = 1000 wide and round(1000 × 2/3) = 667 high.
constexpr NewObjectSteps kObjectSteps{120, 150, 150};

// Indexed by ObjectKind.
const std::array<ObjectKindDescription, 5> kKinds = {{
    {.Kind = ObjectKind::Audio,
     .Section = "AudioInfo",
     .DataDocument = "sounds.xml",
     .DocumentRoot = "sounds",
     .Element = "sound",
     .ClipboardPrefix = "AudioID=",
     .PasteOffset = 0,
     .IconPicture = "images/music32.ico"},
    {.Kind = ObjectKind::Link,
     .Section = "LinkInfo",
     .DataDocument = "hotlinks.xml",
     .DocumentRoot = "hotlinks",
     .Element = "hotlink",
     .ClipboardPrefix = "LinkID=",
     .NewShape = {QSize(500, 50)},
     .Steps = kLinkSteps,
     .FirstPlace = FirstLinkPlace,
     .PasteOffset = 30},
    {.Kind = ObjectKind::Video,
     .Section = "VideoInfo",
     .DataDocument = "videos.xml",
     .DocumentRoot = "videos",
     .Element = "video",
     .ClipboardPrefix = "VideoID=",
     .NewShape = {QSize(640, 480)},
     .Steps = kObjectSteps,
     .FirstPlace = FirstObjectPlace,
     .PasteOffset = 50},
    {.Kind = ObjectKind::Button,
     .Section = "ButtonInfo",
     .DataDocument = "buttons.xml",
     .DocumentRoot = "buttons",
     .Element = "button",
     .ClipboardPrefix = "ButtonID=",
     .NewShape = {QSize(172, 131)},
     .Steps = kObjectSteps,
     .FirstPlace = FirstObjectPlace,
     .PasteOffset = 50},
    {.Kind = ObjectKind::Gallery,
     .Section = "GalleryInfo",
     .DataDocument = "slideshow.xml",
     .DocumentRoot = "slideshows",
     .Element = "slideshow",
     .ClipboardPrefix = "GalleryID=",
     .NewShape = {QSize(), 1.6, 2 / 3.0},
     .Steps = kObjectSteps,
     .FirstPlace = FirstObjectPlace,
     .PasteOffset = 50},
}};

} // namespace

const ObjectKindDescription &KindDescription(ObjectKind kind)
{
    // The cast gives the row index, which is why each row sits at its enumerator's position.
    return kKinds[static_cast<size_t>(kind)];
}
