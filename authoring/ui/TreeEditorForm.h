// The base of the structure editors (contents, bookmarks, page order, page
// text, library): a modal dialog around one tree list, dxTreeList1, whose
// rows 0, 2, 4, ... as shown are drawn on RGB 228, 225, 225 when not
// selected; whose column widths and order are kept in the layout file (an
// INI file beside the program settings, a section per form and list); and
// whose input checks focus the cell they found and say why in a message box
// (empty title, warning icon) through the prompter.
#pragma once

#include "book/TreeRowProblem.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// A row of a two-column tree editor (contents, library): its cells and children.
struct TreeRowTexts
{
    QStringList Cells;
    std::vector<TreeRowTexts> Children;
};

class TTreeEditorForm : public QDialog
{
    Q_OBJECT

public:
    // formName names the layout section ("TContentsForm").
    TTreeEditorForm(const QString &formName, QWidget *parent = nullptr);

    QTreeWidget *dxTreeList1 = nullptr;

    // The layout file of every editor.
    static QString LayoutFile();
    void RestoreLayout();
    void SaveLayout() const;

    // The item at a path of indexes from the top level; null when none.
    QTreeWidgetItem *ItemAt(const std::vector<int> &row) const;
    // Focuses and selects the problem's cell, opens its editor and shows the
    // message; false when there was a problem.
    bool Accepts(const TreeRowProblem &problem);

    // The row buttons of the tree editors. A new row holds newRow() and
    // becomes the focused, visible row with its first cell in edit.
    // Add: a last child of the focused row's parent, else a last top-level
    // row. Insert: just before the focused row (the end when none).
    // Add Subitem: a last child of the focused row (nothing without one).
    std::function<QStringList()> NewRowTexts;
    QTreeWidgetItem *AddRow();
    QTreeWidgetItem *InsertRow();
    QTreeWidgetItem *AddSubRow();
    void EditFocused();    // the focused cell's editor
    void DeleteFocused();  // the focused row with its children

    // The rows of the list, and the list made of rows (editable, expanded).
    std::vector<TreeRowTexts> Rows() const;
    void SetRows(const std::vector<TreeRowTexts> &rows);

    // The list on the left, buttons on the right from the top, OK and Cancel
    // at the bottom right (OK the default, Cancel rejects).
    QPushButton *btnOK = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *SideButton(const QString &text);
    void LayOut(QWidget *above = nullptr, QWidget *below = nullptr);

protected:
    void showEvent(QShowEvent *e) override;
    void done(int result) override;
    QTreeWidgetItem *MakeRow(QTreeWidgetItem *parent, int index);

private:
    QList<QPushButton *> m_sideButtons;
    QString m_formName;
    bool m_layoutRestored = false;
};

// Items are editable in place unless readOnly.
void SetRowEditable(QTreeWidgetItem *item, bool editable);

// The message of an editor whose document could not be read: it starts with
// an empty list, and the document is kept as a copy beside it.
QString BrokenDocumentMessage(const QString &what, const QString &fileName, const QString &why);
