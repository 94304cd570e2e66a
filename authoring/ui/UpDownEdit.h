// A whole-number entry field with a built-in up/down arrow pair, for sizes,
// durations, percentages, ports and counts.
#pragma once

#include <QLineEdit>
#include <QRect>
#include <QSize>

class QToolButton;

// The value rules, apart from the widget.
namespace updown {
// v within [minValue, maxValue]; no limit when the two are equal.
int ClampValue(int v, int minValue, int maxValue);
// The field's text as a number: 0 when empty, minValue when it is no number.
int ParseValue(const QString &text, int minValue);
// Digits, "+", "-" and control characters other than Backspace and Enter.
bool IsValidChar(QChar key);
// Place of the arrow pair in an edit of that size: 20 wide, 4 less high than
// the edit, at the top, its right edge 4 inside the edit's.
QRect ArrowPairGeometry(QSize editSize);
} // namespace updown

class TUpDownEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum TUDBtnType { btNext, btPrev };

    explicit TUpDownEdit(QWidget *parent = nullptr);

    int MinValue = 0;
    int MaxValue = 0;
    int Increment = 1;

    int GetValue() const;
    void SetValue(int v);
    int ClampValue(int v) const { return updown::ClampValue(v, MinValue, MaxValue); }
    void UpDownClick(TUDBtnType button);
    virtual bool IsValidChar(QChar key) const { return updown::IsValidChar(key); }
    void AdjustUpDown();

    QWidget *ArrowPair() const { return FArrowPair; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QWidget *FArrowPair = nullptr;
    QToolButton *FUpButton = nullptr;
    QToolButton *FDownButton = nullptr;
};
