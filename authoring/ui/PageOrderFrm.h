// "Order of Pages": the pages as a list the user reorders; OK renumbers the
// book's page files and everything that names a page (book/PageStructure.h).
#pragma once

#include "book/PageRemap.h"
#include "ui/TreeEditorForm.h"

class QCheckBox;
class QLabel;
class BookDocument;

class TPageOrderForm : public TTreeEditorForm
{
    Q_OBJECT

public:
    TPageOrderForm(BookDocument &book, QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QPushButton *btnFirst = nullptr, *btnMoveUp = nullptr, *btnMoveDown = nullptr, *btnLast = nullptr;
    QCheckBox *ckbPreview = nullptr, *ckbMoveObjects = nullptr;
    bool FReady = false;

    // The order the list shows: the old page number of each row.
    PageOrder Order() const;
    void ShowPagePreview(int page);
    void btnFirstClick();
    void btnMoveUpClick();
    void btnMoveDownClick();
    void btnLastClick();
    void ckbPreviewClick();
    void btnOKClick();  // renumbers; a failure is shown and leaves the book and the dialog as they were

protected:
    void done(int result) override;

private:
    void move(int to);  // the focused row to position to (0-based, clamped)
    BookDocument &m_book;
};

// Reorders the book's pages; true when it ended with OK.
bool ShowPageOrder(BookDocument &book);
