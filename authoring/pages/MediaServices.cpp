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
    if (QDir().mkpath(folder))
        return true;
    prompter().MessageBox(CreateDirectoryErrorText(folder), ApplicationTitle(), TMsgButtons::Ok, TMsgIcon::Error);
    return false;
}

bool CheckMediaFile(const QString &file, const QString &filter, const QString &kind)
{
    QString problem;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        problem = QStringLiteral("File is not found!\r\n\r\n%1");
    else if (!HasFilterExtension(file, filter))
        problem = QStringLiteral("File must be ") + kind + QStringLiteral("!\r\n\r\n%1");
    if (problem.isEmpty())
        return true;
    prompter().MessageBox(QStringLiteral("This ") + problem.arg(file), ApplicationTitle(), TMsgButtons::Ok,
                          TMsgIcon::Warning);
    return false;
}

bool CheckPictureFile(const QString &file)
{
    return CheckMediaFile(file, ImageDialogFilter(), QStringLiteral("an image file"));
}

bool CheckAudioFile(const QString &file)
{
    return CheckMediaFile(file, MediaDialogFilter(TBookMediaKind::Audio), QStringLiteral("an audio file"));
}

void RememberMediaFolder(const QString &programIni, const QString &key, const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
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
    return PickFiles(caption, filter, current, ProgramIniPath(), key, {QStringLiteral("LastPDFPath")}, multi);
}

QString BookFileOrTell(const TBookMediaResult &result, const QString &caption)
{
    if (!result.Ok && !result.ErrorText.isEmpty())
        prompter().MessageBox(result.ErrorText, caption, TMsgButtons::Ok, TMsgIcon::Error);
    return result.Ok ? result.File : QString();
}
