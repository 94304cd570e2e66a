/*
 * The button dialog's logic without widgets: it maps action list positions to record types, source
 * types and media kinds, and moves values between the ButtonSettings section of an IniFile,
 * TButtonDialogValues and a TButtonInfo record. The record's single FileName field carries each
 * action's payload (media path, URL, page number as text, mail address or message), so
 * LoadButtonRecord and StoreButtonRecord choose it by action, and link, page and mail buttons are
 * told apart only by SourceType. ButtonLayout and CheckButtonInput decide what the dialog shows
 * and rejects. AcceptButton is meant to run once CheckButtonInput found no problem.
 */
#include "pages/ButtonDialogModel.h"

#include "common/IniFile.h"

#include <QFileInfo>

namespace {

// One section name, so the keys read by LoadButtonSettings are the ones SaveButtonSettings writes.
const QString kSection = QStringLiteral("ButtonSettings");

int SourcePositionFor(int action, int sourcePosition)
{
    // Positions without media (message, link, page, mail) validate their source position as if the
    // kind were Audio.
    return ValidSourcePosition(ButtonMediaKind(action).value_or(TBookMediaKind::Audio), sourcePosition);
}

bool IsWebAddress(const QString &text)
{
    for (const QLatin1String prefix : {QLatin1String("http://"), QLatin1String("https://")})
        if (text.startsWith(prefix, Qt::CaseInsensitive) && text.size() > prefix.size())
            return true;
    return false;
}

} // namespace

QStringList ButtonActionItems()
{
    // The order must match TButtonPosition: index 0 is bpAudio and index 6 is bpEmail.
    return {QStringLiteral("Play Audio in Window"), QStringLiteral("Play Video in Window"),
            QStringLiteral("Open Image in Window"), QStringLiteral("Display Message in Window"),
            QStringLiteral("Open Link"),            QStringLiteral("Goto Page"),
            QStringLiteral("Send Mail")};
}

// Indexed by RolloverEffect, which the loaders keep within 0..2.
QStringList ButtonRolloverItems() { return {QStringLiteral("None"), QStringLiteral("Zooming"), QStringLiteral("Lighten")}; }

int ButtonPositionOf(TButtonType buttonType, TSourceType sourceType)
{
    // ActionOf decides from both the type and the source type; any action not listed falls to
    // bpAudio.
    switch (ActionOf(buttonType, sourceType)) {
    case ObjectAction::Image: return bpImage;
    case ObjectAction::Audio: return bpAudio;
    case ObjectAction::Video: return bpVideo;
    case ObjectAction::WebAddress: return bpLink;
    case ObjectAction::PageJump: return bpPage;
    case ObjectAction::Mail: return bpEmail;
    case ObjectAction::Message:
    // Both message kinds share one position; MessageOnRollover keeps the difference.
    case ObjectAction::HoverMessage: return bpMessage;
    default: break;
    }
    return bpAudio;
}

// Link, page and mail positions all become TButtonType::Link; StoreButtonRecord then sets
// SourceType to tell them apart.
TButtonType ButtonTypeOf(int position, bool messageOnRollover)
{
    switch (position) {
    case bpAudio: return TButtonType::Audio;
    case bpVideo: return TButtonType::Video;
    case bpImage: return TButtonType::PictureViewer;
    case bpMessage: return messageOnRollover ? TButtonType::HoverMessage : TButtonType::Message;
    default: break;
    }
    return TButtonType::Link;
}

// Only the first three positions have a media kind.
std::optional<TBookMediaKind> ButtonMediaKind(int position)
{
    switch (position) {
    case bpAudio: return TBookMediaKind::Audio;
    case bpVideo: return TBookMediaKind::Video;
    case bpImage: return TBookMediaKind::Image;
    default: break;
    }
    return std::nullopt;
}

QString ButtonStockIcon(int position)
{
    // One icon per position, in TButtonPosition order.
    static const char *const icons[ButtonPositionCount] = {"playaudio.png", "playvideo.png", "showimage.png",
                                                           "showmessage.png", "openlink.png", "gotopage.png",
                                                           "mailto.png"};
    // A position outside 0..6 falls back to the first icon, playaudio.png.
    return QStringLiteral("images/") + QLatin1String(icons[position >= 0 && position < ButtonPositionCount ? position : 0]);
}

