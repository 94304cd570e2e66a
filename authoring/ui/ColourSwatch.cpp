/*
 * Converts between book colours and QColor, and shows one colour in a fixed 40 by 20 box whose
 * left press is reported as Pressed.
 */
#include "ui/ColourSwatch.h"

#include <QMouseEvent>

QColor ColorFromBook(TColor color)
{
    // Example: 0xFF0000 gives QColor(0, 0, 255), which is blue; ColorToBook reverses this byte for
    // byte.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor ColorToBook(const QColor &color)
{
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

TColourSwatch::TColourSwatch(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFixedSize(40, 20);
    setAutoFillBackground(true);
    SetColor(0);
}

void TColourSwatch::SetColor(TColor color)
{
    // Bits above the third byte are dropped, so Color() always lies in 0 to 0xFFFFFF.
    FColor = color & 0xFFFFFF;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorFromBook(FColor));
    setPalette(palette);
}

void TColourSwatch::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && isEnabled())
        emit Pressed();
    QFrame::mousePressEvent(e);
}
