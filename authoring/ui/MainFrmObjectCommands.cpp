// The editing commands of the on-page editor: delete, moving and resizing
// by keys, copy and paste through the clipboard. Keys act while the book
// area has the keyboard: typed into a text field they stay that field's.
#include "ui/MainFrm.h"

#include "book/ObjectClipboard.h"
#include "book/ObjectRecords.h"
#include "ui/ObjectControls.h"
#include "ui/Selection.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

namespace {

bool IsTextField(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->isEditable();
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    return false;
}

// Whether the keyboard is with the book: the design panel is shown and the
// focus is in it (or nowhere in particular), never in a text field.
bool BookAreaHasKeys(const TMainForm &f)
{
    if (f.pnlDesign->isHidden())
        return false;
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || focus == &f)
        return true;
    if (IsTextField(focus) || f.pnlNavigatorBar->isAncestorOf(focus))
        return false;
    return f.pnlDesign->isAncestorOf(focus);
}

std::vector<TObjectControl *> SelectedControls(const TSelection &selection)
{
    std::vector<TObjectControl *> controls;
    for (int i = 0; i < selection.Count(); ++i)
        if (auto *c = qobject_cast<TObjectControl *>(selection.Items(i)))
            controls.push_back(c);
    return controls;
}

} // namespace


void TMainForm::mniDeleteClick() { DeleteSelectedObjects(); }

void TMainForm::DeleteSelectedObjects()
{
    const std::vector<TObjectControl *> selected = SelectedControls(*FObjectSelection);
    FObjectSelection->Clear();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        TObjectControl *control = *it;
        const ObjectKind kind = control->Kind();
        const int id = control->Tag();
        const bool removed = RemoveObjectRecord(Book, kind, id);
        ObjectControls(kind).removeOne(control);
        delete control;
        if (removed)
            Book.ObjectsEdited(kind, id);
    }
    UpdateCommandStates();
}

void TMainForm::NudgeSelection(NudgeProperty property, int step)
{
    const std::vector<TObjectControl *> selected = SelectedControls(*FObjectSelection);
    if (selected.empty())
        return;
    for (TObjectControl *c : selected) {
        QRect r = c->geometry();
        switch (property) {
        case NudgeProperty::Left: r.translate(step, 0); break;
        case NudgeProperty::Top: r.translate(0, step); break;
        case NudgeProperty::Width: r.setWidth(std::max(1, r.width() + step)); break;
        case NudgeProperty::Height: r.setHeight(std::max(1, r.height() + step)); break;
        }
        c->setGeometry(r);  // its write-back runs from the move or resize
    }
    // Taken out and put back, so that the frame is drawn around the new bounds.
    FObjectSelection->Clear();
    for (TObjectControl *c : selected)
        FObjectSelection->Toggle(c);
}

bool TMainForm::FormKeyDown(QKeyEvent *event)
{
    if (Book.PageCount() <= 0 || !BookAreaHasKeys(*this))
        return false;
    const ObjectKeyCommand command =
        ObjectKeyFor(event->key(), event->modifiers(), QApplication::mouseButtons(), View.FOnePageZoom);
    switch (command.Action) {
    case ObjectKeyAction::None: return false;
    case ObjectKeyAction::Nudge: NudgeSelection(command.Property, command.Step); break;
    case ObjectKeyAction::PreviousSpread: imgPreviousPageClick(); break;
    case ObjectKeyAction::NextSpread: imgNextPageClick(); break;
    case ObjectKeyAction::FirstSpread: imgFirstPageClick(); break;
    case ObjectKeyAction::LastSpread: imgLastPageClick(); break;
    case ObjectKeyAction::Delete: DeleteSelectedObjects(); break;
    case ObjectKeyAction::LeaveZoom: imgZoomRightPageClick(); break;
    case ObjectKeyAction::Copy: mniCopyClick(); break;
    case ObjectKeyAction::Paste: mniPasteClick(); break;
    }
    return true;
}

void TMainForm::mniCopyClick()
{
    if (Book.PageCount() <= 0 || FObjectSelection->Count() == 0)
        return;
    std::vector<ClipboardItem> items;
    for (TObjectControl *c : SelectedControls(*FObjectSelection))
        items.push_back({c->Kind(), c->Tag()});
    QGuiApplication::clipboard()->setText(ObjectClipboardText(Book.ProjectFolder(), items));
}

void TMainForm::mniPasteClick()
{
    if (Book.PageCount() <= 0)
        return;
    const SpreadGeometry view = ObjectView();
    QList<QWidget *> pasted;
    for (const ClipboardItem &item : ParseObjectClipboard(QGuiApplication::clipboard()->text(), Book.ProjectFolder())) {
        const int id = PasteObjectCopy(Book, item.Kind, item.Id, view);
        if (id == 0)
            continue;  // gone since the copy
        Book.ObjectsEdited(item.Kind, id);
        // A copy whose page is not the one the zoomed view shows gets its
        // control when that page is shown, not over the other page.
        RecordPlace place;
        if (ObjectPlace(Book, item.Kind, id, &place) && IsPageShown(view, place.PageNumber))
            if (QWidget *control = CreateObjectControl(item.Kind, id, true))
                pasted.append(control);
    }
    FObjectSelection->Clear();
    for (QWidget *control : pasted)
        FObjectSelection->Toggle(control);
    UpdateCommandStates();
}
