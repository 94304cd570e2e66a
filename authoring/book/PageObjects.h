// The five kinds of page-object records a book holds: sounds, link areas,
// videos, buttons (and pictures) and galleries. Fields are in their declared
// order; the start values are those a record read from a project file gets
// when its key is missing (audio Left/Top and the video URL are worked out by
// the loader, as they depend on the view and on FileName).
// Positions and sizes are pixels of the page's design picture.
#pragma once

#include "book/ObjectTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// A Windows colour value: red in the lowest byte, then green, then blue.
using TColorValue = int32_t;

struct TAudioInfo
{
    QString FileName;
    int32_t Id = 0;
    int32_t PageNumber = 0;
    int32_t Left = 0;             // view offset of the icon (see the loader)
    int32_t Top = 0;
    bool AutoRepeat = false;
    bool ShowControl = false;

    friend bool operator==(const TAudioInfo &, const TAudioInfo &) = default;
};

struct TLinkInfo
{
    QString URL;                  // destination, or the message text
    QString RolloverText;
    QString Target = QStringLiteral("_self");
    int32_t Id = 0;
    TLinkType LinkType = TLinkType::Page;
    TSourceType SourceType = TSourceType::BookFile;  // for audio, video and picture links
    int32_t PageNumber = 0;
    int32_t RolloverOpacity = 30;
    int32_t RolloutOpacity = 10;
    int32_t Width = 500;
    int32_t Height = 500;
    int32_t Left = 120;
    int32_t Top = 50;
    int32_t PopupWidth = 0;
    int32_t PopupHeight = 0;
    TColorValue WindowColor = 8421504;   // grey 808080
    TColorValue RolloverColor = 65535;   // yellow
    TColorValue RolloutColor = 65535;
    bool ClickSound = false;      // not kept in the project file

    friend bool operator==(const TLinkInfo &, const TLinkInfo &) = default;
};

struct TVideoInfo
{
    QString URL;                  // as the player loads it (book files relative to the book folder)
    QString FileName;             // source file, or the online video's identifier
    QString ThumbnialFileName;    // stored under the key "ThumbnialFileName"
    int32_t Id = 0;
    int32_t VideoType = 0;        // 0 file, 1 online video
    int32_t PageNumber = 0;
    int32_t Width = 500;
    int32_t Height = 500;
    int32_t Left = 120;
    int32_t Top = 50;
    bool AutoPlay = true;
    bool ShowControl = true;
    bool PauseWhenFlip = false;
    bool AutoRepeat = false;

    friend bool operator==(const TVideoInfo &, const TVideoInfo &) = default;
};

struct TButtonInfo
{
    QString FileName;             // what the button opens, or the message text
    QString IconFileName;
    QString Target;
    QString RolloverText;
    bool CustomIcon = false;
    int32_t Id = 0;
    int32_t WhenRollover = 0;     // 0 none, 1 zoom, 2 light
    TButtonType ButtonType = TButtonType::PictureViewer;
    TSourceType SourceType = TSourceType::BookFile;  // a link button: a TButtonLinkSource code
    int32_t PageNumber = 0;
    int32_t Width = 500;
    int32_t Height = 500;
    int32_t Left = 120;
    int32_t Top = 50;
    int32_t PopupWidth = 0;
    int32_t PopupHeight = 0;
    TColorValue WindowColor = 8421504;

    friend bool operator==(const TButtonInfo &, const TButtonInfo &) = default;
};

struct TGalleryInfo
{
    QStringList ImageFileName;    // pictures in showing order
    QStringList ImageURL;         // as long as ImageFileName
    QString ThumbnialFileName;
    int32_t Id = 0;
    int32_t PageNumber = 0;
    int32_t Width = 500;
    int32_t Height = 500;
    int32_t Left = 120;
    int32_t Top = 50;
    int32_t Duration = 3;         // seconds per picture
    TColorValue BackgroundColor = 0;
    bool ShowBackground = false;
    bool ShowControlBar = true;

    friend bool operator==(const TGalleryInfo &, const TGalleryInfo &) = default;
};
