/*
 * Builds what the media dialogs show about a source and runs their OK step. SourceItems and
 * ValidSourcePosition keep the source list and its index in step with TSourcePosition, and
 * SourceTexts picks labels, hint and field width from them. The filters come in the
 * "Label|patterns" form that PickerFilter turns into the picker's form, and PickFiles starts from
 * PickerStartFolder and writes the chosen folder back to the ini. BringSourceIntoBook copies or
 * converts a local file into ProjectFolder, points FileName at a renamed copy and reads frame
 * sizes into the pop-up fields, telling failures through the context's callbacks.
 */
#include "pages/MediaSourceFields.h"

#include "book/ProgressSink.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString KindName(TBookMediaKind kind)
{
    // Any value other than Audio or Video, Image included, falls through to "Image".
    switch (kind) {
    case TBookMediaKind::Audio: return QStringLiteral("Audio");
    case TBookMediaKind::Video: return QStringLiteral("Video");
    case TBookMediaKind::Image: break;
    }
    return QStringLiteral("Image");
}

QString ExampleFile(TBookMediaKind kind)
{
    switch (kind) {
    case TBookMediaKind::Audio: return QStringLiteral("myaudio.mp3");
    case TBookMediaKind::Video: return QStringLiteral("myvideo.mp4");
    case TBookMediaKind::Image: break;
    }
    return QStringLiteral("myimage.jpg");
}

// A file in the user's home folder: "/home/ann/audio/myaudio.mp3".
QString ExampleLocalPath(TBookMediaKind kind)
{
    return QDir::homePath() + QStringLiteral("/%1/%2").arg(KindName(kind).toLower(), ExampleFile(kind));
}

void Fail(const TMediaStepContext &context, const TBookMediaResult &result)
{
    // Nothing is shown for a result without text, or when no ShowError is set.
    if (!result.ErrorText.isEmpty() && context.ShowError)
        context.ShowError(result.ErrorText);
}

// Takes a book copy that got another name into the file field, so the record
// names the copy and the player's documents find it.
bool Taken(TMediaStepFields &fields, const TBookMediaResult &result)
{
    // When the copy kept the wanted name, the field keeps its own text.
    if (result.Ok && result.Renamed)
        fields.FileName = result.File;
    return result.Ok;
}

bool IsSwf(const QString &file)
{
    // "clip.SWF" counts, since the compare ignores case; a name with no dot has an empty suffix
    // and does not.
    return QFileInfo(file).suffix().compare(QLatin1String("swf"), Qt::CaseInsensitive) == 0;
}

// A frame size that cannot be read keeps the pop-up size; for a video the
// user is told (its window would not fit the video).
void TakeFrameSize(TMediaStepFields &fields, const QString &file, const TMediaStepContext &context, bool tell = true)
{
    // On success the pop-up takes the measured width and height; tell is false for pictures, whose
    // unreadable size is passed over silently.
    if (const std::optional<QSize> size = MediaFrameSize(file, context.Tools)) {
        fields.PopupWidth = size->width();
        fields.PopupHeight = size->height();
    } else if (tell && context.ShowInfo) {
        context.ShowInfo(QString::fromLatin1(VideoSizeUnreadable));
    }
}

bool BringVideo(TMediaStepFields &fields, const TMediaStepContext &context)
{
    const QString source = fields.FileName;
    if (!IsSwf(source)) {
        // OpenedFileName is stored lower case, so the field is lowered before the compare; an SWF
        // skips this test and is copied again.
        if (source.toLower() == fields.OpenedFileName)
            return true;  // unchanged since the dialog opened: brought in then
        if (!IsPlayableMp4(source, context.Tools)) {
            // Without an AskYesNo, or on No, nothing is converted and the dialog stays open.
            if (!context.AskYesNo || !context.AskYesNo(QString::fromLatin1(ConvertToMp4Question)))
                return false;
            const TBookMediaResult mp4 =
                ConvertIntoBook(context.ProjectFolder, TConversionKind::Video, source, context.Convert);
            if (!Taken(fields, mp4)) {
                Fail(context, mp4);
                return false;
            }
            // The converted MP4 is measured, not the source.
            TakeFrameSize(fields, mp4.File, context);
            return true;
        }
    }
    // An SWF movie, or an MP4 the player plays: copied as it is.
    if (context.Progress)
        context.Progress->ShowProgress(QStringLiteral("Loading video file, please wait..."), 10);
    const TBookMediaResult copy = CopyIntoBook(context.ProjectFolder, TBookMediaKind::Video, source);
    // The progress is hidden before the result is checked, so it goes away on failure too.
    if (context.Progress)
        context.Progress->HideProgress();
    if (!Taken(fields, copy)) {
        Fail(context, copy);
        return false;
    }
    TakeFrameSize(fields, copy.File, context);
    return true;
}

} // namespace

QStringList SourceItems(TBookMediaKind kind)
{
    // The order matches TSourcePosition: Local 0, Link 1, YouTube 2.
    QStringList items{QStringLiteral("Local"), QStringLiteral("Link")};
    if (kind == TBookMediaKind::Video)
        items << QStringLiteral("YouTube video");
    return items;
}

