#include "book/ProjectLifecycle.h"

#include "book/BookFolderWay.h"
#include "book/BookRollback.h"
#include "book/BookSettingsKeys.h"
#include "book/GalleryPictures.h"
#include "book/ProgressSink.h"

#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/Folders.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "common/RunOwnedEntries.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kAppName = QStringLiteral("Quillora");
const QString kUntitled = QStringLiteral("Untitled Project");
const QString kProjectFilter = QStringLiteral("Quillora Project File (*.qlp);;All files (*)");

QString createDirectoryError(const QString &folder)
{
    return QStringLiteral("Create directory error!\r\n\r\n\"%1\"").arg(folder);
}

QString namePart(const QString &path) { return QFileInfo(path).fileName(); }
QString folderOf(const QString &path) { return IncludeTrailingSlash(QFileInfo(path).absolutePath()); }

// A book name as a file name: the characters no file name may hold become
// "_" (a title such as "Sales 2023/24"), blanks and dots at the ends go.
QString fileNameOf(const QString &bookName)
{
    QString name = bookName;
    for (QChar &c : name)
        if (c < QChar(' ') || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    static const QRegularExpression ends(QStringLiteral("^[\\s.]+|[\\s.]+$"));
    return name.remove(ends);
}

bool sameFolder(const QString &a, const QString &b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// Copies every entry of the book folder into target; the first failing
// entry ends the copy and is named in errorText.
bool copyBookFolder(const QString &source, const QString &target, QString *errorText)
{
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // What the old book keeps to undo its changes is no part of the new one.
        if (entry.fileName() == BookRollback::FolderName() || entry.fileName() == BookRollback::StagingFolderName())
            continue;
        bool ok;
        if (entry.isDir() && !entry.isSymLink())
            ok = CopyFolder(entry.filePath(), target);
        else
            ok = CopyFileOver(entry.filePath(), target + entry.fileName(), nullptr);
        if (!ok) {
            *errorText = QStringLiteral("The book could not be saved: \"%1\" could not be copied into \"%2\".")
                             .arg(entry.filePath(), target);
            return false;
        }
    }
    return true;
}

} // namespace

ProjectPaths ProjectPaths::Default()
{
    return {ProgramIniPath(), ProgramFolder() + "template/", RunFolder(), GetPersonalFolder()};
}

bool CopySettingsToProjectFile(const QString &source, const QString &target, BookPassword password,
                               QString *errorText)
{
    QByteArray bytes;
    if (QFileInfo::exists(source)) {
        bool ok = false;
        bytes = ReadBytesFile(source, &ok);
        if (!ok) {
            *errorText = QStringLiteral("The settings file \"%1\" could not be read.").arg(source);
            return false;
        }
    }
    // The FTP accounts stay with the program: users share project files.
    static const QRegularExpression accountSection(QStringLiteral("^FTPAccount\\d*$"),
                                                   QRegularExpression::CaseInsensitiveOption);
    QByteArray out = IniFile::WithoutSections(
        bytes, [](const QString &name) { return accountSection.match(name).hasMatch(); });
    // The program's settings hold the password last typed for some book; a
    // new book must not start locked with it.
    if (password == BookPassword::Drop)
        out = IniFile::WithoutKeys(out, QStringLiteral("Settings"), BookOnlySettingKeys());
    QString writeError;
    if (!WriteBytesFile(target, out, &writeError)) {
        *errorText = QStringLiteral("The project file \"%1\" could not be written.").arg(target);
        return false;
    }
    return true;
}

ProjectLifecycle::ProjectLifecycle(BookDocument &book, ProjectPaths paths) : m_book(book), m_paths(std::move(paths))
{
    m_captionFollowsMark = QObject::connect(&m_book, &BookDocument::modifiedChanged, [this] { UpdateCaption(); });
}

ProjectLifecycle::~ProjectLifecycle() { QObject::disconnect(m_captionFollowsMark); }

QString ProjectLifecycle::UntitledProjectFolder() const
{
    return m_paths.tempFolder + "quillora/template/";
}

// ---- caption --------------------------------------------------------------

void ProjectLifecycle::SetModified(bool modified)
{
    // A changed mark that changes brings the caption along; the caption
    // also names the project file, so it is shown afresh either way.
    if (m_book.Modified() == modified)
        UpdateCaption();
    else
        m_book.SetModified(modified);
}

