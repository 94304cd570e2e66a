// "Edit Table of Contents": the book's contents.xml as an editable tree of
// titles with a page number or URL each.
#pragma once

#include "book/ContentsXml.h"
#include "ui/TreeEditorForm.h"

class TContentsForm : public TTreeEditorForm
{
    Q_OBJECT

public:
    explicit TContentsForm(QWidget *parent = nullptr);

    QString FContentsFile;
    QPushButton *btnAddItem = nullptr, *btnInsertItem = nullptr, *btnAddSubitem = nullptr;
    QPushButton *btnEdit = nullptr, *btnDelete = nullptr;

    // Fills the list from the file; a file that cannot be read is kept as a
    // copy beside it and the list starts empty, after a message.
    void LoadContents(const QString &fileName);
    std::vector<ContentsEntry> Entries() const;
    void btnOKClick();  // checks every row, writes the file, closes with OK
};

// Edits the contents file; true when it ended with OK (the file was written).
bool ShowContentsEditor(const QString &ContentsFile);
