/*
 * Builds the tree-list dialog that the structure editors share and converts its items to and from
 * plain TreeRowTexts trees. A subclass sets up the columns, makes its side buttons with
 * SideButton, then calls LayOut, which places only the buttons made so far. The saved column
 * layout is applied on the first show and written back from done(), so OK and Cancel both keep it.
 * Every row command ends in MakeRow, and Accepts reuses the same focus, select and edit steps for
 * a failed input check.
 */
#include "ui/TreeEditorForm.h"

#include "book/ContentsXml.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "ui/ListColumns.h"

#include <QFileInfo>
#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Tab and Backtab in a cell's editor go on to the next or previous shown
// cell of the row, then to the row below or above, as in a table; a tree
// list's own next is the cell below, which ended the typing in a new row.
class TCellTabTree : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Only Tab and Backtab are redirected. Example: with columns 0, 1, 2 in that order and 1
    // hidden, Tab in column 0 lands in 2, and Tab in 2 goes to the first shown column of the row
    // below.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (action != MoveNext && action != MovePrevious)
            return QTreeWidget::moveCursor(action, modifiers);
        const QModelIndex current = currentIndex();
        if (!current.isValid())
            return current;
        const int step = action == MoveNext ? 1 : -1;
        const QHeaderView *columns = header();
        // Walks visual positions, so a column order dragged by the user is followed, and maps each
        // position back to its logical column.
        for (int visual = columns->visualIndex(current.column()) + step; visual >= 0 && visual < columns->count();
             visual += step)
            if (const int column = columns->logicalIndex(visual); !isColumnHidden(column))
                return current.siblingAtColumn(column);
        // The tree's own Down or Up gives the neighbouring shown row in tree order, children
        // included; at the end it returns the current row again, which the test below treats as no
        // row.
        const QModelIndex row = QTreeWidget::moveCursor(action == MoveNext ? MoveDown : MoveUp, modifiers);
        if (!row.isValid() || (row.row() == current.row() && row.parent() == current.parent()))
            return QModelIndex();  // no row further on
        for (int i = 0; i < columns->count(); ++i) {
            // Going forward, the new row starts at its first shown column; going back, at its
            // last.
            const int visual = action == MoveNext ? i : columns->count() - 1 - i;
            if (const int column = columns->logicalIndex(visual); !isColumnHidden(column))
                return row.siblingAtColumn(column);
        }
        return QModelIndex();
    }
};

} // namespace

TTreeEditorForm::TTreeEditorForm(const QString &formName, QWidget *parent) : QDialog(parent), m_formName(formName)
{
    dxTreeList1 = new TCellTabTree(this);
    dxTreeList1->setObjectName(QStringLiteral("dxTreeList1"));
    // Qt draws its alternate colour on rows 1, 3, 5: the base colour takes the
    // grey so that rows 0, 2, 4 are the coloured ones.
    QPalette palette = dxTreeList1->palette();
    palette.setColor(QPalette::Base, QColor(228, 225, 225));
    palette.setColor(QPalette::AlternateBase, QColor(Qt::white));
    dxTreeList1->setPalette(palette);
    dxTreeList1->setAlternatingRowColors(true);
    // Movable sections let the user reorder the columns, and SaveLayout stores that order.
    dxTreeList1->header()->setSectionsMovable(true);
    dxTreeList1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::SelectedClicked);
}

QString TTreeEditorForm::LayoutFile()
{
    return QFileInfo(ProgramIniPath()).path() + QStringLiteral("/Quillora.dat");
}

void TTreeEditorForm::RestoreLayout()
{
    const IniFile layout(LayoutFile());
    // Each editor's list has its own section in the one shared layout file.
    const QString section = m_formName + QStringLiteral(".dxTreeList1");
    QHeaderView *header = dxTreeList1->header();
    // A missing key gives an empty string, which splits into one empty part and so matches no list
    // of more than one column.
    const QStringList widths = layout.ReadString(section, QStringLiteral("Widths"), QString()).split(',');
    const QStringList order = layout.ReadString(section, QStringLiteral("Order"), QString()).split(',');
    // Widths apply only when the saved count equals the column count; zero or unparsable widths
    // and hidden columns keep their size.
    if (widths.size() == header->count())
        for (int i = 0; i < widths.size(); ++i)
            if (const int w = IniFile::ParseInteger(widths[i], 0); w > 0 && !header->isSectionHidden(i))
                header->resizeSection(i, w);
    // Order names the logical column for each visual position, filled from the left. Moving a
    // section into a position shifts only those to its right, so earlier placements stay. Example:
    // "2,0,1" shows column 2, then 0, then 1.
    if (order.size() == header->count()) {
        for (int visual = 0; visual < order.size(); ++visual) {
            const int logical = IniFile::ParseInteger(order[visual], -1);
            if (logical >= 0 && logical < header->count())
                header->moveSection(header->visualIndex(logical), visual);
        }
    }
}

