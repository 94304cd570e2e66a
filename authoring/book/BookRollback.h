// Keeps the folder of a saved book reversible until its next save. The
// first change after a save lists the folder's entries and copies its data
// documents into <book folder>/.rollback/; a file that a change replaces or
// deletes is moved (renamed) there, once. Restore takes the folder back to
// the listed state: what was added goes, what was moved aside comes back.
// Save forgets the area. An area found when the book opens was left by a
// program that did not end; the user chooses which state to keep.
//
// The untitled book needs none of it (its folder is thrown away): for it
// SetAside only deletes and everything else does nothing.
#pragma once

#include "book/BookState.h"

#include <QSet>
#include <QString>

class BookRollback
{
public:
    // The book's folder when it has a project file, else none.
    explicit BookRollback(const BookState &book);
    // folder empty: an untitled book.
    explicit BookRollback(const QString &bookFolder);

    static QString FolderName() { return QStringLiteral(".rollback"); }
    // Where imports make their pages before they move in (pages/ImportStaging.h).
    static QString StagingFolderName() { return QStringLiteral(".staging"); }

    // The area exists: there are changes since the last save (or since a
    // program that did not end).
    bool Pending() const;
    // Takes the saved state, unless it is taken already.
    [[nodiscard]] bool Begin(QString *errorText);
    // Takes file (in the book folder) out of the way of a change: moved into
    // the area when it belongs to the saved state, else deleted.
    [[nodiscard]] bool SetAside(const QString &file, QString *errorText);
    // SetAside for a file that a change already moved out of its place (a
    // folder swapped out whole): file is where it lies now, stoodAt the path
    // in the book folder that it had.
    [[nodiscard]] bool SetAsideFrom(const QString &file, const QString &stoodAt, QString *errorText);
    // Keeps the value that [section] key of the book's project file had at
    // the last save (or that it had none), before a change writes it, so
    // that Restore puts it back. The untitled book keeps nothing.
    [[nodiscard]] bool KeepProjectValue(const QString &projectFile, const QString &section, const QString &key,
                                        QString *errorText);
    // The folder as it was at the last save, and the project file's kept
    // values; the area goes.
    [[nodiscard]] bool Restore(QString *errorText);
    // The present folder is the saved one: the area goes.
    void Forget();

private:
    QString relativeOf(const QString &path) const { return path.mid(m_folder.size()); }
    QString keptFile(const QString &relative) const { return m_area + QStringLiteral("files/") + relative; }
    QString listFile() const { return m_area + QStringLiteral("saved.lst"); }
    QString projectValuesFile() const { return m_area + QStringLiteral("project.ini"); }
    bool restoreProjectValues(QString *errorText);
    const QSet<QString> &savedEntries();

    QString m_folder;  // trailing "/"; empty for the untitled book
    QString m_area;
    QString m_projectFile;  // when known: the book's project file
    QSet<QString> m_saved;
    bool m_savedRead = false;
};
