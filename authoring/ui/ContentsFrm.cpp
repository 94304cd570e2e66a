/*
 * Converts the contents tree between ContentsEntry values and the row texts of TTreeEditorForm:
 * two cells per row, title then page or URL, with children nested below. Loading warns when the
 * file is broken and then shows whatever entries came back. OK validates the rows, writes the XML,
 * and closes only when both steps succeed.
 */
#include "ui/ContentsFrm.h"

#include "book/Prompter.h"
#include "book/StructureChecks.h"
#include "common/Formats.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Recursive, so the nested rows mirror the nesting of the entries to any depth.
std::vector<TreeRowTexts> textsOf(const std::vector<ContentsEntry> &entries)
{
    std::vector<TreeRowTexts> rows;
    for (const ContentsEntry &e : entries)
        rows.push_back({{e.Title, e.Page}, textsOf(e.Children)});
    return rows;
}

std::vector<ContentsEntry> entriesOf(const std::vector<TreeRowTexts> &rows)
{
    std::vector<ContentsEntry> entries;
    // value(i) gives an empty string when a row has fewer cells, so short rows still make entries.
    for (const TreeRowTexts &r : rows)
        entries.push_back({r.Cells.value(0), r.Cells.value(1), entriesOf(r.Children)});
    return entries;
}

} // namespace

TContentsForm::TContentsForm(QWidget *parent) : TTreeEditorForm(QStringLiteral("TContentsForm"), parent)
{
    setWindowTitle(QStringLiteral("Edit Table of Contents"));
    dxTreeList1->setColumnCount(2);
    dxTreeList1->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Page/URL")});
    dxTreeList1->setColumnWidth(0, 260);
    btnAddItem = SideButton(QStringLiteral("&Add Item"));
    btnInsertItem = SideButton(QStringLiteral("&Insert Item"));
    btnAddSubitem = SideButton(QStringLiteral("Add &Subitem"));
    btnEdit = SideButton(QStringLiteral("&Edit"));
    btnDelete = SideButton(QStringLiteral("&Delete"));
    LayOut();
    resize(560, 420);
    // Each new row starts as "New Item" on page 1.
    NewRowTexts = [] { return QStringList{QStringLiteral("New Item"), QStringLiteral("1")}; };
    connect(btnAddItem, &QPushButton::clicked, this, [this] { AddRow(); });
    connect(btnInsertItem, &QPushButton::clicked, this, [this] { InsertRow(); });
    connect(btnAddSubitem, &QPushButton::clicked, this, [this] { AddSubRow(); });
    connect(btnEdit, &QPushButton::clicked, this, &TContentsForm::EditFocused);
    connect(btnDelete, &QPushButton::clicked, this, &TContentsForm::DeleteFocused);
    connect(btnOK, &QPushButton::clicked, this, &TContentsForm::btnOKClick);
}

void TContentsForm::LoadContents(const QString &fileName)
{
    std::vector<ContentsEntry> entries;
    QString why;
    // On failure a warning is shown, but SetRows still runs with whatever entries the reader left,
    // which may be none.
    if (!ReadContentsTree(fileName, entries, &why))
        prompter().MessageBox(BrokenDocumentMessage(QStringLiteral("The table of contents"), fileName, why),
                              windowTitle(), TMsgButtons::Ok, TMsgIcon::Warning);
    SetRows(textsOf(entries));
}

std::vector<ContentsEntry> TContentsForm::Entries() const
{
    return entriesOf(Rows());
}

void TContentsForm::btnOKClick()
{
    const std::vector<ContentsEntry> entries = Entries();
    // When Accepts rejects the validation result, the dialog stays open and nothing is written.
    if (!Accepts(ValidateContents(entries)))
        return;
    QString why;
    // Replaces the whole file at FContentsFile; on failure the error text is shown and the dialog
    // stays open.
    if (!WriteBytesFile(FContentsFile, ContentsXmlBytes(entries), &why)) {
        prompter().MessageBox(why, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    accept();
}

bool ShowContentsEditor(const QString &ContentsFile)
{
    TContentsForm form(QApplication::activeWindow());
    // Must be set before exec, because btnOKClick writes to this path.
    form.FContentsFile = ContentsFile;
    form.LoadContents(ContentsFile);
    return form.exec() == QDialog::Accepted;
}
