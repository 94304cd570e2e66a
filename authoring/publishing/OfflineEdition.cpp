/*
 * Builds the offline forms of a published book. MakeOfflineVersion copies the publication into an
 * emptied work folder and drops content/design. It hides the offline menu items, writes the player
 * documents script and zips the folder. With WantExe it then calls MakeOfflineExe, which appends
 * that ZIP and an offset trailer to a copy of the player program; afterwards it removes the work
 * folder and writes the download links with SetDownloadLinks. MakeMacApp builds an application
 * folder from the program's skeleton and a copy of the publication. Progress objects are polled
 * for the cancel between steps and between archive blocks.
 */
#include "publishing/OfflineEdition.h"

#include "book/PlayerDocumentsScript.h"
#include "book/ProgressSink.h"
#include "book/XmlDocumentFile.h"
#include "common/ArchiveOffsetTrailer.h"
#include "common/ConvertPublic.h"
#include "common/CopyFileOver.h"
#include "publishing/PublicationCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <tinyxml2.h>

bool HideOfflineMenuItems(const QString &bookFolder, QString *errorText)
{
    const QString file = IncludeTrailingSlash(bookFolder) + "data/bookinfo.xml";
    tinyxml2::XMLDocument doc;
    if (!LoadXmlDocument(doc, file, errorText))
        return false;
    tinyxml2::XMLElement *root = doc.FirstChildElement("bookinfo");
    tinyxml2::XMLElement *menu = root ? root->FirstChildElement("leftmenu") : nullptr;
    // Without a bookinfo root or a leftmenu there is nothing to hide: the file is not rewritten
    // and the call succeeds.
    if (!menu)
        return true;
    // Only the first child of each name is hidden; items already hidden are set again.
    for (const char *name : {"download", "email", "sns", "pdf", "close"})
        if (tinyxml2::XMLElement *item = menu->FirstChildElement(name))
            item->SetAttribute("visible", "false");
    return SaveXmlDocument(doc, file, errorText);
}

bool SetDownloadLinks(const QString &bookInfoFile, const QString &zipFile, const QString &exeFile)
{
    // A missing bookinfo.xml, like one without a bookinfo root, is success with nothing written.
    if (!QFileInfo::exists(bookInfoFile))
        return true;
    tinyxml2::XMLDocument doc;
    if (!LoadXmlDocument(doc, bookInfoFile))
        return false;
    tinyxml2::XMLElement *root = doc.FirstChildElement("bookinfo");
    if (!root)
        return true;
    const auto link = [](const QString &file) {
        // Example: "/out/offline/My Book.zip" becomes "offline/My Book.zip", and an empty name
        // sets the attribute to empty text, which removes any older link.
        return file.isEmpty() ? QString() : "offline/" + QFileInfo(file).fileName();
    };
    SetXmlAttribute(root, "zipUrl", link(zipFile));
    SetXmlAttribute(root, "exeUrl", link(exeFile));
    return SaveXmlDocument(doc, bookInfoFile);
}

namespace {

TPackageResult AppendArchive(const QString &zipFile, const QString &exeFile, IProgress *progress, QString *errorText)
{
    QFile zip(zipFile);
    QFile exe(exeFile);
    // The player copy is opened for reading and writing so that the archive can follow its last
    // byte. When the archive is open, the error text comes from the package, otherwise from the
    // archive.
    if (!zip.open(QIODevice::ReadOnly) || !exe.open(QIODevice::ReadWrite)) {
        *errorText = zip.isOpen() ? exe.errorString() : zip.errorString();
        return TPackageResult::Failed;
    }
    // The player's size is where the archive starts; the trailer records it.
    const qint64 playerSize = exe.size();
    if (!exe.seek(playerSize)) {
        *errorText = exe.errorString();
        return TPackageResult::Failed;
    }
    while (!zip.atEnd()) {
        const QByteArray block = zip.read(8192);
        if (block.isEmpty() && zip.error() != QFileDevice::NoError) {
            *errorText = zip.errorString();
            return TPackageResult::Failed;
        }
        // Past Qt's buffer, so that a full disk is told as such.
        QString reason;
        if (!WriteToDescriptor(exe.handle(), block.constData(), block.size(), &reason)) {
            *errorText = "Cannot write " + exeFile + ": " + reason;
            return TPackageResult::Failed;
        }
        if (progress) {
            progress->LetEventsRun();
            // A cancel returns at once, and MakeOfflineExe then removes the part-written package.
            if (progress->Cancelled())
                return TPackageResult::Cancelled;
        }
    }
    const QByteArray trailer = ArchiveOffsetTrailer(playerSize);
    QString reason;
    // An empty trailer also counts as a failure; its reason is then empty, so the package file's
    // own error text is reported.
    if (trailer.isEmpty() || !WriteToDescriptor(exe.handle(), trailer.constData(), trailer.size(), &reason)) {
        *errorText = "Cannot write " + exeFile + ": " + (reason.isEmpty() ? exe.errorString() : reason);
        return TPackageResult::Failed;
    }
    return TPackageResult::Made;
}

} // namespace

