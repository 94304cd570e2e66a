/*
 * Paints the controls that stand for page objects on the book panel and converts colours between
 * packed values and QColor. Every control carries a kind and tag and takes focus on a click. The
 * link panel repaints only when a setter changes its colour, opacity or frame, and it draws the
 * colour over the page with an alpha taken from the opacity. The icon draws its picture fitted and
 * centred, or a see-through crossed box when it has none.
 */
#include "ui/ObjectControls.h"

#include <QPainter>
#include <QStyle>
#include <QPalette>

#include <algorithm>

QColor ColorOfValue(TColorValue value)
{
    // Red is the lowest byte: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0, 0, 255).
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

TColorValue ValueOfColor(const QColor &color)
{
    // The inverse of ColorOfValue; the colour's alpha is dropped.
    return TColorValue(color.red() | (color.green() << 8) | (color.blue() << 16));
}

TObjectControl::TObjectControl(ObjectKind kind, QWidget *parent) : QWidget(parent), FKind(kind)
{
    // A click gives the book area the keyboard, so the editing keys reach it.
    setFocusPolicy(Qt::ClickFocus);
}

TTransPanel::TTransPanel(QWidget *parent) : TObjectControl(ObjectKind::Link, parent)
{
    resize(185, 41);
    setMouseTracking(true);
}

void TTransPanel::SetBlendValue(int value)
{
    // Out-of-range values are clamped first, so 150 stores 100 and -5 stores 0.
    value = std::clamp(value, 0, 100);
    if (value == FBlendValue)
        return;
    FBlendValue = value;
    update();
}

void TTransPanel::SetColor(TColorValue color)
{
    if (color == FColor)
        return;
    FColor = color;
    update();
}

void TTransPanel::SetBorder(bool border)
{
    if (border == FBorder)
        return;
    FBorder = border;
    update();
}

QColor TTransPanel::PaintColor() const
{
    QColor colour = ColorOfValue(FColor);
    // Integer percent to alpha: 100 gives 255, 50 gives 127 (12750 / 100) and 0 gives a fully
    // clear fill.
    colour.setAlpha(FBlendValue * 255 / 100);
    return colour;
}

void TTransPanel::paintEvent(QPaintEvent *)
{
    // No background of our own: the page beneath shows through the colour.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(rect(), PaintColor());
    if (FBorder) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

TObjectIcon::TObjectIcon(ObjectKind kind, QWidget *parent) : TObjectControl(kind, parent) {}

void TObjectIcon::SetPicture(const QPixmap &picture)
{
    FPicture = picture;
    // Only audio icons take the picture's size, with a null picture giving 32x32; other kinds keep
    // the size they were given.
    if (Kind() == ObjectKind::Audio)
        resize(picture.isNull() ? QSize(32, 32) : picture.size());
    update();
}

void TObjectIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!FPicture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // As the reader shows it: the whole picture, its shape kept, centred.
        const QSize shown = FPicture.size().scaled(size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, shown, rect()), FPicture);
        return;
    }
    // See-through, so the page under an object without a picture stays visible.
    QColor fill = palette().color(QPalette::Button);
    fill.setAlpha(60);
    painter.fillRect(rect(), fill);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawLine(rect().topLeft(), rect().bottomRight());
    painter.drawLine(rect().topRight(), rect().bottomLeft());
}
