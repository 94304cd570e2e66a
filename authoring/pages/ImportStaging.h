// The folder a PDF import renders into until it completes:
// <book folder>/.staging/ with the same content/ folders as the book. The
// pages move into the book only when every page was made, so a cancelled or
// failed import leaves the book folder as it was.
#pragma once

#include "book/BookRollback.h"
#include "book/BookState.h"

#include <QString>

#include <functional>

class TImportStaging
{
public:
    explicit TImportStaging(const BookState &book);

    static QString FolderName() { return BookRollback::StagingFolderName(); }

    // Makes the staging folders empty (what an earlier run left is removed).
    [[nodiscard]] bool Prepare(QString *errorText);

    QString PagesFolder() const { return m_root + QStringLiteral("content/pages/"); }
    QString DesignFolder() const { return m_root + QStringLiteral("content/design/"); }
    QString ThumbsFolder() const { return m_root + QStringLiteral("content/thumbs/"); }
    QString VectorFolder() const { return m_root + QStringLiteral("content/vector/"); }

    // Renames every staged file to its place in the book folder; a file
    // already there is handed to replaced first (which must take it away).
    // The staging folder is removed afterwards.
    [[nodiscard]] bool MoveIn(const std::function<void(const QString &file)> &replaced, QString *errorText);
    // Removes the staging folder with whatever it holds.
    void Discard();

private:
    QString m_book;  // book folder, trailing "/"
    QString m_root;  // staging folder, trailing "/"
};
