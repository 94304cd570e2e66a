// The five kinds of page objects and what the program knows of each kind in
// one place: its project-file section, its data document and element, its
// clipboard prefix, where and how large a new one is put, how far a pasted
// copy moves and the picture its on-page icon shows. The keys of a record's
// section are in book/RecordKeys.h.
#pragma once

#include <QSize>

#include <array>

// In the order the project file keeps them.
enum class ObjectKind { Audio, Link, Video, Button, Gallery };

inline constexpr std::array<ObjectKind, 5> AllObjectKinds = {ObjectKind::Audio, ObjectKind::Link, ObjectKind::Video,
                                                             ObjectKind::Button, ObjectKind::Gallery};

// How high a kind lies on a page, as the book's reader stacks them: links
// over buttons over videos over galleries. Sound icons, which the reader
// does not put on the page, lie over them all in the window, within reach.
inline constexpr int StackingLayer(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Gallery: return 0;
    case ObjectKind::Video: return 1;
    case ObjectKind::Button: return 2;
    case ObjectKind::Link: return 3;
    case ObjectKind::Audio: break;
    }
    return 4;
}

// The record size of a new object: Fixed, or when WidthDivisor is set, the
// design picture's width divided by it, and HeightRatio of that width.
struct NewObjectShape
{
    QSize Fixed;
    double WidthDivisor = 0;
    double HeightRatio = 0;
};

// Where the next new object goes relative to the previous one (page-picture
// pixels on screen).
struct NewObjectSteps
{
    int Left = 0;
    int Top = 0;
    int ZoomedTop = 0;  // in the one-page zoom, added to twice the scroll position
};

// Where the previous new object of a kind was put (page-picture pixels).
// The pairs live for the whole run of the program; a value that passes the
// picture starts again at the kind's first place.
struct NextPlacePair
{
    int Left = 0;
    int Top = 0;
};
inline constexpr NextPlacePair FirstLinkPlace{100, 120};
inline constexpr NextPlacePair FirstObjectPlace{0, 0};

struct ObjectKindDescription
{
    ObjectKind Kind;
    const char *Section;           // "LinkInfo": Count, and "LinkInfo<n>" per record
    const char *DataDocument;      // in the book's data folder
    const char *DocumentRoot;
    const char *Element;           // one per record (audio: under the "pages" element)
    const char *ClipboardPrefix;   // "LinkID=" before a copied record's Id
    NewObjectShape NewShape = {};  // audio: none, its icon has no size
    NewObjectSteps Steps = {};     // audio: none, see NewAudioLeft
    NextPlacePair FirstPlace = {};
    int PasteOffset = 0;           // a pasted copy lies this far right of and below its original
    const char *IconPicture = "";  // program-folder picture of the icon; empty: the record's own picture
};

const ObjectKindDescription &KindDescription(ObjectKind kind);

// A button that shows a picture on the page is sized by this shape instead.
inline constexpr NewObjectShape PictureObjectShape{QSize(), 3.0, 0.75};
