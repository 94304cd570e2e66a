// The button dialog without its widgets: the values it shows, the mapping
// of its action list to the record's ButtonType and SourceType, its layout,
// the input checks, what OK does (the record, the media and the icon brought
// into the book, the ButtonSettings section of the program settings).
// TButtonPropertyForm (ui/ButtonPropertyFrm.h) shows it. Picture objects
// (TButtonType::Picture) have a dialog of their own.
#pragma once

#include "book/PageObjects.h"
#include "pages/MediaSourceFields.h"

#include <QString>
#include <QStringList>

#include <optional>

class IniFile;

// Positions of the action list.
enum TButtonPosition { bpAudio, bpVideo, bpImage, bpMessage, bpLink, bpPage, bpEmail, ButtonPositionCount };

QStringList ButtonActionItems();     // "Play Audio in Window" .. "Send Mail"
QStringList ButtonRolloverItems();   // "None", "Zooming", "Lighten"

// The action position of a record: a link button by its SourceType (another
// SourceType leaves the first position), the hover message is the message
// with the rollover box, unknown types the first position.
int ButtonPositionOf(TButtonType buttonType, TSourceType sourceType);
TButtonType ButtonTypeOf(int position, bool messageOnRollover);
std::optional<TBookMediaKind> ButtonMediaKind(int position);
// The action's stock icon in the program folder, "images/gotopage.png" and so on.
QString ButtonStockIcon(int position);

struct TButtonDialogValues
{
    int ActionPosition = bpAudio;
    QString URL;                 // edtURL ("Open Link")
    int PageNumber = 1;          // edtPageNumber ("Goto Page")
    QString EmailAddress;        // edtEmailAddress ("Send Mail")
    QString Message;             // the memo
    bool MessageOnRollover = false;
    int PopupWidthEdit = 680;    // the message's spin edits
    int PopupHeightEdit = 500;
    // The source, its file field and the two hidden numbers the record gets.
    TMediaStepFields Source;
    int RolloverEffect = 0;      // cbxWhenRollover
    int TargetPosition = 1;      // cbxTarget: 0 "_self", 1 "_blank", -1 none
    QString StoredTarget;        // an existing button's Target that the list does not have
    bool CustomIcon = false;
    QString IconFileName;        // the icon field
    QString RolloverText;
    TColorValue WindowColor = 8421504;
};

// A new button's values from ButtonSettings (Message and FileName are not read).
TButtonDialogValues LoadButtonSettings(const IniFile &programIni);
// ButtonSettings in their order, in one write.
void SaveButtonSettings(IniFile &programIni, const TButtonDialogValues &values);

void LoadButtonRecord(TButtonDialogValues &values, const TButtonInfo &button);
// The values into the record. IconFileName: the custom icon, else
// programFolder + the action's stock icon.
void StoreButtonRecord(const TButtonDialogValues &values, const QString &programFolder, TButtonInfo &button);

// Which parts the dialog shows for an action and source.
struct TButtonLayout
{
    bool FilePanel = false, MessagePanel = false, LinkPanel = false;
    bool WindowColor = false, Target = false;
    QString LinkLabel;  // "Link:", "Page Number:", "Email Address:"
    QString LinkHelp;
};
TButtonLayout ButtonLayout(int position);

// The first failing input check, if any (all titled with the application title).
std::optional<TInputProblem> CheckButtonInput(const TButtonDialogValues &values, const QString &applicationTitle);

// OK after the checks passed: brings a local sound, video or picture into
// the book, takes a message's pop-up size, writes ButtonSettings whether or
// not the dialog may close. True when it may.
bool AcceptButton(TButtonDialogValues &values, const TMediaStepContext &context, IniFile &programIni);

// Copies the record's icon into the book's content/images/ under its own
// name (an icon already there stays as it is; another file of that name
// makes it take a free name, which IconFileName then names). A failure is
// ignored: the record keeps the path it names.
void CopyButtonIconIntoBook(const QString &projectFolder, TButtonInfo &button);
