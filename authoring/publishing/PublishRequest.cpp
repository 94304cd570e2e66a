/*
 * Turns the publish panel's choices into pipeline options. PublishIconFile checks the icon first.
 * Only when it passes does PublishOptionsFromChoices fill a whole TPublishOptions and copy it out,
 * so a refused icon leaves *options untouched.
 */
#include "publishing/PublishRequest.h"

#include "book/BookState.h"
#include "book/ImportSettings.h"
#include "common/AppPaths.h"

#include <QFileInfo>

bool PublishIconFile(const TPublishChoices &choices, QString *iconFile, QString *errorText)
{
    // Cleared first so that every return, the early ones included, reports no icon unless a
    // checked file was accepted.
    iconFile->clear();
    // Only a package (offline or Mac) carries an icon.
    if (!(choices.CreateOfflineVersion || choices.CreateMacApp) || !choices.CustomIcon)
        return true;
    // An empty name is caught before the existence check, so the user is asked to choose a file
    // rather than told that an empty path was not found.
    if (choices.IconFileName.isEmpty()) {
        *errorText = QStringLiteral("Please select an icon file.\r\n\r\nIf you don't want a custom icon for the "
                                    "offline edition, please uncheck \"Custom Icon\" item.");
        return false;
    }
    if (!QFileInfo::exists(choices.IconFileName)) {
        *errorText = QStringLiteral("File is not found!\r\n\r\n%1").arg(choices.IconFileName);
        return false;
    }
    *iconFile = choices.IconFileName;
    return true;
}

bool PublishOptionsFromChoices(const BookState &book, const QString &bookName, const QString &outputFolder,
                               const TPublishChoices &choices, int commandLineMode, TPublishOptions *options, QString *errorText)
{
    QString iconFile;
    if (!PublishIconFile(choices, &iconFile, errorText))
        return false;
    TPublishOptions o;
    o.SourceFolder = book.ProjectFolder();
    // The trailing slash is added before PublicationFolder picks the sub-folder from the book name
    // and the mode.
    o.OutputFolder = PublicationFolder(IncludeTrailingSlash(outputFolder), bookName, commandLineMode);
    o.BookTitle = bookName;
    o.SettingsFile = ImportSettingsFile(book);
    o.IconFile = iconFile;
    o.Mode = commandLineMode;
    o.MakeExe = choices.CreateOfflineVersion;
    o.MakeMacApp = choices.CreateMacApp;
    o.IncludeMobile = choices.CreateiPadVersion;
    // The formats count only under the e-book switch: CreateEPub true with CreateEBook false gives
    // MakeEpub false.
    o.MakeEpub = choices.CreateEBook && choices.CreateEPub;
    o.MakeMobi = choices.CreateEBook && choices.CreateMobi;
    o.PageCount = book.PageCount();
    *options = o;
    return true;
}