TButtonDialogValues LoadButtonSettings(const IniFile &ini)
{
    TButtonDialogValues v;
    const int action = ini.ReadInteger(kSection, QStringLiteral("ButtonType"), 0);
    // An out-of-range stored action, such as 9 or -1, becomes bpAudio.
    v.ActionPosition = action >= 0 && action < ButtonPositionCount ? action : bpAudio;
    v.URL = ini.ReadString(kSection, QStringLiteral("Link"), QString());
    const int rollover = ini.ReadInteger(kSection, QStringLiteral("WhenRollover"), 0);
    // A rollover effect outside 0..2 becomes 0.
    v.RolloverEffect = rollover >= 0 && rollover <= 2 ? rollover : 0;
    const int target = ini.ReadInteger(kSection, QStringLiteral("Target"), 1);
    // Target may be -1, 0 or 1; anything else becomes 1.
    v.TargetPosition = target >= -1 && target <= 1 ? target : 1;
    v.PageNumber = ini.ReadInteger(kSection, QStringLiteral("PageNumber"), 1);
    // The stored source position is checked against the loaded action's media kind.
    v.Source.SourcePosition = SourcePositionFor(v.ActionPosition, ini.ReadInteger(kSection, QStringLiteral("SourceType"), 0));
    v.WindowColor = ini.ReadInteger(kSection, QStringLiteral("WindowColor"), 8421504);
    return v;
}

void SaveButtonSettings(IniFile &ini, const TButtonDialogValues &v)
{
    // BeginUpdate and EndUpdate bracket every write of the section.
    ini.BeginUpdate();
    ini.WriteInteger(kSection, QStringLiteral("ButtonType"), v.ActionPosition);
    ini.WriteString(kSection, QStringLiteral("Link"), v.URL);
    ini.WriteInteger(kSection, QStringLiteral("WhenRollover"), v.RolloverEffect);
    ini.WriteInteger(kSection, QStringLiteral("Target"), v.TargetPosition);
    ini.WriteInteger(kSection, QStringLiteral("PageNumber"), v.PageNumber);
    ini.WriteInteger(kSection, QStringLiteral("SourceType"), v.Source.SourcePosition);
    ini.WriteString(kSection, QStringLiteral("Message"), v.Message);  // never read back; one line in the file
    // Written, yet LoadButtonSettings never reads it back.
    ini.WriteString(kSection, QStringLiteral("FileName"), v.Source.FileName);
    ini.WriteInteger(kSection, QStringLiteral("WindowColor"), v.WindowColor);
    ini.EndUpdate();
}

void LoadButtonRecord(TButtonDialogValues &v, const TButtonInfo &button)
{
    v.ActionPosition = ButtonPositionOf(button.ButtonType, button.SourceType);
    v.MessageOnRollover = button.ButtonType == TButtonType::HoverMessage;
    // Only the field for the record's action receives FileName; the other fields keep the values v
    // already had.
    switch (ActionOf(button)) {
    case ObjectAction::Image:
    case ObjectAction::Audio:
    case ObjectAction::Video:
        v.Source.FileName = button.FileName;
        break;
    case ObjectAction::WebAddress: v.URL = button.FileName; break;
    // The page is parsed from text; text that is not a number gives 0.
    case ObjectAction::PageJump: v.PageNumber = button.FileName.trimmed().toInt(); break;
    case ObjectAction::Mail: v.EmailAddress = button.FileName; break;
    case ObjectAction::Message:
    case ObjectAction::HoverMessage:
        v.Message = button.FileName;
        // A message's pop-up size fills the spin edits here and Source as well below.
        v.PopupWidthEdit = button.PopupWidth;
        v.PopupHeightEdit = button.PopupHeight;
        break;
    default:
        break;
    }
    // The record's stored source code is checked against the action's media kind, as in
    // LoadButtonSettings.
    v.Source.SourcePosition = SourcePositionFor(v.ActionPosition, StoredCode(button.SourceType));
    v.RolloverEffect = button.WhenRollover >= 0 && button.WhenRollover <= 2 ? button.WhenRollover : 0;
    v.CustomIcon = button.CustomIcon;
    // A stock icon's path is not copied into the icon field.
    if (button.CustomIcon)
        v.IconFileName = button.IconFileName;
    // Any other target, empty included, gives -1 and is kept in StoredTarget, so StoreButtonRecord
    // writes it back unchanged.
    v.TargetPosition = button.Target == QLatin1String("_self") ? 0 : button.Target == QLatin1String("_blank") ? 1 : -1;
    v.StoredTarget = v.TargetPosition < 0 ? button.Target : QString();
    v.RolloverText = button.RolloverText;
    v.WindowColor = button.WindowColor;
    v.Source.PopupWidth = button.PopupWidth;
    v.Source.PopupHeight = button.PopupHeight;
}

