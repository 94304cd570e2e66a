// A label that draws its caption turned by a whole number of degrees,
// centred in the control, with an optional 3-D shade and a filled background
// that turns with the text (the bookmark tabs beside the book).
#pragma once

#include <QColor>
#include <QLabel>
#include <QPoint>

#include <array>
#include <functional>

enum TStyle3D { A3dNormal, A3dResit, A3dRaised, A3dShadowed };

// The label's look. Writers store the value and call OnChange as each says.
class TLabelStyle
{
public:
    int Angle() const { return FAngle; }
    TStyle3D AStyle3D() const { return FStyle3D; }
    QColor AShadeRightBottom() const { return FShadeRightBottom; }
    QColor AShadeLeftTop() const { return FShadeLeftTop; }
    int AHShadeOffSet() const { return FHShadeOffSet; }
    int AVShadeOffSet() const { return FVShadeOffSet; }

    // Below 0 or from 360 up becomes 0.
    void SetAngle(int value);
    void SetAStyle3D(TStyle3D value);
    void SetAShadeRightBottom(const QColor &value);
    // Ignored while the left-top shade is set to white (SetAShadeLTSet).
    void SetAShadeLeftTop(const QColor &value);
    // On: remembers the left-top colour and shades with white; off: the
    // remembered colour comes back.
    void SetAShadeLTSet(bool value);
    // OnChange only matters for the shadowed style.
    void SetAHShadeOffSet(int value);
    void SetAVShadeOffSet(int value);
    // Runs every writer with source's values in order, then OnChange once more.
    void CopyFrom(const TLabelStyle &source);
    // Stores the style without OnChange (painting an opaque label does this).
    void StoreStyle3D(TStyle3D value) { FStyle3D = value; }

    std::function<void()> OnChange;

private:
    void Changed();

    int FAngle = 0;
    TStyle3D FStyle3D = A3dRaised;
    QColor FShadeRightBottom = QColor(0x80, 0x80, 0x80);
    QColor FShadeLeftTop = Qt::white;
    bool FShadeLTSet = false;
    int FHShadeOffSet = 5;
    int FVShadeOffSet = -5;
    QColor FRememberedLeftTop = Qt::white;
};

// Geometry of a caption W x H turned by angle degrees about (cx, cy), with
// every product cut towards zero.
struct TRotatedText
{
    QPoint Origin;                  // where the turned text starts (its top left)
    std::array<QPoint, 4> Box;      // background: W + 10 by H + 7, turned
};
TRotatedText RotatedTextGeometry(int cx, int cy, int textWidth, int textHeight, int angle);

// Offsets of the left-top and right-bottom shades for a style.
QPoint ShadeOffsets(TStyle3D style);

class TRotatabledLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TRotatabledLabel(QWidget *parent = nullptr);

    TLabelStyle &LabelStyle() { return FLabelStyle; }
    bool MyTransparent() const { return FMyTransparent; }
    void SetMyTransparent(bool value);

    // Cosine and sine of the angle last painted.
    double PaintedCos() const { return FCos; }
    double PaintedSin() const { return FSin; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    TLabelStyle FLabelStyle;
    bool FMyTransparent = true;
    double FCos = 1.0;
    double FSin = 0.0;
};
