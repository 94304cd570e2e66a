// The open book as one object: its pages, page objects, project file,
// folders, settings and changed mark. Whatever changes the book goes
// through it, and it tells its observers (the window, the spread view, the
// tool box, the window-less conversion) with its signals, named after what
// happened.
#pragma once

#include "book/BookState.h"
#include "book/ObjectPlacement.h"
#include "book/PageObjectSections.h"

#include <QObject>
#include <QString>

class BookDocument : public QObject, public BookState
{
    Q_OBJECT

public:
    explicit BookDocument(QObject *parent = nullptr);

    // The project folder of a project file: its path without the extension, plus "/".
    static QString ProjectFolderOf(const QString &projectFile);

    // Pages counted in, or taken back, while an import runs; the import
    // marks the book changed once it ends. pagesChanged when the count differs.
    void SetPageCount(int count);
    // The pages were reordered or some deleted; count is how many are left.
    // pagesChanged even at the same count (other pages stand there), and
    // the book is changed.
    void PagesEdited(int count);
    // A page object was added, edited, moved or removed (id 0: several of
    // its kind). objectsChanged, and the book is changed.
    void ObjectsEdited(ObjectKind kind, int id);
    // The changed mark; modifiedChanged when it differs.
    void SetModified(bool modified);

    // The untitled book's working folder, and the pages, design and data
    // folders in it. The book is not marked changed.
    void SetProjectFolder(const QString &folder);
    // Settings kept with the book: the page the player opens on, the last
    // imported file, the name an import gave the untitled book. None of
    // them marks the book changed.
    void SetStartPage(const QString &page);
    void SetLastSourceFile(const QString &file);
    void SetBookName(const QString &name);

    // The page-object lists, for the functions that add, remove, reorder or
    // clear records (book/ObjectRecords.h, PageObjectSections.h,
    // PageObjectXml.h, PageRemap.h). An edit is followed by ObjectsEdited, a
    // page remap by PagesEdited; loading, an import's links and clearing
    // with the book tell nothing of their own.
    PageObjectRecords &EditObjects() { return FObjects; }

    // The book of a project file (kept by its absolute path, as MoveTo
    // keeps it): it lives at the file and its folder, with
    // the file's page count and, when it has pages, its page objects read
    // with context; its name is the title of its data/bookinfo.xml and its
    // start page its StartPageNumber setting. Unchanged; then opened.
    void Open(const QString &projectFile, const PageObjectLoadContext &context);
    // Appends the page objects of the project file (none while untitled).
    void LoadObjects(const PageObjectLoadContext &context);
    // The book was saved as projectFile: it lives there now, and the
    // records' files inside the old folder are named in the new one.
    void MoveTo(const QString &projectFile);
    // An empty untitled book: no project file, name, pages or page objects,
    // the first spread, unchanged; then closed.
    void Close();

signals:
    void pagesChanged();
    void objectsChanged(ObjectKind kind, int id);
    void modifiedChanged(bool modified);
    void opened();
    void closed();
};