void StoreButtonRecord(const TButtonDialogValues &v, const QString &programFolder, TButtonInfo &button)
{
    button.CustomIcon = v.CustomIcon;
    button.ButtonType = ButtonTypeOf(v.ActionPosition, v.MessageOnRollover);
    button.WhenRollover = v.RolloverEffect;
    // A target the list does not show (written by another program) stays.
    button.Target = v.TargetPosition == 0 ? QStringLiteral("_self")
                    : v.TargetPosition == 1 ? QStringLiteral("_blank")
                                            : v.StoredTarget;
    // Media and message actions keep the source position as chosen; link, page and mail replace it
    // in the switch below.
    button.SourceType = FromStoredCode<TSourceType>(v.Source.SourcePosition);
    button.FileName = v.Source.FileName;
    button.RolloverText = v.RolloverText;
    button.PopupWidth = v.Source.PopupWidth;
    button.PopupHeight = v.Source.PopupHeight;
    button.WindowColor = v.WindowColor;
    // For message, link, page and mail the action's own field replaces the FileName copied above.
    switch (v.ActionPosition) {
    case bpMessage: button.FileName = v.Message; break;
    case bpLink:
        button.FileName = v.URL;
        button.SourceType = StoredLinkSource(TButtonLinkSource::WebAddress);
        break;
    case bpPage:
        // Written as decimal text, which LoadButtonRecord reads back with toInt.
        button.FileName = QString::number(v.PageNumber);
        button.SourceType = StoredLinkSource(TButtonLinkSource::Page);
        break;
    case bpEmail:
        button.FileName = v.EmailAddress;
        button.SourceType = StoredLinkSource(TButtonLinkSource::Mail);
        break;
    default: break;
    }
    // A "/" is added only when the folder is non-empty and lacks one: "/opt/q" gives
    // "/opt/q/images/playaudio.png", while an empty folder leaves "images/..." relative.
    const QString folder = programFolder.isEmpty() || programFolder.endsWith('/') ? programFolder : programFolder + '/';
    button.IconFileName = v.CustomIcon ? v.IconFileName : folder + ButtonStockIcon(v.ActionPosition);
}

TButtonLayout ButtonLayout(int position)
{
    TButtonLayout l;
    switch (position) {
    // Each media action gets the file panel; only the image action also gets the window color.
    case bpAudio: case bpVideo: case bpImage:
        l.FilePanel = true;
        l.WindowColor = position == bpImage;
        break;
    case bpMessage:
        l.MessagePanel = l.WindowColor = true;
        break;
    case bpLink:
        l.LinkPanel = l.Target = true;
        l.LinkLabel = QStringLiteral("Link:");
        l.LinkHelp = QStringLiteral("Please type in the address of the weblink. Don't forget http:// or similar prefixes.");
        break;
    case bpPage:
        l.LinkPanel = true;
        l.LinkLabel = QStringLiteral("Page Number:");
        l.LinkHelp = QStringLiteral("Please enter a page number you want to navigate to.");
        break;
    // Covers bpEmail and any position not listed above.
    default:
        l.LinkPanel = true;
        l.LinkLabel = QStringLiteral("Email Address:");
        l.LinkHelp = QStringLiteral("Please type in email address.");
        break;
    }
    return l;
}

std::optional<TInputProblem> CheckButtonInput(const TButtonDialogValues &v, const QString &title)
{
    switch (v.ActionPosition) {
    case bpAudio: case bpVideo: case bpImage:
        // ButtonMediaKind has a value for each of these three positions.
        if (const QString problem = CheckSourceInput(v.Source.SourcePosition, v.Source.FileName, true,
                                                 *ButtonMediaKind(v.ActionPosition)); !problem.isEmpty())
            return TInputProblem{TDialogField::FileName, problem, title};
        break;
    case bpMessage:
        if (v.Message.isEmpty())
            return TInputProblem{TDialogField::Message, QStringLiteral("Please type in message."), title};
        break;
    case bpLink:
        if (!IsWebAddress(v.URL))
            return TInputProblem{TDialogField::URL, QStringLiteral("Please input a valid link!"), title};
        break;
    case bpEmail:
        // Only requires an "@" and a "." somewhere: "a@b." passes.
        if (!v.EmailAddress.contains('@') || !v.EmailAddress.contains('.'))
            return TInputProblem{TDialogField::EmailAddress, QStringLiteral("Please input a valid email address!"), title};
        break;
    // The page position has no check.
    default:
        break;
    }
    // The icon is checked after the action's own check, so an action problem is reported first.
    if (v.CustomIcon && !QFileInfo(v.IconFileName).isFile())
        return TInputProblem{TDialogField::IconFileName,
                             QStringLiteral("Icon Image File is not found!\r\n\r\n%1").arg(v.IconFileName), title};
    return std::nullopt;
}

bool AcceptButton(TButtonDialogValues &v, const TMediaStepContext &context, IniFile &programIni)
{
    // Non-media actions pass no media kind; the spin edits supply a message's pop-up size.
    const bool close = AcceptActionSource(ButtonMediaKind(v.ActionPosition), v.ActionPosition == bpMessage,
                                          QSize(v.PopupWidthEdit, v.PopupHeightEdit), v.Source, context);
    // The settings are saved even when the dialog may not close.
    SaveButtonSettings(programIni, v);
    return close;
}

void CopyButtonIconIntoBook(const QString &projectFolder, TButtonInfo &button)
{
    const TBookMediaResult copy = CopyIntoBook(projectFolder, TBookMediaKind::Image, button.IconFileName);
    // The record's path changes only when the copy succeeded under a different name; otherwise it
    // keeps the path it had.
    if (copy.Ok && copy.Renamed)
        button.IconFileName = copy.File;
}