void TTreeEditorForm::SaveLayout() const
{
    IniFile layout(LayoutFile());
    const QString section = m_formName + QStringLiteral(".dxTreeList1");
    const QHeaderView *header = dxTreeList1->header();
    QStringList widths, order;
    for (int i = 0; i < header->count(); ++i) {
        // Widths are written in logical order, and Order as the logical column at each visual
        // position, which matches how RestoreLayout reads them.
        widths << QString::number(header->sectionSize(i));
        order << QString::number(header->logicalIndex(i));
    }
    layout.BeginUpdate();
    layout.WriteString(section, QStringLiteral("Widths"), widths.join(','));
    layout.WriteString(section, QStringLiteral("Order"), order.join(','));
    (void)layout.EndUpdate();
}

void TTreeEditorForm::showEvent(QShowEvent *e)
{
    // Applying the layout only on the first show keeps the user's widths and order when the dialog
    // is hidden and shown again.
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        RestoreLayout();
    }
    QDialog::showEvent(e);
}

void TTreeEditorForm::done(int result)
{
    // done runs for accept and reject alike, so the layout is stored however the dialog ends.
    SaveLayout();
    QDialog::done(result);
}

QTreeWidgetItem *TTreeEditorForm::ItemAt(const std::vector<int> &row) const
{
    // Each index picks a child of the item found so far: {2, 0} is the first child of the third
    // top-level row. An empty path or an index out of range gives null.
    QTreeWidgetItem *item = nullptr;
    for (size_t depth = 0; depth < row.size(); ++depth) {
        item = depth == 0 ? dxTreeList1->topLevelItem(row[0]) : item->child(row[depth]);
        if (!item)
            return nullptr;
    }
    return item;
}

bool TTreeEditorForm::Accepts(const TreeRowProblem &problem)
{
    // When the Row path leads to no item, the message still shows and false is returned; only the
    // focusing is skipped.
    if (!problem.Found())
        return true;
    if (QTreeWidgetItem *item = ItemAt(problem.Row)) {
        dxTreeList1->setFocus();
        dxTreeList1->clearSelection();
        dxTreeList1->setCurrentItem(item, problem.Column);
        item->setSelected(true);
        dxTreeList1->scrollToItem(item);
        if (item->flags() & Qt::ItemIsEditable)
            dxTreeList1->editItem(item, problem.Column);
    }
    prompter().MessageBox(problem.Message, QString(), TMsgButtons::Ok, TMsgIcon::Warning);
    return false;
}

void SetRowEditable(QTreeWidgetItem *item, bool editable)
{
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
}

QTreeWidgetItem *TTreeEditorForm::MakeRow(QTreeWidgetItem *parent, int index)
{
    auto *item = new QTreeWidgetItem(NewRowTexts ? NewRowTexts() : QStringList());
    SetRowEditable(item, true);
    if (parent)
        parent->insertChild(index, item);
    else
        dxTreeList1->insertTopLevelItem(index, item);
    // Expanding the parent shows a new child before it is scrolled to and edited.
    if (parent)
        parent->setExpanded(true);
    dxTreeList1->setFocus();
    dxTreeList1->clearSelection();
    dxTreeList1->setCurrentItem(item, 0);
    item->setSelected(true);
    dxTreeList1->scrollToItem(item);
    dxTreeList1->editItem(item, 0);
    return item;
}

QTreeWidgetItem *TTreeEditorForm::AddRow()
{
    dxTreeList1->setFocus();
    QTreeWidgetItem *focused = dxTreeList1->currentItem();
    if (focused && focused->parent())
        return MakeRow(focused->parent(), focused->parent()->childCount());
    return MakeRow(nullptr, dxTreeList1->topLevelItemCount());
}

