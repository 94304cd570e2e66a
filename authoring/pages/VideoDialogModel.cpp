/*
 * Turns the video dialog's state into actions and a filled record. Defaults are read from and
 * written to the [VideoSettings] section of an INI file. VideoOkStep picks what OK does with a
 * local file, and VideoDialogOk checks, copies or converts it and returns the published address.
 * ApplyVideoDialog writes that result into the record, and MakeVideoPreview then makes its preview
 * picture from the online id, the source, or the book's copy. Messages go through prompter();
 * copying, converting and downloading come in as callbacks, and a missing callback counts as a
 * failure.
 */
#include "pages/VideoDialogModel.h"

#include "book/ProgressSink.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "common/VideoThumbnail.h"
#include "pages/PageImporter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kSection = QStringLiteral("VideoSettings");
// A local video's URL is this prefix plus the copied file's name, e.g. "content/videos/clip.mp4".
const QString kVideoFolderUrl = QStringLiteral("content/videos/");

void Warn(const QString &text, const QString &caption)
{
    prompter().MessageBox(text, caption, TMsgButtons::Ok, TMsgIcon::Warning);
}

// The path as the file system tells files apart: cleaned, case kept.
QString SamePathKey(const QString &path)
{
    // Relative paths resolve against the current directory, so "a/../b.mp4" and "b.mp4" give the
    // same key there; an empty path stays empty.
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The text after the last "/"; with no "/" lastIndexOf gives -1 and the whole text comes back,
// e.g. "clip.mp4" stays "clip.mp4".
QString NameOfUrl(const QString &url) { return url.mid(url.lastIndexOf('/') + 1); }

} // namespace

TVideoDefaults LoadVideoDefaults(const QString &programIni)
{
    const IniFile ini(programIni);
    TVideoDefaults d;
    // A missing key takes the same value as the member's default in TVideoDefaults.
    d.AutoPlay = ini.ReadBool(kSection, QStringLiteral("AutoPlay"), false);
    d.ShowControl = ini.ReadBool(kSection, QStringLiteral("ShowControl"), true);
    d.AutoRepeat = ini.ReadBool(kSection, QStringLiteral("AutoRepeat"), false);
    d.PauseWhenFlip = ini.ReadBool(kSection, QStringLiteral("PauseWhenFlip"), false);
    d.DontConvert = ini.ReadBool(kSection, QStringLiteral("DontConvert"), false);
    return d;
}

bool SaveVideoDefaults(const QString &programIni, const TVideoDefaults &d)
{
    IniFile ini(programIni);
    // The && chain stops at the first write that fails, so the boxes after it are not written.
    return ini.WriteBool(kSection, QStringLiteral("AutoPlay"), d.AutoPlay) &&
           ini.WriteBool(kSection, QStringLiteral("ShowControl"), d.ShowControl) &&
           ini.WriteBool(kSection, QStringLiteral("AutoRepeat"), d.AutoRepeat) &&
           ini.WriteBool(kSection, QStringLiteral("PauseWhenFlip"), d.PauseWhenFlip) &&
           ini.WriteBool(kSection, QStringLiteral("DontConvert"), d.DontConvert);
}

bool IsValidOnlineVideoId(const QString &id)
{
    // Anchored on the whole text: "$" alone would let a trailing line break through.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{11}")));
    return pattern.match(id).hasMatch();
}

QString OnlineVideoPageUrl(const QString &id)
{
    return QStringLiteral("https://www.youtube.com/watch?v=") + id;
}

bool CheckOnlineVideoId(const QString &id, const QString &caption)
{
    if (IsValidOnlineVideoId(id))
        return true;
    Warn(QStringLiteral("Invalid video ID. Please input a valid 11-character YouTube ID!"), caption);
    return false;
}

TVideoOkStep VideoOkStep(const TVideoDialogState &state)
{
    // The file the dialog opened with: its book copy stays as it is, whatever
    // its format and the boxes, as long as it is there. Bringing it in again
    // would leave a second copy nobody plays.
    if (SamePathKey(state.FileText) == SamePathKey(state.InitialFile) && !state.CurrentURL.isEmpty() &&
        QFileInfo(state.TargetFolder + NameOfUrl(state.CurrentURL)).isFile())
        return TVideoOkStep::KeepBookCopy;
    // An SWF movie is copied even with DontConvert off; the suffix is compared without case, so
    // "Intro.SWF" counts.
    if (QFileInfo(state.FileText).suffix().compare(QLatin1String("swf"), Qt::CaseInsensitive) == 0)
        return TVideoOkStep::CopySwfMovie;
    return state.Boxes.DontConvert ? TVideoOkStep::CopyOriginal : TVideoOkStep::Convert;
}