int ValidSourcePosition(TBookMediaKind kind, int position)
{
    // A video set to YouTube (2) and switched to audio, whose list has two items, goes back to 0
    // (Local).
    return position >= 0 && position < SourceItems(kind).size() ? position : 0;
}

TSourceTexts SourceTexts(TBookMediaKind kind, int sourcePosition, int baseWidth, int browseWidth)
{
    const QString name = KindName(kind), lower = name.toLower();
    TSourceTexts texts;
    texts.SourceLabel = QStringLiteral("%1 Source Type:").arg(name);
    texts.HelpLabel = QStringLiteral("Please specify %1 file. You can select it from your local computer, or input an "
                                     "%1 URL if you have already uploaded it to your website.")
                          .arg(lower);
    texts.FileFieldWidth = baseWidth;
    // Out-of-range positions, and YouTube for a kind without it, fall to the local texts.
    switch (ValidSourcePosition(kind, sourcePosition)) {
    case spLink:
        texts.BrowseVisible = false;
        // The field takes the hidden button's room: baseWidth 300 and browseWidth 25 give 330.
        texts.FileFieldWidth = baseWidth + browseWidth + 5;
        texts.Hint = QStringLiteral("Please input %1 URL, don't forget the http://, such as http://www.example.com/%2")
                         .arg(lower, ExampleFile(kind));
        break;
    case spYouTube:
        texts.BrowseVisible = false;
        // A YouTube ID gets a fixed width whatever baseWidth is.
        texts.FileFieldWidth = 100;
        texts.Hint = QStringLiteral(
            "Please input an 11-character YouTube video ID. You can find it in the URL of YouTube videos. ");
        break;
    default:
        texts.Hint = QStringLiteral("Please input %1 file name, such as %2. You can click \"...\" button to browse.")
                         .arg(lower, ExampleLocalPath(kind));
        break;
    }
    return texts;
}

QString MediaDialogTitle(TBookMediaKind kind) { return QStringLiteral("Select %1 File").arg(KindName(kind)); }

QString ImageDialogFilter()
{
    return QStringLiteral("Image Files (*.swf;*.jpg;*.jpeg;*.gif;*.png;*.bmp)|*.swf;*.jpg;*.jpeg;*.gif;*.png;*.bmp|"
                          "All files|*.*");
}

QString MediaDialogFilter(TBookMediaKind kind)
{
    switch (kind) {
    case TBookMediaKind::Audio:
        // The audio filter has a single entry, with no "All files" choice.
        return QStringLiteral("Music files (*.MP3;*.WMA;*.M4A;*.AC3;*.AAC;*.OGG;*.WAV)|"
                              "*.MP3;*.WMA;*.M4A;*.AC3;*.AAC;*.OGG;*.WAV");
    case TBookMediaKind::Video:
        return QStringLiteral(
            "Video files (*.flv;*.f4v;*.avi;*.mpeg;*.mpg;*.wmv;*.m2ts;*.mts;*.m2t;*.qt;*.mpm;*.mpv;*.asf;*.mov;*.vob;"
            "*.mod;*.mp4;*.m4v;*.3gp;*.3g2)|*.m2ts;*.mts;*.m2t;*.avi;*.mpeg;*.mpg;*.wmv;*.asf;*.qt;*.mpm;*.mpv;*.mpa;"
            "*.mov;*.vob;*.mod;*.mp4;*.m4v;*.3gp;*.3g2;*.dvr-ms;*.flv;*.swf;*.dv|"
            "AVCHD files (*.m2ts;*.mts;*.m2t)|*.m2ts;*.mts;*.m2t|"
            "AVI files (*.avi)|*.avi|"
            "MPEG files (*.mpeg;*.mpg;*.mpm;*.mpv;*.mpa;*.mod)|*.mpeg;*mpg;*.mpm;*.mpv;*.mpa;*.mod|"
            "WMV files (*.wmv;*.asf;*.wma)|*.wmv;*asf;*.wma|"
            "Quick Time files (*.qt;*.mov)|*.qt;*.mov|"
            "VOB files (*.vob)|*.vob|"
            "MP4 files (*.mp4;*.m4v;*.3gp;*.3g2)|*.mp4;*.m4v;*.3gp;*.3g2|"
            "Flash video files (*.flv;*.f4v;*.swf)|*.flv;*.f4v;*.swf|"
            "All files (*.*)|*.*");
    case TBookMediaKind::Image:
        break;
    }
    // Image, and any value outside the enum, gives the image filter.
    return ImageDialogFilter();
}

QString PickerFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Pairs are taken label then patterns; a last label with no patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The dialog matches its patterns in any case, so they are shown as
        // file dialogs show them: "*.mp3 *.wav", "*" for every file.
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed().toLower();
            // "Music files (*.MP3;*.WAV)|*.MP3;*.WAV" becomes "Music files (*.mp3 *.wav)", and
            // "All files|*.*" becomes "All files (*)".
            patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        // Lowering can turn "*.mp3" and "*.MP3" into repeats; one is kept.
        patterns.removeDuplicates();
        // The label's own list in brackets gives way to the dialog's.
        const QString label = parts[i].section(QStringLiteral(" ("), 0, 0).trimmed();
        entries << label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    // Entries are joined with ";;", the separator of Qt file dialog filters.
    return entries.join(QStringLiteral(";;"));
}