QTreeWidgetItem *TTreeEditorForm::InsertRow()
{
    QTreeWidgetItem *focused = dxTreeList1->currentItem();
    if (!focused)
        return MakeRow(nullptr, dxTreeList1->topLevelItemCount());
    // The new row takes the focused row's index, pushing the focused row down one place.
    if (QTreeWidgetItem *parent = focused->parent())
        return MakeRow(parent, parent->indexOfChild(focused));
    return MakeRow(nullptr, dxTreeList1->indexOfTopLevelItem(focused));
}

QTreeWidgetItem *TTreeEditorForm::AddSubRow()
{
    QTreeWidgetItem *focused = dxTreeList1->currentItem();
    return focused ? MakeRow(focused, focused->childCount()) : nullptr;
}

void TTreeEditorForm::EditFocused()
{
    if (QTreeWidgetItem *item = dxTreeList1->currentItem())
        dxTreeList1->editItem(item, qMax(0, dxTreeList1->currentColumn()));
}

void TTreeEditorForm::DeleteFocused()
{
    delete dxTreeList1->currentItem();  // its children go with it
}

namespace {

TreeRowTexts rowOf(const QTreeWidgetItem *item, int columns)
{
    TreeRowTexts row;
    for (int c = 0; c < columns; ++c)
        row.Cells << item->text(c);
    for (int i = 0; i < item->childCount(); ++i)
        row.Children.push_back(rowOf(item->child(i), columns));
    return row;
}

QTreeWidgetItem *itemOf(const TreeRowTexts &row)
{
    auto *item = new QTreeWidgetItem(row.Cells);
    // Every rebuilt row is editable, so read-only rows come back editable after a Rows and SetRows
    // round trip.
    SetRowEditable(item, true);
    for (const TreeRowTexts &child : row.Children)
        item->addChild(itemOf(child));
    return item;
}

} // namespace

std::vector<TreeRowTexts> TTreeEditorForm::Rows() const
{
    std::vector<TreeRowTexts> rows;
    for (int i = 0; i < dxTreeList1->topLevelItemCount(); ++i)
        rows.push_back(rowOf(dxTreeList1->topLevelItem(i), dxTreeList1->columnCount()));
    return rows;
}

void TTreeEditorForm::SetRows(const std::vector<TreeRowTexts> &rows)
{
    // clear deletes the old items, so pointers to them are invalid afterwards.
    dxTreeList1->clear();
    for (const TreeRowTexts &row : rows)
        dxTreeList1->addTopLevelItem(itemOf(row));
    dxTreeList1->expandAll();
}

QPushButton *TTreeEditorForm::SideButton(const QString &text)
{
    auto *button = new QPushButton(text, this);
    m_sideButtons << button;
    return button;
}

void TTreeEditorForm::LayOut(QWidget *above, QWidget *below)
{
    FitListToColumns(dxTreeList1);
    // btnOK gets no handler here; Cancel goes to reject, which ends in done and so in SaveLayout.
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("Cancel"), this);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *side = new QVBoxLayout;
    for (QPushButton *b : m_sideButtons)
        side->addWidget(b);
    side->addStretch();
    auto *list = new QVBoxLayout;
    if (above)
        list->addWidget(above);
    list->addWidget(dxTreeList1, 1);
    if (below)
        list->addWidget(below);
    auto *body = new QHBoxLayout;
    body->addLayout(list, 1);
    body->addLayout(side);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnClose);
    auto *all = new QVBoxLayout(this);
    all->addLayout(body, 1);
    all->addLayout(bottom);
}

QString BrokenDocumentMessage(const QString &what, const QString &fileName, const QString &why)
{
    const QString copy = KeepBrokenDocument(fileName);
    QString text = QStringLiteral("%1 could not be read, so the list starts empty.").arg(what);
    // An empty name from KeepBrokenDocument leaves out the sentence about a kept copy.
    if (!copy.isEmpty())
        text += QStringLiteral(" The file was kept as \"%1\".").arg(copy);
    return text + QStringLiteral("\r\n\r\n") + why;
}
