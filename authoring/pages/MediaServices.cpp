/*
 * Shows the media dialogs' warning and error boxes through the prompter and hands file choosing to
 * PickFiles. CheckMediaFile tests in turn for an empty field, a missing file and a wrong
 * extension, and shows the first problem it meets; ChooseMediaFiles starts the dialog from the
 * remembered folder and stores the chosen one.
 */
#include "pages/MediaServices.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "pages/MediaFileFilters.h"
#include "pages/MediaSourceFields.h"

#include <QDir>
#include <QFileInfo>

QString CreateDirectoryErrorText(const QString &folder)
{
    return QStringLiteral("Create directory error!\r\n\r\n\"%1\"").arg(folder);
}

bool EnsureMediaFolder(const QString &folder)
{
    // mkpath also returns true when the folder already exists, so no box is shown then.
    if (QDir().mkpath(folder))
        return true;
    prompter().MessageBox(CreateDirectoryErrorText(folder), ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    return false;
}

bool CheckMediaFile(const QString &file, const QString &filter, TBookMediaKind kind)
{
    QString problem;
    // An empty field names no file that could be missing: it asks for one.
    if (file.isEmpty())
        problem = ChooseMediaFileText(kind);
    else if (!QFileInfo(file).isFile())
        problem = QStringLiteral("This File is not found!\r\n\r\n%1").arg(file);
    else if (!HasFilterExtension(file, filter))
        problem = QStringLiteral("This File must be %1!\r\n\r\n%2")
                      .arg(kind == TBookMediaKind::Audio ? QStringLiteral("an audio file")
                                                         : QStringLiteral("an image file"),
                           file);
    // Only the first problem found is shown, so a missing file with a wrong extension is told as
    // missing.
    if (problem.isEmpty())
        return true;
    prompter().MessageBox(problem, ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Warning);
    return false;
}

bool CheckPictureFile(const QString &file) { return CheckMediaFile(file, ImageDialogFilter(), TBookMediaKind::Image); }

bool CheckAudioFile(const QString &file)
{
    // The audio filter's patterns are upper case, but FilterExtensions lowers them, so "song.mp3"
    // passes.
    return CheckMediaFile(file, MediaDialogFilter(TBookMediaKind::Audio), TBookMediaKind::Audio);
}

void RememberMediaFolder(const QString &programIni, const QString &key, const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    // Nothing is written for an empty name; the folder is stored with a trailing slash, as
    // PickFiles stores it.
    if (!file.isEmpty() && !folder.isEmpty())
        IniFile(programIni).WriteString(QStringLiteral("Options"), key, IncludeTrailingSlash(folder));
}

QString ChooseMediaFile(const QString &caption, const QString &key, const QString &filter, const QString &current)
{
    const QStringList chosen = ChooseMediaFiles(caption, key, filter, current, false);
    return chosen.isEmpty() ? QString() : chosen.first();
}

QStringList ChooseMediaFiles(const QString &caption, const QString &key, const QString &filter,
                             const QString &current, bool multi)
{
    // LastPDFPath is the start folder when key has none stored and current names no existing
    // folder.
    return PickFiles(caption, filter, current, ProgramIniPath(), key, {QStringLiteral("LastPDFPath")}, multi);
}

QString BookFileOrTell(const TBookMediaResult &result, const QString &caption)
{
    if (!result.Ok && !result.ErrorText.isEmpty())
        prompter().MessageBox(result.ErrorText, caption, TMsgButtons::Ok, TMsgIcon::Error);
    // A failure with an empty text shows no box but still yields an empty path.
    return result.Ok ? result.File : QString();
}
