// What the link and button dialogs share about a sound, video or picture
// they open in a window: the source list ("Local", "Link", "YouTube video"),
// its labels and hints, the open dialog's title, filter and start folder, and
// the OK step that brings a local file into the book (BookMedia).
#pragma once

#include "pages/BookMedia.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class IProgress;
class IniFile;

enum TSourcePosition { spLocal = 0, spLink = 1, spYouTube = 2 };

// "Local", "Link", and "YouTube video" for videos.
QStringList SourceItems(TBookMediaKind kind);

// The position kept when the list is rebuilt for kind: itself while the
// list has it, else 0.
int ValidSourcePosition(TBookMediaKind kind, int position);

// The source part's texts and its file field for one kind and source.
struct TSourceTexts
{
    QString SourceLabel;  // "Audio Source Type:"
    QString HelpLabel;    // "Please specify audio file. ..."
    QString Hint;         // under the file field
    bool BrowseVisible = true;
    int FileFieldWidth = 0;
};

// baseWidth: the file field's width beside the browse button; browseWidth:
// the button's, given to the field (plus 5) when the button is hidden.
TSourceTexts SourceTexts(TBookMediaKind kind, int sourcePosition, int baseWidth, int browseWidth);

// The open dialog for the kind: "Select Audio File" and so on.
QString MediaDialogTitle(TBookMediaKind kind);
// Its filter in the program's "Label|patterns|Label|patterns" form.
QString MediaDialogFilter(TBookMediaKind kind);
// The image filter of the icon and picture pickers.
QString ImageDialogFilter();

// A "Label (...)|*.MP3;*.WAV|..." filter in the picker's form, the patterns
// shown as file dialogs show them: "Label (*.mp3 *.wav);;...". The picker's
// dialog matches them in any case.
QString PickerFilter(const QString &filter);

// The folder an open dialog starts in: the folder of current when it names
// a file, else Options/<key> of the program settings, else Options/<each of
// fallbackKeys> in turn, else the documents folder.
QString PickerStartFolder(const IniFile &programIni, const QString &current, const QString &key,
                          const QStringList &fallbackKeys);

// An open dialog (through the prompter) titled title with filter (the
// program's form), starting in PickerStartFolder(current, key, fallbackKeys);
// the chosen file's folder is kept in Options/key. Empty when cancelled.
QString PickFile(const QString &title, const QString &filter, const QString &current, const QString &programIni,
                 const QString &key, const QStringList &fallbackKeys);
// The same with several files when multi; the last one's folder is kept.
QStringList PickFiles(const QString &title, const QString &filter, const QString &current, const QString &programIni,
                      const QString &key, const QStringList &fallbackKeys, bool multi);

// What the OK step needs besides the file: the book, the converter, the
// questions and boxes, and the progress window.
struct TMediaStepContext
{
    QString ProjectFolder;
    MediaConvertFunction Convert;
    // "Do you want to convert?" Yes: true.
    std::function<bool(const QString &question)> AskYesNo;
    // An error box (the folder could not be made, the copy failed).
    std::function<void(const QString &text)> ShowError;
    // An information box (the video size could not be read).
    std::function<void(const QString &text)> ShowInfo;
    IProgress *Progress = nullptr;
    ConverterTools Tools = DefaultConverterTools();
};

// The dialog's fields the OK step reads and changes.
struct TMediaStepFields
{
    int SourcePosition = spLocal;
    QString FileName;        // the file field; becomes the book copy when that got another name
    QString OpenedFileName;  // the file field in lower case when the dialog was shown
    int PopupWidth = 0;      // the hidden numbers: a video's or SWF's frame size
    int PopupHeight = 0;
};

// The OK step of a sound, video or picture: true when the dialog may close.
// A source other than "Local" closes at once. A sound is copied (MP3) or
// converted to MP3; a picture copied, an SWF's frame becoming the pop-up
// size; an SWF video copied with its frame size; another video left as it
// was when the dialog opened closes at once, else it is converted to MP4
// after the user agreed and then measured. No, a failed copy or conversion,
// or a folder that cannot be made keeps the dialog open.
bool BringSourceIntoBook(TBookMediaKind kind, TMediaStepFields &fields, const TMediaStepContext &context);

// The OK step of the link and button dialogs for their action: its media
// brought into the book (kind), or a message's pop-up size taken from its
// spin edits; other actions close at once. True when the dialog may close.
bool AcceptActionSource(std::optional<TBookMediaKind> kind, bool message, QSize messageSize, TMediaStepFields &fields,
                        const TMediaStepContext &context);

inline constexpr char ConvertToMp4Question[] =
    "The video you selected will be converted to MP4 (H.264 + AAC) format.\r\n\r\nDo you want to convert?";
inline constexpr char VideoSizeUnreadable[] =
    "The size of the video could not be read. Its window keeps the size it had.";

// A failed input check of the link or button dialog: the field that gets
// the focus, the warning and the box's title.
enum class TDialogField { URL, PageNumber, EmailAddress, FileName, Message, IconFileName };
struct TInputProblem
{
    TDialogField Field = TDialogField::URL;
    QString Message;
    QString Title;  // empty, or the application title
};

// The input checks of a source of the kind (Local: a file is named and
// exists; Link: an http:// address, or https:// too when allowHttps;
// YouTube: not empty): empty when they pass, else the message.
QString CheckSourceInput(int sourcePosition, const QString &text, bool allowHttps, TBookMediaKind kind);

// What an empty file field asks for: "Please choose a video file." and so on.
QString ChooseMediaFileText(TBookMediaKind kind);
