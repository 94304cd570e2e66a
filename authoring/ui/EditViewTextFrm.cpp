/*
 * Shows each page's searchable text in a two-column list, with a memo for the current row, on the
 * TTreeEditorForm frame. LoadPageTexts reads the texts into m_texts, which holds the only full
 * copy; the list shows each text flattened to one line. Typing in the memo updates m_texts and the
 * row's display. FMemoEditing keeps the refill on a row change from being taken as an edit. OK
 * writes m_texts back to the search file and closes only when that succeeds.
 */
#include "ui/EditViewTextFrm.h"

#include "book/Prompter.h"
#include "book/SearchXml.h"
#include "common/Formats.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QString oneLine(const QString &text)
{
    QString line = text;
    // "\r\n" is replaced first so that a Windows line break becomes one space, not two: "a\r\nb"
    // gives "a b".
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace('\n', ' ');
    line.replace('\r', ' ');
    return line;
}

} // namespace

TEditViewTextForm::TEditViewTextForm(QWidget *parent) : TTreeEditorForm(QStringLiteral("TEditViewTextForm"), parent)
{
    setWindowTitle(QStringLiteral("Edit/View Page Text"));
    dxTreeList1->setColumnCount(2);
    dxTreeList1->setHeaderLabels({QStringLiteral("Page No."), QStringLiteral("Page Text")});
    dxTreeList1->setRootIsDecorated(false);
    dxTreeList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxTreeList1->setTextElideMode(Qt::ElideRight);
    dxTreeList1->setColumnWidth(0, 70);
    Memo1 = new QPlainTextEdit(this);
    LayOut(nullptr, Memo1);
    resize(640, 520);

    connect(btnOK, &QPushButton::clicked, this, &TEditViewTextForm::btnOKClick);
    connect(dxTreeList1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // Showing another row's text is no edit of it.
        FMemoEditing = false;
        // With no current item the row is -1 and the memo is emptied.
        const int row = current ? dxTreeList1->indexOfTopLevelItem(current) : -1;
        Memo1->setPlainText(row >= 0 ? m_texts.value(row) : QString());
        FMemoEditing = true;
    });
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        QTreeWidgetItem *current = dxTreeList1->currentItem();
        // Changes are ignored while the memo is being refilled, or when no row is current.
        if (!FMemoEditing || !current)
            return;
        const int row = dxTreeList1->indexOfTopLevelItem(current);
        // Rows match m_texts one to one, because LoadPageTexts adds one item per text in order.
        m_texts[row] = Memo1->toPlainText();
        current->setText(1, oneLine(m_texts[row]));
    });
}

bool TEditViewTextForm::LoadPageTexts(const QString &searchFile, int pageCount)
{
    FSearchFile = searchFile;
    FLastPage = pageCount;
    QString why;
    // On a failure the reason is shown and the list is left as it was.
    if (!ReadSearchTexts(searchFile, pageCount, m_texts, &why)) {
        prompter().MessageBox(why, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return false;
    }
    dxTreeList1->clear();
    for (int i = 0; i < m_texts.size(); ++i) {
        auto *item = new QTreeWidgetItem(QStringList{QString::number(i + 1), oneLine(m_texts[i])});
        item->setTextAlignment(0, Qt::AlignCenter);
        dxTreeList1->addTopLevelItem(item);
    }
    dxTreeList1->setFocus();
    // Making the first row current fires currentItemChanged, which fills the memo with that page's
    // text.
    if (QTreeWidgetItem *first = dxTreeList1->topLevelItem(0))
        dxTreeList1->setCurrentItem(first, 0);
    return true;
}

QStringList TEditViewTextForm::PageTexts() const
{
    return m_texts;
}

bool TEditViewTextForm::SavePageTexts(QString *errorText) const
{
    return WriteBytesFile(FSearchFile, SearchXmlBytes(m_texts), errorText);
}

void TEditViewTextForm::btnOKClick()
{
    QString why;
    if (!SavePageTexts(&why)) {
        prompter().MessageBox(why, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    accept();
}

bool ShowPageTextEditor(const QString &SearchFile, int PageCount)
{
    TEditViewTextForm form(QApplication::activeWindow());
    // If the texts cannot be loaded, the dialog isn't shown and the result is false.
    return form.LoadPageTexts(SearchFile, PageCount) && form.exec() == QDialog::Accepted;
}