QString PickerStartFolder(const IniFile &programIni, const QString &current, const QString &key,
                          const QStringList &fallbackKeys)
{
    // A blank current is skipped; otherwise only its folder must exist, not the file, and a
    // relative name resolves against the working folder.
    if (!current.trimmed().isEmpty()) {
        const QFileInfo file(current);
        if (file.absoluteDir().exists())
            return file.absolutePath();
    }
    // key comes first, then each fallback in order; the first non-empty value wins, and it is not
    // checked for existence.
    for (const QString &k : QStringList{key} + fallbackKeys) {
        const QString folder = programIni.ReadString(QStringLiteral("Options"), k, QString());
        if (!folder.isEmpty())
            return folder;
    }
    return GetPersonalFolder();
}

QString PickFile(const QString &title, const QString &filter, const QString &current, const QString &programIni,
                 const QString &key, const QStringList &fallbackKeys)
{
    // value(0) gives an empty string when the dialog was cancelled.
    return PickFiles(title, filter, current, programIni, key, fallbackKeys, false).value(0);
}

QStringList PickFiles(const QString &title, const QString &filter, const QString &current, const QString &programIni,
                      const QString &key, const QStringList &fallbackKeys, bool multi)
{
    IniFile ini(programIni);
    const QString folder = PickerStartFolder(ini, current, key, fallbackKeys);
    const QStringList files = prompter().OpenFiles(title, folder, PickerFilter(filter), multi);
    // Only a chosen file updates Options/key, so cancelling keeps the earlier folder.
    if (!files.isEmpty())
        ini.WriteString(QStringLiteral("Options"), key, IncludeTrailingSlash(QFileInfo(files.last()).absolutePath()));
    return files;
}

bool BringSourceIntoBook(TBookMediaKind kind, TMediaStepFields &fields, const TMediaStepContext &context)
{
    // Links and YouTube IDs have no file to bring, so the dialog may close.
    if (fields.SourcePosition != spLocal)
        return true;
    switch (kind) {
    case TBookMediaKind::Audio: {
        const TBookMediaResult sound = BringSoundIntoBook(context.ProjectFolder, fields.FileName, context.Convert);
        // Here the failure is told and the result's Ok returned directly, since Taken gave the
        // same value.
        if (!Taken(fields, sound))
            Fail(context, sound);
        return sound.Ok;
    }
    case TBookMediaKind::Video:
        return BringVideo(fields, context);
    case TBookMediaKind::Image:
        break;
    }
    const TBookMediaResult picture = CopyIntoBook(context.ProjectFolder, TBookMediaKind::Image, fields.FileName);
    if (!Taken(fields, picture)) {
        Fail(context, picture);
        return false;
    }
    // Only an SWF picture is measured, and without telling when that fails; other pictures keep
    // their pop-up size.
    if (IsSwf(picture.File))
        TakeFrameSize(fields, picture.File, context, false);
    return true;
}

bool AcceptActionSource(std::optional<TBookMediaKind> kind, bool message, QSize messageSize, TMediaStepFields &fields,
                        const TMediaStepContext &context)
{
    if (kind)
        return BringSourceIntoBook(*kind, fields, context);
    // A message's spin-edit size replaces the pop-up size; other actions leave the fields as they
    // are.
    if (message) {
        fields.PopupWidth = messageSize.width();
        fields.PopupHeight = messageSize.height();
    }
    return true;
}

QString ChooseMediaFileText(TBookMediaKind kind)
{
    switch (kind) {
    case TBookMediaKind::Audio: return QStringLiteral("Please choose an audio file.");
    case TBookMediaKind::Video: return QStringLiteral("Please choose a video file.");
    case TBookMediaKind::Image: break;
    }
    return QStringLiteral("Please choose an image file.");
}

QString CheckSourceInput(int sourcePosition, const QString &text, bool allowHttps, TBookMediaKind kind)
{
    switch (sourcePosition) {
    case spLocal:
        // An empty field names no file that could be missing: it asks for one.
        if (text.isEmpty())
            return ChooseMediaFileText(kind);
        // Only that a file exists is checked here; its extension is not.
        if (!QFileInfo(text).isFile())
            return QStringLiteral("File is not found!\r\n\r\n%1").arg(text);
        break;
    case spLink:
        if (!text.startsWith(QLatin1String("http://")) && !(allowHttps && text.startsWith(QLatin1String("https://"))))
            return QStringLiteral("Please input a valid URL. don't forget the http://.");
        break;
    case spYouTube:
        // Only emptiness is checked here, not the ID's length.
        if (text.isEmpty())
            return QStringLiteral("Invalid video ID. Please input a valid 11-character YouTube ID!");
        break;
    // Unknown positions pass with an empty result.
    default:
        break;
    }
    return QString();
}
