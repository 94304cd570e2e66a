// "Edit/View Page Text": the searchable text of each page (data/search.xml),
// a row per page and a memo for the focused page's text.
#pragma once

#include "ui/TreeEditorForm.h"

class QPlainTextEdit;

class TEditViewTextForm : public TTreeEditorForm
{
    Q_OBJECT

public:
    explicit TEditViewTextForm(QWidget *parent = nullptr);

    QString FSearchFile;
    int FLastPage = 0;
    bool FMemoEditing = true;  // false while the memo is given another row's text
    QPlainTextEdit *Memo1 = nullptr;

    // The rows of pages 1 to pageCount from the file; false (after a
    // message) when the file exists but cannot be read.
    bool LoadPageTexts(const QString &searchFile, int pageCount);
    QStringList PageTexts() const;
    [[nodiscard]] bool SavePageTexts(QString *errorText = nullptr) const;
    void btnOKClick();

private:
    QStringList m_texts;  // the full texts; the list shows them cut to one line
};

// True when the texts were saved.
bool ShowPageTextEditor(const QString &SearchFile, int PageCount);