TPackageResult MakeOfflineExe(const QString &playerProgram, const QString &zipFile, const QString &exeFile,
                              IProgress *progress, QString *errorText)
{
    QString error;
    TPackageResult result = TPackageResult::Failed;
    // The archive must be a file whose suffix is "zip" in any case. CopyFileOver replaces any
    // older exeFile, and the archive is appended only when that copy succeeded.
    if (!QFileInfo(zipFile).isFile() || QFileInfo(zipFile).suffix().toLower() != "zip")
        error = "No archive " + zipFile;
    else if (!QFileInfo(playerProgram).isFile())
        error = "The offline player " + playerProgram + " is missing";
    else if (CopyFileOver(playerProgram, exeFile, &error))
        result = AppendArchive(zipFile, exeFile, progress, &error);
    if (result != TPackageResult::Made) {
        // Whether the package failed or was cancelled, its file is removed; a cancel leaves the
        // error text empty.
        QFile::remove(exeFile);
        if (errorText)
            *errorText = result == TPackageResult::Cancelled ? QString() : "Fail to create offline version!\r\n\r\n" + error;
        return result;
    }
    // This is mode 0755: the owner reads, writes and runs the file, and the group and others read
    // and run it.
    QFile::setPermissions(exeFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return result;
}

TOfflineResult MakeOfflineVersion(const TOfflineInput &input, IProgress *progress)
{
    TOfflineResult result;
    const QString work = IncludeTrailingSlash(input.WorkFolder);
    // OutputFolder is joined without adding a slash, so it must already end with one.
    const QString offline = input.OutputFolder + "offline/";
    // Never a folder relative to the current one: the work folder is emptied.
    if (work.isEmpty() || !QDir().mkpath(work) || !QDir().mkpath(offline)) {
        result.Failures << "Offline version: Create directory error!";
        return result;
    }
    // Emptying the folder before the copy keeps files from an earlier run out of the archive.
    ClearFolder(work);
    QString error;
    // The package is a Linux program: named after the book, without ".exe".
    const QString exeName = offline + MakeValidFileName(input.BookTitle);
    const QString zipName = exeName + ".zip";
    // The earlier archive and package are removed first, so a failed run cannot leave an old file
    // that gets linked.
    QFile::remove(zipName);
    QFile::remove(exeName);
    // The publication's offline folder is not copied, so the archive never holds earlier offline
    // packages.
    if (!CopyPublicationEntries(input.OutputFolder, work, {"offline"}, &error)) {
        result.Failures << "Offline version: " + error;
        RemoveFolder(work);
        return result;
    }
    RemoveFolder(work + "content/design");
    // A program file on Linux carries no icon: the chosen icon travels in the
    // archive, and the offline player shows it on its window.
    if (!input.IconFile.isEmpty() && !CopyFileOver(input.IconFile, work + kOfflineIconName, &error))
        result.Failures << "Offline version: the custom icon: " + error;
    // The icon, menu and script failures are recorded, but the archive is still made.
    if (!HideOfflineMenuItems(work, &error))
        result.Failures << "Offline version: the menu items stay visible: " + error;
    if (!WritePlayerDocumentsScript(work, &error))
        result.Failures << "Offline version: " + error;
    if (progress)
        progress->LetEventsRun();
    // zipMade is set inside the condition below and holds whether this run's ZipFolder succeeded.
    // With WantExe the package is built from that archive even when WantZip is false.
    bool zipMade = false;
    if (progress && progress->Cancelled()) {
        result.Cancelled = true;
    } else if (!(zipMade = ZipFolder(work, zipName, &error))) {
        result.Failures << "Offline archive: " + error;
    } else if (input.WantExe) {
        switch (MakeOfflineExe(input.PlayerProgram, zipName, exeName, progress, &error)) {
        case TPackageResult::Made:
            result.ExeFile = exeName;
            break;
        case TPackageResult::Cancelled:
            result.Cancelled = true;
            break;
        case TPackageResult::Failed:
            result.Failures << error;
            break;
        }
    }
    // The work folder is the run's alone: nothing of it stays in the temporary folder.
    RemoveFolder(work);
    // Only an archive this run made is linked: something else of its name
    // (an older archive, a folder) is not the book.
    if (input.WantZip && !result.Cancelled && zipMade)
        result.ZipFile = zipName;
    else if (zipMade)
        QFile::remove(zipName);
    // An archive made only for the package is removed when no ZIP was wanted, and on a cancel. On
    // a cancel the package goes too and no link is written.
    if (result.Cancelled) {
        QFile::remove(exeName);
        result.ExeFile.clear();
        return result;
    }
    // Only what this run kept is linked; an empty ZipFile or ExeFile writes an empty link.
    if (!SetDownloadLinks(input.OutputFolder + "data/bookinfo.xml", result.ZipFile, result.ExeFile))
        result.Failures << "The download links could not be written into data/bookinfo.xml";
    return result;
}

bool MakeMacApp(const QString &outputFolder, const QString &programFolder, const QString &bookTitle,
                QString *errorText)
{
    const QString app = outputFolder + "offline/" + MakeValidFileName(bookTitle) + ".app";
    const QString skeleton = programFolder + "data/Contents";
    const QString templateFolder = app + "/Contents/Resources/template/";
    QString error;
    // The application folder is rebuilt from scratch on each call.
    RemoveFolder(app);
    // When the skeleton folder is missing, the comma expression sets error and yields false.
    bool ok = QFileInfo(skeleton).isDir() || (error = "The application skeleton " + skeleton + " is missing", false);
    // Each step runs only after the previous one succeeded. The mkpath and CopyFolder failures set
    // no error, so they are reported as "Cannot make" followed by the application folder.
    ok = ok && QDir().mkpath(app) && CopyFolder(skeleton, app);
    ok = ok && QDir().mkpath(templateFolder) && CopyPublicationEntries(outputFolder, templateFolder, {"offline"}, &error);
    ok = ok && HideOfflineMenuItems(templateFolder, &error) && WritePlayerDocumentsScript(templateFolder, &error);
    if (!ok) {
        // A partly built application folder is removed.
        RemoveFolder(app);
        if (errorText)
            *errorText = error.isEmpty() ? "Cannot make " + app : error;
    }
    return ok;
}
