// The link dialog without its widgets: the values it shows, the mapping of
// its link type list to the record's LinkType, its layout per link type, the
// input checks, what OK does (the record, the media brought into the book,
// the LinkSettings section of the program settings). TAddLinkForm
// (ui/AddLinkFrm.h) shows it.
#pragma once

#include "book/PageObjects.h"
#include "pages/MediaSourceFields.h"

#include <QString>
#include <QStringList>

#include <optional>

class IniFile;

// Positions of the link type list.
enum TLinkPosition { lpWeb, lpPage, lpEmail, lpAudio, lpVideo, lpImage, lpMessage, LinkPositionCount };

QStringList LinkTypeItems();     // "Web Link" .. "Display Message in Window"
QStringList LinkTargetItems();   // "_self", "_blank"

// The list position of a record's LinkType (page and web swap places, the
// hover message is the message with the rollover box); -1 for a value the
// list does not have.
int LinkPositionOf(TLinkType linkType);
TLinkType LinkTypeOf(int position, bool messageOnRollover);
// The media a position opens in a window; nothing for the others.
std::optional<TBookMediaKind> LinkMediaKind(int position);

// Everything the dialog shows.
struct TLinkDialogValues
{
    int LinkPosition = lpPage;
    int TargetPosition = 1;     // "_blank"
    QString URL;                // edtURL
    QString PageNumber = QStringLiteral("1");
    QString EmailAddress;
    QString Message;            // the memo
    bool MessageOnRollover = false;
    int RolloverOpacity = 50;
    TColorValue RolloverColor = 65535;
    QString RolloverText = QStringLiteral("Click for more information");
    int RolloutOpacity = 30;
    TColorValue RolloutColor = 65535;
    TColorValue WindowColor = 8421504;
    int PopupWidthEdit = 680;   // the two spin edits of a message
    int PopupHeightEdit = 500;
    bool ClickSound = false;
    // The source, its file field and the two hidden numbers the record gets.
    TMediaStepFields Source;
};

// A new link's values: the LinkSettings section, with the first-run
// defaults for missing keys (the web address: the maker's home page).
TLinkDialogValues LoadLinkSettings(const IniFile &programIni);
// All LinkSettings keys, in their order, in one write; the web address,
// page number and mail address only when they pass OK's input checks.
void SaveLinkSettings(IniFile &programIni, const TLinkDialogValues &values);

// An existing link into the values (loaded over the settings).
void LoadLinkRecord(TLinkDialogValues &values, const TLinkInfo &link);
// The values into the record (the page and place stay).
void StoreLinkRecord(const TLinkDialogValues &values, TLinkInfo &link);

// Which parts the dialog shows for a link type.
struct TLinkLayout
{
    QString DestinationLabel;  // "Link:", "Page Number:", "Email Address:"; empty when none
    bool Url = false, Target = false, PageNumber = false, EmailAddress = false;
    bool SourcePanel = false;  // the lower part of the upper panel (media and message)
    bool SourceGroup = false;  // the source type and file field
    bool Message = false;      // the memo, the pop-up size row and the rollover box
    bool WindowColor = false;
    int UpperHeight = 80;
};
TLinkLayout LinkLayout(int position);

// The first failing input check of the link type, if any.
std::optional<TInputProblem> CheckLinkInput(const TLinkDialogValues &values, const QString &applicationTitle);

// OK after the checks passed: brings a local sound, video or picture into
// the book, takes a message's pop-up size, and writes LinkSettings whether
// or not the dialog may close. True when it may.
bool AcceptLink(TLinkDialogValues &values, const TMediaStepContext &context, IniFile &programIni);