QString ProjectLifecycle::Caption() const
{
    QString caption = kAppName + " - " + (m_book.ProjectFile().isEmpty() ? kUntitled : namePart(m_book.ProjectFile()));
    if (m_book.Modified() && !caption.endsWith('*'))
        caption += " *";
    return caption;
}

void ProjectLifecycle::UpdateCaption()
{
    if (hooks.CaptionChanged)
        hooks.CaptionChanged(Caption());
}

void ProjectLifecycle::showError(const QString &text) const
{
    prompter().MessageBox(text, Caption(), TMsgButtons::Ok, TMsgIcon::Error);
}

// ---- working folder ---------------------------------------------------------

bool ProjectLifecycle::PrepareWorkingFolder(QString *errorText)
{
    const QString folder = UntitledProjectFolder();
    m_book.SetProjectFolder(folder);
    // No run folder (it could not be made): never a folder relative to the current one.
    if (m_paths.tempFolder.isEmpty() || !QDir().mkpath(folder)) {
        if (errorText)
            *errorText = createDirectoryError(folder);
        return false;
    }
    // The template folder lands as <temp>quillora/template/, over what is there.
    // Without it the book would have no player to publish.
    if (QFileInfo(m_paths.templateFolder).isDir() && !CopyFolder(m_paths.templateFolder, m_paths.tempFolder + "quillora/")) {
        if (errorText)
            *errorText = createDirectoryError(folder);
        return false;
    }
    // A new book starts with the double-page player.
    QFile::remove(folder + "smain.html");
    return true;
}

// ---- the save question ----------------------------------------------------

bool ProjectLifecycle::QuerySaveChanges()
{
    if (!m_book.Modified())
        return true;
    const QString name = m_book.ProjectFile().isEmpty() ? kUntitled : namePart(m_book.ProjectFile());
    const TMsgResult answer =
        prompter().MessageBox(QStringLiteral("The project %1 has changed.\r\n\r\nDo you want to save the changes?").arg(name),
                              Caption(), TMsgButtons::YesNoCancel, TMsgIcon::Warning);
    switch (answer) {
    case TMsgResult::Yes:
        // A save that was cancelled or failed keeps the book open.
        return SaveProject();
    case TMsgResult::No:
        return true;
    default:
        return false;
    }
}

bool ProjectLifecycle::CanClose()
{
    if (!QuerySaveChanges())
        return false;
    discardUnsavedChanges();
    return true;
}

void ProjectLifecycle::discardUnsavedChanges()
{
    QString error;
    if (!BookRollback(m_book).Restore(&error))
        showError(QStringLiteral("The book could not be put back as it was saved:\r\n\r\n%1").arg(error));
}

// ---- close and open -------------------------------------------------------

bool ProjectLifecycle::CloseProject()
{
    // Cancel leaves the window as it was, a running preview with it.
    if (!QuerySaveChanges())
        return false;
    if (hooks.StopPreview)
        hooks.StopPreview();
    // Leaving the book: a saved book's folder goes back to its last save.
    discardUnsavedChanges();
    SaveRecentProjects();

    const QString untitled = UntitledProjectFolder();
    if (QFileInfo(untitled).isDir())
        ClearFolder(untitled);

    QString error;
    const bool prepared = PrepareWorkingFolder(&error);
    m_book.Close();
    if (!prepared) {
        showError(error);
        return false;
    }

    LoadRecentProjects();
    SetModified(false);
    return true;
}

void ProjectLifecycle::OpenProject(const QString &name)
{
    // One file, one path: the book, its records' files and the recent list
    // all take it absolute, however it was named.
    const QString path = AbsoluteProjectPath(name);
    SetModified(false);
    if (!CloseProject())
        return;
    offerLastSavedState(path);
    BusyScope busy(hooks.SetBusy);
    m_book.Open(path, objectLoadContext());
    SetModified(false);
}

