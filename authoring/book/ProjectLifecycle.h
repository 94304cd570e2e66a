// Creating, opening, saving and closing books; the untitled working folder;
// the window caption with its changed mark; the recent projects.
//
// A book lives in its project file (an INI file "Name.qlp", begun as a copy
// of the program settings file) and the project folder "Name/" beside it.
// Before its first save it lives in the untitled working folder
// <temporary folder>quillora/template/, seeded from the program's template.
//
// The class changes the book through its BookDocument, whose signals tell
// the window that a book was opened or closed; it talks to the user only
// through the prompter, and asks the window for what it needs (the caption
// shown, the data documents written, ...) through the hooks, each of which
// may be left empty.
#pragma once

#include "book/BookDocument.h"
#include "book/PageObjectSections.h"
#include "book/Prompter.h"
#include "book/RecentProjects.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>

// Where the life cycle finds the program's files and the user's folders.
struct ProjectPaths
{
    QString programIni;      // the program settings file
    QString templateFolder;  // seed of a new book, trailing "/"
    QString tempFolder;      // this run's own temporary folder (RunFolder), trailing "/"
    QString personalFolder;  // the user's documents folder, trailing "/"

    // The running program's folders (ProgramIniPath, ProgramFolder()+"template/", ...).
    static ProjectPaths Default();
};

// What the life cycle asks of the window. Empty hooks do nothing.
struct ProjectHooks
{
    std::function<void(const QString &caption)> CaptionChanged;  // window caption and application title
    std::function<void()> StopPreview;          // Preview mode: stop and drop the preview player
    // Writes the data documents of the book folder (sounds, hotlinks, videos,
    // buttons, slideshow, then bookinfo.xml); returns the start page, empty
    // to keep the book's StartPage().
    std::function<QString()> WriteDataDocuments;
    std::function<void()> RecentListChanged;    // menu items and welcome rows follow Recent()
    std::function<void(bool show)> EmbeddedQuickStart;  // shown when no recent project exists
    // What the page-object loaders need from the window (icon origin, caption, hotlinks.xml).
    std::function<PageObjectLoadContext()> ObjectLoadContext;
    // Loading or saving many records is under way (the window's wait cursor).
    std::function<void(bool busy)> SetBusy;
};

class ProjectLifecycle
{
public:
    explicit ProjectLifecycle(BookDocument &book, ProjectPaths paths = ProjectPaths::Default());
    ~ProjectLifecycle();
    ProjectLifecycle(const ProjectLifecycle &) = delete;
    ProjectLifecycle &operator=(const ProjectLifecycle &) = delete;

    ProjectHooks hooks;

    BookDocument &Book() { return m_book; }
    const ProjectPaths &Paths() const { return m_paths; }
    const RecentProjects &Recent() const { return m_recent; }

    // <temporary folder>quillora/template/
    QString UntitledProjectFolder() const;

    // The only way to change the changed mark; also refreshes the caption.
    void SetModified(bool modified);
    QString Caption() const;
    void UpdateCaption();

    // Makes the untitled working folder the book folder and seeds it from the
    // template. False with "Create directory error!..." when it cannot be made.
    [[nodiscard]] bool PrepareWorkingFolder(QString *errorText);

    // The save question, asked only while the book is changed. True to go
    // on: No, or Yes followed by a completed save.
    bool QuerySaveChanges();

    // Asks about unsaved changes, then resets to an empty untitled book (the
    // document tells closed); false when the user cancelled (or the working
    // folder cannot be made).
    bool CloseProject();
    // Opens a project file without asking (the document tells opened).
    void OpenProject(const QString &path);  // kept by its absolute path
    // The Open command: save question, file dialog, open.
    void OpenProjectDialog();
    // An entry of the recent list (menu item or welcome row).
    void OpenRecentProject(const QString &path);
    // The project named by the first program argument, when there is one.
    void OpenProjectFromCommandLine(const QStringList &arguments);

    // The book's name: the project file's base name, else the name the
    // import gave the untitled book.
    QString BookName() const;
    // Where the save dialog opens: the last project folder ([Main]
    // LastProjectPath, when it still exists), else the documents folder,
    // with the book's name as the file name when it has one.
    QString SaveDialogStartPath() const;

    // Save: asks for a file name while the book is untitled. True when saved.
    bool SaveProject();
    // Save As: always asks. True when saved.
    bool SaveProjectAs();
    // Writes the book into the project file path and its folder. When
    // settingsSource is given, the project file is made anew from it first
    // (without the FTP account sections). False with the reason on failure,
    // also when the data folder (or the gallery pictures' folder) there lies
    // behind a link (book/BookFolderWay.h); the book then stays where and as
    // it was.
    [[nodiscard]] bool SaveProjectTo(const QString &path, const QString &settingsSource, QString *errorText);

    // The window may close: no changes, No (the book's folder is put back
    // as it was saved), or Yes and saved.
    bool CanClose();

    // Loads the page objects of the project file into the (empty) lists.
    void LoadBookObjects();

    void SaveRecentProjects();
    void LoadRecentProjects();
    bool IsNotInRecentList(const QString &path) const { return m_recent.IsNotInRecentList(path); }

private:
    // A saved book's folder back as it was at its last save (the answer No).
    void discardUnsavedChanges();
    // Changes left by a program that did not end: restore the last save (Yes) or keep them (No).
    void offerLastSavedState(const QString &projectFile);
    // Opens the project file, or says that it is not found.
    void openExistingProject(const QString &path);
    // A book saved under a new name heads the recent list at once (menu and
    // welcome rows follow through RecentListChanged).
    void listSavedProject();
    QString askProjectFileName() const;
    void showError(const QString &text) const;

    PageObjectLoadContext objectLoadContext() const;

    BookDocument &m_book;
    ProjectPaths m_paths;
    RecentProjects m_recent;
    QMetaObject::Connection m_captionFollowsMark;
};

// Whether a copied settings file keeps the book password keys of its Settings section.
enum class BookPassword { Keep, Drop };

// Copies a settings file to a new project file, leaving out the FTP account
// sections ([FTPAccount], [FTPAccount<n>]): users share project files, and
// the accounts hold passwords. With BookPassword::Drop (a new book made from
// the program settings) the Settings keys Password and PasswordProtection
// are left out too. A missing source gives an empty file.
[[nodiscard]] bool CopySettingsToProjectFile(const QString &source, const QString &target, BookPassword password,
                                             QString *errorText);
