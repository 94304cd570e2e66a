/*
 * A line edit that holds a whole number, with an up and down arrow pair placed over its right end;
 * the value rules sit in updown so they work apart from the widget. The arrows and the Up and Down
 * keys step by Increment through SetValue, which clamps to MinValue..MaxValue. Typing is filtered
 * by the virtual IsValidChar, and a typed value out of range is clamped when focus leaves. Copy
 * and paste are blocked by key, menu, middle button and drop.
 */
#include "ui/UpDownEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace updown {

int ClampValue(int v, int minValue, int maxValue)
{
    // With the default MinValue and MaxValue both 0, no limit applies.
    if (minValue == maxValue)
        return v;
    if (v < minValue)
        return minValue;
    if (v > maxValue)
        return maxValue;
    return v;
}

int ParseValue(const QString &text, int minValue)
{
    // Empty text reads as 0 even when MinValue is higher, and "abc" reads as MinValue.
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : minValue;
}

bool IsValidChar(QChar key)
{
    const char16_t c = key.unicode();
    if (c >= u'0' && c <= u'9')
        return true;
    if (c == u'+' || c == u'-')
        return true;
    return c < 32 && c != 8 && c != 13;
}

QRect ArrowPairGeometry(QSize editSize)
{
    // Example: a 100 by 24 edit gets the pair at x 76, y 0, 20 wide and 20 high.
    return QRect(editSize.width() - 4 - 20, 0, 20, editSize.height() - 4);
}

} // namespace updown

TUpDownEdit::TUpDownEdit(QWidget *parent)
    : QLineEdit(parent)
{
    FArrowPair = new QWidget(this);
    auto *layout = new QVBoxLayout(FArrowPair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FUpButton = new QToolButton(FArrowPair);
    FUpButton->setArrowType(Qt::UpArrow);
    FDownButton = new QToolButton(FArrowPair);
    FDownButton->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {FUpButton, FDownButton}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(b);
    }
    connect(FUpButton, &QToolButton::clicked, this, [this] { UpDownClick(btNext); });
    connect(FDownButton, &QToolButton::clicked, this, [this] { UpDownClick(btPrev); });

    setMaxLength(8);
    setText(QStringLiteral("0"));
    setAcceptDrops(false);  // a drop is a paste
    // The 24-pixel right margin keeps typed text from running under the 20-wide arrow pair and its
    // 4-pixel inset.
    setTextMargins(0, 0, 24, 0);
    AdjustUpDown();
}

int TUpDownEdit::GetValue() const { return updown::ParseValue(text(), MinValue); }

void TUpDownEdit::SetValue(int v)
{
    setText(QString::number(ClampValue(v)));
    selectAll();
}

void TUpDownEdit::UpDownClick(TUDBtnType button)
{
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    setFocus();
    // Example: with value 9, Increment 5 and MaxValue 10, the step gives 14, which is clamped to
    // 10.
    SetValue(button == btNext ? GetValue() + Increment : GetValue() - Increment);
}

void TUpDownEdit::AdjustUpDown() { FArrowPair->setGeometry(updown::ArrowPairGeometry(size())); }

void TUpDownEdit::keyPressEvent(QKeyEvent *e)
{
    FArrowPair->update();
    // Nothing is copied out of the field or pasted into it; cutting stays.
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste))
        return;
    // Up and Down step the value, and the event still goes on to the line edit, because their text
    // is empty and passes the check below.
    if (e->key() == Qt::Key_Up)
        UpDownClick(btNext);
    else if (e->key() == Qt::Key_Down)
        UpDownClick(btPrev);
    // The Delete key types no character; with Ctrl held a key types a control
    // character; every other key's character is checked.
    const QString typed = e->text();
    const bool control = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (e->key() != Qt::Key_Delete && !control && !typed.isEmpty() && !IsValidChar(typed.at(0))) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TUpDownEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    const int v = GetValue();
    // Only a value out of range is rewritten; a value in range keeps its text as typed, such as
    // "+5".
    if (v != ClampValue(v))
        SetValue(v);
}

void TUpDownEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    FArrowPair->update();
}

void TUpDownEdit::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    AdjustUpDown();
}

void TUpDownEdit::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu *menu = createStandardContextMenu();
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String("edit-copy") || a->objectName() == QLatin1String("edit-paste"))
            a->setEnabled(false);
    // The menu pops up without blocking and is deleted once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TUpDownEdit::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton)
        return;  // the middle button pastes the selection
    QLineEdit::mouseReleaseEvent(e);
}

void TUpDownEdit::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    // Keeps the arrow pair enabled or disabled together with the edit.
    if (e->type() == QEvent::EnabledChange)
        FArrowPair->setEnabled(isEnabled());
}