void ProjectLifecycle::offerLastSavedState(const QString &projectFile)
{
    BookRollback rollback(BookDocument::ProjectFolderOf(projectFile));
    if (!rollback.Pending())
        return;
    const TMsgResult answer = prompter().MessageBox(
        QStringLiteral("The book %1 holds changes that were never saved: Quillora ended without closing it.\r\n\r\n"
                       "Do you want to restore the book as it was last saved?")
            .arg(namePart(projectFile)),
        Caption(), TMsgButtons::YesNo, TMsgIcon::Warning);
    if (answer != TMsgResult::Yes) {
        rollback.Forget();
        return;
    }
    QString error;
    if (!rollback.Restore(&error))
        showError(QStringLiteral("The book could not be put back as it was saved:\r\n\r\n%1").arg(error));
}

PageObjectLoadContext ProjectLifecycle::objectLoadContext() const
{
    return hooks.ObjectLoadContext ? hooks.ObjectLoadContext() : PageObjectLoadContext{};
}

void ProjectLifecycle::LoadBookObjects()
{
    if (m_book.ProjectFile().isEmpty())
        return;
    BusyScope busy(hooks.SetBusy);
    m_book.LoadObjects(objectLoadContext());
}

void ProjectLifecycle::OpenProjectDialog()
{
    if (!QuerySaveChanges())
        return;
    IniFile programIni(m_paths.programIni);
    const QString start = programIni.ReadString("Main", "LastProjectPath", m_book.ProjectFolder());
    const QStringList chosen = prompter().OpenFiles("Select Quillora Project File (*.qlp)", start, kProjectFilter, false);
    if (chosen.isEmpty() || SameProjectPath(chosen.first(), m_book.ProjectFile()))
        return;
    const QString path = AbsoluteProjectPath(chosen.first());
    SaveRecentProjects();
    OpenProject(path);
    LoadRecentProjects();
    programIni.WriteString("Main", "LastProjectPath", folderOf(path));
}

void ProjectLifecycle::openExistingProject(const QString &name)
{
    const QString path = AbsoluteProjectPath(name);
    if (QFileInfo(path).isFile())
        OpenProject(path);
    else
        prompter().MessageBox(QStringLiteral("File is not found!\r\n\r\n%1").arg(path), Caption(), TMsgButtons::Ok,
                              TMsgIcon::Warning);
}

void ProjectLifecycle::OpenRecentProject(const QString &path)
{
    if (path.isEmpty() || SameProjectPath(path, m_book.ProjectFile()))
        return;
    if (!QuerySaveChanges())
        return;
    openExistingProject(path);
}

void ProjectLifecycle::OpenProjectFromCommandLine(const QStringList &arguments)
{
    const QString path = arguments.isEmpty() ? QString() : arguments.first().trimmed();
    if (path.isEmpty())
        return;
    openExistingProject(path);
}

// ---- saving ---------------------------------------------------------------

QString ProjectLifecycle::BookName() const
{
    if (!m_book.ProjectFile().isEmpty())
        return QFileInfo(m_book.ProjectFile()).completeBaseName();
    return m_book.BookName();
}

QString ProjectLifecycle::SaveDialogStartPath() const
{
    QString folder = IniFile(m_paths.programIni).ReadString("Main", "LastProjectPath", QString());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = m_paths.personalFolder;
    const QString name = fileNameOf(BookName());
    if (name.isEmpty())
        return folder;
    return IncludeTrailingSlash(folder) + name + ".qlp";
}

QString ProjectLifecycle::askProjectFileName() const
{
    QString path = prompter().SaveFile(QString(), SaveDialogStartPath(), kProjectFilter, "qlp");
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += ".qlp";
    return AbsoluteProjectPath(path);
}

bool ProjectLifecycle::SaveProject()
{
    QString error;
    if (!m_book.ProjectFile().isEmpty()) {
        if (!SaveProjectTo(m_book.ProjectFile(), QString(), &error)) {
            showError(error);
            return false;
        }
        SetModified(false);
        return true;
    }
    const QString path = askProjectFileName();
    if (path.isEmpty())
        return false;
    IniFile(m_paths.programIni).WriteString("Main", "LastProjectPath", folderOf(path));
    if (!SaveProjectTo(path, m_paths.programIni, &error)) {
        showError(error);
        return false;
    }
    SetModified(false);
    listSavedProject();
    return true;
}

