/*
 * Carries out a page remap in three stages. planDocuments reads every existing search, contents
 * and bookmarks document and computes its new bytes. RenumberPageFiles then moves the page files
 * and calls back into writeDocuments. Only after that are the page-object records remapped and the
 * new page count set. Each DocumentChange keeps the old bytes, so writeDocuments can restore the
 * documents already written when a later one fails.
 */
#include "book/PageStructure.h"

#include "book/BookDocument.h"
#include "book/BookFolderWay.h"
#include "book/BookmarksXml.h"
#include "book/ContentsXml.h"
#include "book/SearchXml.h"
#include "common/Formats.h"

#include <QFileInfo>

namespace {

// One document to rewrite: its path, its bytes as read (kept for writing back) and its remapped
// bytes.
struct DocumentChange
{
    QString File;
    QByteArray OldBytes;
    QByteArray NewBytes;
};

// Returns false, so a caller can write return failed(...) or ok || failed(...).
bool failed(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

// The new bytes of every document that exists, or false with why one cannot
// be read.
bool planDocuments(const BookState &book, const PageOrder &order, std::vector<DocumentChange> &changes,
                   QString *errorText)
{
    auto oldBytesOf = [&](const QString &file, QByteArray &bytes) {
        bool ok = false;
        bytes = ReadBytesFile(file, &ok);
        return ok || failed(errorText, QStringLiteral("Cannot read %1").arg(file));
    };

    const QString search = SearchXmlFile(book);
    if (QFileInfo::exists(search)) {
        DocumentChange change{search, {}, {}};
        if (!oldBytesOf(search, change.OldBytes))
            return false;
        // book.PageCount() is still the old count here, because PagesEdited runs only after the
        // files are renumbered.
        const QStringList texts = SearchTextsOf(QString::fromUtf8(change.OldBytes), book.PageCount());
        change.NewBytes = SearchXmlBytes(RemapSearchTexts(texts, order));
        changes.push_back(change);
    }

    const QString contents = ContentsXmlFile(book);
    if (QFileInfo::exists(contents)) {
        std::vector<ContentsEntry> entries;
        QString why;
        // Parsing happens here, during planning, so a malformed table stops the change before any
        // page file or document is touched.
        if (!ReadContentsTree(contents, entries, &why))
            return failed(errorText, QStringLiteral("The table of contents cannot be read, so the pages were not "
                                                    "changed:\r\n\r\n%1").arg(why));
        DocumentChange change{contents, {}, {}};
        if (!oldBytesOf(contents, change.OldBytes))
            return false;
        RemapContents(entries, order, book.PageCount());
        change.NewBytes = ContentsXmlBytes(entries);
        changes.push_back(change);
    }

    const QString bookmarks = BookmarksXmlFile(book);
    if (QFileInfo::exists(bookmarks)) {
        std::vector<BookmarkRow> rows;
        QString why;
        if (!ReadBookmarkRows(bookmarks, rows, nullptr, &why))
            return failed(errorText, QStringLiteral("The bookmarks cannot be read, so the pages were not "
                                                    "changed:\r\n\r\n%1").arg(why));
        DocumentChange change{bookmarks, {}, {}};
        if (!oldBytesOf(bookmarks, change.OldBytes))
            return false;
        RemapBookmarks(rows, order);
        change.NewBytes = BookmarksXmlBytes(rows);
        changes.push_back(change);
    }
    return true;
}

// Writes every document; a failure writes back the ones already written.
bool writeDocuments(const std::vector<DocumentChange> &changes, QString *errorText)
{
    for (size_t i = 0; i < changes.size(); ++i) {
        if (WriteBytesFile(changes[i].File, changes[i].NewBytes, errorText))
            continue;
        // Only documents before i were written. The one that failed is left as its write left it,
        // and failures while writing back are ignored.
        for (size_t j = 0; j < i; ++j)
            (void)WriteBytesFile(changes[j].File, changes[j].OldBytes);
        return false;
    }
    return true;
}

} // namespace

QString SearchXmlFile(const BookState &book) { return book.DataFolder() + QStringLiteral("search.xml"); }
QString ContentsXmlFile(const BookState &book) { return book.DataFolder() + QStringLiteral("contents.xml"); }
QString BookmarksXmlFile(const BookState &book) { return book.DataFolder() + QStringLiteral("bookmarks.xml"); }

bool RemapBookPages(BookDocument &book, const PageOrder &order, bool moveObjects, QString *errorText, FileCopier copy)
{
    // The link check comes first, so nothing is read or written for a book whose changed folders
    // lie behind a link.
    const QString linked = LinkedWayText(book.ProjectFolder(), PageChangePaths(book));
    if (!linked.isEmpty())
        return failed(errorText, linked);
    std::vector<DocumentChange> changes;
    if (!planDocuments(book, order, changes, errorText))
        return false;
    const auto write = [&](QString *why) { return writeDocuments(changes, why); };
    if (!RenumberPageFiles(book, BookPageFolders(book), order, write, errorText, std::move(copy)))
        return false;
    // Records move only after the files were renumbered, so a failed renumbering leaves them as
    // they were.
    if (moveObjects)
        RemapPageObjects(book.EditObjects(), order);
    book.PagesEdited(int(order.size()));
    return true;
}

bool DeleteBookPage(BookDocument &book, int page, QString *errorText, FileCopier copy)
{
    // This check is needed because OrderWithoutPage with a page outside the book gives the
    // identity order. That would report a deletion that removed nothing.
    if (page < 1 || page > book.PageCount())
        return failed(errorText, QStringLiteral("Page %1 is not in the book.").arg(page));
    return RemapBookPages(book, OrderWithoutPage(book.PageCount(), page), true, errorText, std::move(copy));
}