TVideoOkResult VideoDialogOk(const TVideoDialogState &state, const TMediaServices &services)
{
    TVideoOkResult result;
    if (IsOnlineMode(state.Mode)) {
        // Online mode only checks the id; the edit gets focus exactly when the warning was shown.
        result.Close = CheckOnlineVideoId(state.FileText, state.Caption);
        result.FocusEdit = !result.Close;
        return result;
    }
    const QString file = state.FileText;
    const QFileInfo source(file);
    if (file.isEmpty() || !source.isFile()) {
        // An empty field names no file that could be missing: it asks for one.
        Warn(file.isEmpty() ? QStringLiteral("Please choose a video file.")
                            : QStringLiteral("File is not found!\r\n\r\n%1").arg(file),
             state.Caption);
        result.FocusEdit = true;
        return result;
    }
    const QString folder = state.TargetFolder;
    // On failure the result keeps Close false, so the dialog stays open.
    if (!EnsureMediaFolder(folder))
        return result;
    const TVideoOkStep step = VideoOkStep(state);
    if (step == TVideoOkStep::KeepBookCopy) {
        // The URL is left as it was and nothing is copied.
        result.URL = state.CurrentURL;
        result.Close = true;
        return result;
    }
    const QString extension = source.suffix().toLower();
    if (step == TVideoOkStep::CopySwfMovie || step == TVideoOkStep::CopyOriginal) {
        // Only a file other than flv, swf or mp4 raises the question; any answer but Yes keeps the
        // dialog open without copying.
        if (extension != QLatin1String("flv") && extension != QLatin1String("swf") &&
            extension != QLatin1String("mp4") &&
            prompter().MessageBox(
                QStringLiteral("The video you selected is not supported by Flash and mobile devices. It will not "
                               "work on your publication.\r\n\r\nFlash supports .flv and MP4 (H.264 + AAC) format. "
                               "iPad/iPhone does not support .flv format.\r\n\r\nDo you want to continue?"),
                state.Caption, TMsgButtons::YesNo, TMsgIcon::Warning) != TMsgResult::Yes)
            return result;
        if (services.Progress)
            services.Progress->ShowProgress(QStringLiteral("Loading video file, please wait..."), 10);
        // The URL is built from the returned path, so a copy saved under another name is still
        // addressed correctly; an empty return leaves the dialog open.
        const QString copy = services.Copy ? services.Copy(file, folder + source.fileName()) : QString();
        if (services.Progress)
            services.Progress->HideProgress();
        if (copy.isEmpty())
            return result;
        result.URL = kVideoFolderUrl + QFileInfo(copy).fileName();
        result.Close = true;
        return result;
    }
    // The MP4 takes the source's complete base name, e.g. "talk.final.avi" becomes
    // "<folder>talk.final.mp4".
    const QString mp4 = folder + source.completeBaseName() + QStringLiteral(".mp4");
    const QString made = services.Convert ? services.Convert(file, mp4) : QString();
    if (made.isEmpty())
        return result;
    result.URL = kVideoFolderUrl + QFileInfo(made).fileName();
    result.Close = true;
    return result;
}

QString VideoDialogFileText(const TVideoInfo &video, const QString &targetFolder)
{
    // Type 0 is a local video; the book's copy is shown only while it exists as a file.
    if (video.VideoType == 0 && !video.URL.isEmpty() && !targetFolder.isEmpty()) {
        const QString copy = IncludeTrailingSlash(targetFolder) + NameOfUrl(video.URL);
        if (QFileInfo(copy).isFile())
            return copy;
    }
    return video.FileName;
}

void ApplyVideoDialog(TVideoInfo &video, const TVideoDialogState &state, const TVideoOkResult &result)
{
    video.FileName = state.FileText;
    video.AutoPlay = state.Boxes.AutoPlay;
    video.ShowControl = state.Boxes.ShowControl;
    video.AutoRepeat = state.Boxes.AutoRepeat;
    // For an online video the URL and PauseWhenFlip are left untouched.
    if (IsOnlineMode(state.Mode)) {
        video.VideoType = 1;
        return;
    }
    video.VideoType = 0;
    video.URL = result.URL;
    video.PauseWhenFlip = state.Boxes.PauseWhenFlip;
}

TVideoPreviewResult MakeVideoPreview(const QString &bookFolder, TVideoInfo &video,
                                     const TOnlineThumbnailMaker &download, QString *errorText)
{
    const QString assets = IncludeTrailingSlash(bookFolder) + QStringLiteral("assets/");
    // Cleared first, so that any failure below leaves the record naming no preview.
    video.ThumbnialFileName.clear();
    if (!QDir().mkpath(assets)) {
        if (errorText)
            *errorText = CreateDirectoryErrorText(assets);
        return TVideoPreviewResult::NoFolder;
    }
    if (video.VideoType == 1) {
        // Only an id that passes the pattern goes into the thumbnail's file name.
        if (!IsValidOnlineVideoId(video.FileName) || !download) {
            if (errorText)
                *errorText = QStringLiteral("Invalid video ID: ") + video.FileName;
            return TVideoPreviewResult::NoPicture;
        }
        const QString thumb = QStringLiteral("assets/") + video.FileName + QStringLiteral(".jpg");
        if (!download(video.FileName, IncludeTrailingSlash(bookFolder) + thumb, errorText))
            return TVideoPreviewResult::NoPicture;
        video.ThumbnialFileName = thumb;
        return TVideoPreviewResult::Made;
    }
    // The picture is named after the published file, e.g. URL "content/videos/talk.mp4" gives
    // "assets/talk.jpg"; with no URL, the source's name is used.
    const QString published = NameOfUrl(video.URL.isEmpty() ? video.FileName : video.URL);
    const QString thumb = QStringLiteral("assets/") + QFileInfo(published).completeBaseName() + QStringLiteral(".jpg");
    const QString target = IncludeTrailingSlash(bookFolder) + thumb;
    // The source when it is still there, else the book's copy.
    QString source = video.FileName;
    if (!QFileInfo(source).isFile())
        source = IncludeTrailingSlash(bookFolder) + video.URL;
    // The suffix test ignores case; SWF movies are drawn at 640 through RenderSwfToJpeg, and any
    // other file goes to MakeVideoThumbnail.
    const bool made = source.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive) ? RenderSwfToJpeg(source, target, 640)
                                                                                 : MakeVideoThumbnail(source, target);
    if (!made) {
        if (errorText)
            *errorText = QStringLiteral("No preview picture could be made of ") + source;
        return TVideoPreviewResult::NoPicture;
    }
    video.ThumbnialFileName = thumb;
    return TVideoPreviewResult::Made;
}