bool ProjectLifecycle::SaveProjectAs()
{
    IniFile programIni(m_paths.programIni);
    const QString path = askProjectFileName();
    if (path.isEmpty())
        return false;
    SaveRecentProjects();
    // A saved book keeps its own settings; only a new one starts from the program's.
    const QString settings = !m_book.ProjectFile().isEmpty() && QFileInfo(m_book.ProjectFile()).isFile()
                                 ? m_book.ProjectFile()
                                 : m_paths.programIni;
    QString error;
    const bool saved = SaveProjectTo(path, settings, &error);
    if (saved)
        SetModified(false);
    else
        showError(error);
    programIni.WriteString("Main", "LastProjectPath", folderOf(path));
    if (saved)
        listSavedProject();
    else
        LoadRecentProjects();
    return saved;
}

bool ProjectLifecycle::SaveProjectTo(const QString &path, const QString &settingsSource, QString *errorText)
{
    QString dummy;
    QString &error = errorText ? *errorText : dummy;
    const QString newFolder = BookDocument::ProjectFolderOf(path);
    const QString oldFolder = m_book.ProjectFolder();
    const QString oldSavedFolder = m_book.ProjectFile().isEmpty() ? QString() : oldFolder;

    // 0. The documents go only into folders of the book's own.
    error = LinkedWayText(newFolder, QStringList{newFolder + "data/"} + GalleryPicturePaths(m_book, newFolder));
    if (!error.isEmpty())
        return false;

    // 1. The book folder, copied first so that a failure leaves the book as it was.
    const bool createdFolder = !QFileInfo(newFolder).isDir();
    if (createdFolder && !QDir().mkpath(newFolder)) {
        error = createDirectoryError(newFolder);
        return false;
    }
    auto undoFolder = [&] {
        if (createdFolder)
            RemoveEntry(newFolder);
    };
    if (!sameFolder(oldFolder, newFolder) && QFileInfo(oldFolder).isDir()
        && !copyBookFolder(oldFolder, newFolder, &error)) {
        undoFolder();
        return false;
    }

    // 2. A new project file from the settings.
    const BookPassword password =
        settingsSource == m_paths.programIni ? BookPassword::Drop : BookPassword::Keep;
    if (!settingsSource.isEmpty() && !CopySettingsToProjectFile(settingsSource, path, password, &error)) {
        undoFolder();
        return false;
    }

    // 3. The book now lives there.
    m_book.MoveTo(path);

    // 4. Its sections, once the galleries name the book's own pictures.
    if (!CopyGalleryPicturesAtSave(m_book, &error))
        return false;
    IniFile project(path);
    if (!project.WriteInteger("Flipbook", "PageCount", m_book.PageCount())) {
        error = QStringLiteral("The project file \"%1\" could not be written.").arg(path);
        return false;
    }
    {
        BusyScope busy(hooks.SetBusy);
        if (!SavePageObjectSections(m_book, project, &error))
            return false;
    }

    // 5. The data documents of the book folder.
    if (hooks.WriteDataDocuments) {
        const QString startPage = hooks.WriteDataDocuments();
        if (!startPage.isEmpty())
            m_book.SetStartPage(startPage);
    }

    // 6. The folder on disk is the saved book now. Saved under a new name,
    // the old book keeps the state of its own last save.
    if (!oldSavedFolder.isEmpty() && !sameFolder(oldSavedFolder, newFolder)) {
        QString restoreError;
        if (!BookRollback(oldSavedFolder).Restore(&restoreError))
            qWarning().noquote() << "The old book could not be put back as it was saved:" << restoreError;
    }
    BookRollback(newFolder).Forget();
    return true;
}

// ---- recent projects ------------------------------------------------------

void ProjectLifecycle::SaveRecentProjects()
{
    IniFile programIni(m_paths.programIni);
    m_recent.Save(programIni, m_book.ProjectFile());
}

void ProjectLifecycle::listSavedProject()
{
    SaveRecentProjects();
    LoadRecentProjects();
}

void ProjectLifecycle::LoadRecentProjects()
{
    m_recent.Load(IniFile(m_paths.programIni));
    if (hooks.RecentListChanged)
        hooks.RecentListChanged();
    if (hooks.EmbeddedQuickStart)
        hooks.EmbeddedQuickStart(m_recent.Entries().isEmpty());
}
