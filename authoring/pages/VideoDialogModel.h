// What the video dialog does without its widgets: the remembered check
// boxes ([VideoSettings] of the program settings file), the online video id
// check, the OK step (copy or convert the chosen file into the book's video
// folder, or accept the id) and the record it fills. Questions and warnings
// go through prompter(); copying and converting are handed in.
#pragma once

#include "book/PageObjects.h"
#include "pages/MediaServices.h"

#include <QString>

#include <functional>

// The five remembered check boxes.
struct TVideoDefaults
{
    bool AutoPlay = false;
    bool ShowControl = true;
    bool AutoRepeat = false;
    bool PauseWhenFlip = false;
    bool DontConvert = false;

    friend bool operator==(const TVideoDefaults &, const TVideoDefaults &) = default;
};

TVideoDefaults LoadVideoDefaults(const QString &programIni);
bool SaveVideoDefaults(const QString &programIni, const TVideoDefaults &defaults);

// An online video id as the video site makes them: 11 letters, digits, "-"
// or "_". Only such ids go into a file name or an address.
bool IsValidOnlineVideoId(const QString &id);
// The video site's page of the id.
QString OnlineVideoPageUrl(const QString &id);

enum class TVideoDialogMode { AddFile, EditFile, AddOnline, EditOnline };

inline bool IsOnlineMode(TVideoDialogMode mode)
{
    return mode == TVideoDialogMode::AddOnline || mode == TVideoDialogMode::EditOnline;
}

// The dialog's state when OK is pressed.
struct TVideoDialogState
{
    TVideoDialogMode Mode = TVideoDialogMode::AddFile;
    QString FileText;      // the edit: a file path, or the online id
    QString InitialFile;   // the edit's text when the dialog was shown
    QString CurrentURL;    // the record's URL when the dialog was shown
    QString TargetFolder;  // the book's video folder, with "/"
    TVideoDefaults Boxes;  // the check boxes
    QString Caption;       // the dialog's caption (the title of its questions and warnings)
};

// What OK does with the file of a local video: the book's copy the dialog
// opened with (the file is unchanged) stays as it is; an SWF movie, and any
// file while "Don't convert" is checked, is copied as it is; any other file
// is converted to MP4.
enum class TVideoOkStep { KeepBookCopy, CopySwfMovie, CopyOriginal, Convert };
TVideoOkStep VideoOkStep(const TVideoDialogState &state);

struct TVideoOkResult
{
    bool Close = false;    // false: the dialog stays open
    QString URL;           // the published address of a local video
    bool FocusEdit = false;
};

// The OK button: checks, copies or converts; the messages are shown on the
// way. A copy that replaces nothing and a conversion that is not needed
// (the file was kept) close without work.
// services.Convert makes an MP4; services.Progress shows \"Loading video file,
// please wait...\" while a file is copied.
TVideoOkResult VideoDialogOk(const TVideoDialogState &state, const TMediaServices &services);

// What the file edit shows for a local video: the book's copy that the book
// plays (targetFolder + the URL's name) while it is there, else the source.
QString VideoDialogFileText(const TVideoInfo &video, const QString &targetFolder);

// The record after OK.
void ApplyVideoDialog(TVideoInfo &video, const TVideoDialogState &state, const TVideoOkResult &result);

// The online id check of the "&Check" button and OK: false after the
// warning, which is titled with the dialog's caption.
bool CheckOnlineVideoId(const QString &id, const QString &caption);

// After a video was added or edited: its preview picture in the book's
// assets folder ("assets/<name>.jpg" after the published file, or
// "assets/<id>.jpg" for an online video, downloaded). NoFolder: the folder
// could not be made (the command ends); NoPicture: none came, the record
// names none and the editor shows the stock picture. errorText says why.
enum class TVideoPreviewResult { Made, NoPicture, NoFolder };
using TOnlineThumbnailMaker = std::function<bool(const QString &id, const QString &file, QString *errorText)>;
TVideoPreviewResult MakeVideoPreview(const QString &bookFolder, TVideoInfo &video,
                                     const TOnlineThumbnailMaker &download, QString *errorText);
