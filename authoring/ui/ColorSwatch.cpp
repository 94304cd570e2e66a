/*
 * Shows a TColorValue as the background of a framed box and lets a chooser function replace it.
 * ChooseColorWithDialog is the default chooser; it converts to QColor for the standard colour
 * dialog and back. A press only emits Clicked, and the owning dialog connects that signal to
 * Choose.
 */
#include "ui/ColorSwatch.h"

#include "ui/ObjectControls.h"

#include <QApplication>
#include <QColorDialog>
#include <QMouseEvent>

std::optional<TColorValue> ChooseColorWithDialog(TColorValue current)
{
    const QColor chosen = QColorDialog::getColor(ColorOfValue(current), QApplication::activeWindow());
    // An invalid colour from the dialog means no choice, so the caller keeps its colour.
    if (!chosen.isValid())
        return std::nullopt;
    return ValueOfColor(chosen);
}

TColorSwatch::TColorSwatch(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    SetColor(0);
}

void TColorSwatch::SetColor(TColorValue color)
{
    FColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, ColorOfValue(color));
    setPalette(p);
}

void TColorSwatch::Choose(const ColorChooser &chooser)
{
    // An empty chooser does nothing; a chooser that returns nothing leaves FColor unchanged.
    if (!chooser)
        return;
    if (const std::optional<TColorValue> color = chooser(FColor))
        SetColor(*color);
}

void TColorSwatch::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && isEnabled())
        emit Clicked();
    QFrame::mousePressEvent(e);
}
