// "Edit Bookmark": the book's bookmark tabs (data/bookmarks.xml) as a flat
// list of page, text and colour.
#pragma once

#include "book/BookmarksXml.h"
#include "ui/TreeEditorForm.h"

#include <QColor>

#include <functional>

class TBookmarkForm : public TTreeEditorForm
{
    Q_OBJECT

public:
    explicit TBookmarkForm(QWidget *parent = nullptr);

    int FNextPage = 1;
    int FLastPage = 10000;  // the last page a bookmark may stand on
    QPushButton *btnAddItem = nullptr, *btnInsert = nullptr, *btnDelete = nullptr;
    // The colour dialog: the chosen colour, or an invalid one when cancelled.
    std::function<QColor(const QColor &)> PickColor;
    // The colour a new row gets (by default one of five, drawn at random).
    std::function<QString()> NewColor;

    // False (after a message) when the file cannot be opened in the editor:
    // a file that holds bookmarks inside bookmarks, which the flat list of
    // tabs cannot keep. A file that is not readable XML is kept as a copy
    // and the list starts empty.
    bool LoadBookmarks(const QString &fileName);
    [[nodiscard]] bool SaveBookmarks(const QString &fileName, QString *errorText = nullptr) const;
    std::vector<BookmarkRow> Bookmarks() const;
    void SetBookmarks(const std::vector<BookmarkRow> &rows);

    void btnAddItemClick();
    void btnInsertClick();
    void dxTreeList1Column3ButtonClick();  // the colour dialog for the focused row
    void btnOKClick();                      // checks; closes with OK
};

// Edits the bookmarks; on OK writes the file and returns true.
bool ShowBookmarkEditor(int FirstPage, const QString &BookmarksFile, int PageCount);
