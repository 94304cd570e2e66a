/*
 * Opening a project file fills the book's folders, page count, name, start page and page objects.
 * Moving it after a save renames its folders and the records' paths, and closing it empties it.
 * The setters used while an import runs change a field and signal only when the value differs. The
 * edit entry points always signal and set the changed mark. Open and Close emit opened or closed
 * before clearing the changed mark, so observers see the new book before any
 * modifiedChanged(false).
 */
#include "book/BookDocument.h"

#include "book/BookConfig.h"
#include "book/RecentProjects.h"
#include "common/IniFile.h"

BookDocument::BookDocument(QObject *parent) : QObject(parent) {}

QString BookDocument::ProjectFolderOf(const QString &projectFile)
{
    // A dot counts as an extension only after the last slash: "/b/flip.prj" gives "/b/flip/",
    // while "/b/a.v2/proj" keeps its dotted folder and gives "/b/a.v2/proj/".
    const int slash = projectFile.lastIndexOf('/');
    const int dot = projectFile.lastIndexOf('.');
    return (dot > slash ? projectFile.left(dot) : projectFile) + '/';
}

void BookDocument::SetPageCount(int count)
{
    // Same count: no signal, so observers do not redraw for nothing.
    if (FPageCount == count)
        return;
    FPageCount = count;
    emit pagesChanged();
}

void BookDocument::PagesEdited(int count)
{
    FPageCount = count;
    emit pagesChanged();
    SetModified(true);
}

void BookDocument::ObjectsEdited(ObjectKind kind, int id)
{
    emit objectsChanged(kind, id);
    SetModified(true);
}

void BookDocument::SetModified(bool modified)
{
    if (FProjectModified == modified)
        return;
    FProjectModified = modified;
    emit modifiedChanged(modified);
}

void BookDocument::SetProjectFolder(const QString &folder)
{
    // The trailing slash is made sure first, so the three sub-folders below are plain appends.
    FProjectFolder = folder.endsWith('/') ? folder : folder + '/';
    FPagesFolder = FProjectFolder + "content/pages/";
    FDesignFolder = FProjectFolder + "content/design/";
    FDataFolder = FProjectFolder + "data/";
}

void BookDocument::SetStartPage(const QString &page) { FStartPage = page; }

void BookDocument::SetLastSourceFile(const QString &file) { FLastSourceFile = file; }

void BookDocument::SetBookName(const QString &name) { FBookName = name; }

void BookDocument::Open(const QString &projectFile, const PageObjectLoadContext &context)
{
    // Absolute: the records' files are resolved against the book folder.
    FProjectFile = AbsoluteProjectPath(projectFile);
    SetProjectFolder(ProjectFolderOf(projectFile));
    // A missing [Flipbook] PageCount reads as 0, and then no page objects are loaded.
    FPageCount = IniFile(projectFile).ReadInteger("Flipbook", "PageCount", 0);
    // The title and start page the book was saved with: opening writes
    // nothing, and a later save keeps the title the player shows.
    FBookName = BookInfoRootAttribute(FDataFolder + "bookinfo.xml", "title").value_or(QString());
    FStartPage = BookStartPage(FProjectFile);
    if (FPageCount > 0)
        LoadObjects(context);
    emit opened();
    SetModified(false);
}

void BookDocument::LoadObjects(const PageObjectLoadContext &context)
{
    // An untitled book has no project file yet: its records are all in memory.
    if (FProjectFile.isEmpty())
        return;
    LoadPageObjectSections(*this, IniFile(FProjectFile), context);
}

void BookDocument::MoveTo(const QString &projectFile)
{
    // Taken before SetProjectFolder overwrites it, since the records' paths are rewritten from
    // this folder to the new one.
    const QString oldFolder = FProjectFolder;
    FProjectFile = AbsoluteProjectPath(projectFile);
    SetProjectFolder(ProjectFolderOf(projectFile));
    MoveRecordPaths(FObjects, oldFolder, FProjectFolder);
}

void BookDocument::Close()
{
    FProjectFile.clear();
    FLastSourceFile.clear();
    FBookName.clear();
    FPageCount = 0;
    ClearPageObjectRecords(FObjects);
    emit closed();
    SetModified(false);
}
