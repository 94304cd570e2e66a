/*
 * Draws a label caption turned about the control's centre, with a 3-D shade or drop shadow and an
 * optional filled background that turns with it. TLabelStyle holds the look, and each of its
 * writers calls OnChange, which the label connects to update(), so a change repaints. paintEvent
 * gets the caption's start point and background corners from RotatedTextGeometry, draws any shade
 * copies, then the caption. A left-button release inside the label emits clicked.
 */
#include "ui/RotatabledLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <cmath>

void TLabelStyle::Changed()
{
    if (OnChange)
        OnChange();
}

// The range check runs only when the value differs, and Changed runs even when nothing changed.
// For example, 360 becomes 0 and 90 stays 90.
void TLabelStyle::SetAngle(int value)
{
    if (value != FAngle)
        FAngle = value < 0 || value >= 360 ? 0 : value;
    Changed();
}

void TLabelStyle::SetAStyle3D(TStyle3D value)
{
    if (value != FStyle3D)
        FStyle3D = value;
    Changed();
}

void TLabelStyle::SetAShadeRightBottom(const QColor &value)
{
    if (value != FShadeRightBottom)
        FShadeRightBottom = value;
    Changed();
}

// While the left-top shade is forced to white, a new colour is dropped without notifying, so it
// cannot overwrite the forced white.
void TLabelStyle::SetAShadeLeftTop(const QColor &value)
{
    if (FShadeLTSet)
        return;
    if (value != FShadeLeftTop)
        FShadeLeftTop = value;
    Changed();
}

// Turning it on saves the current colour so that turning it off can restore it. Notification
// happens only when turning on, the style is one of the two 3-D shades, and the saved colour was
// not white.
void TLabelStyle::SetAShadeLTSet(bool value)
{
    if (value != FShadeLTSet) {
        FShadeLTSet = value;
        if (value) {
            FRememberedLeftTop = FShadeLeftTop;
            FShadeLeftTop = Qt::white;
        } else {
            FShadeLeftTop = FRememberedLeftTop;
        }
    }
    if (value && (FStyle3D == A3dResit || FStyle3D == A3dRaised) && FRememberedLeftTop != QColor(Qt::white))
        Changed();
}

// The offsets move only the drop shadow, so other styles skip the repaint.
void TLabelStyle::SetAHShadeOffSet(int value)
{
    if (value != FHShadeOffSet)
        FHShadeOffSet = value;
    if (FStyle3D == A3dShadowed)
        Changed();
}

void TLabelStyle::SetAVShadeOffSet(int value)
{
    if (value != FVShadeOffSet)
        FVShadeOffSet = value;
    if (FStyle3D == A3dShadowed)
        Changed();
}

// The left-top colour is written before the flag, so while this style's flag is on, the copied
// colour is ignored by its writer. OnChange can run up to eight times.
void TLabelStyle::CopyFrom(const TLabelStyle &source)
{
    SetAngle(source.FAngle);
    SetAStyle3D(source.FStyle3D);
    SetAShadeRightBottom(source.FShadeRightBottom);
    SetAShadeLeftTop(source.FShadeLeftTop);
    SetAShadeLTSet(source.FShadeLTSet);
    SetAHShadeOffSet(source.FHShadeOffSet);
    SetAVShadeOffSet(source.FVShadeOffSet);
    Changed();
}

// Products are truncated towards zero, so near-zero cosines at 90 degrees give 0. Example: angle
// 0, centre (50,20), text 40x16: origin (30,12); the background is 50x23 halved to 25 and 11,
// giving corners (25,9), (75,9), (75,31), (25,31).
TRotatedText RotatedTextGeometry(int cx, int cy, int textWidth, int textHeight, int angle)
{
    const double radians = angle * M_PI / 180.0;
    const double C = std::cos(radians), S = std::sin(radians);
    auto t = [](double v) { return static_cast<int>(std::trunc(v)); };
    TRotatedText g;
    g.Origin = QPoint(cx - t(textWidth / 2.0 * C) - t(textHeight / 2.0 * S),
                      cy + t(textWidth / 2.0 * S) - t(textHeight / 2.0 * C));
    const double w = (textWidth + 10) / 2.0, h = (textHeight + 7) / 2.0;
    g.Box = {QPoint(cx - t(w * C) - t(h * S), cy + t(w * S) - t(h * C)),
             QPoint(cx + t(w * C) - t(h * S), cy - t(w * S) - t(h * C)),
             QPoint(cx + t(w * C) + t(h * S), cy - t(w * S) + t(h * C)),
             QPoint(cx - t(w * C) + t(h * S), cy + t(w * S) + t(h * C))};
    return g;
}

// The x value shifts the left-top copy on both axes and the y value shifts the right-bottom copy.
// For Resit, that is (+1,+1) and (-1,-1).
QPoint ShadeOffsets(TStyle3D style)
{
    switch (style) {
    case A3dResit: return {1, -1};
    case A3dRaised: return {-1, 1};
    default: return {0, 0};
    }
}

TRotatabledLabel::TRotatabledLabel(QWidget *parent)
    : QLabel(parent)
{
    setAutoFillBackground(false);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    setFont(f);
    FLabelStyle.OnChange = [this] { update(); };
}

void TRotatabledLabel::SetMyTransparent(bool value)
{
    if (value == FMyTransparent)
        return;
    FMyTransparent = value;
    update();
}

void TRotatabledLabel::paintEvent(QPaintEvent *)
{
    const int angle = FLabelStyle.Angle();
    const double radians = angle * M_PI / 180.0;
    // Kept for PaintedCos and PaintedSin.
    FCos = std::cos(radians);
    FSin = std::sin(radians);
    // An opaque label is always painted without shade: the style is overwritten without a repaint
    // request.
    if (!FMyTransparent)
        FLabelStyle.StoreStyle3D(A3dNormal);
    const TStyle3D style = FLabelStyle.AStyle3D();
    const QPoint offsets = ShadeOffsets(style);  // x: left-top, y: right-bottom

    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const QString caption = text();
    const int cx = width() / 2, cy = height() / 2;
    const TRotatedText g = RotatedTextGeometry(cx, cy, metrics.horizontalAdvance(caption), metrics.height(), angle);

    // The background polygon is filled only when opaque, using the window colour, so a transparent
    // label shows its parent behind the text.
    if (!FMyTransparent) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawPolygon(QPolygon({g.Box[0], g.Box[1], g.Box[2], g.Box[3]}));
    }
    // Text starts at its top left corner and turns counter-clockwise about it.
    auto drawAt = [&](QPoint at, const QColor &colour) {
        painter.save();
        painter.translate(at);
        painter.rotate(-angle);
        painter.setPen(colour);
        painter.drawText(QPoint(0, metrics.ascent()), caption);
        painter.restore();
    };
    // Shades are drawn first so the caption, drawn last in the text colour, lies on top.
    if (style == A3dResit || style == A3dRaised)
        drawAt(g.Origin + QPoint(offsets.x(), offsets.x()), FLabelStyle.AShadeLeftTop());
    if (style == A3dShadowed)
        drawAt(g.Origin + QPoint(FLabelStyle.AHShadeOffSet(), FLabelStyle.AVShadeOffSet()),
               FLabelStyle.AShadeRightBottom());
    else if (style == A3dResit || style == A3dRaised)
        drawAt(g.Origin + QPoint(offsets.y(), offsets.y()), FLabelStyle.AShadeRightBottom());
    drawAt(g.Origin, palette().color(QPalette::WindowText));
}

void TRotatabledLabel::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    // A release outside the label, or of another button, does not count as a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}
